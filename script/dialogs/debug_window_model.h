// The debug window's logic on a running game: the current line and scene
// records, reading and changing variables, the variable and replay-scene
// lists, and the jump to a label taken at the next page wait or choice.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "script/dialogs/dialog_boxes.h"
#include "script/dialogs/dialog_ids.h"
#include "script/state/scene_record.h"

class ScriptVarTable;
class GameInterpreter;

inline constexpr int kIdVarName = 1063, kIdVarValue = 1064, kIdShowVar = 1065, kIdChangeVar = 1066;
inline constexpr int kIdLabel = 1067, kIdJump = 1068;
inline constexpr int kIdChrText = 1069, kIdGrpText = 1070, kIdWavText = 1071, kIdS1Text = 1072, kIdS2Text = 1073;
inline constexpr int kIdVarList = 1074, kIdChlText = 1075, kIdSceneList = 1076, kIdLineText = 1077;
inline constexpr int kIdListBox = 1071;  // the list of the two list dialogs
inline constexpr const char* kVariableListTitle = "変数一覧";
inline constexpr const char* kSceneListTitle = "シーン再生フラグ一覧";
inline constexpr size_t kVarNameBytes = 29;
inline constexpr size_t kVarValueBytes = 11;
inline constexpr size_t kLabelBytes = 31;

struct DebugTarget {
  int32_t line = 0;  // the current statement's line
  const SceneRecord* records = nullptr;  // kSceneRecordCount of them
  ScriptVarTable* variables = nullptr;
  const std::vector<std::string>* unlocked_scenes = nullptr;
  // Whether the scenario has the label; may throw the scenario's error record.
  std::function<bool(const std::string& label)> has_label;
  std::function<void(const std::string& label)> request_jump;
  // Open the variable list and the replay-scene list.
  std::function<void(const ScriptVarTable& variables)> show_variables;
  std::function<void(const std::vector<std::string>& scenes)> show_scenes;
};

// The lines of the two list dialogs, sorted as their list box sorts.
std::vector<std::string> VariableListLines(const ScriptVarTable& variables);
std::vector<std::string> SceneFlagListLines(const std::vector<std::string>& scenes);

class DebugWindowModel {
 public:
  DebugWindowModel(DebugTarget target, DialogBoxes boxes) : target_(std::move(target)), boxes_(std::move(boxes)) {}

  // Fills the line and record texts (a snapshot; they do not refresh).
  void Init();
  void SetName(const std::string& text);
  void SetValue(const std::string& text);
  void SetLabel(const std::string& text);
  void Command(int id);

  bool Done() const { return done_; }
  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  const std::string& Label() const { return label_; }
  // The text of 1077, 1069..1073 or 1075.
  const std::string& RecordText(int id) const;

 private:
  void ShowVariable();
  void ChangeVariable();
  void Jump();
  void Error(const char* text) const { boxes_.tell(text, "エラー"); }

  DebugTarget target_;
  DialogBoxes boxes_;
  std::string name_, value_, label_;
  std::string line_, chr_, grp_, chl_, wav_, s1_, s2_;
  bool done_ = false;
};

// Menu command 40013: the window on the running game; nothing without one.
void ShowDebugWindow(int32_t show);
void DebugWindow(GameInterpreter& game);
// The two list dialogs.
void VariableListDialog(const ScriptVarTable& variables);
void SceneFlagListDialog(const std::vector<std::string>& scenes);
