/*
 * Writes small ini files into a directory of its own, loads them and checks the globals they set,
 * then checks what saving puts back on disk. LoadSettings fills CurrentSettings and separate
 * globals such as SkipFrame and MessageWait, and returns the Options text for the command line.
 * SaveSettings takes its values from those globals, so a test changes them between loading and
 * saving. Because they are shared by the whole process, the fixture loads again after each test.
 * Failed or reduced writes are observed through the debug sink.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/command_line.h"
#include "platform/debug_out.h"
#include "platform/ini_file.h"
#include "tests/platform/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// The frame, sound and message timings a missing or out-of-range key leaves.
void ExpectDefaultTimings() {
  // An out-of-range value of these keys falls back to the default instead of the nearest limit:
  // MessageWait=7 gives 2, not 3. The volumes, by contrast, are clamped.
  EXPECT_EQ(SkipFrame, 1);
  EXPECT_EQ(RefreshRate, 0);
  EXPECT_EQ(SoundFreq, 0);
  EXPECT_EQ(SoundPriority, 0);
  EXPECT_EQ(StreamSize, 4);
  EXPECT_EQ(MessageWait, 2);
  EXPECT_EQ(MessageSkip, 3);
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("vespri_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = IniPathIn(dir_.string() + "/");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    LoadSettings("");
  }
  // Loads an ini file whose game section holds lines.
  std::string Load(const std::string& lines) {
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(path_, std::ios::binary) << "[VESPRI02TRIAL]\r\n" << lines;
    return LoadSettings(path_);
  }
  std::string Key(const char* key) {
    // Reads the file afresh rather than the globals, and the fallback text tells a missing key
    // from an empty one.
    plat::IniFile ini;
    ini.Load(path_);
    return ini.Get(kIniSection, key).value_or("<absent>");
  }
  std::string FileText() {
    // Binary mode keeps the \r\n line ends, which the write-back tests compare exactly.
    std::ifstream in(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(SettingsFile, AMissingFileGivesTheDefaults) {
  EXPECT_EQ(path_, dir_.string() + "/vespri02trial.ini");
  EXPECT_EQ(LoadSettings(path_), "");
  const Settings& s = CurrentSettings;
  EXPECT_EQ(s.FullScreen, 0);
  EXPECT_EQ(s.DisplaySpeed, 0);
  EXPECT_EQ(s.TextSkip1, 1);
  EXPECT_EQ(s.TextSkip2, 1);
  // The bytes are 64, 64, 240 and 160, the same colour the write-back test finds as text.
  EXPECT_EQ(std::memcmp(s.BaseColor, "\x40\x40\xF0\xA0", 4), 0);
  EXPECT_STREQ(s.FontName, "ＭＳ 明朝");
  for (uint8_t v : {s.EnableVoice, s.EnableBgm, s.EnableSe}) EXPECT_EQ(v, 1);
  for (uint8_t v : {s.MainVolume, s.BgmVolume, s.VoiceVolume, s.SeVolume}) EXPECT_EQ(v, 50);
  ExpectDefaultTimings();
  EXPECT_EQ(SoundSampleRate(), 44100);
}

TEST_F(SettingsFile, FullScreenOnlyForOne) {
  // The value is compared as text once blanks and quotes are off: 01 is the number one but does
  // not switch full screen on.
  struct Case {
    const char* value;
    int want;
  } cases[] = {{"1", 1}, {"\"1\"", 1}, {" 1 ", 1}, {"2", 0}, {"0", 0}, {"01", 0}, {"1x", 0}, {"", 0}};
  for (const auto& c : cases) {
    Load(std::string("FullScreen=") + c.value + "\r\n");
    EXPECT_EQ(CurrentSettings.FullScreen, c.want) << c.value;
  }
}

TEST_F(SettingsFile, NumbersAreReadLikeTheCLibraryAndHeldInRange) {
  // Each value probes one rule: out-of-range timings take their defaults, volumes are held in 0 to
  // 100, and 30abc reads as the leading 30. A switch turns on for 256 and off for -1, and junk
  // reads as 0 even where the default is 1.
  Load("SkipFrame=-3\r\nRefreshRate=-60\r\nSoundFreq=-1\r\nSoundPriority=-1\r\nStreamSize=0\r\n"
       "MessageWait=7\r\nMessageSkip=-1\r\nMainVolume=250\r\nBgmVolume=-5\r\nVoiceVolume=99999999999999\r\n"
       "SeVolume=30abc\r\nEnableVoice=-1\r\nEnableBgm=256\r\nEnableSe=0\r\nDisplaySpeed=256\r\n"
       "TextSkip1=0\r\nTextSkip2=junk\r\n");
  const Settings& s = CurrentSettings;
  ExpectDefaultTimings();
  EXPECT_EQ(s.MainVolume, 100);
  EXPECT_EQ(s.BgmVolume, 0);
  EXPECT_EQ(s.VoiceVolume, 100);  // overflow holds at the top, then clamps
  EXPECT_EQ(s.SeVolume, 30);
  EXPECT_EQ(s.EnableVoice, 0);
  EXPECT_EQ(s.EnableBgm, 1);  // not a byte that wraps to 0
  EXPECT_EQ(s.EnableSe, 0);
  EXPECT_EQ(s.DisplaySpeed, 1);
  EXPECT_EQ(s.TextSkip1, 0);
  EXPECT_EQ(s.TextSkip2, 0);

  // Values at the top of their ranges are kept as they are; a SoundFreq of 2 selects 11025 where 0
  // gives 44100.
  Load("SkipFrame=16\r\nSoundFreq=2\r\nStreamSize=9\r\nMessageWait=3\r\nMessageSkip=4\r\nMainVolume=\r\n");
  EXPECT_EQ(SkipFrame, 16);
  EXPECT_EQ(SoundSampleRate(), 11025);
  EXPECT_EQ(StreamSize, 9);
  EXPECT_EQ(MessageWait, 3);
  EXPECT_EQ(MessageSkip, 4);
  EXPECT_EQ(CurrentSettings.MainVolume, 50);  // present but empty: the default
}

// A stream segment no sound buffer can hold is clamped, told, and the rest of
// the file still read.
TEST_F(SettingsFile, StreamSizeIsClampedToTheLargestSoundBuffer) {
  // 336 is the first value over the limit, since 335 is taken unchanged below; the last value does
  // not even fit in 32 bits.
  for (const char* value : {"2147483647", "336", "99999999999"}) {
    std::vector<std::string> log;
    plat::SetDebugSink([&](std::string_view s) { log.emplace_back(s); });
    Load(std::string("StreamSize=") + value + "\r\nMainVolume=10\r\n");
    // The sink holds a reference to log, so it is removed before an ASSERT can leave the function
    // and end log's life.
    plat::SetDebugSink({});
    EXPECT_EQ(StreamSize, kMaxStreamSize) << value;
    EXPECT_EQ(CurrentSettings.MainVolume, 10) << value;
    ASSERT_EQ(log.size(), 1u) << value;
    EXPECT_NE(log[0].find("StreamSize"), std::string::npos) << value;
  }
  Load("StreamSize=335\r\n");
  EXPECT_EQ(StreamSize, 335);
}

TEST_F(SettingsFile, BaseColorNeedsFourNumbers) {
  struct Case {
    const char* value;
    uint8_t want[4];
  } cases[] = {
      {"1,2,3,4", {1, 2, 3, 4}},
      {" 1, 2, 3, 4", {1, 2, 3, 4}},
      {"300,-1,3,4", {255, 0, 3, 4}},
      {"1,2,3", {64, 64, 240, 160}},
      {"1,2,,4", {64, 64, 240, 160}},
      {"a,b,c,d", {64, 64, 240, 160}},
      {"1;2;3;4", {64, 64, 240, 160}},
  };
  for (const auto& c : cases) {
    Load(std::string("BaseColor=") + c.value + "\r\n");
    EXPECT_EQ(std::memcmp(CurrentSettings.BaseColor, c.want, 4), 0) << c.value;
  }
}

TEST_F(SettingsFile, FontNameIsCutAtACharacterBoundary) {
  std::string name = std::string(30, 'f') + "明";  // 30 + 2 bytes: the character does not fit
  Load("FontName=" + name + "\r\n");
  // Cutting inside 明 would leave half a character, so it is dropped whole and 30 bytes remain.
  EXPECT_EQ(std::string(CurrentSettings.FontName), std::string(30, 'f'));
  Load("FontName=ＭＳ ゴシック\r\n");
  EXPECT_STREQ(CurrentSettings.FontName, "ＭＳ ゴシック");
  // Half a character at the end is not read, so it is not written back either.
  Load("FontName=ＭＳ\x82\r\n");
  EXPECT_STREQ(CurrentSettings.FontName, "ＭＳ");
  ASSERT_TRUE(SaveSettings(path_, false));
  EXPECT_EQ(Key("FontName"), "ＭＳ");
}

TEST_F(SettingsFile, OptionsAreAppendedToTheCommandLine) {
  std::string options = Load("Options=-S\r\n");
  EXPECT_EQ(options, "-S");
  ASSERT_TRUE(ParseOptions(AppendOptions({"prog"}, options)));
  EXPECT_EQ(SoundSwitch, 0);
  // Parsing without options sets the switch back to 1, so the -S does not reach later tests.
  ASSERT_TRUE(ParseOptions({"prog"}));
  EXPECT_EQ(SoundSwitch, 1);
}

TEST_F(SettingsFile, WriteBackKeepsForeignSectionsAndNeverWritesOptions) {
  std::ofstream(path_, std::ios::binary)
      << "; player notes\r\n[Other]\r\nx=1\r\n\r\n[VESPRI02TRIAL]\r\nOptions=-d\r\nMainVolume=10\r\n\r\n[Tail]\r\ny=2\r\n";
  LoadSettings(path_);
  CurrentSettings.BgmVolume = 70;
  MessageWait = 0;  // as the game layer left it
  ASSERT_TRUE(SaveSettings(path_, false));
  std::string text = FileText();
  // Finding the text at position 0 is a prefix test: everything up to the section's last old key
  // stays byte for byte, and new keys come after it.
  EXPECT_EQ(text.rfind("; player notes\r\n[Other]\r\nx=1\r\n\r\n[VESPRI02TRIAL]\r\nOptions=-d\r\nMainVolume=10\r\n", 0), 0u);
  // The blank line before [Tail] is still there, so the new keys went in above it and not into the
  // next section.
  EXPECT_NE(text.find("\r\n\r\n[Tail]\r\ny=2\r\n"), std::string::npos);
  EXPECT_EQ(Key("BgmVolume"), "70");
  EXPECT_EQ(Key("MessageWait"), "0");
  EXPECT_EQ(Key("Options"), "-d");
  EXPECT_EQ(Key("FontName"), "ＭＳ 明朝");
  EXPECT_EQ(Key("BaseColor"), "64,64,240,160");

  // The written file reads back to the same settings.
  Settings before = CurrentSettings;
  LoadSettings(path_);
  // Compares every byte of the structure, including what follows the end of the font name in its
  // array.
  EXPECT_EQ(std::memcmp(&before, &CurrentSettings, sizeof before), 0);
  EXPECT_EQ(MessageWait, 0);
}

// What the program writes it reads back: an ini at the size limit that the
// write-back would push past it keeps only the keys the settings know.
TEST_F(SettingsFile, AnIniAtTheSizeLimitIsWrittenBackReadable) {
  const std::string head = "[VESPRI02TRIAL]\r\nOptions=-d\r\nMainVolume=10\r\nPlayerKey=1\r\n[Other]\r\n";
  // A slack of 0 starts exactly at the limit; with 200 there is some room left, but still too
  // little for the keys a save adds.
  for (size_t slack : {size_t{0}, size_t{200}}) {
    const std::string line = "; padding\r\n";
    std::string text = head;
    while (text.size() + line.size() <= plat::IniFile::kMaxIniFileSize - slack) text += line;
    // Fills the rest with a comment of semicolons, so the file has exactly the wanted size.
    text += std::string(plat::IniFile::kMaxIniFileSize - slack - text.size(), ';');
    std::ofstream(path_, std::ios::binary) << text;
    LoadSettings(path_);
    ASSERT_EQ(CurrentSettings.MainVolume, 10) << slack;
    CurrentSettings.BgmVolume = 70;
    std::vector<std::string> log;
    plat::SetDebugSink([&](std::string_view s) { log.emplace_back(s); });
    EXPECT_TRUE(SaveSettings(path_, false)) << slack;
    plat::SetDebugSink({});
    EXPECT_LE(fs::file_size(path_), plat::IniFile::kMaxIniFileSize) << slack;
    ASSERT_EQ(log.size(), 1u) << slack;
    EXPECT_NE(log[0].find("written with the settings' keys alone"), std::string::npos);
    EXPECT_EQ(Key("PlayerKey"), "<absent>");
    EXPECT_EQ(Key("Options"), "-d");  // the player's own options stay

    // Clears the values in memory, so that what is checked next can only come from the written
    // file.
    ResetSettings();
    EXPECT_EQ(LoadSettings(path_), "-d") << slack;
    EXPECT_EQ(CurrentSettings.MainVolume, 10) << slack;
    EXPECT_EQ(CurrentSettings.BgmVolume, 70) << slack;
  }
}

TEST_F(SettingsFile, WindowOptionWritesFullScreenZero) {
  Load("FullScreen=1\r\n");
  ASSERT_TRUE(ParseOptions({"prog", "-w"}));
  EXPECT_EQ(CurrentSettings.FullScreen, 0);
  ASSERT_TRUE(SaveSettings(path_, false));  // the display stayed windowed
  EXPECT_EQ(Key("FullScreen"), "0");
  // The second argument alone decides what is written: CurrentSettings.FullScreen is still 0 here,
  // yet the file gets 1.
  ASSERT_TRUE(SaveSettings(path_, true));  // the player switched to full screen
  EXPECT_EQ(Key("FullScreen"), "1");
  // Drops the -w again, because the parsed options outlive this test.
  ParseOptions({"prog"});
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsNotReplaced) {
  fs::create_directories(path_ + "/inside");  // a folder where the file should be
  std::vector<std::string> log;
  plat::SetDebugSink([&](std::string_view s) { log.emplace_back(s); });
  EXPECT_FALSE(SaveSettings(path_, false));
  plat::SetDebugSink({});
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(fs::is_directory(path_ + "/inside"));
}

TEST_F(SettingsFile, AFailedWriteIsLoggedAndKeepsTheOldFile) {
  Load("MainVolume=10\r\n");
  std::string old = FileText();
  // Differs from the file, so a write that got through would change the text compared below.
  CurrentSettings.MainVolume = 90;
  std::vector<std::string> log;
  plat::SetDebugSink([&](std::string_view s) { log.emplace_back(s); });
  {
    // 16 bytes are fewer than the section needs, so the write breaks off part way. The limit ends
    // with this block, before the checks.
    ScopedFileSizeLimit full_disk(16);
    EXPECT_FALSE(SaveSettings(path_, false));
  }
  plat::SetDebugSink({});
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(FileText(), old);
  // One entry in the directory means that the failed save left no partly written file beside the
  // old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
