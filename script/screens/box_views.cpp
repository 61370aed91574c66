// Building the frame and text layer of the game's boxes.
#include "script/screens/box_views.h"

#include <cstring>

#include "script/screens/box_text.h"
#include "script/media/system_image.h"
#include "widget/main_window_view.h"
#include "widget/tree_hooks.h"

// Puts up a box on the main window view: a half-opaque frame first, then the text layer added
// after it, with the opening line printed into it.
void PrintBoxText(TextLayer& layer, int32_t x, int32_t y, const char* text, uint32_t color) {
  layer.SetCursor(x, y);
  layer.PrintString(nullptr, color, 0, text, nullptr, 0);
}

BoxViews OpenBox(const BoxLayout& layout, const char* line) {
  BoxViews box;
  box.frame.Reset(new ImageView(SystemImage(), &layout.frame_source));
  DrawParams params;
  params.flags = DRAW_OPACITY | DRAW_SRCALPHA;
  params.opacity = 128;
  box.frame->GetImageNode().SetDrawParams(&params, true);
  box.frame->SetPosInt(layout.frame_pos);
  MainView()->AddChild(box.frame.Get());

  box.text.Reset(new TextLayer(kBoxTextWidth, layout.text_height));
  box.text->SetFont(kBoxFontSize, 0, "ＭＳ 明朝");
  box.text->SetPosInt(layout.text_pos);
  MainView()->AddChild(box.text.Get());
  // Length counts in bytes at 16 pixels each, so a 20-byte line is 320 wide and starts at (720 -
  // 320) / 2 = 200. line must not be null, since strlen reads it.
  PrintBoxText(*box.text, CenteredBoxTextX(std::strlen(line)), 0, line, kBoxTextWhite);
  return box;
}
