// Reading the settings from the ini file and writing them back.
#include "app/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/exception_handle.h"
#include "platform/audio_mixer.h"
#include "platform/ini_file.h"
#include "platform/path_resolve.h"
#include "platform/text_encoding.h"

// StreamSize counts eighths of a second per segment, so 8 segments of size n hold n seconds: the
// default 4 means half-second segments and a 4-second buffer. One second takes rate * 4 bytes in
// 16-bit stereo. If the mixer's limits change, the build stops here until kMaxStreamSize is
// adjusted.
static_assert(kMaxStreamSize == plat::AudioMixer::kMaxSize / (plat::AudioMixer::kMaxRate * 4));

Settings CurrentSettings = DefaultSettings();

// SkipFrame is defined beside the frame pump, which reads it every frame.
int32_t RefreshRate = 0;
int32_t SoundFreq = 0;
int32_t SoundPriority = 0;
int32_t StreamSize = 4;
int32_t MessageWait = 2;
int32_t MessageSkip = 3;

int32_t SoundSwitch = 1;
int32_t OptionArchive = 0;
int32_t OptionDebug = 0;
int32_t OptionMouse = 0;
int32_t OptionNoMmx = 0;
int32_t OptionWindow = 0;

std::string ProgramPath;
std::string BaseFolder;

// Every read and write in this file uses this section; under another name the keys in existing ini
// files would no longer be found.
const char* const kIniSection = "VESPRI02TRIAL";

namespace {

constexpr const char* kDefaultFontName = "ＭＳ 明朝";
constexpr size_t kValueBytes = 255;  // values are read into 256-byte buffers

// The leading decimal integer of text, as the C library converts it, held
// to the int32 range instead of overflowing.
int32_t ParseNumber(const char* text, const char** end = nullptr) {
  char* stop = nullptr;
  long long n = std::strtoll(text, &stop, 10);
  // Text without a leading number returns 0 and leaves *end at text, which is how ParseColor tells
  // a missing number from a real 0.
  if (end) *end = stop;
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

// Exactly four comma-separated numbers, each held to 0-255; else none.
std::optional<std::array<uint8_t, 4>> ParseColor(const std::string& text) {
  std::array<uint8_t, 4> out{};
  const char* p = text.c_str();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (*p != ',') return std::nullopt;
      ++p;
    }
    const char* end = nullptr;
    int32_t n = ParseNumber(p, &end);
    // No digits were consumed: "64,,240,160" fails here at the second number, and the caller keeps
    // its whole default colour rather than a partly read one.
    if (end == p) return std::nullopt;
    // Out-of-range parts are held, not rejected: "300,-5,64,160" gives 255, 0, 64, 160.
    out[i] = static_cast<uint8_t>(std::clamp<int32_t>(n, 0, 255));
    p = end;
  }
  return out;
}

// Keeps a reference to the ini file, which must outlive the reader.
class SettingsReader {
 public:
  SettingsReader(const plat::IniFile& ini) : ini_(ini) {}

  // The value cut to kValueBytes; a present but empty value reads as the
  // default.
  std::string Text(const char* key, const char* fallback) const {
    std::optional<std::string> v = ini_.Get(kIniSection, key);
    if (!v || v->empty()) return fallback;
    v->resize(plat::Cp932CutLength(*v, kValueBytes));
    return *v;
  }
  int32_t Number(const char* key, int32_t fallback) const {
    // The fallback goes through text, so absent and empty values take the same path as stored
    // ones. Text that does not start with a number reads as 0, not as the fallback.
    return ParseNumber(Text(key, std::to_string(fallback).c_str()).c_str());
  }
  // Negative or above max -> fallback.
  int32_t Index(const char* key, int32_t fallback, int32_t max) const {
    int32_t n = Number(key, fallback);
    // An out-of-range value is replaced by the fallback, not by the nearest bound: MessageSkip=9
    // gives 3, not 4.
    return n < 0 || n > max ? fallback : n;
  }

 private:
  const plat::IniFile& ini_;
};

}  // namespace

