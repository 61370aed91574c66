// The title screen and its two menus, cut from "title/title": the background
// on top, below it a sheet of buttons in three columns of 48-pixel rows.
#include "script/screens/title_screen.h"

#include "app/frame_pump.h"
#include "app/shell_hooks.h"
#include "base/exception_handle.h"
#include "script/media/sound_by_name.h"
#include "script/save/system_data.h"
#include "script/screens/picture_sequences.h"
#include "script/screens/screen_views.h"
#include "script/screens/title_extras.h"
#include "script/screens/yes_no_box.h"
#include "script/state/game_state.h"
#include "sound/stream_channel.h"

namespace {

// Fades the title in, runs its button loop, fades out and returns a number that tells the caller
// what comes next. TitleScreen owns the picture, the background view and the six buttons; the two
// menus borrow the picture and lay their own column of buttons over the same background while the
// title's are hidden. A request raised as ScriptException anywhere below unwinds through the
// menus, whose holders remove their views, and TitleScreen turns it into a result.
constexpr int32_t kTitleColumn = 0, kSettingsColumn = 256, kExtrasColumn = 512;
constexpr int32_t kButtonWidth = 248, kRowHeight = 48;
constexpr int32_t kTitleHitWidth = 200;  // narrower than the button pictures
constexpr int32_t kBackRow = 5;
// 255 is 15 steps of 17, so a full fade takes 16 frames and meets both 0 and 255 exactly.
constexpr int32_t kFadeStep = 17;

// The values are both sheet rows and the indexes Choose returns, so their order must match the
// picture.
enum TitleButton : int32_t { kManual, kNewGame, kLoad, kSettings, kExtras, kExit, kTitleButtons };
enum MenuButton : int32_t { kMenu0, kMenu1, kMenu2, kMenuBack, kMenuButtons };

// The highlight look lies 296 pixels below the normal one. Column 256, row 1 gives normal {256,
// 656, 504, 704}, highlight {256, 952, 504, 1000} and position {88, 344}.
ScreenButton SheetButton(int32_t column, int32_t row, int32_t hit_width) {
  const int32_t y = 296 + kRowHeight * row;
  return {{column, 608 + kRowHeight * row, column + kButtonWidth, 656 + kRowHeight * row},
          {column, 904 + kRowHeight * row, column + kButtonWidth, 952 + kRowHeight * row},
          {88, y},
          {88, y, 88 + hit_width, y + kRowHeight}};
}

std::vector<ScreenButton> TitleButtons() {
  std::vector<ScreenButton> buttons;
  for (int32_t r = 0; r < kTitleButtons; ++r) buttons.push_back(SheetButton(kTitleColumn, r, kTitleHitWidth));
  return buttons;
}

// Index and row differ for the back button: index 3 is cut from and placed at row 5, leaving rows
// 3 and 4 empty.
std::vector<ScreenButton> MenuButtons(int32_t column) {
  std::vector<ScreenButton> buttons;
  for (int32_t i = 0; i < kMenuButtons; ++i)
    buttons.push_back(SheetButton(column, i == kMenuBack ? kBackRow : i, kButtonWidth));
  return buttons;
}

// The result of a request that ends the title: a load goes to its slot, any
// other shows the title again.
int32_t RequestResult(const ScriptException& e) { return e.Code == kRequestLoad ? GetPendingLoadSlot() + 2 : -1; }

int32_t ChooseOnTitle(const DibImage* picture, ImageView& background, ScreenButtons& buttons) {
  for (;;) {
    const int32_t chosen = buttons.Choose(false);
    switch (chosen) {
      case kManual:
        buttons.Show(false);
        ManualViewer();
        buttons.Show(true);
        break;
      case kNewGame:
        // Without the flag the value is reset to 0, so an answer from an earlier game does not
        // carry over.
        SkipPrologue = TestReadFlag(kPrologueDoneFlag) ? YesNoBox("プロローグをスキップしますか？") : 0;
        return 1;
      case kLoad: {
        const int32_t index = Hooks().save_load.SaveLoadDialog(1);
        // The offset keeps 0 and 1 free for exit and new game: list index 0 returns 2. A negative
        // index stays on the title.
        if (index >= 0) return index + 2;
        break;
      }
      case kSettings:
        buttons.Show(false);
        SettingsMenu(picture);
        buttons.Show(true);
        break;
      case kExtras:
        buttons.Show(false);
        ExtraMenu(picture, background);
        buttons.Show(true);
        break;
      default:
        return 0;
    }
  }
}

}  // namespace

