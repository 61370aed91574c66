// The game's interpreter run with its scene, and the command dispatch.
#include "script/run/game_interpreter.h"

#include "app/frame_pump.h"
#include "app/settings.h"
#include "base/exception_handle.h"
#include "dib/dib_image.h"
#include "script/media/load_image.h"
#include "script/media/sound_by_name.h"
#include "script/run/game_services.h"
#include "script/run/message_commands.h"
#include "script/run/picture_commands.h"
#include "script/run/scene_builder.h"
#include "script/run/sound_commands.h"
#include "script/save/system_data.h"
#include "script/screens/game_message_window.h"
#include "script/state/game_state.h"
#include "script/state/scene_record.h"
#include "sound/stream_channel.h"
#include "textscript/script_error.h"
#include "textscript/script_var.h"

namespace {

// Runs one game from scene set-up to the next start mode and carries out its statements. Run
// builds the scene, replays the scene records into it and enters the base loop; there
// GameStatement::Execute sends each statement through Dispatch, which returns the statement to run
// next. SceneGuard and this function clear layers and sound when the run ends. The global
// KeepState makes Run skip both the set-up and the teardown.
void StopAllChannels() {
  for (int32_t channel = 0; channel < kStreamChannelCount; ++channel) StopStream(channel);
}

// Takes the scene down however the run ends.
struct SceneGuard {
  // Set only after BuildSceneLayers has returned, so a run with KeepState, or a build that throws,
  // tears nothing down.
  bool built = false;
  ~SceneGuard() {
    if (!built) return;
    TeardownSceneLayers();
    StopAllChannels();
  }
};

}  // namespace

GameInterpreter::~GameInterpreter() { FreeSceneNames(); }

std::unique_ptr<ScriptState> GameInterpreter::CreateState() { return std::make_unique<GameStatement>(this); }

ScriptState* GameInterpreter::TakeDebugJump() {
  if (!OptionDebug || !JumpRequested) return nullptr;
  // Cleared before the lookup, so a label that cannot be found is not tried again at the next
  // wait.
  JumpRequested = 0;
  ShowPlainScene(kOpaqueBlackPixel);
  PendingPicture |= PICTURE_FADED_OUT;
  return FindLabel(JumpLabel);
}

bool GameInterpreter::IsSceneUnlocked(const std::string& name) const { return NameListHolds(UnlockedScenes, name); }

ScriptState* GameInterpreter::FindLabelOrRaise(std::string_view name) const {
  try {
    return FindLabel(name);
  } catch (const TextScript::ScriptError2& e) {
    // The error keeps its own line and text and gains the script's file name.
    ThrowScriptText(FileName().c_str(), e.Line, e.Text);
  }
}

void RestoreSceneFromRecords() {
  const SceneRecord& music = SceneRecords[kRecordMusic];
  // PlaySound looks at force only for the voice channel, so passing true changes nothing for
  // music.
  if (music.kind != 0) PlaySound(kMusicChannel, music.name, true);
  // Only looping effects are restarted; one that was played once is not heard again after a
  // restore.
  if (SceneRecords[kRecordSe1].kind == kEffectLooping) PlaySe(1, SceneRecords[kRecordSe1].name, true);
  if (SceneRecords[kRecordSe2].kind == kEffectLooping) PlaySe(2, SceneRecords[kRecordSe2].name, true);
  const SceneRecord& picture = SceneRecords[kRecordPicture];
  switch (picture.kind) {
    case kPictureBlack:
    case kPictureWhite:
      PendingPicture |= PICTURE_FADED_OUT;
      ComposeSurface->Fill(nullptr, picture.kind == kPictureBlack ? kOpaqueBlackPixel : kOpaqueWhitePixel);
      // Plain black or white is copied to the scene at once, unlike the composed pictures below,
      // which are only marked as pending.
      CopyComposeToScene();
      break;
    case kPictureBackground:
      PendingPicture |= PICTURE_COMPOSED;
      ComposeBackground(picture.name);
      break;
    case kPictureCharacter:
      PendingPicture |= PICTURE_COMPOSED;
      ComposeCharacter(picture.name, kOpChr);
      break;
    default:
      break;
  }
  const SceneRecord& character = SceneRecords[kRecordCharacter];
  // Handled after the picture record, because that step may fill the whole compose surface.
  if (character.kind != 0) {
    PendingPicture |= PICTURE_COMPOSED;
    ComposeCharacter(character.name, kOpChl);
  }
}

