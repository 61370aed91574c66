// The dialogs on the SDL backend (offscreen video): every control drawn at
// its resource rectangle through the one dialog-unit conversion (within a
// pixel), the client area that holds them, the window centred over the main
// window, and the close box that cancels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/menu_resource.h"
#include "platform/dialog_units.h"
#include "platform/sdl/sdl_window.h"
#include "script/dialogs/debug_window_model.h"
#include "script/dialogs/dialog_ids.h"
#include "script/dialogs/dialog_view.h"
#include "script/dialogs/hero_name_model.h"
#include "script/dialogs/save_load_model.h"
#include "script/dialogs/sound_settings_model.h"
#include "script/dialogs/system_settings_model.h"
#include "script/run/game_interpreter.h"
#include "tests/program/offscreen_dialog_test.h"
#include "textscript/script_var.h"

namespace {

// A control of a dialog resource: by id, or by its text for a static or a
// captioned frame (id 0). A rectangle without a size is a point; a drop-down
// list's height is its dropped list's, which the closed box does not show.
struct ResourceControl {
  // Must equal the open dialog's own title character for character: Open() picks rows by this
  // comparison, and a row whose title matches no opened dialog is passed over without a failure.
  const char* title;
  // Zero sends the lookup to text, so a row with id 0 needs a text and a row with an id may leave
  // it null.
  int id;
  const char* text;
  // In dialog units relative to the client area, not in pixels; the test converts it before
  // comparing.
  plat::DialogRect rect;
};

// Sizes left out are zero, and a zero switches off that one comparison: {13, 22} checks the
// position alone, {78, 20, 0, 78} also the height, {210, 39, 83, 0} also the width.
const ResourceControl kResources[] = {
    {"ロード", kIdSlotList, nullptr, {7, 18, 231, 192}},
    {"ロード", kIdThumbnail, nullptr, {241, 19, 83, 70}},
    {"ロード", kIdDeleteSlot, nullptr, {274, 138, 50, 14}},
    {"ロード", 0, "コメント入力", {249, 159, 36, 8}},
    {"ロード", kIdComment, nullptr, {249, 169, 107, 12}},
    {"ロード", kIdFixComment, nullptr, {325, 187, 30, 14}},
    {"ロード", kIdOk, nullptr, {244, 220, 50, 14}},
    {"ロード", kIdCancel, nullptr, {306, 220, 50, 14}},
    {"ロード", 0, "スロット", {7, 7}},
    {"ロード", 0, "更新日時", {52, 7}},
    {"ロード", 0, "コメント", {122, 7}},

    {"システム設定", 0, "スクリーンモード", {9, 10, 58, 48}},
    {"システム設定", kIdWindowed, nullptr, {13, 22}},
    {"システム設定", kIdFullScreen, nullptr, {13, 34}},
    {"システム設定", 0, "グラフィック表示", {9, 71, 58, 48}},
    {"システム設定", kIdNormalSpeed, nullptr, {14, 84}},
    {"システム設定", kIdFastSpeed, nullptr, {14, 96}},
    {"システム設定", 0, "テキスト背景", {72, 10, 130, 109}},
    {"システム設定", kIdRed, nullptr, {78, 20, 0, 78}},
    {"システム設定", kIdGreen, nullptr, {99, 20, 0, 78}},
    {"システム設定", kIdBlue, nullptr, {120, 20, 0, 78}},
    {"システム設定", kIdOpacity, nullptr, {139, 20, 0, 78}},
    {"システム設定", kIdColourPreview, nullptr, {167, 29, 27, 63}},
    {"システム設定", kIdDefaultColour, nullptr, {167, 97, 26, 13}},
    {"システム設定", 0, "テキスト表示", {206, 10, 96, 109}},
    {"システム設定", kIdFaceList, nullptr, {210, 39, 83, 0}},
    {"システム設定", kIdTextSkip1, nullptr, {210, 85, 87, 11}},
    {"システム設定", kIdTextSkip2, nullptr, {210, 99, 87, 12}},
    {"システム設定", kIdOk, nullptr, {229, 125, 50, 31}},

    {"サウンド設定", kIdVoiceOn, nullptr, {11, 21}},
    {"サウンド設定", kIdVoiceOff, nullptr, {11, 37}},
    {"サウンド設定", kIdBgmOn, nullptr, {11, 81}},
    {"サウンド設定", kIdBgmOff, nullptr, {11, 97}},
    {"サウンド設定", kIdSeOn, nullptr, {75, 22}},
    {"サウンド設定", kIdSeOff, nullptr, {75, 38}},
    {"サウンド設定", 0, "ボリューム", {133, 2, 117, 107}},
    {"サウンド設定", kIdMasterVolume, nullptr, {171, 26, 75, 16}},
    {"サウンド設定", kIdBgmVolume, nullptr, {171, 45, 75, 16}},
    {"サウンド設定", kIdVoiceVolume, nullptr, {171, 66, 75, 16}},
    {"サウンド設定", kIdSeVolume, nullptr, {171, 85, 75, 16}},
    {"サウンド設定", kIdVoiceTest, nullptr, {138, 67, 33, 14}},
    {"サウンド設定", kIdSeTest, nullptr, {138, 87, 33, 14}},
    {"サウンド設定", 0, "-", {174, 15}},
    {"サウンド設定", 0, "+", {236, 15}},
    {"サウンド設定", kIdOk, nullptr, {200, 116, 50, 22}},

    {"主人公名変更", 0, "主人公の名前を入力してください", {45, 19}},
    {"主人公名変更", 0, "姓", {30, 34}},
    {"主人公名変更", 0, "名", {98, 34}},
    {"主人公名変更", kIdSurname, nullptr, {28, 46, 60, 14}},
    {"主人公名変更", kIdGivenName, nullptr, {97, 46, 60, 14}},
    {"主人公名変更", kIdOk, nullptr, {32, 72, 50, 14}},
    {"主人公名変更", kIdCancel, nullptr, {103, 72, 50, 14}},

    {"デバッグウィンドウ", 0, "変数", {7, 7, 200, 46}},
    {"デバッグウィンドウ", kIdVarName, nullptr, {31, 19, 40, 14}},
    {"デバッグウィンドウ", kIdShowVar, nullptr, {75, 19, 19, 14}},
    {"デバッグウィンドウ", kIdVarValue, nullptr, {31, 35, 40, 14}},
    {"デバッグウィンドウ", kIdChangeVar, nullptr, {75, 35, 19, 14}},
    {"デバッグウィンドウ", kIdVarList, nullptr, {119, 19, 50, 14}},
    {"デバッグウィンドウ", kIdSceneList, nullptr, {117, 35, 55, 14}},
    {"デバッグウィンドウ", 0, "ラベル", {7, 58, 200, 32}},
    {"デバッグウィンドウ", kIdLabel, nullptr, {59, 70, 40, 14}},
    {"デバッグウィンドウ", kIdJump, nullptr, {104, 70, 29, 14}},
    {"デバッグウィンドウ", 0, "ページ情報", {7, 96, 141, 100}},
    {"デバッグウィンドウ", kIdLineText, nullptr, {37, 112, 103, 9}},
    {"デバッグウィンドウ", kIdChrText, nullptr, {37, 122, 103, 9}},
    {"デバッグウィンドウ", kIdGrpText, nullptr, {37, 133, 103, 9}},
    {"デバッグウィンドウ", kIdChlText, nullptr, {37, 144, 103, 9}},
    {"デバッグウィンドウ", kIdWavText, nullptr, {37, 155, 103, 9}},
    {"デバッグウィンドウ", kIdS1Text, nullptr, {37, 166, 103, 9}},
    {"デバッグウィンドウ", kIdS2Text, nullptr, {37, 177, 103, 9}},
    {"デバッグウィンドウ", kIdCancel, nullptr, {157, 182, 50, 14}},

    {"変数一覧", kIdListBox, nullptr, {7, 6, 173, 164}},
    {"変数一覧", kIdOk, nullptr, {68, 176, 50, 14}},
};

// Counted from the first pass with a dialog open. The layout test reads the rectangles on pass 8
// and clicks the close box on pass 10, so the reading is finished before anything can close the
// dialog.
constexpr int kSettledPasses = 8;
constexpr int kGivenUpPasses = 300;

class DialogLayoutTest : public OffscreenDialogTest {
 protected:
  // What one dialog showed once settled.
  struct Shown {
    // Stays empty if no dialog reached the settled pass, which the caller's title check then
    // reports.
    std::string title;
    SDL_Rect window{}, client{};
    // The pointers lead into kResources, which has static storage, so they stay valid after Open()
    // returns.
    std::vector<std::pair<const ResourceControl*, SDL_Rect>> controls;  // w 0 when not drawn
    // Stays 0 when neither list shows two lines.
    int list_pitch = 0;  // from one line of the first list to the next
  };

