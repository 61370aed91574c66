// The selection screen: the "ターン" banner, the option pictures with their
// highlights, and the scene picture put back whatever way the screen ends.
#include "script/screens/select_screen.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/frame_pump.h"
#include "archive/archive.h"
#include "dib/dib_image.h"
#include "dib/gdi_font.h"
#include "script/media/load_image.h"
#include "script/run/game_interpreter.h"
#include "script/run/picture_commands.h"
#include "script/run/scene_builder.h"
#include "script/run/wait_menus.h"
#include "script/screens/choice_command.h"
#include "script/screens/game_message_window.h"
#include "script/screens/select_options.h"
#include "script/screens/view_holder.h"
#include "script/state/game_state.h"
#include "textscript/script_state_group.h"
#include "textscript/script_var.h"
#include "widget/canvas_view.h"
#include "widget/hover_tracker.h"
#include "widget/image_view.h"
#include "widget/transform_container.h"

namespace {

// Runs the route choice as one script statement: the scene is faded out, the turn banner fades in
// and out, and a pointer loop yields the branch index that selects the next statement. Views sit
// in ViewHolder locals and pictures in unique_ptr locals, so leaving a function, also by an
// exception from PumpFrame, takes both down. Pictures are declared ahead of the views that point
// at them, because destruction runs in reverse.
std::unique_ptr<DibImage> Picture(const char* name) { return LoadImage(ScriptArchive, name, false, true); }

void SetOpacity(ImageNode& node, uint32_t opacity) {
  DrawParams params;
  params.flags = DRAW_SRCALPHA | DRAW_OPACITY;
  params.opacity = opacity;
  node.SetDrawParams(&params, true);
}

// The holder owns the view before it is positioned and attached, so an exception in a later step
// still deletes it.
template <class View>
View* AddToScreen(ViewHolder<View>& holder, View* view, Point pos) {
  holder.Reset(view);
  view->SetPosInt(pos);
  ScreenView()->AddChild(view);
  return view;
}

// Puts the scene picture back, black, when the screen ends in any way.
struct SceneRestore {
  // Also runs during unwinding. The fill comes before Show because the image still holds the
  // select background that SelectScreenCommand copied into it.
  ~SceneRestore() {
    if (!ScenePictureImage || !ScenePicture) return;
    ScenePictureImage->Fill(nullptr, kOpaqueBlackPixel);
    ScenePicture->GetImageNode().Invalidate(nullptr);
    ScenePicture->Show();
  }
};

void TurnBanner() {
  const std::unique_ptr<DibImage> background = Picture("turnbg");
  char text[32];
  std::snprintf(text, sizeof text, "ターン%2d", GetScriptValue("TURN", 0) + 1);
  // Counts bytes at 16 pixels each, half the font height. With two-byte kana, three of them and
  // two digits make 8 bytes, 128 pixels, and a left edge of 336.
  const int32_t width = static_cast<int32_t>(std::strlen(text)) * 16;
  GdiFont font("ＭＳ 明朝", -32);

  ViewHolder<ImageView> back;
  ViewHolder<CanvasView> label;
  AddToScreen(back, new ImageView(background.get(), nullptr), {0, 0});
  AddToScreen(label, new CanvasView(width, 32), {(800 - width) / 2, 284});
  DibImage& canvas = label->Canvas();
  // Zero has alpha 0, so only the glyphs are blended over the background.
  canvas.Fill(nullptr, 0);
  canvas.SetFont(&font);
  canvas.SetAntiAlias(true);
  canvas.DrawTextColor(0, 0, nullptr, text, 0xFFFFFFFF);
  canvas.SetFont(nullptr);
  label->GetCanvasNode().Invalidate(nullptr);

  // The double bound serves both directions: steps of 15 give 18 frames, ending when opacity
  // reaches 270 or -15. It needs a signed counter.
  auto fade = [&](int32_t from, int32_t step) {
    for (int32_t opacity = from; opacity >= 0 && opacity <= 255; opacity += step) {
      SetOpacity(back->GetImageNode(), static_cast<uint32_t>(opacity));
      SetOpacity(label->GetCanvasNode(), static_cast<uint32_t>(opacity));
      PumpFrame();
    }
  };
  fade(0, 15);
  WaitInput(2000, 1);
  fade(255, -15);
  WaitInput(500, 1);
}

struct OptionView {
  SelectOption option;
  std::unique_ptr<DibImage> normal;
  std::unique_ptr<DibImage> highlight;
  ViewHolder<ImageView> view;

  void Light(bool lit) { view->GetImageNode().SetImage(lit ? highlight.get() : normal.get(), nullptr); }
};

int32_t ChooseOption() {
  const std::unique_ptr<DibImage> background = Picture("select/selbg");
  ViewHolder<ImageView> back;
  AddToScreen(back, new ImageView(background.get(), nullptr), {0, 0});
  std::vector<OptionView> options;
  // Filled in step with options, so the tracker's hit index is valid for both.
  std::vector<Rect> hits;
  for (const SelectOption& option : CurrentSelectOptions()) {
    OptionView& o = options.emplace_back();
    o.option = option;
    o.normal = Picture(option.normal);
    o.highlight = Picture(option.highlight);
    hits.push_back(option.hit);
  }
  // The views go before their pictures, the options before the background.
  for (OptionView& o : options) {
    AddToScreen(o.view, new ImageView(o.normal.get(), nullptr), {o.option.hit.left, o.option.hit.top});
  }
  HoverTracker hover;
  for (;;) {
    PumpFrame();
    const int32_t hit = hover.Update(hits.data(), static_cast<int32_t>(hits.size()), MouseX, MouseY, nullptr);
    if (hover.changed) {
      if (hover.previous >= 0) options[hover.previous].Light(false);
      if (hit >= 0) options[hit].Light(true);
    }
    // Returns the branch table index, not the position in the list. A right press does nothing
    // here.
    if (hit >= 0 && (InputPressed & kButtonMouseLeft)) return options[hit].option.branch;
  }
}

}  // namespace

ScriptState* SelectScreenCommand(ScriptState& statement) {
  int32_t branch;
  {
    const WaitMenus menus;
    EndModeAtChoice();
    if (GameWindow) GameWindow->Show(false);
    TextShown = 0;
    FadeOutBlack();
    SceneRestore restore;
    {
      const std::unique_ptr<DibImage> background = Picture("select/selbg");
      // Copies the pixels, so the local picture can go at the closing brace.
      ScenePictureImage->BltAt(0, 0, background.get(), nullptr, nullptr);
      ScenePicture->Hide();
    }
    TurnBanner();
    branch = ChooseOption();
  }
  // A pending debug jump wins, and the chosen branch is then dropped.
  if (ScriptState* jump = static_cast<GameInterpreter*>(statement.Owner())->TakeDebugJump()) return jump;
  return statement.Owner()->BranchByTable(branch);
}
