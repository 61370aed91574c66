// A scenario of any bytes run by the game layer, headless, against a small
// fixture archive: pictures (good, cut short and corrupt) and sounds looked up
// by name, choices, the backlog, endings, with the player clicking and
// holding the skip key. The run ends, asks for the title or a load, fails
// with an error record, or is stopped by the frame budget: never a crash.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_pump.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "archive/archive.h"
#include "base/exception_handle.h"
#include "fuzz/memory_file.h"
#include "fuzz/sound/sound_fuzz_support.h"
#include "platform/headless/font_fake.h"
#include "platform/headless/headless_window.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_reset.h"
#include "script/run/game_services.h"
#include "script/run/gameplay_services.h"
#include "script/state/game_state.h"
#include "sound/effect_slots.h"
#include "tests/support/game_main_window.h"
#include "tests/support/game_screen_roots.h"
#include "tools/fixtures/ogg_encoder.h"
#include "tools/fixtures/picwrite.h"
#include "tools/safpack/safpack.h"

namespace {

constexpr int kFrameBudget = 1500;
constexpr char kBranchTable[] = "ROUTEA IVG 0\nROUTEB IVG 1\n";

std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint8_t alpha) {
  picwrite::PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.color_type = 6;
  std::vector<uint8_t> rows(size_t{width} * height * 4, 0x60);
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = alpha;
  return picwrite::WritePng(spec, rows);
}

// An archive made by the packer, opened from memory (for the process's life).
Archive* PackedArchive(safpack::SafWriter& writer) {
  std::vector<uint8_t> saf;
  if (!writer.Build(kSafVersionPlain, &saf)) std::abort();
  static std::vector<std::unique_ptr<MemoryFile>> files;
  files.push_back(std::make_unique<MemoryFile>(saf.data(), saf.size()));
  if (!files.back()->Ok()) std::abort();
  return OpenArchive5(files.back()->Path());
}

Archive* ScriptFixture() {
  safpack::SafWriter w;
  const std::vector<uint8_t> background = Png(32, 24, 255), overlay = Png(16, 12, 128);
  const auto raw = safpack::Storage::kRaw;
  w.AddMember("B010000.png", background.data(), background.size(), raw);
  w.AddMember("B010100.png", overlay.data(), overlay.size(), safpack::Storage::kCompressed);
  w.AddMember("A000100.png", overlay.data(), overlay.size(), raw);
  w.AddMember("H010000.png", overlay.data(), overlay.size(), raw);
  w.AddMember("B020000.png", background.data(), background.size() / 2, raw);  // cut short
  w.AddMember("B030000.gdt", "\x01\x00\x02\x00garbage", raw);                 // a header and no picture
  w.AddMember("B040000.tif", "II*\x00\x08\x00\x00\x00", raw);
  w.AddMember("iv.txt", kBranchTable, raw);
  return PackedArchive(w);
}

Archive* SoundFixture() {
  safpack::SafWriter w;
  const std::vector<uint8_t> ogg = fixtures::EncodeOggVorbis(fixtures::TestSignal(2, 22050, 2205), 2, 22050);
  for (const char* name : {"bgm/BGM02.ogg", "voice/V001.ogg", "se/SE01.ogg"})
    w.AddMember(name, ogg.data(), ogg.size(), safpack::Storage::kRaw);
  w.AddMember("se/SE02.ogg", ogg.data(), ogg.size() / 3, safpack::Storage::kRaw);  // cut short
  w.AddMember("bgm/BGM03.ogg", "OggS not really", safpack::Storage::kRaw);
  return PackedArchive(w);
}

// The program's pieces a run needs, made once: the headless window with the
// game's input, the views and tasks, the box font, the system picture, sound
// on a manual device, the game's services and the fixture archives.
struct Game {
  plat::HeadlessWindow window;
  plat::FakeFontBackend fonts;
  MainApp app;
  std::shared_ptr<plat::ManualAudioDevice> device = StartFuzzSound();

  Game() {
    InitGameInput();
    OpenGameMainWindow(window, app, "fuzz");
    MakeGameScreenRoots();
    InstallGameplayServices(Services(), Hooks());
    CurrentSettings = DefaultSettings();
    CurrentSettings.DisplaySpeed = 1;
    ScriptArchive = ScriptFixture();
    SoundArchive = SoundFixture();
  }

  // The state a fresh game starts from.
  void Reset() {
    StopAllStreams();
    ResetGameState();
    RequestWord = 0;
    QuitFlag = 0;
    MessageWaitPercent = 0;
    window.SetKey(0x2A, false);
    window.SetMouseButton(0, false);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  if (size < 1) return 0;
  game.Reset();
  // The first byte: how often the player clicks, and whether skip is held.
  const int period = 2 + (data[0] & 7);
  const bool skipping = data[0] & 8;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const int start = game.window.Frame();
  for (int f = start + 1; f < start + kFrameBudget; f += period) {
    game.window.CursorAt(f, 400, 160 + (f / period % 4) * 50);
    game.window.MouseButtonAt(f, 0, true);
    game.window.MouseButtonAt(f + 1, 0, false);
  }
  if (skipping) game.window.SetKey(0x2A, true);
  game.window.SetFrameBudget(start + kFrameBudget);
  GameInterpreter interpreter;
  try {
    interpreter.LoadBranchTable(kBranchTable, "iv.txt");
    interpreter.Compile(text, "fuzz.txt");
    const int32_t result = interpreter.Run(-1);
    if (result < 0) std::abort();
  } catch (const ExceptionHandle& e) {
    if (e.Message[0] == '\0') std::abort();
  } catch (const plat::FrameBudgetExceeded&) {
  }
  // Actions still scheduled run harmlessly at later frames.
  game.window.SetFrameBudget(1 << 30);
  return 0;
}
