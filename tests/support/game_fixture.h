// A headless game: the shell's test window with the roots the program makes
// (a white system picture), the box font, and the script and sound archives
// as folders of pictures and sounds made by code.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/settings.h"
#include "archive/archive.h"
#include "base/exception_handle.h"
#include "platform/headless/font_fake.h"
#include "script/run/game_reset.h"
#include "script/run/game_services.h"
#include "script/save/system_data.h"
#include "script/state/backlog_list.h"
#include "script/state/game_state.h"
#include "script/state/scene_record.h"
#include "tests/support/game_screen_roots.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/support/shell_fixture.h"
#include "textscript/name_set.h"
#include "textscript/script_state.h"
#include "textscript/script_var.h"
#include "tools/fixtures/picwrite.h"
#include "widget/main_window_view.h"

namespace game_test {

// An opaque RGBA picture of one colour (0xAARRGGBB), as PNG bytes.
inline std::vector<uint8_t> SolidPng(uint32_t width, uint32_t height, uint32_t argb) {
  picwrite::PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.color_type = 6;
  std::vector<uint8_t> rows;
  for (uint32_t i = 0; i < width * height; ++i) {
    rows.push_back(static_cast<uint8_t>(argb >> 16));
    rows.push_back(static_cast<uint8_t>(argb >> 8));
    rows.push_back(static_cast<uint8_t>(argb));
    rows.push_back(static_cast<uint8_t>(argb >> 24));
  }
  return picwrite::WritePng(spec, rows);
}

// A ".gdt" file of one colour, cut to cut_to bytes.
inline std::vector<uint8_t> SolidGdt(int32_t width, int32_t height, uint32_t argb, const std::string& name,
                                     size_t cut_to = SIZE_MAX) {
  std::vector<uint8_t> out = picwrite::WriteGdt({width, height, name}, std::vector<uint32_t>(size_t(width) * height, argb));
  if (cut_to < out.size()) out.resize(cut_to);
  return out;
}

class GameTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeGameScreenRoots(0xFFFFFFFFu);
    CurrentSettings.DisplaySpeed = 1;
    BaseFolder = folder.File("");
    mkdir((folder.File("data")).c_str(), 0777);
    script_ = OpenArchiveFolder((folder.File("data")).c_str());
    ScriptArchive = script_;
    ResetGameState();
    Services() = GameServices{};
    SetTextSpeed(0);  // text appears at once
    SetSkipSpeed(3);
  }
  void TearDown() override {
    ScriptArchive = nullptr;
    CloseArchive(script_);
    FreeGameScreenRoots();
    ShellTest::TearDown();
  }

  // A member of the script archive folder (folders on the way are made).
  void WriteMember(const std::string& name, const std::vector<uint8_t>& bytes) { folder.Write("data/" + name, bytes); }
  void WriteText(const std::string& name, const std::string& text) {
    WriteMember(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  void WritePicture(const std::string& name, uint32_t argb, uint32_t w = 800, uint32_t h = 600) {
    WriteMember(name + ".png", SolidPng(w, h, argb));
  }

  uint32_t ScreenPixel(int x, int y) { return window.Canvas().Pixel(x, y); }

  // A left click at (x, y): pressed at frame, released two frames later.
  void ClickAt(int frame, int x, int y) {
    window.CursorAt(frame, x, y);
    window.MouseButtonAt(frame, 0, true);
    window.MouseButtonAt(frame + 2, 0, false);
  }
  // Clicks in the text area from frame on, every period frames.
  void ClickEvery(int from, int period, int count) {
    for (int i = 0; i < count; ++i) ClickAt(from + i * period, 300, 500);
  }

  plat::FakeFontBackend fake;
  ScopedTempFolder folder;
  Archive* script_ = nullptr;
};

}  // namespace game_test
