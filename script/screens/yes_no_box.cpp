// The yes/no box: hover colours on the two labels and the click that answers.
#include "script/screens/yes_no_box.h"

#include "app/frame_pump.h"
#include "script/screens/box_views.h"
#include "widget/hover_tracker.h"

namespace {

// Asks a question in a box and blocks until one of two labels is clicked. The hit index picks both
// the label to recolour and the answer, so kLabels and kYesNoHits must keep the same order.
constexpr BoxLayout kYesNoLayout{{72, 240, 656, 322}, {108, 148}, {40, 152}, 126};

struct Label {
  const char* text;
  Rect rect;  // in the text layer
};
constexpr Label kLabels[2] = {{"はい", {264, 42, 328, 74}}, {"いいえ", {360, 42, 456, 74}}};

void DrawLabel(TextLayer& layer, int32_t index, uint32_t color) {
  const Label& label = kLabels[index];
  // The old text is wiped first so that none of it remains under the new colour.
  layer.Canvas().Fill(&label.rect, 0);
  PrintBoxText(layer, label.rect.left, label.rect.top, label.text, color);
  layer.GetCanvasNode().Invalidate(&label.rect);
}

}  // namespace

bool YesNoBox(const char* question) {
  BoxViews box = OpenBox(kYesNoLayout, question);
  // One string prints both labels: three 32-pixel characters put the second at 264 + 96 = 360,
  // where kLabels has it.
  PrintBoxText(*box.text, 264, 42, "はい　いいえ", kBoxTextWhite);
  HoverTracker hover;
  for (;;) {
    PumpFrame();
    const int32_t hit = hover.Update(kYesNoHits, 2, MouseX, MouseY, nullptr);
    if (hover.changed) {
      if (hover.previous >= 0) DrawLabel(*box.text, hover.previous, kBoxTextWhite);
      if (hit >= 0) DrawLabel(*box.text, hit, kBoxTextRed);
    }
    if (hit >= 0 && (InputPressed & kButtonMouseLeft)) return hit == 0;
  }
}
