// Save slot files "save/save%02d.dat" (slots 1 to 99; 91 to 99 keep the
// quick saves): writing the running game into one, loading one back, and the
// small slot operations of the save and load list.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "script/save/save_file_format.h"

std::string SaveSlotPath(int32_t slot);

// Writes contents through a temporary file renamed over path: on any failure
// path keeps what it had. 1 on success, 0 after logging the failure.
int32_t WriteSaveContents(const std::string& path, const SaveFileContents& contents);
enum class SaveFileRead { Good, Missing, Malformed };
// Reads and checks a whole file; a malformed one is logged. out is only
// written when the file is good.
SaveFileRead ReadSaveContents(const std::string& path, SaveFileContents& out);

// The running game's state at the start of its page, with the comment (cut to
// 35 bytes on a character boundary), the local time and the thumbnail.
int32_t WriteSaveFile(const std::string& path, const char* comment);
int32_t SaveToSlot(int32_t slot, const char* comment);
// Restores page, scene records, backlog and variables and sets StartPage;
// a missing or malformed file changes nothing. A slot whose page the running
// scenario lacks, or whose scene pictures the script archive lacks, counts
// as malformed. False for a malformed file, after telling the player.
bool LoadSaveFile(int32_t slot);
// A load of list index (0..98) asked for while a game runs. A malformed slot
// (as LoadSaveFile counts them) is told to the player and refused (false), so
// the game goes on where it was; otherwise the index becomes the pending load
// slot.
bool PrepareSlotLoad(int32_t index);

int32_t SaveSlotExists(int32_t slot);
// 1 when read, 0 when the file is missing or shorter than its head.
int32_t ReadSaveHeader(int32_t slot, SaveHeader& out);
// The thumbnail area as stored (kSaveThumbnailSize bytes into out).
int32_t ReadSaveThumbnail(int32_t slot, std::span<uint8_t> out);
void DeleteSaveSlot(int32_t slot);
// Replaces the comment in the head; a missing file is left missing.
void RewriteSaveComment(int32_t slot, const char* comment);
