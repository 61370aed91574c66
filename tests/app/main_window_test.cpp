// The main window's commands, accelerators, close handling and full screen.
#include <gtest/gtest.h>

#include "app/display_device.h"
#include "app/frame_pump.h"
#include "app/main_window.h"
#include "app/menu_resource.h"
#include "app/settings.h"
#include "base/exception_handle.h"
#include "platform/headless/scripted_message_box.h"
#include "platform/menu.h"
#include "platform/mnemonic_text.h"
#include "platform/modal_loop.h"
#include "tests/support/shell_fixture.h"

namespace {

// Sends window events straight to DispatchWindowEvent and checks what the main window does with
// them: menu checks, settings globals, hook calls, message boxes and the request word. Menu
// commands, accelerators and the close box meet in the same handlers, so several tests reach one
// result by different routes. Answers for the message boxes are queued before the event that asks,
// and are used up in order. The MenuResource tests at the end need no window and look at the menu
// tables alone.
class MainWindowTest : public ShellTest {
 protected:
  void Command(int32_t id) { DispatchWindowEvent({plat::EventKind::Command, id}); }
  void Key(int32_t vk, int32_t mods) { DispatchWindowEvent({plat::EventKind::KeyDown, vk, mods}); }
  // The id must exist in the menu, because Find gives a null pointer for an absent item.
  bool Checked(int32_t id) { return app.menu.Find(id)->checked; }
  plat::ScriptedMessageBox boxes;
};

TEST_F(MainWindowTest, DrawingSpeedCommandsSetSkipFrameAndCountdown) {
  struct Case {
    // The countdown is one less than the skip: 40008 means every 16th frame and counts down from
    // 15. 40009 selects the automatic mode, where both start at 0.
    int32_t id, skip_frame, countdown;
  } cases[] = {{40004, 1, 0}, {40005, 2, 1}, {40006, 4, 3}, {40007, 8, 7}, {40008, 16, 15}, {40009, 0, 0}};
  int32_t screen_pair = -1;
  Hooks().screen.SetDrawScreenFrameSkip = [&](int32_t countdown, int32_t reload) {
    EXPECT_EQ(countdown, reload);
    screen_pair = countdown;
  };
  for (const Case& c : cases) {
    Command(c.id);
    EXPECT_EQ(SkipFrame, c.skip_frame) << c.id;
    EXPECT_EQ(FrameSkipCountdown, c.countdown);
    EXPECT_EQ(FrameSkipReload, c.countdown);
    EXPECT_EQ(screen_pair, c.countdown);
    // The six items form a radio group: checking one has to clear the other five.
    for (int32_t other = 40004; other <= 40009; ++other) EXPECT_EQ(Checked(other), other == c.id);
  }
}

TEST_F(MainWindowTest, DrawingSpeedWithoutDrawScreenOnlyChecks) {
  app.draw_screen = false;
  SkipFrame = 1;
  // Without draw_screen the menu item still moves its check, but the skip setting stays at 1
  // instead of going to 16.
  Command(40008);
  EXPECT_TRUE(Checked(40008));
  EXPECT_EQ(SkipFrame, 1);
}

TEST_F(MainWindowTest, SpeedCommandsCheckTheirItemAndCallTheGameLayer) {
  int32_t text = -1, skip = -1;
  Hooks().speeds.SetTextSpeed = [&](int32_t i) { text = i; };
  Hooks().speeds.SetSkipSpeed = [&](int32_t i) { skip = i; };
  struct Case {
    // -1 means that the hook must not be called. The text items run backwards, 40017 being speed 3
    // and 40020 speed 0; the skip items start with 0 at 40021 and then run down from 4 to 1.
    int32_t id, text, skip;
  } cases[] = {{40017, 3, -1}, {40018, 2, -1}, {40019, 1, -1}, {40020, 0, -1},
               {40021, -1, 0}, {40022, -1, 4}, {40023, -1, 3}, {40024, -1, 2}, {40025, -1, 1}};
  for (const Case& c : cases) {
    // Reset for each case, so that a value left from the case before cannot pass for a call.
    text = skip = -1;
    Command(c.id);
    EXPECT_EQ(text, c.text) << c.id;
    EXPECT_EQ(skip, c.skip) << c.id;
    EXPECT_TRUE(Checked(c.id));
  }
  EXPECT_TRUE(Checked(40020));  // the other group keeps its check
}

TEST_F(MainWindowTest, RequestCommands) {
  Command(40003);
  EXPECT_EQ(RequestWord, 1);
  RequestWord = 0;

  int32_t pending = -1;
  bool loadable = true;
  Hooks().save_load.SetPendingLoadSlot = [&](int32_t slot) {
    pending = slot;
    return loadable;
  };
  Hooks().save_load.SaveLoadDialog = [](int32_t) { return -1; };
  // The dialog gives -1 when no slot was chosen, and then no load is requested.
  Command(40011);
  EXPECT_EQ(RequestWord, 0);
  // Mode 1 is the load dialog; a call with another mode would get -1 and the checks below would
  // not see slot 7.
  Hooks().save_load.SaveLoadDialog = [](int32_t mode) { return mode == 1 ? 7 : -1; };
  loadable = false;  // a slot that cannot be loaded: the game goes on
  Command(40011);
  EXPECT_EQ(pending, 7);
  EXPECT_EQ(RequestWord, 0);
  loadable = true;
  Command(40011);
  // The request is raised only after SetPendingLoadSlot has accepted the slot, so the pump never
  // throws for a load that cannot happen.
  EXPECT_EQ(RequestWord, 2);
}

TEST_F(MainWindowTest, SaveShowsTheNoticeOnlyWhenASlotWasSaved) {
  std::string notice;
  uint32_t notice_ms = 0;
  Hooks().save_load.NoticeBox = [&](const char* text, uint32_t ms) {
    notice = text;
    notice_ms = ms;
  };
  Hooks().save_load.SaveLoadDialog = [](int32_t) { return -1; };
  Command(40010);
  EXPECT_EQ(notice, "");
  // Mode 0 is the save dialog, the counterpart of mode 1 for loading.
  Hooks().save_load.SaveLoadDialog = [](int32_t mode) { return mode == 0 ? 3 : -1; };
  Command(40010);
  EXPECT_EQ(notice, "セーブしました");
  EXPECT_EQ(notice_ms, 2000u);
}

TEST_F(MainWindowTest, DialogCommandsReachTheirHooks) {
  int calls[6] = {};
  // Adds the argument instead of counting, so the command must pass 1 for the total to come out
  // right.
  Hooks().dialogs.ShowDebugWindow = [&](int32_t show) { calls[0] += show; };
  Hooks().dialogs.FlagDialog = [&] { ++calls[1]; };
  Hooks().dialogs.SoundSettingsDialog = [&] { ++calls[2]; };
  Hooks().dialogs.SystemSettingsDialog = [&] { ++calls[3]; };
  Hooks().dialogs.HeroNameDialog = [&] { ++calls[4]; };
  Hooks().dialogs.ManualViewer = [&] { ++calls[5]; };
  for (int32_t id : {40013, 40014, 40027, 40028, 40029, 40030}) Command(id);
  for (int c : calls) EXPECT_EQ(c, 1);
}

TEST_F(MainWindowTest, CtrlZAsksAndYesRequestsScenarioBack) {
  boxes.Queue(plat::BoxResult::No);
  boxes.Queue(plat::BoxResult::Yes);
  Key('Z', plat::kModCtrl);
  EXPECT_EQ(RequestWord, 0);
  app.menu.Enable(40012, false);  // greying does not block the accelerator
  Key('Z', plat::kModCtrl);
  EXPECT_EQ(RequestWord, 3);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "シナリオを少し戻ります。よろしいですか？");
  EXPECT_EQ(boxes.Boxes()[0].caption, "確認");
  EXPECT_EQ(boxes.Boxes()[0].icon, plat::BoxIcon::None);
  try {
    // The next frame turns request word 3 into a script exception with code 2.
    PumpFrame();
    FAIL();
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.Code, 2);
  }
}

