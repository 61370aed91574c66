// The save and load dialog's model over a save folder of hostile slots, as the
// player drives it. The input: the mode and the answer to its questions, the
// last saved slot of the system data (in range or not), up to seven slot
// files (each any bytes, or a good slot patched or cut), then events: select,
// double-click, OK, fix comment, delete, comment focus and typed comments.
// The list always has its 99 lines and the preview its picture; a fixed
// comment leaves the rest of its file as it was; a deleted slot is gone; a
// save that ends the dialog reads back; slots nobody acted on keep their bytes.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "fuzz/byte_stream.h"
#include "fuzz/debug_out_dropped.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "script/dialogs/save_load_model.h"
#include "script/save/save_slot.h"

namespace {

namespace fs = std::filesystem;

// A slot the game would write: a comment, a time and a 140 x 105 picture.
std::string GoodSlot() {
  SaveFileContents c;
  std::strcpy(c.Header.Comment, "comment");
  c.Header.Time = {2026, 12, 5, 18, 21, 7, 9, 123};
  c.Thumbnail.assign(kSaveThumbnailSize, 0x40);
  const uint32_t header[] = {40, uint32_t(kThumbnailWidth), uint32_t(kThumbnailHeight), 1 | 32 << 16};
  std::memcpy(c.Thumbnail.data(), header, sizeof header);
  c.Records[0] = {2, "B010000"};
  c.Backlog = {"text"};
  return EncodeSaveFile(c);
}

std::string SlotBytes(ByteStream& in) {
  static const std::string good = GoodSlot();
  const uint8_t kind = in.U8();
  const size_t at = in.U16();
  const std::string bytes = in.Bytes(in.U16());
  switch (kind % 3) {
    case 0:
      return bytes;
    case 1: {
      std::string patched = good;
      const size_t from = at % patched.size();
      patched.replace(from, bytes.size(), bytes);
      return patched;
    }
    default:
      return good.substr(0, at * 2) + bytes;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder scratch("dialog");
  DropDebugOutput();
  const InFolder in_folder(scratch.Path());
  fs::remove_all("save");
  fs::create_directory("save");

  ByteStream in(data, size);
  const uint8_t flags = in.U8();
  SaveLoadParams params;
  params.mode = flags & 1;
  params.last_saved = int32_t(in.U8()) - 1;
  bool answer = flags & 2;
  std::map<int32_t, std::string> slots;  // file number: the bytes written
  for (int n = in.U8() % 8; n > 0; --n) {
    const int32_t file = in.U8() % kSaveSlotCount + 1;
    slots[file] = SlotBytes(in);
    std::ofstream(SaveSlotPath(file), std::ios::binary) << slots[file];
  }

  DialogBoxes boxes;
  boxes.ask = [&](const std::string&, const std::string&) { return answer; };
  boxes.tell = [](const std::string&, const std::string&) {};
  SaveLoadModel model(params, SaveFolderSlots(), boxes);
  model.Init();
  std::set<int32_t> touched;  // files an event may have changed
  for (int events = 0; events < 64 && !in.Empty() && !model.Done(); ++events) {
    const uint8_t event = in.U8();
    const int32_t file = model.Selected() + 1;
    const std::string before = FileBytes(SaveSlotPath(file));
    const bool stored = model.Selected() >= 0 && fs::exists(SaveSlotPath(file));
    switch (event % 8) {
      case 0: model.SelChange(int32_t(in.U8()) - 2); break;
      case 1: model.DoubleClick(int32_t(in.U8()) - 2); break;
      case 2: model.Command(kIdOk); touched.insert(file); break;
      case 3: {
        const std::string typed = model.Comment();
        model.Command(kIdFixComment);
        touched.insert(file);
        if (!stored) break;
        // The head alone may be rewritten, with the typed comment cut to fit,
        // and shown again.
        const std::string after = FileBytes(SaveSlotPath(file));
        Check(after.size() == before.size());
        if (after == before || after.size() < kSaveHeaderSize) break;
        Check(after.compare(kSaveHeaderSize, std::string::npos, before, kSaveHeaderSize, std::string::npos) == 0);
        SaveHeader header;
        Check(ReadSaveHeader(file, header) == 1);
        Check(typed.compare(0, std::strlen(header.Comment), header.Comment) == 0);
        Check(model.Comment().size() == std::strlen(header.Comment));
        break;
      }
      case 4:
        model.Command(kIdDeleteSlot);
        touched.insert(file);
        if (stored && answer) Check(!fs::exists(SaveSlotPath(file)));
        break;
      case 5: model.CommentFocus(event & 8); break;
      case 6: model.SetComment(in.Bytes(event >> 3)); break;
      default: answer = !answer; break;
    }
    Check(model.Lines().size() == size_t(kSaveSlotCount));
    Check(model.Thumbnail().size() == size_t(kThumbnailWidth) * kThumbnailHeight);
    Check(model.Selected() >= -1 && model.Selected() < kSaveSlotCount);
    Check(model.Comment().size() < kSaveCommentSize);
  }
  if (model.Done() && model.Result() >= 0) {
    Check(model.Result() < kSaveSlotCount);
    SaveFileContents saved;
    if (model.SaveMode()) Check(ReadSaveContents(SaveSlotPath(model.Result() + 1), saved) == SaveFileRead::Good);
  }
  for (const auto& [file, bytes] : slots)
    if (!touched.count(file)) Check(FileBytes(SaveSlotPath(file)) == bytes);
  return 0;
}
