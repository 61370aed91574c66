// The sample game's builder: draws every picture, makes every sound, converts
// the scenario to CP932 and packs "system.saf", "script.saf" and "sound.saf".
//
//   gamebuild <scenario folder> <output folder>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "tools/gamebuild/backgrounds.h"
#include "tools/gamebuild/figures.h"
#include "tools/gamebuild/sheets.h"
#include "tools/gamebuild/sounds.h"
#include "tools/safpack/safpack.h"

namespace {

using gamebuild::Canvas;

// The first picture of each gallery series, for its thumbnail.
const char* const kGalleryThumbnails[] = {"B010001", "B070011", "B020012", "B030011", "B040001", "B090001",
                                          "B080041", "B050011", "B060011", "B101001", "B150012", "B160021",
                                          "B120012", "B111011", "B140000", "B130012"};
// The first background of each replay scene, in replay order.
const char* const kSceneThumbnails[] = {"B021000", "B040000", "B090000", "B100000", "B050000", "B060000", "B070000"};

// A background code drawn whole: the base and each of its overlays.
Canvas ComposeBackground(const std::string& code) {
  // Codes are seven characters: three that name the picture, then four overlay digits. "B070011"
  // starts from the base "B070000", then adds "B070010" and "B070001". Shorter codes would break
  // the indexing below, which reads characters 3 to 6.
  Canvas picture = gamebuild::DrawBackgroundLayer(code.substr(0, 3) + "0000");
  for (int position = 0; position < 4; ++position) {
    // A '0' means no overlay at this position; without the skip the base would be drawn over the
    // overlays before it.
    if (code[3 + position] == '0') continue;
    std::string layer = code.substr(0, 3) + "0000";
    // Each layer name keeps one digit at its own position and zeros elsewhere, so later positions
    // land on top of earlier ones.
    layer[3 + position] = code[3 + position];
    picture.Draw(gamebuild::DrawBackgroundLayer(layer), 0, 0);
  }
  return picture;
}

// Row i of the sheet shows codes[i], and locked_row is the row of the locked picture below them.
// It must be at least count, since the sheet's height is worked out from locked_row alone.
Canvas ThumbnailSheet(const char* const* codes, size_t count, int locked_row) {
  std::vector<Canvas> pictures;
  for (size_t i = 0; i < count; ++i) pictures.push_back(ComposeBackground(codes[i]));
  // The pointers are gathered only once all pictures are in place: a push_back into pictures may
  // move its elements and leave earlier pointers dangling.
  std::vector<const Canvas*> pointers;
  for (const Canvas& p : pictures) pointers.push_back(&p);
  return gamebuild::DrawThumbnailSheet(pointers, locked_row);
}

// Collects the members of one archive and reports failures on stderr, so that callers only pass a
// bool along. Use one Packer per archive: add the members, then call Write once.
class Packer {
 public:
  bool Add(const std::string& path, const std::vector<uint8_t>& bytes, safpack::Storage storage) {
    if (writer_.AddMember(path, bytes.data(), bytes.size(), storage)) return true;
    std::fprintf(stderr, "gamebuild: %s: %s\n", path.c_str(), writer_.Error().c_str());
    return false;
  }
  bool Picture(const std::string& name, const Canvas& canvas) {
    // PNG data is deflated already, so it is stored raw instead of being compressed a second time.
    return Add(name + ".png", canvas.Png(), safpack::Storage::kRaw);
  }
  bool Write(const std::string& path) {
    if (writer_.Write(path, kSafVersionPlain)) return true;
    std::fprintf(stderr, "gamebuild: %s: %s\n", path.c_str(), writer_.Error().c_str());
    return false;
  }

