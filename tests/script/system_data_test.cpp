// "save00.dat": a fresh file byte for byte, the read flags, the two lists and
// damaged files.
#include <gtest/gtest.h>

#include "base/utilities.h"
#include "platform/debug_out.h"
#include "script/save/system_data.h"
#include "tests/support/game_fixture.h"

namespace {

// Pins down the bytes of save00.dat and what happens when it is absent, cut short, too large or
// cannot be written. The state lives in the globals SystemData and SeenCgList, while the unlocked
// scenes are passed as a list; WriteSystemData stores all three and ReadSystemData fills them
// again, writing a fresh file if there is none or the old one is refused. Tests reset the globals
// between the two calls, so that what they check must have come from the file.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class SystemDataTest : public game_test::GameTest {
 protected:
  std::string Path() { return BaseFolder + "save00.dat"; }
};

TEST_F(SystemDataTest, FreshFileBytes) {
  std::vector<std::string> scenes;
  // No file exists yet, so this read creates the one examined below.
  ReadSystemData(scenes);
  std::vector<uint8_t> bytes = FileBytes(Path());
  ASSERT_EQ(bytes.size(), 2182u);
  // The record takes 4 bytes of slot, two names of 64 and 16384 / 8 = 2048 of read flags, 2180 in
  // all; two empty lists add one end byte each.
  std::vector<uint8_t> expected(2182, 0);
  expected[0] = expected[1] = expected[2] = expected[3] = 0xFF;  // last slot -1
  const std::string surname = "カヤノ", given = "トウヤ";
  std::memcpy(&expected[4], surname.data(), surname.size());
  std::memcpy(&expected[68], given.data(), given.size());
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(surname.size(), 6u);  // CP932: three double-byte characters
}

TEST_F(SystemDataTest, ReadFlagBits) {
  struct Case {
    int32_t flag;
    size_t byte;
    uint8_t mask;
  } cases[] = {{0, 0, 0x80}, {9, 1, 0x40}, {16383, 2047, 0x01}, {7, 0, 0x01}};
  // Flags are stored from the high bit down: flag 9 is in byte 9 / 8 = 1 under the mask 0x80 >> 1
  // = 0x40.
  for (const Case& c : cases) {
    SystemData = SystemDataRecord{};
    SetReadFlag(c.flag);
    EXPECT_EQ(SystemData.ReadFlags[c.byte], c.mask) << c.flag;
    EXPECT_TRUE(TestReadFlag(c.flag));
    // For flag 16383 this asks for 16384, which is out of range and must read as false.
    EXPECT_FALSE(TestReadFlag(c.flag + 1));
  }
  SystemData = SystemDataRecord{};
  SetReadFlag(-1);
  SetReadFlag(16384);
  EXPECT_FALSE(TestReadFlag(-1));
  EXPECT_FALSE(TestReadFlag(16384));
  // Flags outside 0 to 16383 must be ignored, not wrapped into some other byte.
  for (uint8_t b : SystemData.ReadFlags) ASSERT_EQ(b, 0);
}

TEST_F(SystemDataTest, RoundTrip) {
  SystemData.lastSlot = 12;
  SetReadFlag(5);
  SetReadFlag(16383);
  SeenCgList = {"B01", "B11"};
  std::vector<std::string> scenes = {"B010", "B02S"};
  ASSERT_TRUE(WriteSystemData(scenes));
  // After the record come the scenes and then the codes. Each string has a terminator, so B010
  // takes 5 bytes and B01 takes 4, and one more zero byte ends each list.
  EXPECT_EQ(FileBytes(Path()).size(), 2180u + 5 + 5 + 1 + 4 + 4 + 1);

  ResetSystemData();
  SeenCgList.clear();
  std::vector<std::string> read;
  ReadSystemData(read);
  EXPECT_EQ(read, scenes);
  EXPECT_EQ(SeenCgList, (std::vector<std::string>{"B01", "B11"}));
  EXPECT_EQ(SystemData.lastSlot, 12);
  EXPECT_TRUE(TestReadFlag(5));
  EXPECT_TRUE(TestReadFlag(16383));
  EXPECT_FALSE(TestReadFlag(6));
  EXPECT_STREQ(SystemData.surname, "カヤノ");
}

