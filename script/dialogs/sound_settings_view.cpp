// The sound settings dialog drawn through the dialog controls, and its entry
// on the live settings and the sound layer.
#include "script/dialogs/dialog_view.h"
#include "script/dialogs/sound_settings_model.h"

namespace {
// Draws the sound settings from the model and passes input back to it. Clicks become Command calls
// and slider moves become Call lambdas; Draw returns what TakeCall hands over. SoundSettingsDialog
// runs Init before the view exists, because Draw shows the values Init copies.
constexpr float kSliderLength = 150;

class SoundSettingsView : public ModelView<SoundSettingsModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("サウンド設定");
    Switch(ui, "ボイス", kIdVoiceOn, kIdVoiceOff, model_.VoiceOn());
    Switch(ui, "ＢＧＭ", kIdBgmOn, kIdBgmOff, model_.BgmOn());
    Switch(ui, "効果音", kIdSeOn, kIdSeOff, model_.SeOn());
    ui.Separator();
    ui.Text("ボリューム");
    ui.SameLine(110);
    ui.Text("-");
    ui.SameLine(110 + kSliderLength - 8);
    ui.Text("+");
    Volume(ui, kIdMasterVolume, nullptr, "全体音量");
    Volume(ui, kIdBgmVolume, nullptr, "BGM");
    Volume(ui, kIdVoiceVolume, "ボイス", nullptr);
    Volume(ui, kIdSeVolume, "効果音", nullptr);
    if (ui.Button(kIdOk, "OK")) Command(kIdOk);
    // There is no cancel button here, so a true result from End is the way to cancel.
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }

 private:
  void Switch(plat::DialogUi& ui, const char* caption, int on, int off, bool is_on) {
    ui.Text(caption);
    ui.SameLine(70);
    if (ui.Radio(on, "あり", is_on)) Command(on);
    ui.SameLine();
    if (ui.Radio(off, "なし", !is_on)) Command(off);
  }
  // A slider with its test button (test_label) or its label.
  void Volume(plat::DialogUi& ui, int id, const char* test_label, const char* label) {
    if (test_label) {
      // Only the voice and effect rows pass a test label, so an id other than the voice one means
      // the effect test.
      const int test = id == kIdVoiceVolume ? kIdVoiceTest : kIdSeTest;
      if (ui.Button(test, test_label)) Command(test);
    } else {
      ui.Text(label);
    }
    ui.SameLine(110);
    int32_t thumb = 0;
    const plat::SliderStep step = ui.Slider(id, model_.Position(id), 0, 100, false, kSliderLength, thumb);
    // The lambda copies id, step and thumb, so it does not depend on this function's locals.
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
