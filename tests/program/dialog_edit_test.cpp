// Dialog edits on the SDL backend (offscreen video): typed text is held to
// the edit's CP932 byte limit on a character boundary, and the digits-only
// edit takes nothing but digits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/menu_resource.h"
#include "app/shell_hooks.h"
#include "platform/sdl/sdl_window.h"
#include "script/dialogs/dialog_ids.h"
#include "script/dialogs/hero_name_model.h"
#include "script/save/system_data.h"
#include "tests/program/offscreen_dialog_test.h"

namespace {

// Text input arrives in UTF-8, whatever the engine's own strings are.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class DialogEditTest : public OffscreenDialogTest {
 protected:
  void SetUp() override {
    OffscreenDialogTest::SetUp();
    std::memset(SystemData.surname, 0, sizeof SystemData.surname);  // the edits start empty
    std::memset(SystemData.givenName, 0, sizeof SystemData.givenName);
    FlagNumber = 0;
  }
  void TearDown() override {
    FlagNumber = 0;
    OffscreenDialogTest::TearDown();
  }

  // Runs dialog, clicking each edit of typed and typing its text as text
  // input, then clicking the button last.
  void Drive(plat::sdl::SdlWindow& window, const std::vector<std::pair<int, std::string>>& typed, int last,
             void (*dialog)()) {
    size_t next = 0;
    int pass = 0, stage = 0;
    window.SetPassHook([&] {
      const plat::sdl::SdlDialogUi& ui = window.Dialogs();
      if (!ui.IsOpen() || ++pass % 6 != 0) return;
      auto click = [&](int id) {
        if (const SDL_Rect* r = ui.ControlRect(id)) window.PushMouse(r->x + r->w / 2, r->y + r->h / 2, 0);
      };
      if (next < typed.size() && stage == 0) {
        click(typed[next].first);
        stage = 1;
      } else if (next < typed.size()) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, typed[next].second.c_str(), sizeof e.text.text - 1);
        SDL_PushEvent(&e);
        ++next;
        stage = 0;
      } else if (pass > 200) {
        window.PushKeyboardCode(0x01, true);  // Esc: the test has gone wrong
        window.PushKeyboardCode(0x01, false);
      } else {
        click(last);
      }
    });
    dialog();
    window.SetPassHook(nullptr);
  }
};

TEST_F(DialogEditTest, EditsHoldTheirByteLimitAndTheDigitsFilter) {
  plat::sdl::SdlWindow window;
  ASSERT_TRUE(window.Started());
  plat::Menu menu = BuildMainMenu();
  ASSERT_TRUE(window.CreateMainWindow("edit", &menu));
  // Five double-byte characters in an edit of eight bytes: four are kept.
  Drive(window, {{kIdSurname, Utf8(u8"長谷川花子")}, {kIdGivenName, "ab"}}, kIdOk, [] { HeroNameDialog(); });
  EXPECT_STREQ(SystemData.surname, "長谷川花");
  EXPECT_STREQ(SystemData.givenName, "ab");
  Drive(window, {{kIdFlagNumber, "1a2+3.-"}}, kIdCancel, FlagDialog);
  EXPECT_EQ(FlagNumber, 123);
}

TEST_F(DialogEditTest, AKeyPressedAndReleasedWithinOnePassReachesTheDialog) {
  plat::sdl::SdlWindow window;
  ASSERT_TRUE(window.Started());
  plat::Menu menu = BuildMainMenu();
  ASSERT_TRUE(window.CreateMainWindow("edit", &menu));
  std::strcpy(SystemData.surname, "abc");
  std::strcpy(SystemData.givenName, "xyz");
  constexpr uint8_t kBackspace = 0x0E, kEnter = 0x1C;
  int pass = 0;
  window.SetPassHook([&] {
    const plat::sdl::SdlDialogUi& ui = window.Dialogs();
    if (!ui.IsOpen()) return;
    ++pass;
    auto tap = [&](uint8_t key) {  // both events before the next pass
      window.PushKeyboardCode(key, true);
      window.PushKeyboardCode(key, false);
    };
    auto click = [&](int id) {
      if (const SDL_Rect* r = ui.ControlRect(id)) window.PushMouse(r->x + r->w - 2, r->y + r->h / 2, 0);
    };
    if (pass == 6) {
      click(kIdSurname);
    } else if (pass == 12 || pass == 13) {
      tap(kBackspace);
    } else if (pass == 20) {
      tap(kEnter);  // Enter in an edit is OK
    } else if (pass % 50 == 0) {
      click(kIdCancel);  // the keys were lost
    }
  });
  EXPECT_EQ(HeroNameDialog(), 1);
  window.SetPassHook(nullptr);
  EXPECT_STREQ(SystemData.surname, "a");
}

TEST_F(DialogEditTest, AStoredNameLongerThanTheEditTakesStaysUntilEdited) {
  plat::sdl::SdlWindow window;
  ASSERT_TRUE(window.Started());
  plat::Menu menu = BuildMainMenu();
  ASSERT_TRUE(window.CreateMainWindow("edit", &menu));
  std::strcpy(SystemData.surname, "長谷川花子");
  std::strcpy(SystemData.givenName, "ab");
  Drive(window, {{kIdGivenName, "c"}}, kIdOk, [] { HeroNameDialog(); });
  EXPECT_STREQ(SystemData.surname, "長谷川花子");
  EXPECT_STREQ(SystemData.givenName, "abc");
}

}  // namespace
