// The system settings dialog drawn through the dialog controls, and its entry
// on the live settings, the display and the message window.
#include "app/app_main.h"
#include "app/main_window.h"
#include "app/menu_resource.h"
#include "platform/display_modes.h"
#include "platform/events.h"
#include "script/dialogs/dialog_view.h"
#include "script/dialogs/system_settings_model.h"
#include "script/screens/game_message_window.h"
#include "script/run/game_state.h"

namespace {
// Draws the system settings from the model and turns input into calls on it, which Draw returns
// through TakeCall. SystemSettingsDialog first connects the model's services to the display, the
// window's commands, the message window and the face list. It then calls Init, which sets the
// values the view shows, runs the dialog and returns the model's result.
constexpr float kSliderLeft = 8;    // the window's padding
constexpr float kSliderPitch = 30;  // a slider's width and the spacing after it

class SystemSettingsView : public ModelView<SystemSettingsModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("システム設定");
    ui.Text("スクリーンモード");
    Radio(ui, kIdWindowed, "ウィンドウ", !model_.FullScreen());
    ui.SameLine();
    Radio(ui, kIdFullScreen, "全画面", model_.FullScreen());
    ui.Text("グラフィック表示");
    Radio(ui, kIdNormalSpeed, "通常", !model_.FastDisplay());
    ui.SameLine();
    Radio(ui, kIdFastSpeed, "高速", model_.FastDisplay());
    ui.Separator();
    ui.Text("テキスト背景");
    const int ids[] = {kIdRed, kIdGreen, kIdBlue, kIdOpacity};
    const char* labels[] = {"R", "G", "B", "透過"};
    ui.Text("");
    // The second label lands at 8 + 30 + 7 = 45, the fourth at 8 + 90 - 4 = 94.
    for (int i = 0; i < 4; ++i) {
      // Each label over its slider ("透過" is two characters wide).
      ui.SameLine(kSliderLeft + kSliderPitch * static_cast<float>(i) + (i == 3 ? -4 : 7));
      ui.Text(labels[i]);
    }
    for (int i = 0; i < 4; ++i) {
      if (i) ui.SameLine();
      int32_t thumb = 0;
      const int id = ids[i];
      // Position is already inverted by the model, and a Thumb step inverts it back: value 240 is
      // passed as 15.
      const plat::SliderStep step = ui.Slider(id, model_.Position(id), 0, 255, true, 130, thumb);
      if (step != plat::SliderStep::None) Call([this, id, step, thumb] { model_.Slider(id, step, thumb); });
    }
    ui.SameLine();
    ui.ColorBox(kIdColourPreview, model_.Preview(), 45, 105);
    if (ui.Button(kIdDefaultColour, "Default")) Command(kIdDefaultColour);
    ui.Separator();
    ui.Text("テキスト表示");
    ui.Text("フォント指定");
    int32_t chosen = -1;
    if (ui.Combo(kIdFaceList, model_.Faces(), model_.Face(), 240, chosen))
      Call([this, chosen] { model_.ChooseFace(chosen); });
    // A true result only sends the command, and the model flips its own flag; no new state is
    // passed.
    if (ui.Check(kIdTextSkip1, "未読でスキップ等を止める", model_.TextSkip1())) Command(kIdTextSkip1);
    if (ui.Check(kIdTextSkip2, "選択時にスキップ等を解除", model_.TextSkip2())) Command(kIdTextSkip2);
    if (ui.Button(kIdOk, "OK")) Command(kIdOk);
    // With no cancel button drawn, a true result from End cancels.
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }

 private:
  // The model decides which radio is lit; a click only sends its id.
  void Radio(plat::DialogUi& ui, int id, const char* label, bool active) {
    if (ui.Radio(id, label, active)) Command(id);
  }

};
}  // namespace

int32_t SystemSettingsDialog() {
  SystemSettingsServices services;
  services.full_screen = [] { return plat::IsFullscreen(); };
  // The toggle is sent as a window command instead of calling the display directly.
  services.toggle_full_screen = [] { DispatchWindowEvent({plat::EventKind::Command, kCmdToggleFullScreen, 0}); };
  services.recolour = ApplyMessageWindowColor;
  services.faces = FontFaceList;
  // The model keeps references to CurrentSettings and SettingsChanged, so its Ok writes to both
  // directly.
  SystemSettingsModel model(CurrentSettings, SettingsChanged, services);
  model.Init();
  SystemSettingsView view(model);
  RunDialog(view);
  return model.Result();
}
