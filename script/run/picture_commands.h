// Pictures, characters and screen effects: composing backgrounds and
// characters into the compose surface by their layered names, the fades to
// black and white, the cross-fade that shows a composed picture, the flash.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "script/state/scene_record.h"

// The picture names of a 7-character background code, base first; missing
// characters of a short code count as '0'.
std::vector<std::string> BackgroundLayerNames(const char* code);
struct CharacterLayer {
  std::string name;
  int32_t x = 0;
};
// The layers of a character code for CHR (opcode 3) or CHL (opcode 4).
std::vector<CharacterLayer> CharacterLayerNames(const char* code, int32_t opcode);
int32_t CharacterX(char letter, int32_t opcode);
// The pictures that rebuilding a scene from its picture and character-layer
// records loads.
std::vector<std::string> RecordPictureNames(const SceneRecord& picture, const SceneRecord& character);

void ComposeBackground(const char* code);
void ComposeCharacter(const char* code, int32_t opcode);
void FadeOutBlack();
void FadeOutWhite();
void ShowPendingPicture();

// The commands.
void GrpCommand(const char* name);
void CharacterCommand(const char* code, int32_t opcode);
void FlashCommand(int32_t count);
