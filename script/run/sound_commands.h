// The scenario's sound commands and scene unlocks: WAV (music), VOI (the
// voice, unless a neighbouring MESSAGE plays it), the two effect slots
// S1A..S2M, and SFS.
#pragma once

class GameStatement;
class ScriptState;

ScriptState* MusicOrVoiceCommand(GameStatement& statement);
ScriptState* EffectCommand(GameStatement& statement);
ScriptState* SceneUnlockCommand(GameStatement& statement);
