// A fixture for dialogs on the SDL backend with the offscreen video driver:
// a runtime folder of its own and the system data reset around each test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/freetype/font_freetype.h"
#include "script/save/system_data.h"

class OffscreenDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    root = std::filesystem::temp_directory_path() / ("vespri-dialogs-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    ResetSystemData();
    plat::SetDefaultFontBackend(&plat::FreeTypeFonts());  // the program's fonts
  }
  void TearDown() override {
    plat::SetDefaultFontBackend(nullptr);
    ResetSystemData();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
};
