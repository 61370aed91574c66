// The main window procedure and full-screen switching.
#include "app/main_window.h"

#include "app/display_device.h"
#include "app/frame_pump.h"
#include "app/input.h"
#include "app/menu_resource.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "platform/host_window.h"
#include "platform/message_box.h"
#include "platform/modal_loop.h"

namespace {
// The window that receives dispatched events and menu calls. It is borrowed, not owned:
// SetMainWindowObject stores it and ~MainWindow clears it. While it is null, events and menu
// changes are dropped.
MainWindow* g_window = nullptr;

plat::BoxResult AskYesNo(const char* text, const char* caption, plat::BoxIcon icon, bool default_no) {
  plat::MessageBoxRequest box;
  box.caption = caption;
  box.text = text;
  box.buttons = plat::BoxButtons::YesNo;
  box.icon = icon;
  box.default_no = default_no;
  return plat::ShowMessageBox(box);
}

// Reached from the Close event and from kCmdExit. A Yes only raises QuitFlag; the window and its
// device are left as they are here.
void AskToClose() {
  // An owner window is disabled under a dialog, so closing waits for it.
  if (plat::InModalLoop()) return;
  if (AskYesNo("終了してもよろしいですか？", "終了", plat::BoxIcon::Question, true) == plat::BoxResult::Yes) {
    QuitFlag = 1;
  }
}

struct SpeedCommand {
  int32_t skip_frame;
  int32_t countdown;
};
// Indexed by id - kCmdSpeedNormal, so the rows must keep the order of the command ids. The
// countdown is one less than the frame step: kCmdSpeed4x is 40006 - 40004 = 2, which picks {4, 3}.
// The last row, {0, 0}, is the automatic speed.
constexpr SpeedCommand kSpeeds[] = {{1, 0}, {2, 1}, {4, 3}, {8, 7}, {16, 15}, {0, 0}};

void SetDrawingSpeed(MainWindow& window, int32_t id) {
  window.menu.CheckRadio(kCmdSpeedNormal, kCmdSpeedAuto, id);
  if (!window.draw_screen) return;
  const SpeedCommand& speed = kSpeeds[id - kCmdSpeedNormal];
  SkipFrame = speed.skip_frame;
  // Countdown and reload value change together, so nothing left of the previous speed's count
  // carries over into the new one.
  FrameSkipCountdown = FrameSkipReload = speed.countdown;
  Hooks().screen.SetDrawScreenFrameSkip(speed.countdown, speed.countdown);
}

}  // namespace

MainWindow::~MainWindow() {
  // Another window may have been registered since; clearing the pointer then would drop the events
  // meant for that one.
  if (g_window == this) g_window = nullptr;
}

int32_t MainWindow::ToggleFullScreen() {
  if (!device) return 0;
  if (device->windowed) {
    plat::SetMenuAttached(false);
    device->SwitchMode(1);
    // Still windowed means the switch did not take effect, so the menu detached before it is put
    // back.
    if (device->windowed) plat::SetMenuAttached(has_menu);
  } else {
    plat::SetMenuAttached(has_menu);
    device->SwitchMode(0);
  }
  return 1;
}

int32_t MainWindow::WindowProc(const plat::Event& event) {
  switch (event.kind) {
    case plat::EventKind::Activate:
      if (event.a) ReacquireInput();
      return 0;
    case plat::EventKind::ActivateApp:
      // On activation the device becomes active before the surfaces are restored. On deactivation
      // the device is told first and active drops to 0 afterwards.
      if (event.a) {
        active = 1;
        if (device) device->SetActive();
        Hooks().screen.RestoreLostSurfaces();
      } else {
        if (device) device->SetInactive();
        active = 0;
      }
      ReacquireInput();
      return 0;
    case plat::EventKind::MouseMove:
      // The mouse affects the menu bar only in full screen; in a window the bar stays as
      // ToggleFullScreen left it.
      if (device && !device->windowed && has_menu) {
        bool attached = plat::MenuAttached();
        if (event.b < 2 && !attached) {
          plat::SetMenuAttached(true);
        } else if (attached) {
          plat::SetMenuAttached(false);
        }
      }
      return 0;
    default:
      return 0;
  }
}

int32_t MainApp::WindowProc(const plat::Event& event) {
  switch (event.kind) {
    case plat::EventKind::Close:
      AskToClose();
      return 0;
    case plat::EventKind::Paint:
      Hooks().frame.PaintWindowRoot(true);
      return 0;
    case plat::EventKind::ActivateApp:
      // The base class sets active from the event, so it has to run before ActiveFlag copies the
      // value.
      MainWindow::WindowProc(event);
      ActiveFlag = active;
      return 0;
    case plat::EventKind::Char:
      InjectChar(static_cast<uint32_t>(event.a), 0);
      return 0;
    case plat::EventKind::Command:
      // Ids outside the menu's range are dropped here. Gaps inside it, such as 40015 or 40026,
      // pass this test and end in RunCommand's default case.
      if (event.a >= kCmdFirst && event.a <= kCmdLast) RunCommand(event.a);
      return 0;
    default:
      return MainWindow::WindowProc(event);
  }
}

