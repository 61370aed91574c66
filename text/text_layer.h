// TextLayer: a transparent canvas view on which the typewriter types glyph
// lists character by character, waiting each character's delay.
#pragma once
#include <cstdint>
#include <memory>

#include "dib/gdi_font.h"
#include "text/text_output.h"
#include "text/typewriter.h"
#include "widget/canvas_view.h"

// Joins the TextOutput interface to a canvas view, so callers can print, move the cursor and wait
// for clicks without knowing the canvas. The colour, style and cursor calls only read or write
// state_, which the typewriter uses for the next character. Printing and WaitClick return only
// when they are done, while CreateClickWaitTask hands the same wait to a caller that runs its own
// loop.
class TextLayer : public TextOutput, public CanvasView {
 public:
  // Typewriter area the whole canvas, style bold and shadow, size and pitch
  // 16, "ＭＳ ゴシック" at -16, anti-aliased, drawn with source alpha.
  TextLayer(int32_t width, int32_t height);
  ~TextLayer() override;

  void Clear(uint32_t pixel) override;
  void SetCursor(int32_t x, int32_t y) override;
  int32_t NewLine() override;
  Point& GetCursor(Point& out) override;
  FontSize& GetFontSize(FontSize& out) override;
  uint32_t GetTextColor() override { return state_.text_color; }
  uint32_t GetOutlineColor() override { return state_.outline_color; }
  uint32_t GetShadowColor() override { return state_.shadow_color; }
  // Returns the new colour, not the one before. Characters already typed keep theirs, since they
  // are pixels on the canvas.
  uint32_t SetTextColor(uint32_t color) override { return state_.text_color = color; }
  uint32_t SetOutlineColor(uint32_t color) override { return state_.outline_color = color; }
  uint32_t SetShadowColor(uint32_t color) override { return state_.shadow_color = color; }
  int32_t SetFont(int32_t size, int32_t spacing, const char* face) override;
  // Print sets this word to 0 before it types.
  int32_t GetStateWord() override { return state_.spare[1]; }
  int32_t Width() override;
  int32_t Height() override;
  void Hide() override;
  void Show() override;
  void Print(void* context, uint32_t color, uint32_t delay, const GlyphCode* list, PrintCallback callback,
             intptr_t argument) override;
  void PrintGlyphs(void* context, const GlyphCode* list) override;
  void PutGlyph(void* context, const GlyphCode& glyph) override;
  int32_t WaitClick(int32_t kind, int32_t voice_channel) override;
  // Replaces all style bits at once, unlike SetStyleBit, which leaves the others alone.
  uint32_t SetStyle(uint32_t bits) override { return state_.style = bits; }
  uint32_t GetStyle() override { return state_.style; }
  // The caller owns the task: it updates it until its status is finished, then frees it.
  ACT* CreateClickWaitTask(int32_t kind, int32_t voice_channel) override;

  TypewriterState& State() { return state_; }
  // The layer keeps ownership, and SetFont deletes this font, so the pointer must not be held
  // across that call.
  GdiFont* Font() const { return font_.get(); }

 private:
  void SetStyleBit(uint32_t bit, bool on);

  TypewriterState state_;
  std::unique_ptr<GdiFont> font_;
};
