// Settings read from an ini file of any bytes stay inside the ranges that
// the rest of the engine indexes with, and the font name holds whole characters.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/settings.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::IniFile ini;
  ini.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string options = ReadSettings(ini);
  const Settings& s = CurrentSettings;
  bool ok = options.size() <= 255 && MessageWait >= 0 && MessageWait <= 3 && MessageSkip >= 0 &&
            MessageSkip <= 4 && StreamSize >= 1 && StreamSize <= kMaxStreamSize && SkipFrame >= 0 && RefreshRate >= 0 && SoundFreq >= 0 &&
            SoundPriority >= 0 && s.FullScreen <= 1 && s.EnableVoice <= 1 && s.EnableBgm <= 1 &&
            s.EnableSe <= 1 && s.MainVolume <= 100 && s.BgmVolume <= 100 && s.VoiceVolume <= 100 &&
            s.SeVolume <= 100 && std::memchr(s.FontName, 0, sizeof s.FontName) != nullptr;
  const size_t font = std::strlen(s.FontName);
  if (!ok || plat::Cp932CutLength(s.FontName, font) != font) std::abort();  // whole characters only
  return 0;
}
