// TextLayer: the canvas, the typewriter's state and font, and printing.
#include "text/text_layer.h"

#include "app/frame_pump.h"
#include "app/input.h"
#include "text/glyph_list.h"

namespace {

// Keeps a transparent canvas, a typewriter state and a font together and types glyph lists with
// them. Print stores the call's colour, delay and callback, PrintGlyphs walks the list to its end
// entry, and PutGlyph either changes a setting or draws one character and waits. Cursor, sizes,
// colours and style live in state_ and carry over between prints. The canvas works with a plain
// pointer to the font that font_ owns, so the pointer is taken back before that font goes.
constexpr const char* kDefaultFace = "ＭＳ ゴシック";
// Held bits that leave the per-character wait out; no input sets them.
constexpr uint32_t kNoWaitBits = 0x40000 | 0x80000;

}  // namespace

// Init runs before the area and the style are set, so its own values cannot replace them.
TextLayer::TextLayer(int32_t width, int32_t height) : CanvasView(width, height) {
  state_.Init();
  state_.area = {0, 0, width, height};
  state_.style = kStyleBold | kStyleShadow;
  DrawParams params;
  params.flags = DRAW_SRCALPHA;
  GetCanvasNode().SetDrawParams(&params, false);
  Canvas().Fill(nullptr, 0);
  font_ = std::make_unique<GdiFont>(kDefaultFace, -16);
  Canvas().SetFont(font_.get());
  Canvas().SetAntiAlias(true);
}

// font_ is destroyed before the CanvasView base, so the canvas must let go of the font here.
TextLayer::~TextLayer() { Canvas().SetFont(nullptr); }

void TextLayer::Clear(uint32_t pixel) {
  Canvas().Fill(nullptr, pixel);
  GetCanvasNode().Invalidate(nullptr);
}

void TextLayer::SetCursor(int32_t x, int32_t y) {
  state_.cursor_x = x;
  state_.cursor_y = y;
}

int32_t TextLayer::NewLine() {
  state_.cursor_x = 0;
  state_.cursor_y += state_.line_pitch;
  return state_.line_pitch;
}

Point& TextLayer::GetCursor(Point& out) {
  out = {state_.cursor_x, state_.cursor_y};
  return out;
}

FontSize& TextLayer::GetFontSize(FontSize& out) {
  out = {state_.char_size, state_.line_pitch};
  return out;
}

// A null face selects the default one. Size 24 with spacing 4 gives a line pitch of 28 and returns
// 4.
int32_t TextLayer::SetFont(int32_t size, int32_t spacing, const char* face) {
  // The canvas must never keep the deleted font.
  Canvas().SetFont(nullptr);
  font_ = std::make_unique<GdiFont>(face ? face : kDefaultFace, -size);
  Canvas().SetFont(font_.get());
  state_.char_size = size;
  state_.line_pitch = size + spacing;
  return spacing;
}

int32_t TextLayer::Width() { return GetCanvasNode().GetRect().Width(); }
int32_t TextLayer::Height() { return GetCanvasNode().GetRect().Height(); }
// The qualified name matters: a plain Hide() would call this override again without end.
void TextLayer::Hide() { CanvasView::Hide(); }
void TextLayer::Show() { CanvasView::Show(); }

// Delay, colour and callback start afresh with each call, but the style does not: a bold entry in
// one list still holds in the next print.
void TextLayer::Print(void* context, uint32_t color, uint32_t delay, const GlyphCode* list,
                      PrintCallback print_callback, intptr_t argument) {
  state_.spare[0] = state_.spare[1] = 0;
  state_.callback = nullptr;
  char_delay = delay;
  state_.text_color = color;
  callback = print_callback;
  callback_argument = argument;
  delay_on = true;
  Canvas().SetFont(font_.get());
  PrintGlyphs(context, list);
}

// The list must have an end entry, as nothing else stops the loop. Called directly, it goes on
// with the delay, colour and callback already set.
void TextLayer::PrintGlyphs(void* context, const GlyphCode* list) {
  for (; list->kind != kGlyphEnd; ++list) PutGlyph(context, *list);
}

void TextLayer::SetStyleBit(uint32_t bit, bool on) {
  state_.style = on ? state_.style | bit : state_.style & ~bit;
}

// Setting entries return at once, without drawing or waiting; owned texts and unknown kinds are
// ignored.
void TextLayer::PutGlyph(void*, const GlyphCode& glyph) {
  switch (glyph.kind) {
    case kGlyphDelay: char_delay = uint32_t(glyph.value); return;
    case kGlyphColor: state_.text_color = uint32_t(glyph.value); return;
    case kGlyphBold: SetStyleBit(kStyleBold, glyph.value != 0); return;
    case kGlyphShadow: SetStyleBit(kStyleShadow, glyph.value != 0); return;
    case kGlyphOutline: SetStyleBit(kStyleOutline, glyph.value != 0); return;
    case kGlyphDelayOn: delay_on = glyph.value != 0; return;
    case kGlyphChar: break;
    default: return;
  }
  Rect changed{};
  TypewriterPutChar(Canvas(), state_, uint32_t(glyph.value), changed);
  // An empty rectangle means there is nothing to repaint.
  if (changed.left < changed.right && changed.top < changed.bottom) GetCanvasNode().Invalidate(&changed);
  // Without a delay the callback is left out as well, not only the wait.
  if (char_delay == 0 || !delay_on) return;
  if (callback) callback(callback_argument);
  if (!(InputHeld & kNoWaitBits)) WaitInput(char_delay, 3);
}
