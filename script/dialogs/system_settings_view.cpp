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
#include "script/state/game_state.h"

namespace {
// Draws the system settings dialog from the model's state and routes the player's input back to
// that model. Draw lays out the controls and returns the pending call from TakeCall, while
// SystemSettingsDialog ties the model to the live settings, runs the view and hands back the
// model's result. The view keeps no settings of its own.
constexpr int kSliderX[] = {78, 99, 120, 139};
constexpr int kSliderWidth = 15;

class SystemSettingsView : public ModelView<SystemSettingsModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("システム設定");
    ui.Frame("スクリーンモード", {9, 10, 58, 48});
    Radio(ui, kIdWindowed, "ウィンドウ", {13, 22}, !model_.FullScreen());
    Radio(ui, kIdFullScreen, "全画面", {13, 34}, model_.FullScreen());
    ui.Frame("グラフィック表示", {9, 71, 58, 48});
    Radio(ui, kIdNormalSpeed, "通常", {14, 84}, !model_.FastDisplay());
    Radio(ui, kIdFastSpeed, "高速", {14, 96}, model_.FastDisplay());
    ui.Frame("テキスト背景", {72, 10, 130, 109});
    const int ids[] = {kIdRed, kIdGreen, kIdBlue, kIdOpacity};
    const char* labels[] = {"R", "G", "B", "透過"};
    // ids, labels and kSliderX are matched by index, so adding or reordering a slider means
    // changing all three.
    for (int i = 0; i < 4; ++i) {
      int32_t thumb = 0;
      const int id = ids[i];
      // Positions run opposite to values: a red of 200 puts the thumb at 255 - 200 = 55.
      const plat::SliderStep step =
          ui.Slider(id, model_.Position(id), 0, 255, true, {kSliderX[i], 20, kSliderWidth, 78}, thumb);
      // Captured by value, so the call does not depend on locals that end with this loop pass.
      if (step != plat::SliderStep::None) Call([this, id, step, thumb] { model_.Slider(id, step, thumb); });
      // Each label under its slider ("透過" is two characters wide).
      ui.Text(labels[i], {kSliderX[i] + (i == 3 ? 0 : 5), 101});
    }
    ui.ColorBox(kIdColourPreview, model_.Preview(), {167, 29, 27, 63});
    if (ui.Button(kIdDefaultColour, "Default", {167, 97, 26, 13})) Command(kIdDefaultColour);
    ui.Frame("テキスト表示", {206, 10, 96, 109});
    ui.Text("フォント指定", {210, 26});
    int32_t chosen = -1;
    if (ui.Combo(kIdFaceList, model_.Faces(), model_.Face(), {210, 39, 83, 69}, chosen))
      Call([this, chosen] { model_.ChooseFace(chosen); });
    if (ui.Check(kIdTextSkip1, "未読でスキップ等を止める", {210, 85, 87, 11}, model_.TextSkip1()))
      Command(kIdTextSkip1);
    if (ui.Check(kIdTextSkip2, "選択時にスキップ等を解除", {210, 99, 87, 12}, model_.TextSkip2()))
      Command(kIdTextSkip2);
    if (ui.Button(kIdOk, "OK", {229, 125, 50, 31})) Command(kIdOk);
    // A true result from End takes the same path as Cancel.
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }

 private:
  // Callers pass a model flag to one button of a pair and its negation to the other, so exactly
  // one is active.
  void Radio(plat::DialogUi& ui, int id, const char* label, const plat::DialogRect& at, bool active) {
    if (ui.Radio(id, label, at, active)) Command(id);
  }
};
}  // namespace

int32_t SystemSettingsDialog() {
  SystemSettingsServices services;
  services.full_screen = [] { return plat::IsFullscreen(); };
  services.toggle_full_screen = [] { DispatchWindowEvent({plat::EventKind::Command, kCmdToggleFullScreen, 0}); };
  services.recolour = ApplyMessageWindowColor;
  services.faces = FontFaceList;
  // The model takes CurrentSettings and SettingsChanged by reference, so it works on the live
  // globals. It is declared before the view, which uses it until RunDialog returns.
  SystemSettingsModel model(CurrentSettings, SettingsChanged, services);
  model.Init();
  SystemSettingsView view(model);
  RunDialog(view);
  return model.Result();
}
