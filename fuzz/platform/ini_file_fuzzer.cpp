// Ini files of any bytes: reading never fails hard, and a value written
// with Set reads back after the text is parsed again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  plat::IniFile ini;
  ini.Parse(bytes);
  for (const char* key : {"FullScreen", "BaseColor", "FontName", "Options", ""}) ini.Get("VESPRI02TRIAL", key);
  ini.Set("VESPRI02TRIAL", "MessageWait", "2");
  ini.Set("Fresh", "Key", "v");

  plat::IniFile again;
  again.Parse(ini.Text());
  if (again.Get("vespri02trial", "messagewait") != "2" || again.Get("FRESH", "key") != "v") std::abort();
  return 0;
}
