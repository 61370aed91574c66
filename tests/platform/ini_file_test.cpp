/*
 * Checks how IniFile reads, edits and stores INI text without disturbing what it was not asked to
 * change. The first tests work in memory: Parse takes the text, Get and Set work on it, and Text
 * shows the result byte for byte. The IniFileOnDisk tests go through Load and Save in a temporary
 * folder, where the number of entries shows whether a temporary file was left behind. The debug
 * sink is shared by the whole program, so a test that sets one removes it before its captured log
 * goes out of scope.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/debug_out.h"
#include "tests/platform/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(IniFile, ReadsWithPrivateProfileRules) {
  plat::IniFile ini;
  // Section and key names match without regard to case, and blanks around names and values are
  // dropped. Quotes come off only as a matching outer pair: 'quoted' loses them, while a "b" c and
  // the mismatched pair stay whole.
  ini.Parse(
      "Loose=before any section\r\n"
      "[Other]\r\n"
      "Key=other\r\n"
      "  [ VESPRI02TRIAL ]  \r\n"
      "; Comment=not a key\r\n"
      "  FontName  =  \"\x82\x6C\x82\x72 \x96\xBE\x92\xA9\"  \r\n"
      "Single='quoted'\r\n"
      "Inner=a \"b\" c\r\n"
      "Mismatched=\"x'\r\n"
      "Twice=\"\"y\"\"\r\n"
      "Empty=\r\n"
      "fullscreen=1\r\n"
      "FullScreen=0\r\n"
      "NoEquals\r\n"
      "[\x95\x5D]\r\n"  // a section whose name ends in a double-byte character with a 0x5D byte
      "Key=sjis section\r\n");
  // An empty value and an absent key differ: "Empty=" gives an empty string, whereas a line
  // without an equals sign gives no value at all.
  struct Case {
    const char* section;
    const char* key;
    const char* want;  // null: absent
  } cases[] = {
      {"vespri02trial", "FONTNAME", "\x82\x6C\x82\x72 \x96\xBE\x92\xA9"},
      {"VESPRI02TRIAL", "Single", "quoted"},
      {"VESPRI02TRIAL", "Inner", "a \"b\" c"},
      {"VESPRI02TRIAL", "Mismatched", "\"x'"},
      {"VESPRI02TRIAL", "Twice", "\"y\""},  // only one pair comes off
      {"VESPRI02TRIAL", "Empty", ""},
      {"VESPRI02TRIAL", "FullScreen", "1"},  // the first of two wins
      {"VESPRI02TRIAL", "Comment", nullptr},
      {"VESPRI02TRIAL", "NoEquals", nullptr},
      {"VESPRI02TRIAL", "Key", nullptr},
      {"VESPRI02TRIAL", "Loose", nullptr},
      {"Other", "key", "other"},
      {"\x95\x5D", "Key", "sjis section"},
      {"Missing", "Key", nullptr},
  };
  for (const auto& c : cases) {
    auto got = ini.Get(c.section, c.key);
    if (c.want) {
      // ASSERT rather than EXPECT, since the next line dereferences the optional.
      ASSERT_TRUE(got.has_value()) << c.key;
      EXPECT_EQ(*got, c.want) << c.key;
    } else {
      EXPECT_FALSE(got.has_value()) << c.key;
    }
  }
}

TEST(IniFile, UnchangedFilesRoundTripByteForByte) {
  // The samples cover both kinds of line end, a last line without one, blanks around the equals
  // sign, a comment, empty lines and an empty text.
  for (std::string text : {"[A]\r\nx=1\r\n\r\n; note\r\n[B]\r\ny = 2", "[A]\nx=1\n\n[B]\ny=\x82\xA0\n", ""}) {
    plat::IniFile ini;
    ini.Parse(text);
    EXPECT_EQ(ini.Text(), text);
  }
}

TEST(IniFile, SetKeepsOtherSectionsLinesAndLineEnds) {
  plat::IniFile ini;
  ini.Parse("; top\n[Foreign]\nA=1\n\n[Game]\nb=old\nc=3\n\n[Tail]\nz=9");
  // The section is found despite its case and its header keeps its spelling, but the key is
  // rewritten as given: "b=old" becomes "B=new".
  ini.Set("GAME", "B", "new");
  // A new key goes after the last entry of its section, before the empty line, so the gap above
  // [Tail] stays.
  ini.Set("Game", "d", "\x82\xA0");
  // "z=9" has no line end, so one has to be added first or the two entries would run together.
  ini.Set("Tail", "y", "8");
  ini.Set("Fresh", "k", "v");
  EXPECT_EQ(ini.Text(),
            "; top\n[Foreign]\nA=1\n\n[Game]\nB=new\nc=3\nd=\x82\xA0\n\n[Tail]\nz=9\ny=8\n[Fresh]\nk=v\n");

  plat::IniFile crlf;
  crlf.Parse("[Game]\r\nb=1\r\n");
  crlf.Set("Game", "c", "2");
  EXPECT_EQ(crlf.Text(), "[Game]\r\nb=1\r\nc=2\r\n");

  // Added lines follow the line ends already in the text; with no text to go by, they are CR LF.
  plat::IniFile empty;
  empty.Set("Game", "a", "1");
  EXPECT_EQ(empty.Text(), "[Game]\r\na=1\r\n");
}

class IniFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("vespri_ini_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(IniFileOnDisk, SaveReplacesTheFileAndLeavesNoTemporary) {
  fs::path path = dir_ / "game.ini";
  { std::ofstream(path, std::ios::binary) << "[Keep]\nx=1\n"; }
  plat::IniFile ini;
  ASSERT_TRUE(ini.Load(path.string()));
  ini.Set("Game", "a", "2");
  ASSERT_TRUE(ini.Save(path.string()));
  EXPECT_EQ(ReadFile(path), "[Keep]\nx=1\n[Game]\na=2\n");
  // One entry means that only game.ini is there.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  plat::IniFile missing;
  EXPECT_FALSE(missing.Load((dir_ / "none.ini").string()));
  EXPECT_FALSE(missing.Load(dir_.string()));  // a folder reads as nothing
  EXPECT_EQ(missing.Text(), "");
}

TEST_F(IniFileOnDisk, AFileLargerThanASettingsFileIsRefused) {
  fs::path path = dir_ / "game.ini";
  { std::ofstream(path, std::ios::binary) << "[Game]\na=1\n"; }
  // A file of exactly the limit is still accepted. The zeros begin after the line end, so they do
  // not become part of the value of "a".
  fs::resize_file(path, plat::IniFile::kMaxIniFileSize);  // sparse: zeros after the text
  plat::IniFile ini;
  EXPECT_TRUE(ini.Load(path.string()));
  EXPECT_EQ(ini.Get("Game", "a"), "1");
  std::string log;
  plat::SetDebugSink([&](std::string_view s) { log += s; });
  // What Save writes, Load reads back: a text grown past the limit is not written.
  ini.Set("Game", "b", "2");
  // The text already fills the limit, so the added line takes it over. Save refuses before
  // touching the file, whose size stays the same.
  EXPECT_FALSE(ini.Save(path.string()));
  EXPECT_EQ(fs::file_size(path), plat::IniFile::kMaxIniFileSize);
  EXPECT_NE(log.find("game.ini not written: larger than"), std::string::npos);
  log.clear();
  fs::resize_file(path, plat::IniFile::kMaxIniFileSize + 1);
  EXPECT_FALSE(ini.Load(path.string()));
  plat::SetDebugSink(nullptr);
  // A refused Load also drops the text held from the earlier, successful one.
  EXPECT_EQ(ini.Text(), "");
  EXPECT_NE(log.find("larger than"), std::string::npos);
}

TEST_F(IniFileOnDisk, FailedSaveIsLoggedAndLosesNothing) {
  fs::path path = dir_ / "game.ini";
  { std::ofstream(path, std::ios::binary) << "[Game]\na=1\n"; }
  plat::IniFile ini;
  ASSERT_TRUE(ini.Load(path.string()));
  // The old file is 11 bytes and the new text 74, so the limit of 16 set below stops the new one
  // partway.
  ini.Set("Game", "a", std::string(64, 'x'));

  std::vector<std::string> log;
  plat::SetDebugSink([&](std::string_view s) { log.emplace_back(s); });
  {
    // The limit holds for the whole process, so the block ends it straight after Save.
    ScopedFileSizeLimit full_disk(16);
    EXPECT_FALSE(ini.Save(path.string()));
  }
  plat::SetDebugSink({});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("game.ini"), std::string::npos);
  EXPECT_EQ(ReadFile(path), "[Game]\na=1\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileOnDisk, SaveOverAFolderFailsAndRemovesItsTemporary) {
  fs::path target = dir_ / "taken";
  // A file cannot take the place of this folder, so Save fails only once its text is ready to be
  // put there.
  fs::create_directories(target / "inside");
  // Swallows the message that the failing Save may log.
  plat::SetDebugSink([](std::string_view) {});
  plat::IniFile ini;
  ini.Set("Game", "a", "1");
  EXPECT_FALSE(ini.Save(target.string()));
  plat::SetDebugSink({});
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