 private:
  safpack::SafWriter writer_;
};

// The UTF-8 text file as CP932; false when it is missing or holds a
// character CP932 cannot hold.
bool ReadScenario(const std::string& path, std::vector<uint8_t>* out) {
  // Binary mode keeps line ends as they are in the file on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "gamebuild: cannot read %s\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string cp932 = plat::Utf8ToCp932(text.str());
  // The round trip finds characters lost in the conversion: one that was dropped or replaced does
  // not come back the same, and the whole file is refused.
  if (plat::Cp932ToUtf8(cp932) != text.str()) {
    std::fprintf(stderr, "gamebuild: %s holds characters that CP932 cannot hold\n", path.c_str());
    return false;
  }
  out->assign(cp932.begin(), cp932.end());
  return true;
}

// After the first failure ok stays false, and each "ok && ..." skips its drawing and packing. The
// loops still run to their end, but nothing more is added and no archive is written.
bool PackScript(const std::string& scenario_folder, const std::string& path) {
  Packer pack;
  bool ok = true;
  for (const char* name : {"_start.txt", "iv.txt"}) {
    std::vector<uint8_t> text;
    ok = ok && ReadScenario(scenario_folder + "/" + name, &text) && pack.Add(name, text, safpack::Storage::kCompressed);
  }
  for (const std::string& name : gamebuild::GalleryLayerNames())
    ok = ok && pack.Picture(name, gamebuild::DrawBackgroundLayer(name));
  // The added "0000" leaves all four overlay positions empty, so a three-character code gives a
  // thumbnail of the base alone.
  for (const std::string& code : gamebuild::GalleryCodes()) {
    Canvas thumbnail(140, 105, false);
    thumbnail.DrawScaled(ComposeBackground(code + "0000"), 0, 0, 140, 105);
    ok = ok && pack.Add("thumb/G" + code + "_1.tif", thumbnail.Tiff(), safpack::Storage::kCompressed);
  }
  for (const std::string& name : gamebuild::CharacterPictureNames())
    ok = ok && pack.Picture(name, gamebuild::DrawCharacterPicture(name));
  ok = ok && pack.Picture("select/selbg", gamebuild::DrawSelectBackground()) &&
       pack.Picture("turnbg", gamebuild::DrawTurnBackground());
  for (const char* option : {"A", "B", "C", "D", "AB", "CD"}) {
    // Look 0 is the plain card and look 1 the highlighted one, as in "select/SEL_AB_1".
    for (int look = 0; look < 2; ++look)
      ok = ok && pack.Picture(std::string("select/SEL_") + option + "_" + char('0' + look),
                              gamebuild::DrawSelectOption(option, look == 1));
  }
  // The 16 gallery thumbnails fill rows 0 to 15 with the locked picture in row 16. The 7 scenes
  // fill rows 0 to 6, and their locked picture sits in row 11 with the rows between left undrawn.
  ok = ok && pack.Picture("title/title", gamebuild::DrawTitleSheet()) &&
       pack.Picture("title/cg_p1", gamebuild::DrawExtrasPage(false)) &&
       pack.Picture("title/s_p1", gamebuild::DrawExtrasPage(true)) &&
       pack.Picture("title/cg_thumb1", ThumbnailSheet(kGalleryThumbnails, std::size(kGalleryThumbnails), 16)) &&
       pack.Picture("title/s_thumb1", ThumbnailSheet(kSceneThumbnails, std::size(kSceneThumbnails), 11)) &&
       pack.Picture("title/bgm_mode", gamebuild::DrawMusicRoomSheet()) &&
       pack.Picture("title/rm_parts", gamebuild::DrawManualButtons()) &&
       pack.Picture("brand", gamebuild::DrawBrandLogo());
  for (int page = 1; page <= 4; ++page)
    ok = ok && pack.Picture("title/rm_base" + std::to_string(page), gamebuild::DrawManualPage(page));
  // Names count from 1 and pictures from 0: "ed01" is picture 0 and "ed08" picture 7, the last
  // with a credits entry.
  for (int i = 1; i <= 8; ++i) ok = ok && pack.Picture("ed0" + std::to_string(i), gamebuild::DrawRollPicture(i - 1));
  return ok && pack.Write(path);
}

bool PackSystem(const std::string& path) {
  Packer pack;
  bool ok = pack.Picture("SYSTEM", gamebuild::DrawSystemSheet());
  for (const gamebuild::SoundFile& f : gamebuild::MakeSystemSounds())
    ok = ok && pack.Add(f.path, f.bytes, safpack::Storage::kCompressed);
  return ok && pack.Write(path);
}

bool PackSound(const std::string& path) {
  Packer pack;
  bool ok = true;
  for (const gamebuild::SoundFile& f : gamebuild::MakeSoundArchiveFiles())
    ok = ok && pack.Add(f.path, f.bytes, safpack::Storage::kRaw);
  return ok && pack.Write(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gamebuild <scenario folder> <output folder>\n");
    return 2;
  }
  const std::string out = argv[2];
  // The archives are built in this order and the first failure stops the rest; those already
  // written stay in the output folder.
  const bool ok = PackSystem(out + "/system.saf") && PackScript(argv[1], out + "/script.saf") &&
                  PackSound(out + "/sound.saf");
  // 1 means a failed build; 2 above is kept for a wrong command line.
  return ok ? 0 : 1;
}
