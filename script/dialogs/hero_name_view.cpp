// The hero name and flag number dialogs drawn through the dialog controls,
// and their entries on the system data and FlagNumber.
#include "script/dialogs/dialog_view.h"
#include "script/dialogs/hero_name_model.h"

namespace {
// Draws both dialogs anew each pass from their models and turns control events into model calls.
// Edited text goes to the model during the pass, while button and radio actions are left as one
// call that runs after Draw returns, so an action sees the text just typed. A later action in the
// same pass replaces an earlier one. The entry functions initialise a model on the global record,
// run the view until the model is done, and the name dialog returns the model's result.
class HeroNameView : public ModelView<HeroNameModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("主人公名変更");
    ui.Text("主人公の名前を入力してください", {45, 19});
    ui.Text("姓", {30, 34});
    ui.Text("名", {98, 34});
    std::string surname = model_.Surname(), given = model_.GivenName();
    bool entered = ui.Edit(kIdSurname, surname, kHeroNameEditBytes, plat::EditFilter::Any, {28, 46, 60, 14}).entered;
    entered |= ui.Edit(kIdGivenName, given, kHeroNameEditBytes, plat::EditFilter::Any, {97, 46, 60, 14}).entered;
    // Only a changed text is passed on: setting it every pass would cut a stored name longer than
    // the edit takes.
    if (surname != model_.Surname()) model_.SetSurname(surname);
    if (given != model_.GivenName()) model_.SetGivenName(given);
    // Enter in either edit counts as OK.
    if (ui.Button(kIdOk, "OK", {32, 72, 50, 14}) || entered) Command(kIdOk);
    if (ui.Button(kIdCancel, "ｷｬﾝｾﾙ", {103, 72, 50, 14})) Command(kIdCancel);
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }
};

class FlagView : public ModelView<FlagModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("ﾀﾞｲｱﾛｸﾞ");
    ui.Text("フラグ番号", {10, 12});
    std::string text = model_.Text();
    ui.Edit(kIdFlagNumber, text, 4, plat::EditFilter::Digits, {52, 10, 34, 12});
    if (text != model_.Text()) model_.SetText(text);
    // The up-down control: one button a direction.
    if (ui.Button(kIdFlagSpinUp, "▲", {86, 10, 10, 6})) Call([this] { model_.Spin(1); });
    if (ui.Button(kIdFlagSpinDown, "▼", {86, 16, 10, 6})) Call([this] { model_.Spin(-1); });
    if (ui.Radio(kIdFlagOn, "ON", {12, 30}, model_.On())) Command(kIdFlagOn);
    if (ui.Radio(kIdFlagOff, "OFF", {52, 30}, !model_.On())) Command(kIdFlagOff);
    const bool close = ui.Button(kIdCancel, "閉じる", {46, 46, 50, 14});
    // End comes first in the condition so that it runs even when the button was pressed.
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
  return model.Result();
}

void FlagDialog() {
  FlagModel model(FlagNumber);
  model.Init();
  FlagView view(model);
  RunDialog(view);
}
