// The program's folder for an end-to-end run of the sample game: a fresh
// folder holding the built archives, the SDL drivers that need no display
// or sound card, the program's wiring on the SDL window, and the shell's
// hooks emptied around the test.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/app_main.h"
#include "app/shell_hooks.h"
#include "archive/archive.h"
#include "dib/dib_image.h"
#include "dib/png_decoder.h"
#include "platform/clock.h"
#include "platform/headless/scripted_message_box.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_encoding.h"
#include "program/program.h"
#include "script/run/game_services.h"

// A packed picture of the built script archive as a 32-bit image.
inline std::unique_ptr<DibImage> BuiltPicture(const char* name) {
  Archive* archive = OpenArchive5((std::string(VESPRI_BINARY_DIR) + "/script.saf").c_str());
  const PackedDib dib = DecodePngMember(archive, name);
  CloseArchive(archive);
  auto image = std::make_unique<DibImage>(32);
  if (!dib || !image->CreateFromDib(dib.data(), dib.size())) return nullptr;
  return image;
}

// Whether two 0xRRGGBB colours are within tolerance in every channel.
inline bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

// A frame asked for is captured and read at the next frame.
class FrameSnap {
 public:
  explicit FrameSnap(plat::sdl::SdlWindow& window) : window_(window) {}
  void Ask(int frame) {
    window_.CaptureNextFrame();
    asked_ = frame;
  }
  bool Asked() const { return asked_ >= 0; }
  // True once, at a later frame than the one asked at.
  bool Ready(int frame) {
    if (asked_ < 0 || frame <= asked_) return false;
    asked_ = -1;
    return true;
  }
  // The captured pixel at a client position, 0xRRGGBB.
  uint32_t At(int x, int y) const {
    return window_.CapturedPixels()[size_t(y + window_.MenuBarHeight()) * window_.CapturedWidth() + x] & 0xFFFFFF;
  }

 private:
  plat::sdl::SdlWindow& window_;
  int asked_ = -1;
};

class SampleGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    root = fs::temp_directory_path() / ("vespri-play-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    for (const char* name : {"system.saf", "script.saf", "sound.saf"})
      fs::copy_file(fs::path(VESPRI_BINARY_DIR) / name, root / name);
    Hooks() = ShellHooks{};
  }
  void TearDown() override {
    Hooks() = ShellHooks{};
    std::filesystem::remove_all(root);
  }

  // Starts the program's backend on window (SDL video and dummy audio) and
  // wires it as the program does: every hook and game service filled.
  static void StartProgram(plat::sdl::SdlWindow& window) {
    ASSERT_TRUE(window.Started());
    plat::sdl::InstallSdlAudioOutput();
    InstallProgramHooks();
    ASSERT_THAT(UnfilledProgramHooks(), ::testing::IsEmpty());
  }

  // Pictures cut in and text comes at once, so a run stays short.
  void FastDisplay() {
    std::ofstream(root / "vespri02trial.ini") << "[VESPRI02TRIAL]\nDisplaySpeed=1\nMessageWait=0\n";
  }

  // Runs the program, calling each_frame once a frame of the game's tasks
  // until done() holds; an error box fails the test.
  void Play(const std::function<void()>& each_frame, const std::function<bool()>& done) {
    auto run_acts = Hooks().frame.RunActLevels;
    Hooks().frame.RunActLevels = [&](int32_t from, int32_t to) {
      run_acts(from, to);
      if (from != 0 || done()) return;
      each_frame();
    };
    plat::ScriptedMessageBox boxes;  // an error record would show one
    ShellMain({"vespri02trial"}, root.string() + "/");
    for (const auto& box : boxes.Boxes()) ADD_FAILURE() << plat::Cp932ToUtf8(box.text);
  }

  // Play, with quit() called at each frame once patience_ms have passed (the
  // game is stuck); the run must end before that.
  void PlayWithin(uint32_t patience_ms, const std::function<void()>& each_frame, const std::function<void()>& quit,
                  const std::function<bool()>& done) {
    const uint32_t start = plat::NowMs();
    Play(
        [&] {
          each_frame();
          if (plat::NowMs() - start > patience_ms) quit();
        },
        done);
    EXPECT_LT(plat::NowMs() - start, patience_ms);
  }

  std::filesystem::path root;
};

// A run with fast display whose game services are emptied afterwards, for
// tests that wrap them.
class FastSampleGameTest : public SampleGameTest {
 protected:
  void SetUp() override {
    SampleGameTest::SetUp();
    FastDisplay();
  }
  void TearDown() override {
    Services() = GameServices{};
    SampleGameTest::TearDown();
  }
};