void MainApp::RunCommand(int32_t id) {
  ShellHooks& hooks = Hooks();
  switch (id) {
    case kCmdExit:
      AskToClose();
      break;
    case kCmdToggleFullScreen:
      ToggleFullScreen();
      break;
    case kCmdTitle:
      // Only leaves a request and returns. Loading and going back in the scenario store into the
      // same word, so a later request replaces one still waiting there.
      RequestWord = RequestWordOf(kRequestTitle);
      break;
    case kCmdSpeedNormal: case kCmdSpeed2x: case kCmdSpeed4x: case kCmdSpeed8x: case kCmdSpeed16x:
    case kCmdSpeedAuto:
      SetDrawingSpeed(*this, id);
      break;
    case kCmdSave:
      if (hooks.save_load.SaveLoadDialog(0) != -1) hooks.save_load.NoticeBox("セーブしました", 2000u);
      break;
    case kCmdLoad: {
      const int32_t slot = hooks.save_load.SaveLoadDialog(1);
      // The slot is handed over before the request is posted, and a slot that SetPendingLoadSlot
      // refuses posts none.
      if (slot != -1 && hooks.save_load.SetPendingLoadSlot(slot)) RequestWord = RequestWordOf(kRequestLoad);
      break;
    }
    case kCmdScenarioBack:
      if (AskYesNo("シナリオを少し戻ります。よろしいですか？", "確認", plat::BoxIcon::None, false) ==
          plat::BoxResult::Yes) {
        RequestWord = RequestWordOf(kRequestScenarioBack);
      }
      break;
    case kCmdDebugWindow:
      hooks.dialogs.ShowDebugWindow(1);
      break;
    case kCmdFlagDialog:
      hooks.dialogs.FlagDialog();
      break;
    case kCmdTextSlow: case kCmdTextNormal: case kCmdTextFast: case kCmdTextFastest:
      menu.CheckRadio(kCmdTextSlow, kCmdTextFastest, id);
      // The index runs against the menu order: kCmdTextSlow gives 40020 - 40017 = 3 and
      // kCmdTextFastest gives 0.
      hooks.speeds.SetTextSpeed(kCmdTextFastest - id);
      break;
    case kCmdSkipNone: case kCmdSkipSlow: case kCmdSkipNormal: case kCmdSkipFast: case kCmdSkipFastest: {
      // Maps menu order to skip-speed index: none is 0, and from slow to fastest the index falls
      // from 4 to 1. kCmdSkipSlow, 40022 - 40021 = 1, gives 4.
      static constexpr int32_t kSkipIndex[] = {0, 4, 3, 2, 1};
      menu.CheckRadio(kCmdSkipNone, kCmdSkipFastest, id);
      hooks.speeds.SetSkipSpeed(kSkipIndex[id - kCmdSkipNone]);
      break;
    }
    case kCmdSoundSettings:
      hooks.dialogs.SoundSettingsDialog();
      break;
    case kCmdSystemSettings:
      hooks.dialogs.SystemSettingsDialog();
      break;
    case kCmdHeroName:
      hooks.dialogs.HeroNameDialog();
      break;
    case kCmdManual:
      hooks.dialogs.ManualViewer();
      break;
    default:  // kCmdF10 and the unused ids
      break;
  }
}

void SetMainWindowObject(MainWindow* window) { g_window = window; }

void DispatchWindowEvent(const plat::Event& event) {
  if (!g_window) return;
  if (event.kind == plat::EventKind::KeyDown) {
    // An accelerator is turned into a Command event, so it passes the same range check as a menu
    // choice. Alt+F4 is tested only when no accelerator matched, and other key presses end here
    // without reaching WindowProc.
    if (int32_t command = plat::TranslateAccelerator(MainAccelerators(), event.a, event.b)) {
      g_window->WindowProc(plat::Event{plat::EventKind::Command, command, 0});
    } else if (event.a == plat::kVkF4 && event.b == plat::kModAlt) {
      g_window->WindowProc(plat::Event{plat::EventKind::Close, 0, 0});
    }
    return;
  }
  g_window->WindowProc(event);
}

void EnableMenuCommand(int32_t id, bool enabled) {
  if (g_window && g_window->has_menu) g_window->menu.Enable(id, enabled);
}

std::string MenuCommandText(int32_t id) {
  return g_window && g_window->has_menu ? g_window->menu.Text(id) : std::string();
}

void SetMenuCommandText(int32_t id, const std::string& text) {
  if (g_window && g_window->has_menu) g_window->menu.SetText(id, text);
}
