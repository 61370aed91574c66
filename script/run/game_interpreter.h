// The game's interpreter (one per game run) and its statement, whose Execute
// runs the game's commands.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textscript/script_state.h"
#include "textscript/script_state_group.h"

class GameInterpreter : public ScriptStateGroup {
 public:
  static constexpr int32_t kMessageCloseNow = 0x5000;
  static constexpr int32_t kMessageLoadText = 0x5001;

  GameInterpreter() = default;
  ~GameInterpreter() override;

  std::unique_ptr<ScriptState> CreateState() override;
  // Builds the scene and restores it from the records, runs the base loop and
  // takes the scene down again, also when an error record leaves it. Returns
  // the next start mode: 0 end, 1 title, PendingLoadSlot + 2 for a load.
  int32_t Run(int32_t start_page) override;
  intptr_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;

  // Upper-cased scene names that SFS registered.
  std::vector<std::string> UnlockedScenes;
  char JumpLabel[32] = {};
  int32_t JumpRequested = 0;

  // With "-D", the jump the debug window asked for, taken at the end of a
  // page wait or a choice: clears the request, blacks the screen and returns
  // the label's statement; null when none is asked for.
  ScriptState* TakeDebugJump();

  bool IsSceneUnlocked(const std::string& name) const;
  // FindLabel with a label that has no page break before it raised as the
  // error record, for callers outside the interpreter loop.
  ScriptState* FindLabelOrRaise(std::string_view name) const;
  void FreeSceneNames() { UnlockedScenes.clear(); }

 private:
  std::string loaded_text_;  // the last text of kMessageLoadText
};

class GameStatement : public ScriptState {
 public:
  using ScriptState::ScriptState;
  ScriptState* Execute() override;
  GameInterpreter& Game() const { return *static_cast<GameInterpreter*>(Owner()); }

 private:
  ScriptState* Dispatch();
};

// Rebuilds what the records describe: the music, looping effects, the picture
// and the character layer (composed pictures wait for the first text).
void RestoreSceneFromRecords();
