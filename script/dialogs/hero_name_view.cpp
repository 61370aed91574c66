// The hero name and flag number dialogs drawn through the dialog controls,
// and their entries on the system data and FlagNumber.
#include "script/dialogs/dialog_view.h"
#include "script/dialogs/hero_name_model.h"

namespace {
// Draws the hero name and flag number dialogs and opens them on the system data and on FlagNumber.
// Edited texts go into the model during the pass, while OK, cancel, spin and radio actions are
// returned as a call that runs after it. An action therefore works on the text typed in the same
// pass.
class HeroNameView : public ModelView<HeroNameModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("主人公名変更");
    ui.Text("主人公の名前を入力してください");
    ui.Text("姓");
    ui.SameLine(110);
    ui.Text("名");
    std::string surname = model_.Surname(), given = model_.GivenName();
    bool entered = ui.Edit(kIdSurname, surname, kHeroNameEditBytes, plat::EditFilter::Any, 90).entered;
    ui.SameLine(110);
    // The compound assignment evaluates its right side even when the first field reported Enter,
    // so the second field is drawn in every pass.
    entered |= ui.Edit(kIdGivenName, given, kHeroNameEditBytes, plat::EditFilter::Any, 90).entered;
    if (surname != model_.Surname()) model_.SetSurname(surname);
    if (given != model_.GivenName()) model_.SetGivenName(given);
    // The button comes first in the condition; with entered in front, Enter would skip drawing it
    // for that pass.
    if (ui.Button(kIdOk, "OK") || entered) Command(kIdOk);
    ui.SameLine();
    if (ui.Button(kIdCancel, "ｷｬﾝｾﾙ")) Command(kIdCancel);
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }

};

class FlagView : public ModelView<FlagModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("ﾀﾞｲｱﾛｸﾞ");
    ui.Text("フラグ番号");
    std::string text = model_.Text();
    // Four digits are enough for 2047; larger entries such as 9999 are limited by the model.
    ui.Edit(kIdFlagNumber, text, 4, plat::EditFilter::Digits, 60);
    if (text != model_.Text()) model_.SetText(text);
    // The up-down control: one button a direction.
    ui.SameLine();
    // Spin takes a step and not a control id, so it goes through Call instead of Command.
    if (ui.Button(kIdFlagSpinUp, "▲")) Call([this] { model_.Spin(1); });
    ui.SameLine();
    if (ui.Button(kIdFlagSpinDown, "▼")) Call([this] { model_.Spin(-1); });
    if (ui.Radio(kIdFlagOn, "ON", model_.On())) Command(kIdFlagOn);
    ui.SameLine();
    if (ui.Radio(kIdFlagOff, "OFF", !model_.On())) Command(kIdFlagOff);
    const bool close = ui.Button(kIdCancel, "閉じる");
    // Closing is recorded last and so replaces any spin or radio call of this pass.
    if (ui.End() || close) Command(kIdCancel);
    return TakeCall();
  }

};
}  // namespace

int32_t HeroNameDialog() {
  HeroNameModel model(SystemData);
  model.Init();
  HeroNameView view(model);
  RunDialog(view);
  // The result is 1 after an accepted OK and -1 after a cancel.
  return model.Result();
}

void FlagDialog() {
  // The model works on the global number, so the next opening starts from it; the ON/OFF choice is
  // lost with the model.
  FlagModel model(FlagNumber);
  model.Init();
  FlagView view(model);
  RunDialog(view);
}
