// The scene of a run: the compositions, fades and flashes of the picture
// commands, and the scene rebuilt from the records.
#include <gtest/gtest.h>

#include "script/run/game_interpreter.h"
#include "script/run/picture_commands.h"
#include "script/run/scene_builder.h"
#include "tests/support/game_fixture.h"
#include "widget/image_view.h"

namespace {

// Drives the picture, character and flash commands against a headless window and reads back single
// pixels, the pending flags, the scene records and the number of frames pumped. A named picture is
// first composed off screen, and ShowPendingPicture then brings it into ScenePictureImage and onto
// the window. The fixture builds the scene layers before each test and tears them down after it;
// the restore test takes them down and builds them again around records it sets by hand.
uint32_t PixelOf(const DibImage* image, int x, int y) {
  uint32_t v;
  std::memcpy(&v, image->PixelAt(x, y), 4);
  return v;
}

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class SceneTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    WritePicture("B010000", kRed);
    // The overlay covers only 10 by 10 pixels, so a point at x 15 shows what was drawn beneath it.
    WriteMember("B011000.png", game_test::SolidPng(10, 10, kBlue));
    WriteMember("A000100.png", game_test::SolidPng(20, 20, kBlue));
    BuildSceneLayers();
  }
  void TearDown() override {
    // The layers go before the base fixture's teardown, the reverse of the order in SetUp.
    TeardownSceneLayers();
    GameTest::TearDown();
  }
  // Frames pumped by a call.
  template <typename F>
  int Frames(F&& f) {
    // Only the difference counts, so frames pumped earlier in a test do not matter.
    int before = window.Frame();
    f();
    return window.Frame() - before;
  }
};

TEST_F(SceneTest, FastGrpShowsAtTheNextText) {
  GrpCommand("B011000");
  EXPECT_EQ(PixelOf(ScenePictureImage, 5, 5), kOpaqueBlackPixel);  // shown only at the next text
  EXPECT_EQ(PendingPicture, PICTURE_FADED_OUT | PICTURE_COMPOSED);
  EXPECT_EQ(Frames([] { ShowPendingPicture(); }), 1);
  EXPECT_EQ(PixelOf(ScenePictureImage, 5, 5), kBlue);
  // x 15 is outside the 10-pixel overlay: red here means B010000 was loaded and drawn under
  // B011000, though only the latter was named.
  EXPECT_EQ(PixelOf(ScenePictureImage, 15, 5), kRed);
  EXPECT_EQ(ScreenPixel(15, 5), kRed);
  EXPECT_EQ(PendingPicture, 0);
  EXPECT_EQ(SceneRecords[kRecordPicture].kind, kPictureBackground);
  EXPECT_STREQ(SceneRecords[kRecordPicture].name, "B011000");
  std::vector<std::string> loaded;
  for (const NameSetItem* item : LoadedPictureNames) loaded.push_back(item->Name);
  EXPECT_EQ(loaded, (std::vector<std::string>{"B010000", "B011000"}));
}

TEST_F(SceneTest, SeenCodesAreKeptOnce) {
  GrpCommand("B010000");
  GrpCommand("b011000");
  // Both names shorten to their first three characters, and b01 equals B01 when case is ignored,
  // so the first spelling stays alone.
  EXPECT_EQ(SeenCgList, std::vector<std::string>{"B01"});
}

TEST_F(SceneTest, CharactersStandByTheirColumn) {
  CharacterCommand("A000100", 3);
  ShowPendingPicture();
  // 414 is the exact left edge of the 20-pixel picture in column 3, as the black pixel at 413
  // shows.
  EXPECT_EQ(PixelOf(ScenePictureImage, 414, 5), kBlue);
  EXPECT_EQ(PixelOf(ScenePictureImage, 413, 5), kOpaqueBlackPixel);
  EXPECT_EQ(SceneRecords[kRecordPicture].kind, kPictureCharacter);
  CharacterCommand("A000100", 4);
  ShowPendingPicture();
  EXPECT_EQ(PixelOf(ScenePictureImage, 17, 5), kBlue);
  // With no background the first character took the picture record; this one is found in the
  // character record, which the next background clears so that a restore would not draw it.
  EXPECT_EQ(SceneRecords[kRecordCharacter].kind, 1);
  GrpCommand("B010000");
  EXPECT_EQ(SceneRecords[kRecordCharacter].kind, 0);
}