  // Opens dialog, keeps what it showed, then clicks its close box (Esc after
  // too many passes, so that a broken close box cannot hang the test).
  Shown Open(plat::sdl::SdlWindow& window, const std::function<void()>& dialog) {
    Shown shown;
    int pass = 0;
    // The hook runs from inside the dialog's own loop while dialog() below blocks, so it is the
    // one place where the open dialog can be inspected and driven.
    window.SetPassHook([&] {
      const plat::sdl::SdlDialogUi& ui = window.Dialogs();
      if (!ui.IsOpen()) return;
      ++pass;
      if (pass == kSettledPasses) {
        shown.title = ui.Title();
        shown.window = ui.WindowRect();
        shown.client = ui.ClientRect();
        for (const ResourceControl& c : kResources) {
          if (shown.title != c.title) continue;
          // Both lookups give null for something that was not drawn.
          const SDL_Rect* r = c.id ? ui.ControlRect(c.id) : ui.TextRect(c.text);
          // A missing control keeps its row with a zero rectangle. Leaving it out would let the
          // test pass without noticing that it was gone.
          shown.controls.push_back({&c, r ? *r : SDL_Rect{}});
        }
        for (int id : {kIdSlotList, kIdListBox}) {
          const SDL_Rect *first = ui.ControlRect(id, 0), *second = ui.ControlRect(id, 1);
          if (first && second && !shown.list_pitch) shown.list_pitch = second->y - first->y;
        }
      } else if (pass == kSettledPasses + 2) {
        const SDL_Rect box = ui.CloseBoxRect();
        window.PushMouse(box.x + box.w / 2, box.y + box.h / 2, 0);
      } else if (pass > kGivenUpPasses) {
        // Sent again on each later pass until the dialog closes, since a single Esc might meet a
        // dialog that is not ready for it.
        window.PushKeyboardCode(0x01, true);
        window.PushKeyboardCode(0x01, false);
      }
    });
    dialog();
    // The hook holds references to shown and pass, which end with this call, so it has to be
    // removed before returning.
    window.SetPassHook(nullptr);
    // Pass 301 is the first to send Esc, so a count of 300 or less means that Esc was not needed.
    // A dialog that never opened also gives true here, with an empty title.
    closed_by_box_ = pass <= kGivenUpPasses;
    return shown;
  }

