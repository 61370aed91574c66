// The program's folder for an end-to-end run of the sample game: a fresh
// folder holding the built archives, the SDL drivers that need no display
// or sound card, and the shell's hooks emptied around the test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell_hooks.h"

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

  std::filesystem::path root;
};
