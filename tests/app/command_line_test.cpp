/*
 * Checks how a command line becomes words and how words become options. ArgReader splits a string
 * or takes argv words; its Next also replaces an @file word with the words of that file, which
 * ReadToken splits by rules that treat line ends as separators. ParseOptions then turns the words
 * into global settings, so tests that depend on a global set it beforehand. Response files are
 * written to a temporary folder that goes with each test.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/settings.h"
#include "platform/headless/scripted_message_box.h"

namespace {

namespace fs = std::filesystem;

// Uses NextToken, the step below Next, so these tests see the splitting alone.
std::vector<std::string> Tokens(const std::string& text) {
  ArgReader reader;
  reader.Reset(text);
  std::vector<std::string> out;
  while (auto w = reader.NextToken()) out.push_back(*w);
  return out;
}

// ReadToken keeps its place in pos, which carries from one call to the next.
std::vector<std::string> FileTokens(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (auto w = ReadToken(text, pos)) out.push_back(*w);
  return out;
}

using Words = std::vector<std::string>;

// Quotes group and vanish, even in mid-word; an escaped quote is kept as a character. An empty
// pair of quotes still makes a word, while blanks alone make none.
TEST(ArgReader, SplitsByQuoteAndBackslashRules) {
  struct Case {
    std::string text;
    Words want;
  } cases[] = {
      {"\"/opt/my game/vespri\" -a", {"/opt/my game/vespri", "-a"}},
      {"\\\"x\\\"", {"\"x\""}},
      // A backslash before another character stays, and that character is
      // read normally: here a second backslash that escapes the quote.
      {"a\\b c\\\\\"d e\"", {"a\\b", "c\\\"d", "e"}},
      {"\t -w\t\t-s  ", {"-w", "-s"}},
      {"\"ab\" cd", {"ab", "cd"}},
      {"pre\"in side\"post next", {"prein sidepost", "next"}},
      {"\"open to the end", {"open to the end"}},
      {"\"\"", {""}},
      {"   ", {}},
      // The second byte of "表" (95 5C) is no backslash, so the quote opens a quoted part.
      {"\x95\x5C\"a b\"", {"\x95\x5C" "a b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.want) << c.text;
}

TEST(ArgReader, OverLongWordsAreCutAtACharacterBoundary) {
  // The 45 characters past the limit of 255 are dropped, not returned as a second word.
  EXPECT_EQ(Tokens(std::string(300, 'x') + " next"), (Words{std::string(255, 'x'), "next"}));
  // 254 bytes then a double-byte character that would straddle the limit.
  std::string sjis = std::string(254, 'y') + "\x82\xA0" + "zz";
  // The two-byte character would fill bytes 255 and 256, so the cut comes before it, and the "zz"
  // behind it is dropped as well.
  EXPECT_EQ(Tokens(sjis), (Words{std::string(254, 'y')}));
  ArgReader reader;
  // Words taken from argv are not split, but the same limit applies.
  reader.Reset(Words{std::string(400, 'w')});
  EXPECT_EQ(reader.NextToken(), std::string(255, 'w'));
}

TEST(ReadToken, LineEndsSeparateWordsAndEndQuotedParts) {
  EXPECT_EQ(FileTokens("-w\r\n\"a b\" c\r\n\r\n\t-d\r"), (Words{"-w", "a b", "c", "-d"}));
  // The line end closes the open quote, so the next line starts a new word, where the escaped
  // quote is an ordinary character.
  EXPECT_EQ(FileTokens("\"unclosed\r\nnext\\\"q"), (Words{"unclosed", "next\"q"}));
  EXPECT_EQ(FileTokens("\r\n \t"), Words{});
}

class ResponseFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vespri_cmd_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(ResponseFiles, WordsComeFromTheFileWhichDoesNotNest) {
  std::string inner = Write("inner.rsp", "-x\r\n");
  // The file names a second response file, which must come back as a plain "@" word and not be
  // opened.
  std::string rsp = Write("opts.rsp", "-w\r\n\"spaced word\"\r\n@" + inner + "\r\n");
  ArgReader reader;
  reader.Reset("first @" + rsp + " last");
  Words got;
  while (auto w = reader.Next()) got.push_back(*w);
  EXPECT_EQ(got, (Words{"first", "-w", "spaced word", "@" + inner, "last"}));
  EXPECT_FALSE(reader.failed());

  // An argv word names a response file too; a file at the very end is read whole.
  reader.Reset(Words{"prog", "@" + rsp});
  got.clear();
  while (auto w = reader.Next()) got.push_back(*w);
  EXPECT_EQ(got, (Words{"prog", "-w", "spaced word", "@" + inner}));
}

TEST_F(ResponseFiles, AMissingFileShowsItsBoxAndFails) {
  plat::ScriptedMessageBox boxes;
  std::string missing = (dir_ / "none.rsp").string();
  // The -s behind the missing file would turn sound off, so the switch shows whether parsing went
  // on.
  EXPECT_FALSE(ParseOptions({"prog", "@" + missing, "-s"}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].text, "File not found '" + missing + "'");
  EXPECT_EQ(boxes.Boxes()[0].icon, plat::BoxIcon::Exclamation);
  EXPECT_EQ(SoundSwitch, 1);  // nothing after the missing file was applied
}

TEST_F(ResponseFiles, OptionsFromEveryWhere) {
  std::string rsp = Write("opts.rsp", "-m\n--windowed\n");
  CurrentSettings = DefaultSettings();
  // Starts from full screen, so the ignored "--windowed" can be seen to leave it alone and the
  // later -W to clear it.
  CurrentSettings.FullScreen = 1;
  // Options come from three places: argv gives -a and -d2, the file gives -m, and the appended
  // string gives -S and a quoted -i, which still counts as an option.
  Words words = AppendOptions({"/opt/my game/vespri", "-a", "-d2", "@" + rsp, "later"}, "-S \"-i\"");
  ASSERT_TRUE(ParseOptions(words));
  EXPECT_EQ(ProgramPath, "/opt/my game/vespri");  // later non-option words are ignored
  EXPECT_EQ(OptionArchive, 1);
  EXPECT_EQ(OptionDebug, 1);
  EXPECT_EQ(OptionMouse, 1);
  EXPECT_EQ(OptionNoMmx, 1);
  EXPECT_EQ(SoundSwitch, 0);
  EXPECT_EQ(OptionWindow, 0);  // "--windowed" is ignored
  EXPECT_EQ(CurrentSettings.FullScreen, 1);

  // A second parse starts from the defaults: sound is on again and debug off, though neither is
  // named here.
  ASSERT_TRUE(ParseOptions({"prog", "-W"}));
  EXPECT_EQ(SoundSwitch, 1);
  EXPECT_EQ(OptionDebug, 0);
  EXPECT_EQ(OptionWindow, 1);
  EXPECT_EQ(CurrentSettings.FullScreen, 0);
  // The settings are global, so they are put back for the tests that follow.
  CurrentSettings = DefaultSettings();
}

TEST(ReadProgramPath, TakesTheFirstNonOptionWordAndTheExecutablesFolder) {
  SoundSwitch = 1;
  // The leading -s is passed over in the search for the program's name.
  ASSERT_TRUE(ReadProgramPath({"-s", "C:\\game\\vespri.exe", "-x"}));
  EXPECT_EQ(ProgramPath, "C:\\game\\vespri.exe");
  EXPECT_EQ(SoundSwitch, 1);  // options are not applied
  // The folder comes from the running executable, not from the path in the words, and ends in a
  // slash.
  EXPECT_EQ(BaseFolder, fs::canonical("/proc/self/exe").parent_path().string() + "/");
}

}  // namespace
