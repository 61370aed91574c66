// The program's folder for an end-to-end run of the sample game: a fresh
// folder holding the built archives, the SDL drivers that need no display
// or sound card, and the shell's hooks emptied around the test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/app_main.h"
#include "app/shell_hooks.h"
#include "platform/headless/scripted_message_box.h"
#include "platform/text_encoding.h"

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

  // Runs the program, calling each_frame once a frame of the game's tasks
  // until done() holds; an error box fails the test.
  void Play(const std::function<void()>& each_frame, const std::function<bool()>& done) {
    auto run_acts = Hooks().RunActLevels;
    Hooks().RunActLevels = [&](int32_t from, int32_t to) {
      if (run_acts) run_acts(from, to);
      if (from != 0 || done()) return;
      each_frame();
    };
    plat::ScriptedMessageBox boxes;  // an error record would show one
    ShellMain({"vespri02trial"}, root.string() + "/");
    for (const auto& box : boxes.Boxes()) ADD_FAILURE() << plat::Cp932ToUtf8(box.text);
  }

  std::filesystem::path root;
};