int32_t GameInterpreter::Run(int32_t start_page) {
  int32_t result = 0;
  {
    // The inner block ends the guard's life before the PumpFrame below, so that frame is pumped
    // with the scene already taken down.
    SceneGuard guard;
    if (!KeepState) {
      SkipMode = AutoMode = TextShown = 0;
      JumpRequested = 0;
      BuildSceneLayers();
      guard.built = true;
      RestoreSceneFromRecords();
    }
    result = ScriptStateGroup::Run(start_page);
  }
  if (!KeepState) PumpFrame();
  switch (result) {
    case 0: return 0;
    case 1: return 1;
    // The offset keeps loads apart from 0 and 1: slot 0 returns 2 and slot 3 returns 5.
    case 2: return GetPendingLoadSlot() + 2;
    default: return 0;
  }
}

intptr_t GameInterpreter::OnMessage(int32_t message, intptr_t a, intptr_t) {
  if (message == kMessageCloseNow) {
    if (GameWindow) {
      const int32_t effect = GameWindow->effect;  // closed at once, whatever its effect
      GameWindow->effect = kEffectNone;
      GameWindow->CloseAndWait();
      GameWindow->effect = effect;
    }
    StopAllChannels();
    // PlaySound compares against these names, so clearing them keeps a later start from matching a
    // sound stopped here.
    for (SoundChannelRecordEntry& record : SoundChannelRecord) record.Name.clear();
    return 1;
  }
  if (message == kMessageLoadText) {
    // The member owns the text, so the returned pointer holds only until the next load message or
    // the end of this interpreter.
    loaded_text_ = LoadScriptText(reinterpret_cast<const char*>(a));
    return reinterpret_cast<intptr_t>(loaded_text_.c_str());
  }
  return 0;
}

// Commands can throw without knowing where they are in the script; this puts the statement's own
// line into both script error types. Other exceptions, such as the one that ends a run, are not
// caught here.
ScriptState* GameStatement::Execute() {
  try {
    return Dispatch();
  } catch (const TextScript::ScriptError& e) {
    throw TextScript::ScriptError{Line, e.Code};
  } catch (const TextScript::ScriptError2& e) {
    throw e.AtLine(Line);
  }
}

ScriptState* GameStatement::Dispatch() {
  GameServices& services = Services();
  switch (Opcode) {
    case kOpMessage: return MessageCommand(*this);
    case kOpGrp:
      GrpCommand(Arg(0) ? Arg(0) : "");
      return Next();
    case kOpChr:
    case kOpChl:
      CharacterCommand(Arg(0) ? Arg(0) : "", Opcode);
      return Next();
    case kOpWav:
    case kOpVoi: return MusicOrVoiceCommand(*this);
    case kOpSel: return services.commands.Sel(*this);
    case kOpSfs: return SceneUnlockCommand(*this);
    case kOpTof: return TofCommand(*this);
    case kOpSsl: return services.commands.Ssl(*this);
    case kOpEnd:
    case kOpEnd1:
    case kOpEnd2: return services.commands.End(*this);
    // Outside replay mode this opcode does nothing and the script simply goes on.
    case kOpSed: return ReplayMode ? PageWait(*this, false) : Next();
    case kOpPageBreak: return PageWait(*this, true);
    case kOpFls:
      FlashCommand(GetScriptValue(Arg(0) ? Arg(0) : "", 0));
      return Next();
    case kOpS1a:
    case kOpS1b:
    case kOpS1m:
    case kOpS2a:
    case kOpS2b:
    case kOpS2m: return EffectCommand(*this);
    // Opcodes not listed above belong to the base interpreter.
    default: return ScriptState::Execute();
  }
}
