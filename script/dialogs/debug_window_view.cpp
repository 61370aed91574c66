// The debug window and its two list dialogs drawn through the dialog
// controls, and their entries on the running game.
#include <cstdio>

#include "script/dialogs/debug_window_model.h"
#include "script/dialogs/dialog_view.h"
#include "script/dialogs/save_list_font.h"
#include "script/run/game_interpreter.h"
#include "script/state/game_state.h"
#include "textscript/script_var.h"

namespace {
// Draws the debug window from its model in each Draw call and passes edits and button presses back
// to it. The list dialogs use the same scheme with a ListView that keeps its own lines and
// selection. Draw does not act on a list event itself but returns a function that does.
// DebugWindow connects a model to the running interpreter and the live variables, then runs the
// view until it is done.
class DebugWindowView : public ModelView<DebugWindowModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("デバッグウィンドウ");
    ui.Frame("変数", {7, 7, 200, 46});
    ui.Text("変数名", {11, 22});
    std::string name = model_.Name();
    ui.Edit(kIdVarName, name, kVarNameBytes, plat::EditFilter::Any, {31, 19, 40, 14});
    if (name != model_.Name()) model_.SetName(name);
    Button(ui, kIdShowVar, "表示", {75, 19, 19, 14});
    ui.Text("数値", {11, 38});
    std::string value = model_.Value();
    ui.Edit(kIdVarValue, value, kVarValueBytes, plat::EditFilter::Digits, {31, 35, 40, 14});
    // Written back only when the field changed the text. SetValue keeps digits only, so calling it
    // every time would turn a shown "-5" into "5".
    if (value != model_.Value()) model_.SetValue(value);
    Button(ui, kIdChangeVar, "変更", {75, 35, 19, 14});
    Button(ui, kIdVarList, "変数一覧", {119, 19, 50, 14});
    Button(ui, kIdSceneList, "シーン再生フラグ", {117, 35, 55, 14});
    ui.Frame("ラベル", {7, 58, 200, 32});
    ui.Text("ラベル名", {11, 73});
    std::string label = model_.Label();
    const bool entered = ui.Edit(kIdLabel, label, kLabelBytes, plat::EditFilter::Any, {59, 70, 40, 14}).entered;
    if (label != model_.Label()) model_.SetLabel(label);
    Button(ui, kIdJump, "ジャンプ", {104, 70, 29, 14});
    // Enter in the label field acts like the jump button. It is handled after SetLabel so that the
    // jump uses the text just typed.
    if (entered) Command(kIdJump);
    ui.Frame("ページ情報", {7, 96, 141, 100});
    // These three arrays run in parallel: index i ties a caption to its control id and its row, so
    // a new row needs an entry in each and a higher loop bound.
    const char* labels[] = {"行番号", ".CHR", ".GRP", ".CHL", ".WAV", ".S1", ".S2"};
    const int ids[] = {kIdLineText, kIdChrText, kIdGrpText, kIdChlText, kIdWavText, kIdS1Text, kIdS2Text};
    const int tops[] = {112, 122, 133, 144, 155, 166, 177};
    for (int i = 0; i < 7; ++i) {
      ui.Text(labels[i], {11, tops[i]});
      ui.Text(model_.RecordText(ids[i]), {37, tops[i], 103, 9}, ids[i]);
    }
    Button(ui, kIdCancel, "閉じる", {157, 182, 50, 14});
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }

 private:
  void Button(plat::DialogUi& ui, int id, const char* label, const plat::DialogRect& at) {
    if (ui.Button(id, label, at)) Command(id);
  }
};

// A list of lines in the list font with OK.
class ListView : public DialogView {
 public:
  ListView(std::string title, std::vector<std::string> lines) : title_(std::move(title)), lines_(std::move(lines)) {}
  bool Done() const override { return done_; }
  void Cancel() override { done_ = true; }

  std::function<void()> Draw(plat::DialogUi& ui) override {
    std::function<void()> call;
    ui.Begin(title_);
    // Captured by value below, because this local is gone by the time the returned function runs.
    int line = -1;
    if (ui.List(kIdListBox, lines_, selected_, line, {7, 6, 173, 164}, &SaveListFont) != plat::ListEvent::None)
      call = [this, line] { selected_ = line; };
    const bool ok = ui.Button(kIdOk, "OK", {68, 176, 50, 14});
    // End stands left of the || so that it runs even when OK was pressed; the other order would
    // skip it. Closing replaces a selection made in the same pass.
    if (ui.End() || ok) call = [this] { done_ = true; };
    return call;
  }

 private:
  std::string title_;
  std::vector<std::string> lines_;
  int selected_ = -1;
  bool done_ = false;
};

void ListDialog(const std::string& title, const std::vector<std::string>& lines) {
  ListView view(title, lines);
  RunDialog(view);
}
}  // namespace

void VariableListDialog(const ScriptVarTable& variables) { ListDialog(kVariableListTitle, VariableListLines(variables)); }

void SceneFlagListDialog(const std::vector<std::string>& scenes) {
  ListDialog(kSceneListTitle, SceneFlagListLines(scenes));
}

void DebugWindow(GameInterpreter& game) {
  DebugTarget target;
  target.line = game.CurrentState() ? game.CurrentState()->Line : 0;
  target.records = SceneRecords;
  target.variables = &LiveVariables;
  target.unlocked_scenes = &game.UnlockedScenes;
  // The lambdas hold the game by reference, which is enough because the model and view are locals
  // that end with this function.
  target.has_label = [&game](const std::string& label) { return game.FindLabel(label) != nullptr; };
  target.request_jump = [&game](const std::string& label) {
    // Cuts a long label to the array and always terminates it. The text is stored before the flag
    // is raised, so a request does not stand with an older label.
    std::snprintf(game.JumpLabel, sizeof game.JumpLabel, "%s", label.c_str());
    game.JumpRequested = 1;
  };
  target.show_variables = VariableListDialog;
  target.show_scenes = SceneFlagListDialog;
  // Declared before the view built on it, so it is destroyed after the view.
  DebugWindowModel model(std::move(target), PlatformBoxes());
  model.Init();
  DebugWindowView view(model);
  RunDialog(view);
}

void ShowDebugWindow(int32_t) {
  if (RunningInterpreter) DebugWindow(*RunningInterpreter);
}
