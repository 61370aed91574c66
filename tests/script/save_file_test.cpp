// Save slot files: the byte layout, the checked reader, the safe writer and
// the slot operations of the load list.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dib/dib_image.h"
#include "script/save/save_file_format.h"
#include "script/save/save_slot.h"
#include "script/save/save_thumbnail.h"
#include "tests/platform/file_size_limit.h"
#include "tests/script/save_folder_fixture.h"

namespace {

// Little-endian: starts at the highest byte and shifts down to the lowest. The cast to uint8_t
// keeps bytes from 0x80 up from being sign-extended; FB FF FF FF gives 0xFFFFFFFB, which is -5.
uint32_t U32At(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
  return v;
}
uint16_t U16At(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

// Marks the first and last thumbnail byte, so a shifted or shortened area shows up, and leaves
// record 1 empty between two filled ones. One variable is negative to cover the sign.
SaveFileContents SampleContents() {
  SaveFileContents c;
  std::strcpy(c.Header.Comment, "comment");
  // The day of the week, 5, stands between the month and the day: the 18th of December 2026,
  // 21:07:09 and 123 ms.
  c.Header.Time = {2026, 12, 5, 18, 21, 7, 9, 123};
  c.Page = 17;
  c.Thumbnail[0] = 40;
  c.Thumbnail[kSaveThumbnailSize - 1] = 0xAB;
  c.Records[0].Kind = 2;
  std::strcpy(c.Records[0].Name, "B010000");
  c.Records[2].Kind = 1;
  std::strcpy(c.Records[2].Name, "BGM02");
  c.Backlog = {"first", "second"};
  c.Variables = {{"TURN", 2}, {"SCORE", -5}};
  return c;
}

// A view, not a copy: the string must outlive its use. A temporary, as in
// Bytes(EncodeSaveFile(c)), lasts just until the end of the full expression that makes the call.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(SaveFileFormat, FieldsLieAtTheirOffsets) {
  SaveFileContents c = SampleContents();
  c.Backlog.clear();  // as the game writes it
  const std::string file = EncodeSaveFile(c);
  // Each variable takes its name, a zero byte and a 4-byte value: TURN needs 5 + 4 bytes, SCORE 6
  // + 4. The minimum size already counts the bytes that end the backlog and variable sections.
  ASSERT_EQ(file.size(), kSaveMinimumSize + (5 + 4) + (6 + 4));
  EXPECT_EQ(U32At(file, 0), 0u);
  // The explicit length of 8 makes the comparison include the terminator.
  EXPECT_EQ(file.substr(4, 8), std::string("comment\0", 8));
  EXPECT_EQ(U16At(file, 40), 2026);
  EXPECT_EQ(U16At(file, 44), 5);  // day of week
  EXPECT_EQ(U16At(file, 54), 123);
  // The page follows the 16 bytes of time at 40; the thumbnail area then runs from 60 up to the
  // records at 65636.
  EXPECT_EQ(U32At(file, 56), 17u);
  EXPECT_EQ(static_cast<uint8_t>(file[60]), 40);
  EXPECT_EQ(static_cast<uint8_t>(file[60 + kSaveThumbnailSize - 1]), 0xAB);
  // A record is 32 bytes, one for the kind and 31 for the name, so record 2 starts 64 bytes on and
  // five records end at 65796.
  EXPECT_EQ(file[65636], 2);
  EXPECT_EQ(file.substr(65637, 8), std::string("B010000\0", 8));
  EXPECT_EQ(file[65636 + 64], 1);
  EXPECT_EQ(file[65796], 0);  // the empty backlog section
  EXPECT_EQ(file.substr(65797, 5), std::string("TURN\0", 5));
  EXPECT_EQ(U32At(file, 65802), 2u);
  EXPECT_EQ(file.substr(65806, 6), std::string("SCORE\0", 6));
  EXPECT_EQ(U32At(file, 65812), uint32_t(-5));
  // Byte 65816, right after SCORE's value, ends the variable section.
  EXPECT_EQ(file.back(), 0);
}

TEST(SaveFileFormat, ParsesWhatItWrites) {
  const SaveFileContents c = SampleContents();
  SaveFileContents back;
  std::string why;
  ASSERT_TRUE(ParseSaveFile(Bytes(EncodeSaveFile(c)), back, why)) << why;
  EXPECT_STREQ(back.Header.Comment, "comment");
  EXPECT_EQ(back.Header.Time, c.Header.Time);
  EXPECT_EQ(back.Page, 17);
  EXPECT_EQ(back.Thumbnail, c.Thumbnail);
  EXPECT_EQ(back.Records[0].Kind, 2);
  EXPECT_STREQ(back.Records[0].Name, "B010000");
  EXPECT_STREQ(back.Records[2].Name, "BGM02");
  EXPECT_EQ(back.Backlog, c.Backlog);
  EXPECT_EQ(back.Variables, c.Variables);
}

// Fills the 36-byte comment and the 31-byte name of record 0 without a zero byte. The reader gives
// up the last byte of each for a terminator, leaving 35 and 30 characters; offset 65637 steps over
// the kind byte.
TEST(SaveFileFormat, TerminatesCommentAndRecordNames) {
  std::string file = EncodeSaveFile(SampleContents());
  std::memset(file.data() + 4, 'x', 36);
  std::memset(file.data() + 65637, 'y', 31);
  SaveFileContents back;
  std::string why;
  ASSERT_TRUE(ParseSaveFile(Bytes(file), back, why));
  EXPECT_EQ(std::strlen(back.Header.Comment), 35u);
  EXPECT_EQ(std::strlen(back.Records[0].Name), 30u);
}

// A comment field that splits a double-byte character reads as the whole
// characters before it, also when another writer filled all 36 bytes.
TEST(SaveFileFormat, ACommentIsReadUpToItsLastWholeCharacter) {
  // 17 pairs make 34 bytes, the most whole pairs that fit in front of a terminator in 36 bytes.
  const std::string pairs = [] {
    std::string s;
    for (int i = 0; i < 17; ++i) s += "\x82\xa0";
    return s;
  }();
  // The last case guards against taking the trail byte 0x5C, a backslash when it stands alone, for
  // a character of its own; the third must drop only its final 0x82.
  struct Case {
    const char* what;
    std::string field, want;
  } cases[] = {
      {"36 bytes of pairs: the 18th loses its trail to the terminator", pairs + "\x82\xa0", pairs},
      {"35 bytes ending in a whole pair", "a" + pairs, "a" + pairs},
      {"a lone lead byte before the terminator", "b" + pairs.substr(0, 32) + "\x82", "b" + pairs.substr(0, 32)},
      {"a pair whose trail is 0x5C", "\x95\x5c", "\x95\x5c"},
  };
  for (const Case& c : cases) {
    std::string file = EncodeSaveFile(SampleContents());
    std::string field = c.field;
    // Padding to exactly 36 bytes keeps the replacement from shifting the time and everything
    // behind it.
    field.resize(36, '\0');
    file.replace(4, 36, field);
    SaveHeader header;
    ASSERT_TRUE(ParseSaveHeader(Bytes(file), header)) << c.what;
    EXPECT_EQ(std::string(header.Comment), c.want) << c.what;
    // Compares all 36 bytes, past the terminator too: a dropped half character has to be zeroed,
    // not just hidden behind a zero.
    EXPECT_EQ(std::string(header.Comment, 36), c.want + std::string(36 - c.want.size(), '\0')) << c.what;
  }
}

// Backlog texts and variable names run to their zero byte and have no field width, so the 31-byte
// limit of record names must not be applied to them.
TEST(SaveFileFormat, TakesNamesOfAnyLength) {
  SaveFileContents c = SampleContents();
  c.Backlog = {std::string(500, 'b')};
  c.Variables = {{std::string(300, 'N'), 7}};
  SaveFileContents back;
  std::string why;
  ASSERT_TRUE(ParseSaveFile(Bytes(EncodeSaveFile(c)), back, why)) << why;
  EXPECT_EQ(back.Backlog, c.Backlog);
  EXPECT_EQ(back.Variables, c.Variables);
}

TEST(SaveFileFormat, HeaderNeedsItsBytes) {
  const std::string file = EncodeSaveFile(SampleContents());
  SaveHeader header;
  // 56 bytes are 4 in front of the comment, 36 of comment and 16 of time. The list can show a slot
  // from these alone, without page or thumbnail.
  EXPECT_TRUE(ParseSaveHeader(Bytes(file.substr(0, 56)), header));
  EXPECT_STREQ(header.Comment, "comment");
  EXPECT_FALSE(ParseSaveHeader(Bytes(file.substr(0, 55)), header));
}

TEST(SaveThumbnail, ScalesByNearestPixelIntoAPackedDib) {
  DibImage scene(32);
  ASSERT_TRUE(scene.Create(800, 600));
  scene.FillRect(0, 0, 400, 600, 0xFF102030);
  scene.FillRect(400, 0, 400, 600, 0xFF405060);
  // The 0xEE filling makes the last loop meaningful: bytes behind the picture are zero only if
  // MakeSaveThumbnail cleared them.
  std::vector<uint8_t> area(kSaveThumbnailSize, 0xEE);
  MakeSaveThumbnail(scene, area);
  const std::string a(area.begin(), area.end());
  EXPECT_EQ(U32At(a, 0), 40u);
  EXPECT_EQ(U32At(a, 4), 140u);
  EXPECT_EQ(U32At(a, 8), 105u);  // bottom-up rows
  EXPECT_EQ(U16At(a, 12), 1);
  EXPECT_EQ(U16At(a, 14), 32);
  EXPECT_EQ(U32At(a, 16), 0u);
  EXPECT_EQ(U32At(a, 40), 0xFF102030u);            // left half
  EXPECT_EQ(U32At(a, 40 + 139 * 4), 0xFF405060u);  // right half
  // 800 pixels shrink to 140, about 5.71 to one: column 68 falls near source column 388, left of
  // the edge at 400, and column 71 near 405, right of it.
  EXPECT_EQ(U32At(a, 40 + 68 * 4), 0xFF102030u);
  EXPECT_EQ(U32At(a, 40 + 71 * 4), 0xFF405060u);
  // ASSERT ends the loop at the first wrong byte instead of reporting thousands.
  for (size_t i = kThumbnailDibSize; i < kSaveThumbnailSize; ++i) ASSERT_EQ(area[i], 0) << i;
}

using SaveSlotFiles = SaveFolderTest;

TEST_F(SaveSlotFiles, FailedWriteKeepsTheOldSlotByteForByte) {
  const std::string path = SaveSlotPath(3);
  EXPECT_EQ(path, "save/save03.dat");
  ASSERT_EQ(WriteSaveContents(path, SampleContents()), 1);
  const std::string before = ReadFile(path);
  SaveFileContents other = SampleContents();
  other.Page = 1234;
  {
    // The limit is far below the size of a save file, so the write breaks off partway. The block
    // ends the limit before the folder is examined.
    ScopedFileSizeLimit limit(4096);
    EXPECT_EQ(WriteSaveContents(path, other), 0);
  }
  EXPECT_EQ(ReadFile(path), before);
  size_t files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("save")) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(SaveSlotFiles, HeaderThumbnailExistsAndDelete) {
  SaveHeader header;
  std::vector<uint8_t> thumb(kSaveThumbnailSize);
  // With no file in the slot, the existence check and both readers answer 0.
  EXPECT_EQ(SaveSlotExists(12), 0);
  EXPECT_EQ(ReadSaveHeader(12, header), 0);
  EXPECT_EQ(ReadSaveThumbnail(12, thumb), 0);
  ASSERT_EQ(WriteSaveContents(SaveSlotPath(12), SampleContents()), 1);
  EXPECT_EQ(SaveSlotExists(12), 1);
  ASSERT_EQ(ReadSaveHeader(12, header), 1);
  EXPECT_STREQ(header.Comment, "comment");
  EXPECT_EQ(header.Time.Minute, 7);
  ASSERT_EQ(ReadSaveThumbnail(12, thumb), 1);
  EXPECT_EQ(thumb, SampleContents().Thumbnail);
  DeleteSaveSlot(12);
  EXPECT_EQ(SaveSlotExists(12), 0);
}

TEST_F(SaveSlotFiles, RewriteCommentChangesOnlyTheComment) {
  ASSERT_EQ(WriteSaveContents(SaveSlotPath(7), SampleContents()), 1);
  const std::string before = ReadFile(SaveSlotPath(7));
  std::string thirty;  // 30 double-byte characters: 60 bytes
  for (int i = 0; i < 30; ++i) thirty += "あ";
  // Holds only where a kana takes two bytes, as in Shift-JIS; in UTF-8 the string would have 90
  // bytes and the offsets below would not apply.
  ASSERT_EQ(thirty.size(), 60u);
  RewriteSaveComment(7, thirty.c_str());
  const std::string after = ReadFile(SaveSlotPath(7));
  ASSERT_EQ(after.size(), before.size());
  // 35 bytes are usable in front of the terminator, and an 18th character would need a 36th. Bytes
  // 38 and 39 of the file are therefore zero.
  EXPECT_EQ(after.substr(4, 34), thirty.substr(0, 34));  // 17 whole characters
  EXPECT_EQ(after.substr(38, 2), std::string(2, '\0'));
  // The time starts at 40, so a rewritten comment leaves the time of the save as it was.
  EXPECT_EQ(after.substr(40), before.substr(40));
  EXPECT_EQ(after.substr(0, 4), before.substr(0, 4));

  RewriteSaveComment(7, "abcdefghijklmnopqrstuvwxyz0123456789");  // 36 bytes
  SaveHeader header;
  ASSERT_EQ(ReadSaveHeader(7, header), 1);
  // Single-byte text fills all 35 usable bytes, so only the final 9 is lost.
  EXPECT_STREQ(header.Comment, "abcdefghijklmnopqrstuvwxyz012345678");

  // Slot 8 has no file, and rewriting its comment must not create one.
  RewriteSaveComment(8, "x");
  EXPECT_FALSE(Exists(SaveSlotPath(8)));
}
