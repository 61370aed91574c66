// Any bytes as a save slot file, taken the way the game takes one: its head
// read for the load list, then the whole file applied to the game (scene
// records, backlog texts, variables of any name, any page number) and the
// scenario run from that page. A file either loads or changes nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/exception_handle.h"
#include "fuzz/scratch_folder.h"
#include "platform/debug_out.h"
#include "script/save/save_file_format.h"
#include "script/save/save_slot.h"
#include "script/state/backlog_list.h"
#include "script/state/game_state.h"
#include "script/state/scene_record.h"
#include "textscript/script_state_group.h"
#include "textscript/script_var.h"

namespace {

// A scratch folder with its "save" folder, the working folder while an input
// runs, and a scenario of three pages to run from the loaded page.
struct Scratch {
  ScratchFolder folder{"save"};
  ScriptStateGroup scenario;
  Scratch() {
    std::filesystem::create_directory(folder.Path() / "save");
    plat::SetDebugSink([](std::string_view) {});
    scenario.Compile(".PST A = 1\n\n.PST A + 1\n\n.PJP A = 2 END\n.LAB END\n\n", "fuzz.txt");
  }
};

bool Terminated(const char* text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  const InFolder in(scratch.folder.Path());
  SaveHeader header;
  if (ParseSaveHeader({data, size}, header) && !Terminated(header.Comment, sizeof header.Comment)) std::abort();
  { std::ofstream(SaveSlotPath(1), std::ios::binary).write(reinterpret_cast<const char*>(data), size); }
  SaveHeader listed;
  if (ReadSaveHeader(1, listed) != (size >= kSaveHeaderSize ? 1 : 0)) std::abort();

  ClearSceneRecords();
  BacklogList.Clear();
  LiveVariables.Clear();
  StartPage = -7;  // no file sets it so
  const bool loaded = LoadSaveFile(1);
  if (!loaded && (StartPage != -7 || BacklogList.Size() != 0 || LiveVariables.Count() != 0)) std::abort();
  if (BacklogList.Size() > BacklogEntryList::kCapacity) std::abort();
  for (const SceneRecord& record : SceneRecords) {
    if (!Terminated(record.name, sizeof record.name)) std::abort();
  }
  if (loaded) {
    try {
      scratch.scenario.Run(StartPage);
    } catch (const ExceptionHandle& e) {
      if (e.Message[0] == '\0') std::abort();
    }
  }
  return 0;
}
