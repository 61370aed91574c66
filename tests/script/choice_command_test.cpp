// The choice menu, the selection screen and the endings run on a built scene:
// the rows, the click that chooses, the jump, the errors, the option chosen
// through the branch table, and the way back to the title.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame_pump.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "archive/archive.h"
#include "base/exception_handle.h"
#include "script/run/ending_command.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_services.h"
#include "script/run/gameplay_services.h"
#include "script/run/scene_builder.h"
#include "script/screens/choice_command.h"
#include "script/screens/game_message_window.h"
#include "script/screens/select_screen.h"
#include "script/state/game_state.h"
#include "tests/script/game_screen_fixture.h"
#include "tests/support/scoped_temp_folder.h"
#include "text/text_layer.h"
#include "textscript/script_error.h"
#include "textscript/script_var.h"
#include "tools/fixtures/picwrite.h"
#include "widget/image_view.h"
#include "widget/node_view.h"

namespace {

// Runs the choice menu, the selection screen, the endings and a failing quick save against a
// headless window. Each scene test compiles a short script, finds the state of one opcode, queues
// clicks and probes by frame number, and then calls the command, which pumps frames itself. The
// results are read from the returned state, the thrown exception, the view count and the shared
// scene globals. The fixture builds the scene layers these commands draw on, and the pictures made
// here feed the selection screen.
std::vector<uint8_t> SolidPng(uint32_t width, uint32_t height, uint8_t red) {
  picwrite::PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.color_type = 2;
  // Colour type 2 is RGB, three bytes a pixel. The vector starts zeroed, so writing every third
  // byte sets red and leaves green and blue at 0.
  std::vector<uint8_t> rows(size_t{width} * height * 3);
  for (size_t i = 0; i < rows.size(); i += 3) rows[i] = red;
  return picwrite::WritePng(spec, rows);
}

// Owns the interpreter and the optional picture folder, and resets the global modes and settings
// that the commands read, so that one test's skip or auto mode does not reach the next.
class GameSceneTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    CurrentSettings = DefaultSettings();
    CurrentSettings.DisplaySpeed = 1;
    SkipMode = AutoMode = TextShown = 0;
    ReplayMode = 0;
    BuildSceneLayers();
    // Cleared after the layers are built, so a flag seen later was set by the command under test.
    PendingPicture = 0;
  }
  void TearDown() override {
    TeardownSceneLayers();
    Services().ending.EndingRoll = nullptr;
    // The archive is closed before its folder is deleted, and the pointer is cleared so the next
    // test's teardown does not close it again.
    if (ScriptArchive) CloseArchive(ScriptArchive);
    ScriptArchive = nullptr;
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    GameScreenTest::TearDown();
  }

  // Returns the first .SEL state, or null if the script has none. The pointer refers into game_.
  ScriptState* Compile(const char* text) {
    game_.Compile(text, "test.txt");
    return First(kOpSel);
  }
  ScriptState* First(uint8_t opcode) const {
    for (ScriptState* s : game_) {
      if (s->Opcode == opcode) return s;
    }
    return nullptr;
  }
  // Pictures of the selection screen in a folder archive.
  void MakePictures() {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char templ[] = "/tmp/vespri_select_XXXXXX";
    folder_ = mkdtemp(templ);
    std::filesystem::create_directories(folder_ + "/select");
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
      // The temporary stream closes at the end of this statement, so each file is complete before
      // the archive is opened.
      std::ofstream(folder_ + "/" + name + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("select/selbg", SolidPng(800, 600, 10));
    write("turnbg", SolidPng(800, 600, 20));
    for (const char* option : {"A", "B", "C", "D", "AB", "CD"}) {
      write(std::string("select/SEL_") + option + "_0", SolidPng(170, 300, 30));
      write(std::string("select/SEL_") + option + "_1", SolidPng(170, 300, 40));
    }
    ScriptArchive = OpenArchiveFolder(folder_.c_str());
  }
  // Meaningful while the menu is up, so it is called from frame callbacks. Once the menu is gone
  // the last child of layer 23 is the message window again.
  static TextLayer* ChoiceLayer() { return dynamic_cast<TextLayer*>(PictureLayers[23]->LastChild()); }

  GameInterpreter game_;
  std::string folder_;
};

// The two adjacent .SEL lines form one menu, and their different labels show which row was taken.
constexpr char kTwoChoices[] =
    ".SEL L1 一つ目\n.SEL L2 二つ目の選択肢\n.WAV 00\n\n.LAB L1\nいち\n\n.LAB L2\nに\n";

