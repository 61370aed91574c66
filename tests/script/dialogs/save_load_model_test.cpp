// The save and load dialog's model over a temporary save folder: the slot
// lines, the selection and its preview, the enable rules of load mode, the
// comment, overwrite, delete and a save that could not be written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "script/dialogs/save_load_model.h"
#include "script/save/save_slot.h"
#include "tests/script/dialogs/fake_boxes.h"
#include "tests/script/save_folder_fixture.h"

namespace {

constexpr SaveTime kTime{2026, 12, 6, 19, 5, 4, 3, 0};
constexpr uint32_t kTopRow = 0xFF0000;
constexpr uint32_t kOtherRows = 0x0000FF;

// A 140 x 105 thumbnail area: its first shown row red, the others blue.
std::vector<uint8_t> ThumbnailArea(int32_t height = kThumbnailHeight, uint32_t header_size = 40, uint16_t bits = 32) {
  std::vector<uint8_t> area(kSaveThumbnailSize);
  // Writes the low bytes of a value in little-endian order, as bitmap headers store them: 40 in
  // four bytes becomes 28 00 00 00 in hex.
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) area[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // The fields follow a 40-byte bitmap header: size, width, height, planes, bits per pixel. What
  // is not written stays zero from the vector's construction.
  put(0, header_size, 4);
  put(4, kThumbnailWidth, 4);
  put(8, static_cast<uint32_t>(height), 4);
  put(12, 1, 2);
  put(14, bits, 2);
  // A positive height means the rows are stored bottom-up, so the picture's top row is the last
  // one, 104; a negative height stores the top row first.
  const int32_t top_stored = height > 0 ? kThumbnailHeight - 1 : 0;
  for (int32_t row = 0; row < kThumbnailHeight; ++row) {
    // Pixels start at byte 40 and take four bytes each whatever header_size and bits say, so a
    // case with a wrong header differs in the header fields alone.
    for (int32_t x = 0; x < kThumbnailWidth; ++x) put(40 + (size_t(row) * kThumbnailWidth + x) * 4, row == top_stored ? kTopRow : kOtherRows, 4);
  }
  return area;
}

class SaveLoadModelTest : public SaveFolderTest {
 protected:
  // An ASSERT needs a void function, and its failure leaves only this helper, not the calling
  // test.
  static void WriteSlot(int32_t file, const char* comment, std::vector<uint8_t> thumbnail = ThumbnailArea()) {
    SaveFileContents contents;
    contents.Header.Time = kTime;
    std::strncpy(contents.Header.Comment, comment, kSaveCommentSize - 1);
    contents.Thumbnail = std::move(thumbnail);
    ASSERT_EQ(WriteSaveContents(SaveSlotPath(file), contents), 1);
  }

  // Mode 0 saves and mode 1 loads; last_saved is a line index, with -1 for none.
  SaveLoadModel Open(int32_t mode, int32_t last_saved = -1) {
    SaveLoadParams params;
    params.mode = mode;
    params.last_saved = last_saved;
    SaveLoadModel model(params, store, boxes.Make());
    model.Init();
    return model;
  }

