// Slot file names, the checked write and read of whole slot files, and the
// slot operations of the save and load list.
#include "script/save/save_slot.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/exception_handle.h"
#include "base/utilities.h"
#include "platform/file_write.h"

// Maps slot numbers to file names, so that 5 gives "save/save05.dat", and moves slot files between
// disk and memory. A full load goes through ReadSaveContents, which parses the whole file before
// handing out anything. The list operations decode just the head or copy the thumbnail, so they
// also work on a slot whose later sections are damaged. Both writers replace the file atomically:
// WriteSaveContents encodes it anew, while RewriteSaveComment patches the head of the bytes it has
// just read.
std::string SaveSlotPath(int32_t slot) {
  char path[32];
  std::snprintf(path, sizeof path, "save/save%02d.dat", slot);
  return path;
}

int32_t WriteSaveContents(const std::string& path, const SaveFileContents& contents) {
  std::string error;
  if (!plat::WriteFileAtomically(path, EncodeSaveFile(contents), &error)) {
    DebugPrint("save file %s not written: %s\n", path.c_str(), error.c_str());
    return 0;
  }
  return 1;
}

SaveFileRead ReadSaveContents(const std::string& path, SaveFileContents& out) {
  if (!FileExists(path)) return SaveFileRead::Missing;
  size_t size = 0;
  std::unique_ptr<uint8_t[]> data;
  // Parsing fills its target piece by piece, so it works on a local; out is assigned only after
  // full success.
  SaveFileContents parsed;
  // Stands as the reason when the read itself fails, since the parser, which would set its own, is
  // then not run.
  std::string why = "cannot be read";
  if (!ReadWholeFile(path, nullptr, kSaveMaximumSize, &size, &data) || !ParseSaveFile({data.get(), size}, parsed, why)) {
    DebugPrint("save file %s not loaded: %s\n", path.c_str(), why.c_str());
    return SaveFileRead::Malformed;
  }
  out = std::move(parsed);
  return SaveFileRead::Good;
}

int32_t SaveSlotExists(int32_t slot) { return FileExists(SaveSlotPath(slot)); }

int32_t ReadSaveHeader(int32_t slot, SaveHeader& out) {
  size_t size = 0;
  std::unique_ptr<uint8_t[]> data;
  if (!ReadWholeFile(SaveSlotPath(slot), nullptr, kSaveMaximumSize, &size, &data)) return 0;
  SaveHeader header;
  if (!ParseSaveHeader({data.get(), size}, header)) return 0;
  out = header;
  return 1;
}

int32_t ReadSaveThumbnail(int32_t slot, std::span<uint8_t> out) {
  size_t size = 0;
  std::unique_ptr<uint8_t[]> data;
  if (!ReadWholeFile(SaveSlotPath(slot), nullptr, kSaveMaximumSize, &size, &data)) return 0;
  // The file must reach byte 60 + 65576 = 65636 and out must have room for the whole area;
  // otherwise nothing is copied.
  if (size < kSaveThumbnailOffset + kSaveThumbnailSize || out.size() < kSaveThumbnailSize) return 0;
  std::memcpy(out.data(), data.get() + kSaveThumbnailOffset, kSaveThumbnailSize);
  return 1;
}

// The result is ignored, so deleting an empty slot does nothing.
void DeleteSaveSlot(int32_t slot) { std::remove(SaveSlotPath(slot).c_str()); }

void RewriteSaveComment(int32_t slot, const char* comment) {
  const std::string path = SaveSlotPath(slot);
  size_t size = 0;
  std::unique_ptr<uint8_t[]> data;
  if (!ReadWholeFile(path, nullptr, kSaveMaximumSize, &size, &data)) return;
  SaveHeader header;
  if (!ParseSaveHeader({data.get(), size}, header)) return;
  // All 36 bytes are stored, so the old text is wiped first to keep the tail of a longer comment
  // out of the file.
  std::memset(header.Comment, 0, sizeof header.Comment);
  CopyCp932Bounded(header.Comment, sizeof header.Comment, comment);
  std::string head;
  EncodeSaveHeader(header, head);
  std::string bytes(reinterpret_cast<const char*>(data.get()), size);
  // The new head is as long as the one it replaces, so page, thumbnail and all later sections keep
  // their offsets and bytes. The time stamp read above is written back unchanged.
  bytes.replace(0, head.size(), head);
  std::string error;
  if (!plat::WriteFileAtomically(path, bytes, &error)) {
    DebugPrint("comment of %s not rewritten: %s\n", path.c_str(), error.c_str());
  }
}