TEST_F(GameSceneTest, AClickOnARowJumpsToItsLabel) {
  ScriptState* sel = Compile(kTwoChoices);
  ASSERT_NE(sel, nullptr);
  int panel_bottom = 0;
  window.At(2, [&](plat::HeadlessWindow&) {
    auto* panel = dynamic_cast<ImageView*>(ChoiceLayer()->PrevSibling());
    ASSERT_NE(panel, nullptr);
    panel_bottom = panel->GetImageNode().GetRect().Height();
  });
  ClickAt(3, 150, 200);  // left of the second row's span: nothing
  ClickAt(6, 600, 160);  // the short first row is hit across 192..608
  // The returned state is the one just before the label, here a page break, which is why the tests
  // look for the label at Next().
  ScriptState* target = ChoiceCommand(*sel);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Opcode, kOpPageBreak);
  EXPECT_EQ(target->Next()->Arg(0), std::string("L1"));
  EXPECT_EQ(panel_bottom, 82);  // the two-row panel
  EXPECT_EQ(PictureLayers[23]->LastChild(), static_cast<Node*>(GameWindow));  // menu gone
  EXPECT_TRUE(GameWindow->Shown());
}

TEST_F(GameSceneTest, TheSecondRowAndItsHighlight) {
  ScriptState* sel = Compile(kTwoChoices);
  char colour = 0;
  window.CursorAt(2, 400, 210);
  window.At(4, [&](plat::HeadlessWindow&) {
    // Samples canvas pixel (368, 52), two frames after the pointer moved. Bytes are B, G, R, A, so
    // p[2] is red and p[1] green.
    const uint8_t* p = ChoiceLayer()->Canvas().PixelAt(400 - 40 + 8, 42 + 10);
    colour = (p[2] > 200 && p[1] < 50) ? 'r' : '?';
  });
  ClickAt(5, 400, 210);
  ScriptState* target = ChoiceCommand(*sel);
  EXPECT_EQ(target->Next()->Arg(0), std::string("L2"));
  EXPECT_EQ(colour, 'r');
}

TEST_F(GameSceneTest, AChoiceEndsSkipModeWhenSetSo) {
  ScriptState* sel = Compile(kTwoChoices);
  CurrentSettings.TextSkip2 = 1;
  SkipMode = 1;
  // Lit beforehand so that the drop to the idle opacity can be seen.
  GameWindow->SetSideOpacity(SIDE_SKIP, kSideLitOpacity);
  ClickAt(2, 400, 160);
  ChoiceCommand(*sel);
  EXPECT_EQ(SkipMode, 0);
  EXPECT_EQ(GameWindow->SideOpacity(SIDE_SKIP), kSideIdleOpacity);

  CurrentSettings.TextSkip2 = 0;
  AutoMode = 1;
  // The frame counter carries on from the first choice, so the click is set relative to the
  // current frame.
  ClickAt(window.Frame() + 2, 400, 160);
  ChoiceCommand(*sel);
  EXPECT_EQ(AutoMode, 1);
}

TEST_F(GameSceneTest, ADebugJumpAskedForDuringAChoiceWins) {
  ScriptState* sel = Compile(kTwoChoices);
  // SetUp does not reset this global, so the test restores it itself.
  const int32_t saved = OptionDebug;
  OptionDebug = 1;
  window.At(2, [this](plat::HeadlessWindow&) {
    // Set one frame before the click on the L1 row. The result must still be L2, and the request
    // must be used up.
    std::strcpy(game_.JumpLabel, "L2");
    game_.JumpRequested = 1;
  });
  ClickAt(3, 400, 160);  // the first row
  ScriptState* target = ChoiceCommand(*sel);
  OptionDebug = saved;
  EXPECT_EQ(game_.JumpRequested, 0);
  EXPECT_EQ(target->Next()->Arg(0), std::string("L2"));
  EXPECT_TRUE(PendingPicture & PICTURE_FADED_OUT);
}

TEST_F(GameSceneTest, AFourthSelIsAnErrorAtItsLine) {
  // All four rows name a label that exists, so the count is what fails.
  ScriptState* sel = Compile(".SEL L1 「あ」\n.SEL L1 「い」\n.SEL L1 「う」\n.SEL L1 「え」\n\n.LAB L1\n");
  try {
    ChoiceCommand(*sel);
    FAIL() << "no error";
  } catch (const ExceptionHandle& e) {
    EXPECT_STREQ(e.Message, "書式が違います");
    // Each .SEL is one state, so three steps from the first reach the fourth.
    EXPECT_EQ(e.Line, sel->Next()->Next()->Next()->Line);  // the fourth
    EXPECT_GT(e.Line, sel->Line);
  }
  EXPECT_EQ(window.Frame(), 0);  // nothing was shown
}

TEST_F(GameSceneTest, AMissingLabelIsAnError) {
  ScriptState* sel = Compile(".SEL NOWHERE 「あ」\n\n.LAB L1\n");
  ClickAt(2, 400, 160);
  try {
    ChoiceCommand(*sel);
    FAIL() << "no error";
  } catch (const TextScript::ScriptError2& e) {
    EXPECT_STREQ(e.Text, "ラベルが見つかりません。[NOWHERE]");
    EXPECT_EQ(e.Line, sel->Line);
  }
}