  SlotStore store = SaveFolderSlots();
  FakeBoxes boxes;
};

TEST_F(SaveLoadModelTest, LinesShowEachSlotAndMarkTheLastSaved) {
  WriteSlot(5, "森の入口");
  SaveLoadModel model = Open(0, 4);
  ASSERT_EQ(model.Lines().size(), 99u);
  EXPECT_EQ(model.Lines()[0], " 01 ----/--/-- --:--:-- --------------------");
  // The date comes from kTime, whose third number, 6, is not printed. The comment counts as 8
  // bytes and is padded with 22 spaces to its 30-byte column, followed by one closing space.
  EXPECT_EQ(model.Lines()[4], std::string(">05 2026/12/19 05:04:03 ") + "森の入口" + std::string(22, ' ') + " ");
  EXPECT_EQ(model.Lines()[98], " 99 ----/--/-- --:--:-- --------------------");
  EXPECT_EQ(model.Title(), "セーブ");
  EXPECT_EQ(model.OkText(), "セーブ");
  EXPECT_FALSE(model.HasFixButton());
  // Reopened after that save: the slot is selected and its picture shown.
  EXPECT_EQ(model.Selected(), 4);
  EXPECT_EQ(model.Comment(), "森の入口");
  ASSERT_TRUE(model.ThumbnailShown());
  EXPECT_EQ(model.Thumbnail()[0], kTopRow);
  // One width further on is the first pixel of the second row, which shows that the decoded
  // picture runs from the top down.
  EXPECT_EQ(model.Thumbnail()[kThumbnailWidth], kOtherRows);
}

TEST_F(SaveLoadModelTest, AFreshInstallationHasNoMarkNoSelectionAndAGreyPreview) {
  SaveLoadModel model = Open(1);
  for (const std::string& line : model.Lines()) EXPECT_EQ(line[0], ' ');
  EXPECT_EQ(model.Selected(), -1);
  EXPECT_FALSE(model.ThumbnailShown());
  EXPECT_EQ(model.Thumbnail()[0], kEmptyThumbnail);
  EXPECT_EQ(model.Title(), "ロード");
  EXPECT_EQ(model.OkText(), "&OK");
  EXPECT_TRUE(model.HasFixButton());
}

TEST_F(SaveLoadModelTest, ThumbnailsAreShownOnlyForTheirOwnHeader) {
  struct Case {
    int32_t height;
    uint32_t header_size;
    uint16_t bits;
    bool shown;
  } cases[] = {{105, 40, 32, true}, {-105, 40, 32, true}, {104, 40, 32, false}, {105, 12, 32, false},
               {105, 40, 24, false}, {0, 0, 0, false}};
  // Both signs of the height must yield the same top row, while any other height, header size or
  // depth gives an empty picture.
  for (const Case& c : cases) {
    std::vector<uint32_t> picture = DecodeSlotThumbnail(ThumbnailArea(c.height, c.header_size, c.bits));
    EXPECT_EQ(!picture.empty(), c.shown) << c.height << " " << c.header_size << " " << c.bits;
    if (c.shown) {
      EXPECT_EQ(picture[0], kTopRow) << c.height;
    }
  }
  WriteSlot(2, "", ThumbnailArea(105, 12));
  SaveLoadModel model = Open(1);
  model.SelChange(1);
  EXPECT_FALSE(model.ThumbnailShown());
  EXPECT_EQ(model.Thumbnail()[0], kEmptyThumbnail);
}

// The stored line is visited between two empty ones, so the last case also proves that buttons and
// comment are reset on leaving a stored slot.
TEST_F(SaveLoadModelTest, LoadModeGreysTheButtonsOfAnEmptySlotAndLoadsAStoredOne) {
  WriteSlot(3, "three");
  SaveLoadModel model = Open(1);
  struct Case {
    int32_t line;
    bool stored;
  } cases[] = {{0, false}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    model.SelChange(c.line);
    EXPECT_EQ(model.OkEnabled(), c.stored) << c.line;
    EXPECT_EQ(model.FixEnabled(), c.stored) << c.line;
    EXPECT_EQ(model.DeleteEnabled(), c.stored) << c.line;
    EXPECT_EQ(model.Comment(), c.stored ? "three" : "") << c.line;
  }
  model.DoubleClick(0);
  model.Command(kIdOk);
  EXPECT_FALSE(model.Done());
  // A double click selects and accepts in one step; on the empty line above it left the dialog
  // open.
  model.DoubleClick(2);
  EXPECT_TRUE(model.Done());
  EXPECT_EQ(model.Result(), 2);
}

TEST_F(SaveLoadModelTest, AHeadThatIsNoSaveIsListedEmptyCanBeDeletedAndIsNotLoaded) {
  WriteSlot(2, "kept");
  std::string bytes = ReadFile(SaveSlotPath(2));
  // The first four bytes survive and the rest of the header takes values from 0x6F to 0x75. That
  // makes the date impossible and leaves no zero byte to end the comment.
  for (size_t i = 4; i < kSaveHeaderSize; ++i) bytes[i] = static_cast<char>(0x6F + i % 7);  // no date, no comment
  WriteFile(SaveSlotPath(2), bytes);
  WriteSlot(3, "a\tb\x01\x7F c");
  SaveLoadModel model = Open(1);
  EXPECT_EQ(model.Lines()[1], " 02 ----/--/-- --:--:-- --------------------");
  // The tab, 0x01 and 0x7F are each shown as a space, so the text is 7 bytes long and 23 more fill
  // the column to 30.
  EXPECT_EQ(model.Lines()[2], std::string(" 03 2026/12/19 05:04:03 a b   c") + std::string(23, ' ') + " ");
  model.SelChange(1);
  EXPECT_FALSE(model.OkEnabled());
  EXPECT_FALSE(model.FixEnabled());
  // Deleting stays possible because a file is there, while loading and fixing need a readable
  // header.
  EXPECT_TRUE(model.DeleteEnabled());
  EXPECT_EQ(model.Comment(), "");
  EXPECT_FALSE(model.ThumbnailShown());
  model.DoubleClick(1);
  model.Command(kIdOk);
  model.SetComment("new");
  model.Command(kIdFixComment);
  EXPECT_FALSE(model.Done());
  // The refused fix must not have touched a byte of the file.
  EXPECT_EQ(ReadFile(SaveSlotPath(2)), bytes);
  // No answer is queued, so FakeBoxes says yes to the deletion.
  model.Command(kIdDeleteSlot);
  EXPECT_FALSE(Exists(SaveSlotPath(2)));
}

TEST_F(SaveLoadModelTest, FixAndEnterInTheCommentRewriteItAndKeepTheDialog) {
  WriteSlot(7, "old");
  SaveLoadModel model = Open(1);
  model.SelChange(6);
  model.SetComment("by the button");
  model.Command(kIdFixComment);
  EXPECT_FALSE(model.Done());
  EXPECT_EQ(model.Selected(), 6);
  EXPECT_NE(model.Lines()[6].find("by the button"), std::string::npos);
  // OK while the comment has the focus is the fix; then OK loads.
  model.CommentFocus(true);
  model.SetComment("by Enter");
  model.Command(kIdOk);
  EXPECT_FALSE(model.Done());
  SaveHeader header;
  ASSERT_EQ(ReadSaveHeader(7, header), 1);
  EXPECT_STREQ(header.Comment, "by Enter");
  // The test never takes the focus away from the comment, so the fix itself must have ended that
  // state for this OK to load.
  model.Command(kIdOk);
  EXPECT_TRUE(model.Done());
  EXPECT_EQ(model.Result(), 6);
}

TEST_F(SaveLoadModelTest, DeleteAsksAndLeavesTheEmptyLineWithNothingSelected) {
  WriteSlot(4, "four");
  SaveLoadModel model = Open(1, 3);
  boxes.answers = {false, true};
  model.Command(kIdDeleteSlot);
  EXPECT_TRUE(Exists(SaveSlotPath(4)));
  model.Command(kIdDeleteSlot);
  EXPECT_FALSE(Exists(SaveSlotPath(4)));
  EXPECT_EQ(boxes.asked, std::vector<std::string>(2, "削除: 4番のデータを削除してもよろしいですか？"));
  // The mark follows the last saved line, not the file, so it remains on the emptied slot.
  EXPECT_EQ(model.Lines()[3], ">04 ----/--/-- --:--:-- --------------------");
  EXPECT_EQ(model.Selected(), -1);
  EXPECT_FALSE(model.OkEnabled());
  EXPECT_FALSE(model.ThumbnailShown());
  model.Command(kIdOk);
  EXPECT_FALSE(model.Done());
}

TEST_F(SaveLoadModelTest, SaveWritesTheCommentAndAsksBeforeOverwriting) {
  int32_t saved_file = 0;
  std::string saved_comment;
  // The stub stands in for the writing and returns 1 for success; saved_file still being 0 after
  // the refused overwrite proves that it was not called.
  store.save = [&](int32_t file, const char* comment) {
    saved_file = file;
    saved_comment = comment;
    return 1;
  };
  WriteSlot(2, "kept");
  SaveLoadModel model = Open(0);
  model.SelChange(1);
  boxes.answers = {false};
  model.Command(kIdOk);
  EXPECT_FALSE(model.Done());
  EXPECT_EQ(saved_file, 0);
  EXPECT_EQ(boxes.asked, std::vector<std::string>{"上書き: 2番のデータに上書きしてもよろしいですか？"});
  model.SetComment("typed");
  // The second OK asks again, and with the queue used up the answer is yes.
  model.Command(kIdOk);
  EXPECT_TRUE(model.Done());
  EXPECT_EQ(model.Result(), 1);
  EXPECT_EQ(saved_file, 2);
  EXPECT_EQ(saved_comment, "typed");
}

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

TEST_F(SaveLoadModelTest, TheCommentIsHeldToThirtyBytesOnACharacterBoundary) {
  // The real writer is used so that the cut comment is read back from disk and not just from the
  // model.
  store.save = SaveToSlot;
  struct Case {
    std::string typed, kept;
  } cases[] = {
      {Repeat("a", 31), Repeat("a", 30)},
      {Repeat("漢", 16), Repeat("漢", 15)},
      {"a" + Repeat("漢", 15), "a" + Repeat("漢", 14)},  // the 15th pair would cross byte 30
  };
  for (const Case& c : cases) {
    SaveLoadModel model = Open(0);
    model.SelChange(0);
    model.SetComment(c.typed);
    EXPECT_EQ(model.Comment(), c.kept);
    // From the second case on, slot 1 already holds a file; the overwrite question is then
    // answered yes by default.
    model.Command(kIdOk);
    ASSERT_TRUE(model.Done());
    SaveHeader header;
    ASSERT_EQ(ReadSaveHeader(1, header), 1);
    EXPECT_EQ(std::string(header.Comment), c.kept);
  }
}

TEST_F(SaveLoadModelTest, AFailedSaveIsToldAndTheDialogStaysOpen) {
  // A return of 0 reports a failed write, which must be told and must leave the user a chance to
  // try again or cancel.
  store.save = [](int32_t, const char*) { return 0; };
  SaveLoadModel model = Open(0);
  model.SelChange(0);
  model.Command(kIdOk);
  EXPECT_FALSE(model.Done());
  EXPECT_EQ(boxes.told, std::vector<std::string>{"セーブ: セーブできませんでした"});
  model.Command(kIdCancel);
  EXPECT_TRUE(model.Done());
  EXPECT_EQ(model.Result(), -1);
}

}  // namespace
