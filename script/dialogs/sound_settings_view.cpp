// The sound settings dialog drawn through the dialog controls, and its entry
// on the live settings and the sound layer.
#include "script/dialogs/dialog_view.h"
#include "script/dialogs/sound_settings_model.h"

namespace {
// Draws the sound settings from the model each pass and turns radios, test buttons and sliders
// into a single model call that runs after the pass. Nothing is kept in the view: switch states
// and slider positions are read back from the model, so a change shows on the following pass. The
// entry gives the model the live settings and the sound layer, and initialises it before the loop.
class SoundSettingsView : public ModelView<SoundSettingsModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("サウンド設定");
    Switch(ui, "ボイス", {5, 10, 56, 44}, kIdVoiceOn, kIdVoiceOff, model_.VoiceOn());
    Switch(ui, "ＢＧＭ", {5, 70, 56, 44}, kIdBgmOn, kIdBgmOff, model_.BgmOn());
    Switch(ui, "効果音", {69, 11, 56, 44}, kIdSeOn, kIdSeOff, model_.SeOn());
    ui.Frame("ボリューム", {133, 2, 117, 107});
    ui.Text("-", {174, 15});
    ui.Text("+", {236, 15});
    ui.Text("全体音量", {138, 29});
    Volume(ui, kIdMasterVolume, {171, 26, 75, 16});
    ui.Text("BGM", {138, 48});
    Volume(ui, kIdBgmVolume, {171, 45, 75, 16});
    if (ui.Button(kIdVoiceTest, "ボイス", {138, 67, 33, 14})) Command(kIdVoiceTest);
    Volume(ui, kIdVoiceVolume, {171, 66, 75, 16});
    if (ui.Button(kIdSeTest, "効果音", {138, 87, 33, 14})) Command(kIdSeTest);
    Volume(ui, kIdSeVolume, {171, 85, 75, 16});
    if (ui.Button(kIdOk, "OK", {200, 116, 50, 22})) Command(kIdOk);
    // There is no cancel button; closing the dialog is the cancel, and it wins over an OK of the
    // same pass.
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }

 private:
  // A captioned frame with its "あり" and "なし" radio buttons.
  void Switch(plat::DialogUi& ui, const char* caption, const plat::DialogRect& frame, int on, int off, bool is_on) {
    ui.Frame(caption, frame);
    if (ui.Radio(on, "あり", {frame.x + 6, frame.y + 11}, is_on)) Command(on);
    if (ui.Radio(off, "なし", {frame.x + 6, frame.y + 27}, !is_on)) Command(off);
  }
  void Volume(plat::DialogUi& ui, int id, const plat::DialogRect& at) {
    int32_t thumb = 0;
    const plat::SliderStep step = ui.Slider(id, model_.Position(id), 0, 100, false, at, thumb);
    // An idle slider must leave no call: the ones drawn later would otherwise replace that of the
    // slider being moved.
    if (step != plat::SliderStep::None) Call([this, id, step, thumb] { model_.Slider(id, step, thumb); });
  }
};
}  // namespace

int32_t SoundSettingsDialog() {
  SoundSettingsModel model(CurrentSettings, SoundLayerAudio());
  model.Init();
  SoundSettingsView view(model);
  RunDialog(view);
  return model.Result();
}
