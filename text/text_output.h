// TextOutput: the interface through which the game prints message text,
// with the per-character callback, delay and the click-wait's skip wait.
#pragma once
#include <cstdint>

#include "base/rect.h"

class GlyphCode;
struct ACT;

// Called before each character's wait; may throw to unwind the print.
using PrintCallback = void (*)(intptr_t argument);

struct FontSize {
  int32_t cx = 0;  // the character size
  int32_t cy = 0;  // the line pitch
};

class TextOutput {
 public:
  virtual ~TextOutput() = default;
  // Fills the whole text with the pixel value; the cursor stays.
  virtual void Clear(uint32_t pixel) = 0;
  virtual void SetCursor(int32_t x, int32_t y) = 0;
  // Returns the line pitch.
  virtual int32_t NewLine() = 0;
  virtual Point& GetCursor(Point& out) = 0;
  virtual FontSize& GetFontSize(FontSize& out) = 0;
  virtual uint32_t GetTextColor() = 0;
  virtual uint32_t GetOutlineColor() = 0;
  virtual uint32_t GetShadowColor() = 0;
  // The setters return the value just set.
  virtual uint32_t SetTextColor(uint32_t color) = 0;
  virtual uint32_t SetOutlineColor(uint32_t color) = 0;
  virtual uint32_t SetShadowColor(uint32_t color) = 0;
  // A font of height -size ("ＭＳ ゴシック" when face is null), line pitch
  // size + spacing; returns spacing.
  virtual int32_t SetFont(int32_t size, int32_t spacing, const char* face) = 0;
  virtual int32_t GetStateWord() = 0;
  virtual int32_t Width() = 0;
  virtual int32_t Height() = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  // The context argument of the printing operations is passed along unused.
  virtual void Print(void* context, uint32_t color, uint32_t delay, const GlyphCode* list, PrintCallback callback,
                     intptr_t argument) = 0;
  // Builds a glyph list of the text and prints it with Print.
  virtual void PrintString(void* context, uint32_t color, uint32_t delay, const char* text, PrintCallback callback,
                           intptr_t argument);
  virtual void PrintGlyphs(void* context, const GlyphCode* list) = 0;
  virtual void PutGlyph(void* context, const GlyphCode& glyph) = 0;
  // Runs the click-wait task to its end; its result.
  virtual int32_t WaitClick(int32_t kind, int32_t voice_channel) = 0;
  virtual uint32_t SetStyle(uint32_t bits) = 0;
  virtual uint32_t GetStyle() = 0;
  virtual ACT* CreateClickWaitTask(int32_t kind, int32_t voice_channel) = 0;

  PrintCallback callback = nullptr;
  intptr_t callback_argument = 0;
  uint32_t char_delay = 0;  // milliseconds per character
  bool delay_on = false;
  // Milliseconds a held skip key (right button, a Shift key) takes to end the
  // click-wait; 0: the skip keys are ignored.
  uint32_t skip_wait = 0;
};
