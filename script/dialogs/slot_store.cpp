// The slot store over the save folder's files.
#include "script/dialogs/slot_store.h"

#include "script/save/save_slot.h"

// Binds the store's operations to the save functions, turning the integer results of the first
// three into bool; the other three are assigned as they are.
SlotStore SaveFolderSlots() {
  SlotStore store;
  store.exists = [](int32_t file) { return SaveSlotExists(file) != 0; };
  store.read_header = [](int32_t file, SaveHeader& out) { return ReadSaveHeader(file, out) != 0; };
  store.read_thumbnail = [](int32_t file, std::span<uint8_t> out) { return ReadSaveThumbnail(file, out) != 0; };
  store.remove = DeleteSaveSlot;
  store.rewrite_comment = RewriteSaveComment;
  store.save = SaveToSlot;
  return store;
}