TEST_F(SceneTest, FadeFrameCounts) {
  CurrentSettings.DisplaySpeed = 0;
  GrpCommand("B010000");
  EXPECT_EQ(Frames([] { ShowPendingPicture(); }), 129 + 1);  // slow after the start's black
  GrpCommand("B011000");
  // A picture is already on view, so the short fade runs in place of the 129 frames that follow a
  // black start.
  EXPECT_EQ(Frames([] { ShowPendingPicture(); }), 17 + 1);
  // The names black and white are matched without regard to case, and their fade runs inside the
  // command instead of waiting for the next text.
  EXPECT_EQ(Frames([] { GrpCommand("black"); }), 129 + 1);
  EXPECT_EQ(PixelOf(ScenePictureImage, 5, 5), kOpaqueBlackPixel);
  EXPECT_EQ(SceneRecords[kRecordPicture].kind, kPictureBlack);
  EXPECT_EQ(Frames([] { GrpCommand("WHITE"); }), 129 + 1);
  EXPECT_EQ(PixelOf(ScenePictureImage, 5, 5), kOpaqueWhitePixel);
  EXPECT_EQ(SceneRecords[kRecordPicture].kind, kPictureWhite);
  // A message after the fade shows nothing new.
  EXPECT_EQ(Frames([] { ShowPendingPicture(); }), 0);
  SkipMode = 1;
  // Skipping cuts the whole fade to one frame.
  EXPECT_EQ(Frames([] { GrpCommand("BLACK"); }), 1);
}

TEST_F(SceneTest, FlashesLeaveTheSceneWhite) {
  GrpCommand("B010000");
  ShowPendingPicture();
  FlashCommand(0);
  EXPECT_EQ(PixelOf(ScenePictureImage, 5, 5), kOpaqueWhitePixel);
  EXPECT_EQ(ScreenPixel(5, 5), kOpaqueWhitePixel);
  // A flash paints the scene white but leaves the record alone, so the records still name the
  // background.
  EXPECT_EQ(SceneRecords[kRecordPicture].kind, kPictureBackground);
  uint32_t t0 = window.Now();
  FlashCommand(2);
  EXPECT_GE(window.Now() - t0, 300u);  // on, off, on
  EXPECT_TRUE(PendingPicture & PICTURE_FADED_OUT);
}

TEST_F(SceneTest, MissingPictureKeepsWhatWasDrawn) {
  // Only the base of B021000 is written. Layers are drawn as they are found, so the blue base is
  // already on ComposeSurface when the missing layer throws, and it is not undone.
  WriteMember("B020000.png", game_test::SolidPng(10, 10, kBlue));
  try {
    GrpCommand("B021000");
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_STREQ(e.Message, "Script Error: file not found 'B021000'.");
  }
  EXPECT_EQ(PixelOf(ComposeSurface, 5, 5), kBlue);
}

TEST_F(SceneTest, RestoreFromRecords) {
  TeardownSceneLayers();
  SetSceneRecord(SceneRecords[kRecordPicture], kPictureBackground, "B010000");
  SetSceneRecord(SceneRecords[kRecordCharacter], 1, "A000100");
  BuildSceneLayers();
  RestoreSceneFromRecords();
  EXPECT_EQ(PixelOf(ScenePictureImage, 20, 5), kOpaqueBlackPixel);  // black until the first text
  EXPECT_EQ(PixelOf(ComposeSurface, 20, 5), kBlue);
  // x 50 is past the 20-pixel character, so the red background shows.
  EXPECT_EQ(PixelOf(ComposeSurface, 50, 5), kRed);
  EXPECT_EQ(PendingPicture, PICTURE_FADED_OUT | PICTURE_COMPOSED);

  SceneRecords[kRecordPicture].kind = kPictureWhite;
  SceneRecords[kRecordCharacter].kind = 0;
  RestoreSceneFromRecords();
  // A white record is shown by the restore itself, unlike a picture, which stays pending.
  EXPECT_EQ(PixelOf(ScenePictureImage, 20, 5), kOpaqueWhitePixel);
}

TEST(SceneRecordNames, CutToThirtyBytesOnACharacterBoundary) {
  SceneRecord record;
  SetSceneRecord(record, 2, std::string(40, 'X').c_str());
  EXPECT_EQ(std::strlen(record.name), 30u);
  // 29 letters and a two-byte character make 31 bytes. A cut at 30 would leave the lead byte 0x83
  // alone, so the whole character is dropped and 29 remain.
  std::string wide = std::string(29, 'X') + "\x83\x41";
  SetSceneRecord(record, 2, wide.c_str());
  EXPECT_EQ(std::string(record.name), std::string(29, 'X'));
  EXPECT_EQ(record.name[30], 0);
}

}  // namespace
