// The SEL choice menu: panel, rows, hover colours and the jump.
#include "script/screens/choice_command.h"

#include <cstring>
#include <vector>

#include "app/frame_pump.h"
#include "app/settings.h"
#include "script/media/system_image.h"
#include "script/run/game_interpreter.h"
#include "script/run/picture_commands.h"
#include "script/run/wait_menus.h"
#include "script/screens/box_views.h"
#include "script/screens/choice_layout.h"
#include "script/screens/game_message_window.h"
#include "script/screens/view_holder.h"
#include "script/state/game_state.h"
#include "script/state/scene_layers.h"
#include "text/text_layer.h"
#include "textscript/script_error.h"
#include "textscript/script_state_group.h"
#include "widget/hover_tracker.h"
#include "widget/node_view.h"

namespace {

// Turns consecutive SEL statements into a clickable menu and the clicked row into the place where
// the script goes on. ChoiceCommand collects the statements, ends skip or auto mode, builds the
// panel and the text layer on picture layer 23, and pumps frames until a row is clicked. A
// statement's second argument is the text shown, its first the label to jump to. The views and the
// WaitMenus object are gone before the jump is resolved.
const char* ChoiceText(const ScriptState& s) { return s.Arg(1) ? s.Arg(1) : ""; }

void DrawRow(TextLayer& layer, const ChoiceRow& row, const char* text, uint32_t color) {
  const Rect rect{row.x, row.y, row.x + row.width, row.y + 32};
  // The row is wiped before printing, so the new colour does not land on the edges of the old
  // glyphs. A text of 10 bytes is 160 pixels wide and clears x 280 to 440.
  layer.Canvas().Fill(&rect, 0);
  PrintBoxText(layer, row.x, row.y, text, color);
  layer.GetCanvasNode().Invalidate(&rect);
}

}  // namespace

void EndModeAtChoice() {
  if (!CurrentSettings.TextSkip2) return;
  int32_t button = -1;
  if (SkipMode) {
    SkipMode = 0;
    button = SIDE_SKIP;
  } else if (AutoMode) {
    AutoMode = 0;
    button = SIDE_AUTO;
  }
  if (button >= 0 && GameWindow) GameWindow->SetSideOpacity(button, kSideIdleOpacity);
}

ScriptState* ChoiceCommand(ScriptState& first) {
  // first must itself be a SEL: with a count of 0 the loop below would have no row to click and
  // would never end.
  const int32_t n = CountChoiceStatements(&first);
  std::vector<const ScriptState*> choices;
  for (const ScriptState* s = &first; static_cast<int32_t>(choices.size()) < n; s = s->Next()) {
    // There is no panel for a fourth row.
    if (choices.size() == kMaxChoiceRows) {
      RaiseScriptError("Runtime", first.Owner()->FileName().c_str(), s->Line, kBadFormat);
    }
    choices.push_back(s);
  }

  EndModeAtChoice();
  if (GameWindow) GameWindow->Show(true);
  ShowPendingPicture();

  int32_t chosen = -1;
  {
    const WaitMenus menus;
    const Rect panel_source = ChoicePanelRect(n);
    ViewHolder<ImageView> panel(new ImageView(SystemImage(), &panel_source));
    DrawParams params;
    params.flags = DRAW_SRCALPHA | DRAW_OPACITY;
    params.opacity = 128;
    panel->GetImageNode().SetDrawParams(&params, true);
    panel->SetPosInt(kChoicePanelPos);
    PictureLayers[23]->AddChild(panel.Get());

    ViewHolder<TextLayer> layer(new TextLayer(720, kChoiceTextHeight));
    layer->SetFont(32, 0, "ＭＳ 明朝");
    layer->SetPosInt(kChoiceTextPos);
    PictureLayers[23]->AddChild(layer.Get());

    std::vector<ChoiceRow> rows;
    std::vector<Rect> hits;
    for (int32_t i = 0; i < n; ++i) {
      rows.push_back(LayoutChoiceRow(i, std::strlen(ChoiceText(*choices[i]))));
      hits.push_back(rows.back().hit);
      DrawRow(*layer, rows[i], ChoiceText(*choices[i]), kBoxTextWhite);
    }
    HoverTracker hover;
    while (chosen < 0) {
      PumpFrame();
      const int32_t hit = hover.Update(hits.data(), n, MouseX, MouseY, nullptr);
      if (hover.changed) {
        // Only the row left and the row entered are repainted; a negative index means the mouse
        // was or is on no row.
        if (hover.previous >= 0) DrawRow(*layer, rows[hover.previous], ChoiceText(*choices[hover.previous]), kBoxTextWhite);
        if (hit >= 0) DrawRow(*layer, rows[hit], ChoiceText(*choices[hit]), kBoxTextRed);
      }
      if (hit >= 0 && (InputPressed & kButtonMouseLeft)) chosen = hit;
    }
  }

  // A debug jump wins over the clicked row, whose label is then not looked up.
  if (ScriptState* jump = static_cast<GameInterpreter*>(first.Owner())->TakeDebugJump()) return jump;
  const char* label = choices[chosen]->Arg(0) ? choices[chosen]->Arg(0) : "";
  if (ScriptState* target = first.Owner()->FindLabel(label)) return target;
  // The error carries the line of the first SEL, whichever row was clicked.
  throw TextScript::ScriptError2(first.Line, kLabelNotFound, label);
}
