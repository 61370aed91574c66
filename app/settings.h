// The player's settings, the loose settings beside them and the option words
// of the command line: process-wide, read from and written back to the ini file.
#pragma once
#include <cstdint>
#include <string>

// The record the settings dialogs copy and restore as a whole.
struct Settings {
  uint8_t FullScreen;    // 1 full screen, 0 window
  uint8_t DisplaySpeed;  // 1 = fast picture display
  uint8_t TextSkip1;     // 1 = stop skipping at unread text
  uint8_t TextSkip2;     // 1 = end skipping at a choice
  uint8_t BaseColor[4];  // text-window colour: bytes 0-3 of one little-endian word
  char FontName[32];     // CP932, at most 31 bytes
  uint8_t EnableVoice;
  uint8_t EnableBgm;
  uint8_t EnableSe;
  uint8_t MainVolume;  // per cent, 0-100
  uint8_t BgmVolume;
  uint8_t VoiceVolume;
  uint8_t SeVolume;
};

// The values a missing ini file gives.
Settings DefaultSettings();

extern Settings CurrentSettings;

// The largest StreamSize whose stream buffer (8 segments) the sound layer can
// make for every stream it plays: 16-bit stereo at the mixer's highest rate.
inline constexpr int32_t kMaxStreamSize = 335;

// Loose settings (ini keys of the same names).
extern int32_t SkipFrame;      // drawing speed: 0 automatic, else repaint every n-th frame
extern int32_t RefreshRate;    // display refresh rate to ask for, 0 = default
extern int32_t SoundFreq;      // 0 -> 44100 Hz, 1 -> 22050 Hz, 2 -> 11025 Hz
extern int32_t SoundPriority;  // above 0 = raised sound-thread priority
extern int32_t StreamSize;     // stream segment in eighths of a second, 1 to kMaxStreamSize
extern int32_t MessageWait;    // message-speed index 0-3; kept current by the game layer
extern int32_t MessageSkip;    // skip-speed index 0-4; kept current by the game layer

// The sound switch and the option words of the command line.
extern int32_t SoundSwitch;    // 1 at start; "-S" clears it
extern int32_t OptionArchive;  // "-A": archives even when loose script files exist
extern int32_t OptionDebug;    // "-D": debug menu and features
extern int32_t OptionMouse;    // "-I": mouse mode 1 (position from relative motion)
extern int32_t OptionNoMmx;    // "-M": plain blit routines
extern int32_t OptionWindow;   // "-W": windowed whatever FullScreen says (clears it)

// The program-path word of the command line and the base folder, which ends
// in "/" and is the folder of the running executable.
extern std::string ProgramPath;
extern std::string BaseFolder;

// CurrentSettings, the loose settings, the switches and options, the program
// path and the base folder to the values a fresh start has.
void ResetSettings();

// SoundFreq as a sample rate.
int32_t SoundSampleRate();

// The ini file in a base folder, and its section.
std::string IniPathIn(const std::string& base_folder);
extern const char* const kIniSection;

// Resets CurrentSettings and the loose settings to their defaults, then reads
// every key of the ini file at path (a missing or malformed file leaves the
// defaults). Returns the value "Options" (empty when absent).
std::string LoadSettings(const std::string& path);

namespace plat {
class IniFile;
}
// The same from an ini file already read.
std::string ReadSettings(const plat::IniFile& ini);

// Writes every key back into the ini file at path, keeping its other sections
// and lines; full_screen is the display's state at exit. The file is replaced
// atomically; a failed write is logged and leaves the old file. Returns success.
bool SaveSettings(const std::string& path, bool full_screen);
