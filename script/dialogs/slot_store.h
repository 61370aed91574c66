// The save slots as the save and load dialog sees them, by file number 1..99;
// tests replace single operations.
#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "script/save/save_file_format.h"

struct SlotStore {
  std::function<bool(int32_t file)> exists;
  std::function<bool(int32_t file, SaveHeader& out)> read_header;
  // kSaveThumbnailSize bytes into out.
  std::function<bool(int32_t file, std::span<uint8_t> out)> read_thumbnail;
  std::function<void(int32_t file)> remove;
  std::function<void(int32_t file, const char* comment)> rewrite_comment;
  // The running game into the slot; 1 when written.
  std::function<int32_t(int32_t file, const char* comment)> save;
};

// The slot files of the "save" folder.
SlotStore SaveFolderSlots();