  // Describes the latest Open() call, so read it before opening the next dialog.
  bool closed_by_box_ = false;
};

TEST_F(DialogLayoutTest, EveryControlSitsAtItsResourceRectangleAndTheCloseBoxCancels) {
  plat::sdl::SdlWindow window;
  ASSERT_TRUE(window.Started());
  plat::Menu menu = BuildMainMenu();
  ASSERT_TRUE(window.CreateMainWindow("layout", &menu));
  GameInterpreter game;
  ScriptVarTable variables;
  // Two variables give the variable list a second line, without which its line pitch could not be
  // measured.
  variables.SetNumber("A", 1);
  variables.SetNumber("B", 2);

  struct Dialog {
    const char* title;
    std::function<int32_t()> open;
    // The expected client size is worked out from the table's rows, so it can be compared just
    // where no control is left out.
    bool table_holds_every_control;  // the sound dialog's switch frames are not in its table
  };
  // The debug window and the variable list hand back no result here, so their lambdas supply the
  // -1 that the common cancel check expects.
  const Dialog dialogs[] = {
      {"ロード", [] { return SaveLoadDialog(1); }, true},
      {"システム設定", [] { return SystemSettingsDialog(); }, true},
      {"サウンド設定", [] { return SoundSettingsDialog(); }, false},
      {"主人公名変更", [] { return HeroNameDialog(); }, true},
      {"デバッグウィンドウ", [&] { DebugWindow(game); return -1; }, true},
      {"変数一覧", [&] { VariableListDialog(variables); return -1; }, true},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.title);
    int32_t result = 0;
    const Shown shown = Open(window, [&] { result = d.open(); });
    // Stops the test, because a wrong title selects no rows and the control loop below would then
    // pass without checking anything.
    ASSERT_EQ(shown.title, d.title);
    EXPECT_TRUE(closed_by_box_);
    EXPECT_EQ(result, -1);  // the close box is Cancel

    // Centred over the main window.
    const int width = 800, height = 600 + window.MenuBarHeight();
    // Compares doubled centres to avoid halving odd sizes: a window 300 wide at x 250 gives 250 *
    // 2 + 300 = 800. The tolerance of 2 is therefore one pixel of offset. The height includes the
    // menu bar, so the centre is that of the whole window.
    EXPECT_NEAR(shown.window.x * 2 + shown.window.w, width, 2);
    EXPECT_NEAR(shown.window.y * 2 + shown.window.h, height, 2);

    std::vector<plat::DialogRect> part;
    for (const auto& [control, rect] : shown.controls) {
      SCOPED_TRACE(control->text ? control->text : std::to_string(control->id));
      const plat::PixelRect want = plat::DialogToPixels(control->rect);
      part.push_back(control->rect);
      ASSERT_GT(rect.w, 0) << "not drawn";
      // Drawn rectangles share the window's coordinates, so the client area's origin is taken off
      // before comparing with the resource position.
      EXPECT_NEAR(rect.x - shown.client.x, want.x, 1);
      EXPECT_NEAR(rect.y - shown.client.y, want.y, 1);
      if (control->rect.w) {
        EXPECT_NEAR(rect.w, want.w, 1);
      }
      if (control->rect.h) {
        EXPECT_NEAR(rect.h, want.h, 1);
      }
    }
    if (d.table_holds_every_control) {
      // The area is derived in dialog units from all the rows and converted once, rather than
      // built up from rounded pixel rectangles.
      const plat::PixelRect client = plat::DialogToPixels(plat::DialogClientArea(part));
      EXPECT_NEAR(shown.client.w, client.w, 1);
      EXPECT_NEAR(shown.client.h, client.h, 1);
    }
    // The lists' lines are in the 16-pixel list face, not the 12-pixel dialog face.
    if (shown.title == "ロード" || shown.title == "変数一覧") {
      // A list with fewer than two lines leaves the pitch at 0 and fails here too.
      EXPECT_GE(shown.list_pitch, 18);
    }
  }
}