TEST_F(MainWindowTest, CloseBoxAltF4AndExitAskTheSameQuestion) {
  boxes.Queue(plat::BoxResult::No);
  boxes.Queue(plat::BoxResult::No);
  boxes.Queue(plat::BoxResult::No);
  DispatchWindowEvent({plat::EventKind::Close});
  Key(plat::kVkF4, plat::kModAlt);
  Command(40000);
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  for (const auto& box : boxes.Boxes()) {
    EXPECT_EQ(box.text, "終了してもよろしいですか？");
    EXPECT_EQ(box.icon, plat::BoxIcon::Question);
  }
  EXPECT_EQ(QuitFlag, 0);
}

TEST_F(MainWindowTest, CloseIsIgnoredDuringAModalLoop) {
  plat::RunModal([&] {
    // No answer is queued and the callback stops after one pass; an empty box list shows that the
    // Close did not even ask.
    DispatchWindowEvent({plat::EventKind::Close});
    return false;
  });
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainWindowTest, F10AndOtherKeysDoNothing) {
  Key(plat::kVkF10, 0);
  Key(plat::kVkReturn, 0);
  Key('Z', 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(RequestWord, 0);
}

TEST_F(MainWindowTest, AltEnterTogglesFullScreenAndBack) {
  DisplayDevice device;
  ASSERT_EQ(device.Init(800, 600, 24, 0, 0, 0), 0);
  app.device = &device;
  Key(plat::kVkReturn, plat::kModAlt);
  EXPECT_TRUE(window.IsFullscreen());
  EXPECT_EQ(device.windowed, 0);
  EXPECT_FALSE(window.MenuAttached());
  Key(plat::kVkReturn, plat::kModAlt);
  EXPECT_FALSE(window.IsFullscreen());
  EXPECT_EQ(device.windowed, 1);
  EXPECT_TRUE(window.MenuAttached());
  // The device is a local of this test while app belongs to the fixture, so the pointer must be
  // cleared before the device goes out of scope.
  app.device = nullptr;
}

TEST_F(MainWindowTest, FullScreenMenuAppearsAtTheTopEdge) {
  DisplayDevice device;
  ASSERT_EQ(device.Init(800, 600, 24, 1, 0, 0), 0);
  app.device = &device;
  // Starts from the full-screen state with the menu off, so that the move to row 1 has something
  // to bring back.
  window.SetMenuAttached(false);
  DispatchWindowEvent({plat::EventKind::MouseMove, 300, 1});
  EXPECT_TRUE(window.MenuAttached());
  DispatchWindowEvent({plat::EventKind::MouseMove, 300, 200});
  EXPECT_FALSE(window.MenuAttached());
  app.device = nullptr;
}

TEST_F(MainWindowTest, CharAndActivationEvents) {
  DispatchWindowEvent({plat::EventKind::Char, 'q'});
  EXPECT_EQ(PollInput(), kButtonChar);
  int restores = 0;
  Hooks().screen.RestoreLostSurfaces = [&] { ++restores; };
  DispatchWindowEvent({plat::EventKind::ActivateApp, 0});
  EXPECT_EQ(ActiveFlag, 0);
  EXPECT_EQ(restores, 0);
  DispatchWindowEvent({plat::EventKind::ActivateApp, 1});
  EXPECT_EQ(ActiveFlag, 1);
  EXPECT_EQ(restores, 1);  // lost surfaces are rebuilt on activation
}

TEST_F(MainWindowTest, MenuTextsAreReadAndSetOnTheWindowsMenu) {
  EXPECT_EQ(MenuCommandText(kCmdTitle), "タイトルに戻る(&X)");
  SetMenuCommandText(kCmdTitle, "再生メニューに戻る(&X)");
  EXPECT_EQ(window.AttachedMenu()->Text(kCmdTitle), "再生メニューに戻る(&X)");
  EXPECT_EQ(MenuCommandText(kCmdTitle), "再生メニューに戻る(&X)");
  EXPECT_EQ(MenuCommandText(39999), "");
  SetMenuCommandText(39999, "x");  // an absent item is passed over
  // With no main window object, reading gives an empty text and setting changes nothing.
  SetMainWindowObject(nullptr);
  EXPECT_EQ(MenuCommandText(kCmdTitle), "");
  SetMenuCommandText(kCmdTitle, "y");
  // Read from app.menu itself, since MenuCommandText no longer reaches the menu here.
  EXPECT_EQ(app.menu.Text(kCmdTitle), "再生メニューに戻る(&X)");
}

TEST(MenuResource, TextsShowTheMnemonicLetter) {
  plat::Menu menu = BuildMainMenu();
  ASSERT_EQ(menu.popups.size(), 3u);
  struct Case {
    std::string text, shown;
    // Counts a Japanese character as two: 終了 takes 4 and the bracket 1, so X stands at 5. A
    // doubled && shows one & and marks no letter, hence npos.
    size_t letter;  // in shown
  };
  const Case cases[] = {
      {menu.Find(40000)->text, "終了(X)", 5},
      {menu.Find(40010)->text, "セーブする(S)", 11},
      {"表&&示", "表&示", std::string::npos},
      {"&OK", "OK", 0},
      {"削除(&D)", "削除(D)", 5},
  };
  for (const Case& c : cases) {
    const plat::MnemonicText got = plat::ParseMnemonic(c.text);
    EXPECT_EQ(got.shown, c.shown) << c.text;
    EXPECT_EQ(got.letter, c.letter) << c.text;
  }
  EXPECT_EQ(menu.popups[2].text, "デバッグ");
  // Deleting a popup takes its items along, so a lookup of a debug command has to cope with null
  // afterwards.
  menu.DeletePopup(2);
  EXPECT_EQ(menu.Find(40013), nullptr);
}

TEST(MenuResource, RadioTables) {
  EXPECT_EQ(MessageWaitItem(0), 40020);
  EXPECT_EQ(MessageWaitItem(3), 40017);
  EXPECT_EQ(MessageSkipItem(1), 40025);
  EXPECT_EQ(MessageSkipItem(4), 40022);
  EXPECT_EQ(SkipFrameItem(0), 40009);
  EXPECT_EQ(SkipFrameItem(16), 40008);
  // 3 is not one of the offered skips and falls back to the item for 1.
  EXPECT_EQ(SkipFrameItem(3), 40004);
}

}  // namespace
