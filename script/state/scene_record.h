// The five records of what the player sees and hears (picture, character
// layer, music, two effects): written by the commands, kept in save files,
// and used to rebuild the scene when a run starts.
#pragma once
#include <cstddef>
#include <cstdint>

struct SceneRecord {
  uint8_t kind = 0;
  char name[31] = {};  // at most 30 bytes of text: the 32-byte layout of save files
};

enum SceneRecordIndex : size_t {
  kRecordPicture = 0,
  kRecordCharacter = 1,
  kRecordMusic = 2,
  kRecordSe1 = 3,
  kRecordSe2 = 4,
  kSceneRecordCount = 5,
};

// Picture record kinds.
enum : uint8_t { kPictureBlack = 0, kPictureWhite = 1, kPictureBackground = 2, kPictureCharacter = 3 };
// Effect record kinds.
enum : uint8_t { kEffectOff = 0, kEffectOnce = 1, kEffectLooping = 2 };

extern SceneRecord SceneRecords[kSceneRecordCount];

// Sets kind and name, the name cut to 30 bytes on a character boundary.
void SetSceneRecord(SceneRecord& record, uint8_t kind, const char* name);
// Every record to kind 0 with an empty name, so that no saved record carries
// the name of an earlier game.
void ClearSceneRecords();
