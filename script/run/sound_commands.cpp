// WAV, VOI, S1A..S2M and SFS with their scene records.
#include "script/run/sound_commands.h"

#include <cstring>
#include <string_view>

#include "script/media/sound_by_name.h"
#include "script/run/game_interpreter.h"
#include "script/state/scene_record.h"
#include "sound/stream_channel.h"
#include "textscript/script_name.h"

// Carries out the scenario's sound and unlock statements; each handler takes argument 0, with a
// missing one read as an empty string, and returns statement.Next(). Music and the two effect
// slots also update their entry in SceneRecords, the table a save file captures, so the record
// must change together with the stream. A voice leaves no record, and a VOI directly before or
// after a MESSAGE does nothing here.
ScriptState* MusicOrVoiceCommand(GameStatement& statement) {
  const bool voice = statement.Opcode == kOpVoi;
  if (voice) {
    const ScriptState* next = statement.Next();
    const ScriptState* prev = statement.Prev();
    if ((next && next->Opcode == kOpMessage) || (prev && prev->Opcode == kOpMessage)) return statement.Next();
  }
  const int32_t channel = voice ? kVoiceChannel : kMusicChannel;
  const char* name = statement.Arg(0) ? statement.Arg(0) : "";
  // Only the exact name "00" stops the stream; an empty name still goes to PlaySound.
  if (std::strcmp(name, "00") == 0) {
    StopStream(channel);
    if (!voice) SceneRecords[kRecordMusic].kind = 0;
  } else {
    PlaySound(channel, name, false);
    if (!voice) SetSceneRecord(SceneRecords[kRecordMusic], 1, name);
  }
  return statement.Next();
}

ScriptState* EffectCommand(GameStatement& statement) {
  const uint8_t op = statement.Opcode;
  const bool second = op >= kOpS2a;
  const int32_t channel = second ? 2 : 1;
  SceneRecord& record = SceneRecords[second ? kRecordSe2 : kRecordSe1];
  // Relies on each slot's three opcodes being consecutive and on slot 1's lying below kOpS2a:
  // kOpS2a + 1 gives slot 2, kind 1, looped.
  const uint8_t kind = op - (second ? kOpS2a : kOpS1a);  // 0 once, 1 looped, 2 stop
  const char* name = statement.Arg(0) ? statement.Arg(0) : "";
  if (kind == 2) {
    StopStream(channel);
    // Only the kind is changed; the record keeps the last name.
    record.kind = kEffectOff;
  } else {
    SetSceneRecord(record, kind == 0 ? kEffectOnce : kEffectLooping, name);
    PlaySe(channel, name, kind == 1);
  }
  return statement.Next();
}

ScriptState* SceneUnlockCommand(GameStatement& statement) {
  GameInterpreter& game = statement.Game();
  const char* name = statement.Arg(0) ? statement.Arg(0) : "";
  // The check keeps a scene from being listed twice when its statement runs again.
  if (!game.IsSceneUnlocked(name)) game.UnlockedScenes.push_back(FoldScriptName(name));
  return statement.Next();
}