TEST_F(SystemDataTest, DamagedFiles) {
  SystemDataRecord data;
  std::vector<std::string> scenes, codes;
  std::string good = EncodeSystemData(SystemDataRecord{}, {"S1"}, {"B01"});
  auto span = [](const std::string& s) { return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };

  data.lastSlot = 5;
  // One byte less than the record: the file is refused before anything is copied out.
  EXPECT_FALSE(DecodeSystemData(span(good.substr(0, 2179)), data, scenes, codes));
  EXPECT_EQ(data.lastSlot, 5);  // nothing changed

  // Lists cut short keep what was whole.
  EXPECT_TRUE(DecodeSystemData(span(good.substr(0, 2183)), data, scenes, codes));
  EXPECT_EQ(scenes, std::vector<std::string>{"S1"});
  EXPECT_TRUE(codes.empty());

  std::string odd = good;
  for (uint32_t slot : {99u, 0xFFFFFFFEu, 0x7FFFFFFFu}) {
    // The slot is written low byte first, as the record stores it.
    for (int i = 0; i < 4; ++i) odd[i] = static_cast<char>(slot >> (8 * i));
    std::memset(&odd[4], 'x', 128);  // names without terminators
    ASSERT_TRUE(DecodeSystemData(span(odd), data, scenes, codes));
    // 99, -2 and the largest integer are outside the slots, and each falls back to -1.
    EXPECT_EQ(data.lastSlot, -1);
    // The 128 bytes of x fill both 64-byte names, so the decoder has to end each at 63 characters.
    EXPECT_EQ(std::strlen(data.surname), 63u);
    EXPECT_EQ(std::strlen(data.givenName), 63u);
  }
}

// A file grown past any list a game writes is refused, not read whole.
TEST_F(SystemDataTest, AFileLargerThanItsFormatNeedsIsIgnored) {
  SystemData.lastSlot = 12;
  ASSERT_TRUE(WriteSystemData({"B010"}));
  // The start of the file is still a good record; its size alone, one byte over the limit, makes
  // it refused.
  std::filesystem::resize_file(Path(), kSystemDataMaximumSize + 1);  // sparse
  ResetSystemData();
  std::vector<std::string> read;
  ReadSystemData(read);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(SystemData.lastSlot, -1);
}

// The player's progress is never replaced in silence: a damaged file is kept
// beside the fresh one (one copy, the latest) and logged first.
TEST_F(SystemDataTest, ADamagedFileIsKeptAsideAndLoggedBeforeAFreshOne) {
  const std::string aside = Path() + ".damaged";
  struct Case {
    const char* what;
    std::string bytes;
    // 0 leaves the file as long as its bytes.
    size_t grown_to;
  } cases[] = {
      {"shorter than its record", std::string(100, 'a'), 0},
      {"unreadable or too large", std::string(kSystemDataSize, 'b'), kSystemDataMaximumSize + 1},
      {"shorter than its record", "", 0},
  };
  // The cases share one folder, so each copy set aside must replace the one before. An empty file
  // counts as damaged too, not as absent.
  for (const Case& c : cases) {
    std::ofstream(Path(), std::ios::binary) << c.bytes;
    if (c.grown_to) std::filesystem::resize_file(Path(), c.grown_to);  // sparse
    const std::vector<uint8_t> damaged = FileBytes(Path());
    std::vector<std::string> log;
    plat::SetDebugSink([&](std::string_view text) { log.emplace_back(text); });
    ResetSystemData();
    std::vector<std::string> scenes;
    ReadSystemData(scenes);
    // The sink refers to the local log, so it is removed before that goes out of scope.
    plat::SetDebugSink({});
    EXPECT_EQ(FileBytes(aside), damaged) << c.what;
    EXPECT_EQ(FileBytes(Path()).size(), 2182u) << c.what;
    ASSERT_EQ(log.size(), 1u) << c.what;
    EXPECT_EQ(log[0], std::string("save00.dat ") + c.what + ": kept as save00.dat.damaged, a fresh one written\n");
  }
  size_t copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BaseFolder))
    copies += entry.path().filename().string().rfind("save00.dat.", 0) == 0;
  EXPECT_EQ(copies, 1u);

  // A good file is read as it is, with nothing set aside.
  std::filesystem::remove(aside);
  SystemData.lastSlot = 7;
  ASSERT_TRUE(WriteSystemData({}));
  ResetSystemData();
  std::vector<std::string> scenes;
  ReadSystemData(scenes);
  EXPECT_EQ(SystemData.lastSlot, 7);
  EXPECT_FALSE(std::filesystem::exists(aside));
}

TEST_F(SystemDataTest, NamesCompareWithoutCaseButWholeCharacters) {
  SeenCgList = {"b01", "\x83\x61"};
  EXPECT_TRUE(IsCgSeen("B01"));
  EXPECT_TRUE(IsCgSeen("\x83\x61"));
  EXPECT_FALSE(IsCgSeen("\x83\x41"));  // the trail byte is not a letter to fold
  SeenCgList.clear();
  EXPECT_FALSE(IsCgSeen("B01"));
}

TEST_F(SystemDataTest, UnwritableFileKeepsTheOldOne) {
  std::vector<std::string> scenes = {"KEEP"};
  ASSERT_TRUE(WriteSystemData(scenes));
  const std::vector<uint8_t> before = FileBytes(Path());
  // The folder does not exist, so the write fails; BaseFolder is then put back to compare the
  // earlier file.
  BaseFolder = folder.File("missing-folder/");
  EXPECT_FALSE(WriteSystemData({}));
  BaseFolder = folder.File("");
  EXPECT_EQ(FileBytes(Path()), before);
}

}  // namespace
