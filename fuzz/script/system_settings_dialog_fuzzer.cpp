// The system settings dialog's model over a hostile ini file, through OK, the
// save at exit and the next start's read. The input: the ini's bytes up to a
// NUL, up to eight face names of 0-300 bytes, then events: buttons and check
// boxes, slider steps, face choices (in range or not) and the display's own
// mode changes. OK stores a face the list had, or the fallback, terminated;
// a save that worked reads back as the settings it wrote, and one that was
// refused leaves the file as it was.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "fuzz/byte_stream.h"
#include "fuzz/debug_out_dropped.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "platform/text_encoding.h"
#include "script/dialogs/system_settings_model.h"

namespace {

constexpr int kCommands[] = {kIdWindowed, kIdFullScreen, kIdNormalSpeed, kIdFastSpeed, kIdDefaultColour,
                             kIdTextSkip1, kIdTextSkip2, kIdCancel + 100};

// Bytes as the system's font list gives a name: a C string of whole CP932
// characters, without blanks or quotes at its ends (which an ini value drops);
// empty when there is none.
std::string ListedFace(std::string face) {
  face.resize(face.find('\0') == std::string::npos ? face.size() : face.find('\0'));
  face.resize(plat::Cp932CutLength(face, face.size()));
  const size_t first = face.find_first_not_of(" \t\"'");
  const size_t last = face.find_last_not_of(" \t\"'");
  return first == std::string::npos ? "" : face.substr(first, last + 1 - first);
}

// The settings an ini file carries, loose ones included.
struct Stored {
  Settings s;
  int32_t loose[7];
  explicit Stored(const Settings& settings)
      : s(settings), loose{SkipFrame, RefreshRate, SoundFreq, SoundPriority, StreamSize, MessageWait, MessageSkip} {}
  bool operator==(const Stored& o) const {
    return s.FullScreen == o.s.FullScreen && s.DisplaySpeed == o.s.DisplaySpeed && s.TextSkip1 == o.s.TextSkip1 &&
           s.TextSkip2 == o.s.TextSkip2 && std::memcmp(s.BaseColor, o.s.BaseColor, sizeof s.BaseColor) == 0 &&
           std::strncmp(s.FontName, o.s.FontName, sizeof s.FontName) == 0 && s.EnableVoice == o.s.EnableVoice &&
           s.EnableBgm == o.s.EnableBgm && s.EnableSe == o.s.EnableSe && s.MainVolume == o.s.MainVolume &&
           s.BgmVolume == o.s.BgmVolume && s.VoiceVolume == o.s.VoiceVolume && s.SeVolume == o.s.SeVolume &&
           std::memcmp(loose, o.loose, sizeof loose) == 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder scratch("settings");
  DropDebugOutput();
  const std::string path = (scratch.Path() / "vespri02trial.ini").string();
  ByteStream in(data, size);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << in.Until('\0');

  ResetSettings();
  LoadSettings(path);
  bool display_full = false;
  SystemSettingsServices services;
  services.full_screen = [&] { return display_full; };
  services.toggle_full_screen = [&] { display_full = !display_full; };
  services.recolour = [](const Settings&) {};
  for (int n = in.U8() % 9; n > 0; --n) {
    const std::string face = ListedFace(in.Bytes(in.U16() % 301));
    if (!face.empty()) services.faces.push_back(face);
  }

  int32_t changed = 0;
  SystemSettingsModel model(CurrentSettings, changed, services);
  model.Init();
  for (int events = 0; events < 64 && !in.Empty(); ++events) {
    const uint8_t event = in.U8();
    switch (event % 4) {
      case 0: model.Command(kCommands[(event >> 2) % std::size(kCommands)]); break;
      case 1: {
        const int id = kIdRed + (event >> 2) % 5;  // the last one is no slider
        model.Slider(id, plat::SliderStep(in.U8() % 8), int8_t(in.U8()) * 3);
        Check(model.Position(id) >= 0 && model.Position(id) <= 255);
        break;
      }
      case 2: model.ChooseFace(int32_t(in.U8()) - 2); break;
      default: display_full = !display_full; break;
    }
    Check(model.Face() >= -1 && model.Face() < int32_t(model.Faces().size()));
  }
  model.Command(kIdOk);
  Check(model.Done() && model.Result() == 1);
  const char* name = CurrentSettings.FontName;
  Check(std::memchr(name, 0, sizeof CurrentSettings.FontName) != nullptr);
  Check(model.Face() >= 0 ? model.Faces()[size_t(model.Face())] == name : std::strcmp(name, kFallbackFace) == 0);

  const std::string before = FileBytes(path);
  if (!SaveSettings(path, display_full)) {
    Check(FileBytes(path) == before);
    return 0;
  }
  Settings written = CurrentSettings;
  written.FullScreen = display_full;
  const Stored expected(written);
  ResetSettings();
  LoadSettings(path);
  Check(Stored(CurrentSettings) == expected);
  return 0;
}