TEST_F(GameSceneTest, TheSelectionScreenBranchesByTheOptionChosen) {
  MakePictures();
  game_.Compile(".SSL S\n\n.LAB RA\n\n.LAB RB\n\n.LAB RC\n\n.LAB RD\n\n.LAB RAB\n\n.LAB RCD\n", "test.txt");
  game_.LoadBranchTable("X IVG\nRA a\nRB b\nRC c\nRD d\nRAB ab\nRCD cd\n", "iv.txt");
  ScriptState* ssl = First(kOpSsl);
  ASSERT_NE(ssl, nullptr);
  LiveVariables.Clear();
  LiveVariables.SetNumber("B010", 1);
  const int base = ViewCount();
  int views_during = 0;
  // Fade out (129 frames), banner (18 + 2000 ms + 18 + 500 ms), then the options.
  const int options_at = 129 + 18 + 125 + 18 + 32 + 10;
  window.At(options_at, [&](plat::HeadlessWindow&) { views_during = ViewCount() - base; });
  ClickAt(options_at + 1, 300, 300);  // AB spans 36..392
  ScriptState* target = SelectScreenCommand(*ssl);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Next()->Arg(0), std::string("RAB"));
  // With B010 set to 1, A and B appear as the single option AB, so three options are shown instead
  // of four.
  EXPECT_EQ(views_during, 1 + 3);  // the background and AB, C, D
  EXPECT_EQ(ViewCount(), base);
  EXPECT_TRUE(ScenePicture->IsShown());
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(ScenePictureImage->PixelAt(10, 10)), kOpaqueBlackPixel);
  EXPECT_FALSE(GameWindow->Shown());
}

TEST_F(GameSceneTest, EndingsFadeToBlackAndGoBackToTheTitle) {
  game_.Compile(".END\n.END1\n.END2\n", "test.txt");
  int rolls = 0;
  Services().ending.EndingRoll = [&] { ++rolls; };
  struct Case {
    uint8_t opcode;
    // The counts are running totals: .END plays the roll, .END1 leaves the total at 1, and .END2
    // raises it to 2.
    int rolls;
  } cases[] = {{kOpEnd, 1}, {kOpEnd1, 1}, {kOpEnd2, 2}};
  for (const Case& c : cases) {
    const int start = window.Frame();
    const uint32_t started = window.Now();
    try {
      EndingCommand(*First(c.opcode));
      FAIL() << "returned";
    } catch (const ScriptException& e) {
      // An ending does not return a state; it leaves by throwing the title request.
      EXPECT_EQ(e.Code, kRequestTitle);
    }
    EXPECT_EQ(rolls, c.rolls);
    EXPECT_GE(window.Frame() - start, 52 + 1);
    EXPECT_GE(window.Now() - started, 3000u);
    auto* black = dynamic_cast<CanvasView*>(PictureLayers[23]->LastChild());
    ASSERT_NE(black, nullptr);  // stays until the run takes the layers down
    EXPECT_EQ(black->GetCanvasNode().GetDrawParams().opacity, 255u);
  }
}

}  // namespace

namespace {

TEST_F(GameSceneTest, AMenuRequestDuringTheBannerPutsTheScenePictureBack) {
  MakePictures();
  game_.Compile(".SSL S\n\n.LAB RA\n", "test.txt");
  const int base = ViewCount();
  // The fade takes 129 frames, so frame 140 falls inside the banner. The options are never
  // reached, and no branch table is loaded.
  window.At(140, [](plat::HeadlessWindow&) { RequestWord = 1; });  // after the fade, in the banner
  int banner_views = 0;
  window.At(139, [&](plat::HeadlessWindow&) { banner_views = ViewCount() - base; });
  EXPECT_THROW(SelectScreenCommand(*First(kOpSsl)), ScriptException);
  EXPECT_EQ(banner_views, 2);  // "turnbg" and the turn text
  EXPECT_EQ(ViewCount(), base);
  EXPECT_TRUE(ScenePicture->IsShown());
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(ScenePictureImage->PixelAt(400, 300)), kOpaqueBlackPixel);
}

TEST_F(GameSceneTest, AQuickSaveThatFailsIsTold) {
  const ScopedTempFolder dir("vespri_quick");
  // The working directory belongs to the whole process, so it is put back before dir goes out of
  // scope.
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());  // no "save" folder: nothing can be written
  GameServices services;
  ShellHooks hooks;
  InstallGameplayServices(services, hooks);
  const int base = ViewCount();
  int notice_views = 0;
  window.At(window.Frame() + 5, [&](plat::HeadlessWindow&) { notice_views = ViewCount() - base; });
  const uint32_t start = window.Now();
  // Blocks while the failure notice is up, at least 2000 ms, and then reports 0. The probe five
  // frames in counts the notice's two views.
  EXPECT_EQ(services.page.QuickSave(), 0);
  EXPECT_EQ(notice_views, 2);
  EXPECT_GE(window.Now() - start, 2000u);
  EXPECT_TRUE(hooks.save_load.NoticeBox.filled());  // the menu's save notice
  std::filesystem::current_path(old);
}

}  // namespace