// ReadSettings repeats these values as the fallbacks for single keys, so a changed default has to
// be changed in both places.
Settings DefaultSettings() {
  Settings s{};
  s.FullScreen = 0;  // the default "2" means a window
  s.DisplaySpeed = 0;
  s.TextSkip1 = 1;
  s.TextSkip2 = 1;
  s.BaseColor[0] = 64;
  s.BaseColor[1] = 64;
  s.BaseColor[2] = 240;
  s.BaseColor[3] = 160;
  CopyCp932Bounded(s.FontName, sizeof s.FontName, kDefaultFontName);
  s.EnableVoice = s.EnableBgm = s.EnableSe = 1;
  s.MainVolume = s.BgmVolume = s.VoiceVolume = s.SeVolume = 50;
  return s;
}

int32_t SoundSampleRate() {
  switch (SoundFreq) {
    case 1: return 22050;
    case 2: return 11025;
    // Covers 0 and also values above 2, since ReadSettings stops only negative ones.
    default: return 44100;
  }
}

// The loose defaults stand in three places that must agree: the variables' initialisers, this
// function and the fallbacks in ReadSettings. Unlike ReadSettings, this also resets the
// command-line switches and the paths.
void ResetSettings() {
  CurrentSettings = DefaultSettings();
  SkipFrame = 1;
  RefreshRate = 0;
  SoundFreq = 0;
  SoundPriority = 0;
  StreamSize = 4;
  MessageWait = 2;
  MessageSkip = 3;
  SoundSwitch = 1;
  OptionArchive = OptionDebug = OptionMouse = OptionNoMmx = OptionWindow = 0;
  ProgramPath.clear();
  BaseFolder.clear();
}

std::string IniPathIn(const std::string& base_folder) {
  // Plain concatenation: the folder must already end in "/", or its last part would run into the
  // file name.
  return plat::ResolvePath(base_folder + "vespri02trial.ini");
}

std::string LoadSettings(const std::string& path) {
  plat::IniFile ini;
  // The result is not checked, because a key that is not found simply takes its default in
  // ReadSettings.
  ini.Load(path);
  return ReadSettings(ini);
}

std::string ReadSettings(const plat::IniFile& ini) {
  SettingsReader r(ini);
  // The record is filled in a local copy and assigned to CurrentSettings in one step; the loose
  // settings further down are written directly.
  Settings s = DefaultSettings();

  // Only the exact text "1" selects full screen; "2", "01" or a missing key give a window.
  s.FullScreen = r.Text("FullScreen", "2") == "1" ? 1 : 0;
  // Any non-zero number switches a flag on, even -1, whereas clamped below turns -1 into 0.
  auto flag = [&](const char* key, int32_t fallback) { return static_cast<uint8_t>(r.Number(key, fallback) != 0); };
  s.DisplaySpeed = flag("DisplaySpeed", 0);
  s.TextSkip1 = flag("TextSkip1", 1);
  s.TextSkip2 = flag("TextSkip2", 1);
  if (auto color = ParseColor(r.Text("BaseColor", "64,64,240,160")))
    std::memcpy(s.BaseColor, color->data(), 4);
  CopyCp932Bounded(s.FontName, sizeof s.FontName, r.Text("FontName", kDefaultFontName).c_str());
  auto clamped = [&](const char* key, int32_t fallback, int32_t max) {
    // Clamping comes before the narrowing to a byte; otherwise a volume of 256 would wrap to 0
    // instead of being held at 100.
    return static_cast<uint8_t>(std::clamp<int32_t>(r.Number(key, fallback), 0, max));
  };
  s.EnableVoice = clamped("EnableVoice", 1, 1);
  s.EnableBgm = clamped("EnableBgm", 1, 1);
  s.EnableSe = clamped("EnableSe", 1, 1);
  s.MainVolume = clamped("MainVolume", 50, 100);
  s.BgmVolume = clamped("BgmVolume", 50, 100);
  s.VoiceVolume = clamped("VoiceVolume", 50, 100);
  s.SeVolume = clamped("SeVolume", 50, 100);
  CurrentSettings = s;

  // The upper bound excludes nothing, so only negative values fall back to 1; 0 is kept as the
  // automatic speed.
  SkipFrame = r.Index("SkipFrame", 1, INT32_MAX);
  RefreshRate = std::clamp<int32_t>(r.Number("RefreshRate", 0), 0, INT32_MAX);
  SoundFreq = std::clamp<int32_t>(r.Number("SoundFreq", 0), 0, INT32_MAX);
  SoundPriority = std::clamp<int32_t>(r.Number("SoundPriority", 0), 0, INT32_MAX);
  StreamSize = r.Number("StreamSize", 4);
  if (StreamSize < 1) StreamSize = 4;  // a zero segment would divide by zero
  if (StreamSize > kMaxStreamSize) {
    // No buffer that large can be made: every stream would stay silent.
    DebugPrint("StreamSize %d is larger than the sound buffers allow: %d used\n", StreamSize, kMaxStreamSize);
    StreamSize = kMaxStreamSize;
  }
  MessageWait = r.Index("MessageWait", 2, 3);
  MessageSkip = r.Index("MessageSkip", 3, 4);

  // Returned as text for the caller to interpret. PutSettings never writes this key.
  std::optional<std::string> options = ini.Get(kIniSection, "Options");
  if (!options) return {};
  options->resize(plat::Cp932CutLength(*options, kValueBytes));
  return *options;
}

