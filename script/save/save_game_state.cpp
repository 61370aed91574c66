// What a save slot takes from the running game and gives back to it: page,
// scene records, backlog, page-start variables and the thumbnail's source.
#include <cstring>
#include <memory>
#include <string>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "dib/dib_image.h"
#include "script/media/load_image.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_services.h"
#include "script/run/picture_commands.h"
#include "script/save/save_slot.h"
#include "script/save/save_thumbnail.h"
#include "script/state/backlog_list.h"
#include "script/state/game_state.h"
#include "script/state/scene_layers.h"
#include "script/state/scene_record.h"
#include "textscript/script_state.h"
#include "textscript/script_var.h"

namespace {

// Moves the state a save slot needs between the game's globals and a SaveFileContents. Saving runs
// CaptureGameState and hands the result to WriteSaveContents. Loading reads and checks the whole
// file first, and only a good one reaches RestoreGameState, so a rejected file never leaves the
// globals half changed. PrepareSlotLoad does the same read purely as a test, drops the contents
// and records the index as pending.
constexpr const char* kLoadFailedNotice = "ロードできませんでした";

// "thumb/G" and the background's three-character code, with "_1": a picture
// made for the load list, used instead of the screen when the archive has it.
std::unique_ptr<DibImage> LoadThumbnailPicture() {
  const SceneRecord& picture = SceneRecords[kRecordPicture];
  if (!ScriptArchive || (picture.kind != kPictureBackground && picture.kind != kPictureCharacter)) return nullptr;
  // At most three characters of the record's name are used: "012a" looks for the member
  // "thumb/G012_1.tif".
  const std::string name = "thumb/G" + std::string(picture.name, strnlen(picture.name, 3)) + "_1";
  if (!MemberExists(ScriptArchive, (name + ".tif").c_str())) return nullptr;
  return LoadImage(ScriptArchive, name.c_str(), false, false);
}

SaveFileContents CaptureGameState(const char* comment) {
  SaveFileContents c;
  CopyCp932Bounded(c.Header.Comment, sizeof c.Header.Comment, comment ? comment : "");
  c.Header.Time = LocalSaveTime();
  c.Page = CurrentPage;
  const std::unique_ptr<DibImage> thumb = LoadThumbnailPicture();
  const DibImage empty(32);
  // A ready-made picture wins over the scene picture. With neither, the blank image is passed,
  // because MakeSaveThumbnail takes a reference and skips its blit for a source without pixels.
  const DibImage* source = thumb ? thumb.get() : ScenePictureImage ? ScenePictureImage : &empty;
  MakeSaveThumbnail(*source, c.Thumbnail);
  for (size_t i = 0; i < kSceneRecordCount; ++i) {
    c.Records[i].Kind = SceneRecords[i].kind;
    std::memcpy(c.Records[i].Name, SceneRecords[i].name, kSaveRecordNameSize);
  }
  // Taken from the page-start values and not from LiveVariables: a load begins at the saved page,
  // so changes made since that page began must not be in the file.
  for (const auto& var : PageStartVariables) c.Variables.emplace_back(var->Name, var->Number);
  return c;
}

// Why the running scenario cannot show a well-formed slot: a page it lacks,
// or a picture of the scene that its archive lacks. Empty when it can.
std::string UnfitForScenario(const SaveFileContents& c) {
  if (RunningInterpreter && !RunningInterpreter->HasPage(c.Page)) return "no page " + std::to_string(c.Page);
  if (!ScriptArchive) return {};
  SceneRecord picture, character;
  SetSceneRecord(picture, c.Records[kRecordPicture].Kind, c.Records[kRecordPicture].Name);
  SetSceneRecord(character, c.Records[kRecordCharacter].Kind, c.Records[kRecordCharacter].Name);
  for (const std::string& name : RecordPictureNames(picture, character)) {
    if (!PictureExists(ScriptArchive, name.c_str())) return "no picture " + name;
  }
  return {};
}

// A slot read for a load; one the running scenario cannot show counts as
// malformed.
SaveFileRead ReadSlotToLoad(int32_t slot, SaveFileContents& contents) {
  const std::string path = SaveSlotPath(slot);
  const SaveFileRead read = ReadSaveContents(path, contents);
  if (read != SaveFileRead::Good) return read;
  const std::string unfit = UnfitForScenario(contents);
  if (unfit.empty()) return read;
  DebugPrint("save file %s not loaded: %s in the scenario\n", path.c_str(), unfit.c_str());
  return SaveFileRead::Malformed;
}

void RestoreGameState(const SaveFileContents& c) {
  for (size_t i = 0; i < kSceneRecordCount; ++i) {
    SceneRecords[i].kind = c.Records[i].Kind;
    std::memcpy(SceneRecords[i].name, c.Records[i].Name, kSaveRecordNameSize);
  }
  BacklogList.Clear();
  // The file holds texts only, so restored entries get an empty Voice and no icon on the backlog
  // screen.
  for (const std::string& text : c.Backlog) BacklogList.Append({text, ""});  // keeps the newest
  // Cleared first, or variables the save does not name would survive from the game that was
  // running.
  LiveVariables.Clear();
  for (const auto& [name, value] : c.Variables) LiveVariables.SetNumber(name, value);
  // Must follow the loop, so that the snapshot holds the restored values and not an empty set.
  SnapshotVariables();
  StartPage = c.Page;
}

}  // namespace

int32_t WriteSaveFile(const std::string& path, const char* comment) {
  return WriteSaveContents(path, CaptureGameState(comment));
}

int32_t SaveToSlot(int32_t slot, const char* comment) { return WriteSaveFile(SaveSlotPath(slot), comment); }

bool LoadSaveFile(int32_t slot) {
  SaveFileContents contents;
  switch (ReadSlotToLoad(slot, contents)) {
    case SaveFileRead::Good:
      RestoreGameState(contents);
      return true;
    case SaveFileRead::Missing:
      return true;
    case SaveFileRead::Malformed:
      break;
  }
  Services().boxes.NoticeBox(kLoadFailedNotice, 2000);
  return false;
}

bool PrepareSlotLoad(int32_t index) {
  SaveFileContents contents;
  if (ReadSlotToLoad(index + 1, contents) == SaveFileRead::Malformed) {
    Services().boxes.NoticeBox(kLoadFailedNotice, 2000);
    return false;
  }
  SetPendingLoadSlot(index);
  return true;
}