int32_t TitleScreen() {
  PlayBgm("BGM01");
  // Declared before the picture and the views, so the music stops after they are gone, on an
  // exception too.
  struct StopMusic {
    ~StopMusic() { StopStream(kMusicChannel); }
  } stop_music;
  const std::unique_ptr<DibImage> picture = ScreenPicture("title/title");
  ViewHolder<ImageView> background = AddScreenView(picture.get(), &kFullScreenRect, {0, 0});
  const std::vector<ScreenButton> looks = TitleButtons();
  ScreenButtons buttons(picture.get(), looks);
  int32_t opacity = 0;
  // Remembers the last opacity set, which is where the fade-out has to start.
  auto set_all = [&](int32_t o) {
    opacity = o;
    SetViewDraw(*background, DRAW_OPACITY, static_cast<uint32_t>(o));
    for (size_t i = 0; i < buttons.Count(); ++i) SetViewDraw(buttons.View(i), DRAW_OPACITY, static_cast<uint32_t>(o));
  };
  set_all(0);
  int32_t result;
  try {
    for (int32_t o = 0; o <= 255; o += kFadeStep) {
      set_all(o);
      PumpFrame();
    }
    SetViewPlain(*background);
    for (size_t i = 0; i < buttons.Count(); ++i) SetViewPlain(buttons.View(i));
    result = ChooseOnTitle(picture.get(), *background, buttons);
  } catch (const ScriptException& e) {
    result = RequestResult(e);
  }
  // Down from where the screen is; a request during the fade ends it too.
  try {
    for (int32_t o = 255; o >= 0; o -= kFadeStep) {
      // Skipped steps draw no frame. A request at opacity 85 during the fade-in passes over 255 to
      // 102 and fades from 85, without a jump to full brightness.
      if (o > opacity) continue;
      set_all(o);
      PumpFrame();
    }
  } catch (const ScriptException& e) {
    result = RequestResult(e);
  }
  return result;
}

void SettingsMenu(const DibImage* title_picture) {
  const std::vector<ScreenButton> looks = MenuButtons(kSettingsColumn);
  ScreenButtons buttons(title_picture, looks);
  ShellHooks& hooks = Hooks();
  for (;;) {
    const int32_t chosen = buttons.Choose(true);
    if (chosen == kRightPressed || chosen == kMenuBack) return;
    // The normal look gets a frame of its own before the dialog opens.
    buttons.Light(chosen, false);
    PumpFrame();
    if (chosen == kMenu0) hooks.dialogs.SystemSettingsDialog();
    if (chosen == kMenu1) hooks.dialogs.SoundSettingsDialog();
    if (chosen == kMenu2) hooks.dialogs.HeroNameDialog();
  }
}

void ExtraMenu(const DibImage* title_picture, ImageView& background) {
  const std::vector<ScreenButton> looks = MenuButtons(kExtrasColumn);
  ScreenButtons buttons(title_picture, looks);
  for (;;) {
    const int32_t chosen = buttons.Choose(true);
    if (chosen == kRightPressed || chosen == kMenuBack) return;
    buttons.Light(chosen, false);
    buttons.Show(false);
    if (chosen == kMenu0) {
      ShowView(background, false);
      CgGallery();
      PlayBgm("BGM01");
    } else if (chosen == kMenu1) {
      ShowView(background, false);
      // A load chosen in the replay leaves here as an exception, past the lines that show the menu
      // again, and is caught in TitleScreen.
      SceneReplay();
    } else {
      StopStream(kMusicChannel);
      MusicRoom();
      PlayBgm("BGM01");
    }
    ShowView(background, true);
    buttons.Show(true);
  }
}
