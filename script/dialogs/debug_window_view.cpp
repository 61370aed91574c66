// The debug window and its two list dialogs drawn through the dialog
// controls, and their entries on the running game.
#include <cstdio>

#include "script/dialogs/debug_window_model.h"
#include "script/dialogs/dialog_view.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_state.h"
#include "textscript/script_var.h"

namespace {
constexpr float kCharWidth = 8;

class DebugWindowView : public ModelView<DebugWindowModel> {
 public:
  using ModelView::ModelView;

  std::function<void()> Draw(plat::DialogUi& ui) override {
    ui.Begin("デバッグウィンドウ");
    ui.Text("変数");
    ui.Text("変数名");
    ui.SameLine(80);
    std::string name = model_.Name();
    ui.Edit(kIdVarName, name, kVarNameBytes, plat::EditFilter::Any, 100);
    if (name != model_.Name()) model_.SetName(name);
    Button(ui, kIdShowVar, "表示");
    Button(ui, kIdVarList, "変数一覧");
    ui.Text("数値");
    ui.SameLine(80);
    std::string value = model_.Value();
    ui.Edit(kIdVarValue, value, kVarValueBytes, plat::EditFilter::Digits, 100);
    if (value != model_.Value()) model_.SetValue(value);
    Button(ui, kIdChangeVar, "変更");
    Button(ui, kIdSceneList, "シーン再生フラグ");
    ui.Separator();
    ui.Text("ラベル");
    ui.Text("ラベル名");
    ui.SameLine(80);
    std::string label = model_.Label();
    const bool entered = ui.Edit(kIdLabel, label, kLabelBytes, plat::EditFilter::Any, 100).entered;
    if (label != model_.Label()) model_.SetLabel(label);
    Button(ui, kIdJump, "ジャンプ");
    if (entered) Command(kIdJump);
    ui.Separator();
    ui.Text("ページ情報");
    Record(ui, "行番号", kIdLineText);
    Record(ui, ".CHR", kIdChrText);
    Record(ui, ".GRP", kIdGrpText);
    Record(ui, ".CHL", kIdChlText);
    Record(ui, ".WAV", kIdWavText);
    Record(ui, ".S1", kIdS1Text);
    Record(ui, ".S2", kIdS2Text);
    if (ui.Button(kIdCancel, "閉じる")) Command(kIdCancel);
    if (ui.End()) Command(kIdCancel);
    return TakeCall();
  }

 private:
  void Button(plat::DialogUi& ui, int id, const char* label) {
    ui.SameLine();
    if (ui.Button(id, label)) Command(id);
  }
  void Record(plat::DialogUi& ui, const char* label, int id) {
    ui.Text(label);
    ui.SameLine(80);
    ui.Text(model_.RecordText(id));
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
    int line = -1;
    if (ui.List(kIdListBox, lines_, selected_, line, 12, 36 * kCharWidth, true) != plat::ListEvent::None)
      call = [this, line] { selected_ = line; };
    const bool ok = ui.Button(kIdOk, "OK");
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
  target.has_label = [&game](const std::string& label) { return game.FindLabel(label) != nullptr; };
  target.request_jump = [&game](const std::string& label) {
    std::snprintf(game.JumpLabel, sizeof game.JumpLabel, "%s", label.c_str());
    game.JumpRequested = 1;
  };
  target.show_variables = VariableListDialog;
  target.show_scenes = SceneFlagListDialog;
  DebugWindowModel model(std::move(target), PlatformBoxes());
  model.Init();
  DebugWindowView view(model);
  RunDialog(view);
}

void ShowDebugWindow(int32_t) {
  if (RunningInterpreter) DebugWindow(*RunningInterpreter);
}