// Two buttons with the same text shown, one with its letter marked.
class MnemonicDialog : public DialogView {
 public:
  static constexpr int kMarked = 10, kPlain = 11;
  bool Done() const override { return done; }
  void Cancel() override { done = true; }
  // Hands back the action of the pressed control instead of running it, so nothing changes while
  // the dialog is still being drawn. Later assignments win: if End() reports true in the same pass
  // as a button, closing replaces the press.
  std::function<void()> Draw(plat::DialogUi& ui) override {
    std::function<void()> call;
    ui.Begin("mnemonic");
    // The ampersand marks the letter for Alt and is not shown itself, so both buttons display the
    // same text.
    if (ui.Button(kMarked, "削除(&D)", {7, 7, 50, 14})) call = [this] { pressed.push_back(kMarked); };
    if (ui.Button(kPlain, "削除(D)", {67, 7, 50, 14})) call = [this] { pressed.push_back(kPlain); };
    if (ui.End()) call = [this] { done = true; };
    return call;
  }
  // Keeps order and repeats, so a key that pressed a button twice would show up as two entries.
  std::vector<int> pressed;
  bool done = false;
};

TEST_F(DialogLayoutTest, AMarkedLetterIsUnderlinedAndAltWithItPressesTheButton) {
  plat::sdl::SdlWindow window;
  ASSERT_TRUE(window.Started());
  // There is no menu here, so Alt with D cannot belong to a menu title.
  ASSERT_TRUE(window.CreateMainWindow("mnemonic", nullptr));
  constexpr uint8_t kAlt = 0x38, kD = 0x20, kEsc = 0x01;
  MnemonicDialog dialog;
  int pass = 0;
  // Filled in the order of the loop below: the marked button first, then the plain one.
  std::vector<int> dark;  // dark pixels in each button
  window.SetPassHook([&] {
    const plat::sdl::SdlDialogUi& ui = window.Dialogs();
    if (!ui.IsOpen()) return;
    ++pass;
    // The request concerns a frame still to come, so the pixels are read two passes later.
    if (pass == kSettledPasses) window.CaptureNextFrame();
    if (pass == kSettledPasses + 2) {
      for (int id : {MnemonicDialog::kMarked, MnemonicDialog::kPlain}) {
        const SDL_Rect* r = ui.ControlRect(id);
        int n = r ? 0 : -1000;
        for (int y = r ? r->y : 0; r && y < r->y + r->h; ++y) {
          for (int x = r->x; x < r->x + r->w; ++x) {
            // Pixels lie row by row: with a width of 800, x 5 and y 2 are at index 1605. A pixel
            // counts as dark when its lowest byte is below 0x60, and the comparison adds 0 or 1.
            n += (window.CapturedPixels()[size_t(y) * window.CapturedWidth() + x] & 0xFF) < 0x60;
          }
        }
        dark.push_back(n);
      }
      // Alt goes down before D and comes up after it, so D is pressed and released with Alt held.
      // Both stay down for two passes, enough for a held key to be seen more than once.
      window.PushKeyboardCode(kAlt, true);
      window.PushKeyboardCode(kD, true);
    }
    if (pass == kSettledPasses + 4) {
      window.PushKeyboardCode(kD, false);
      window.PushKeyboardCode(kAlt, false);
    }
    // Waits four passes after the release, so that a late or repeated press would still be
    // recorded before the dialog closes.
    if (pass == kSettledPasses + 8 || pass > kGivenUpPasses) {
      window.PushKeyboardCode(kEsc, true);
      window.PushKeyboardCode(kEsc, false);
    }
  });
  RunDialog(dialog);
  window.SetPassHook(nullptr);
  // Exactly one press: the plain button did not react to its "D", and holding the keys did not
  // press the marked one again.
  EXPECT_EQ(dialog.pressed, std::vector<int>{MnemonicDialog::kMarked});
  ASSERT_EQ(dark.size(), 2u);
  // Equal sizes and equal visible text make the glyph pixels cancel out, leaving the underline as
  // the difference: 120 dark pixels in the plain button require at least 124 in the marked one.
  EXPECT_GE(dark[0], dark[1] + 4);  // the line under "D"
}

}  // namespace