namespace {

// Writes the keys ReadSettings reads, apart from Options, so a new setting needs a line in both.
// FullScreen comes from the argument, not from CurrentSettings.
void PutSettings(plat::IniFile& ini, bool full_screen) {
  const Settings& s = CurrentSettings;
  auto put = [&](const char* key, const std::string& value) { ini.Set(kIniSection, key, value); };
  auto num = [&](const char* key, int32_t v) { put(key, std::to_string(v)); };
  auto flag = [&](const char* key, int32_t v) { put(key, v ? "1" : "0"); };
  flag("FullScreen", full_screen);
  flag("DisplaySpeed", s.DisplaySpeed);
  flag("TextSkip1", s.TextSkip1);
  flag("TextSkip2", s.TextSkip2);
  // The longest text, "255,255,255,255", takes 16 bytes with its terminator.
  char color[32];
  std::snprintf(color, sizeof color, "%d,%d,%d,%d", s.BaseColor[0], s.BaseColor[1], s.BaseColor[2], s.BaseColor[3]);
  put("BaseColor", color);
  char font[sizeof s.FontName];
  CopyCp932Bounded(font, sizeof font, s.FontName);
  put("FontName", font);
  num("EnableVoice", s.EnableVoice);
  num("EnableBgm", s.EnableBgm);
  num("EnableSe", s.EnableSe);
  num("MainVolume", s.MainVolume);
  num("BgmVolume", s.BgmVolume);
  num("VoiceVolume", s.VoiceVolume);
  num("SeVolume", s.SeVolume);
  num("SkipFrame", SkipFrame);
  num("RefreshRate", RefreshRate);
  num("SoundFreq", SoundFreq);
  num("SoundPriority", SoundPriority);
  num("StreamSize", StreamSize);
  num("MessageWait", MessageWait);
  num("MessageSkip", MessageSkip);
}

}  // namespace

bool SaveSettings(const std::string& path, bool full_screen) {
  plat::IniFile ini;
  struct stat st {};
  // stat runs only after a failed load, to tell an unreadable file from one that does not exist
  // yet; in the second case the save goes on and creates it.
  if (!ini.Load(path) && stat(path.c_str(), &st) == 0) {
    // Writing now would replace whatever the file holds with our keys alone.
    DebugPrint("Settings not written: cannot read '%s'\n", path.c_str());
    return false;
  }
  PutSettings(ini, full_screen);
  if (ini.Text().size() > plat::IniFile::kMaxIniFileSize) {
    // The next start would refuse the file: keep only what the settings read.
    DebugPrint("Settings: '%s' would grow past %llu bytes; written with the settings' keys alone\n", path.c_str(),
               static_cast<unsigned long long>(plat::IniFile::kMaxIniFileSize));
    // Options must be copied out before ini is replaced by an empty one. It is cut to the length
    // ReadSettings uses, so the next start reads the same value.
    const std::optional<std::string> options = ini.Get(kIniSection, "Options");
    ini = plat::IniFile();
    if (options) ini.Set(kIniSection, "Options", options->substr(0, plat::Cp932CutLength(*options, kValueBytes)));
    PutSettings(ini, full_screen);
  }
  return ini.Save(path);
}
