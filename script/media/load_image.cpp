// Finding a picture by name under its three formats and decoding it.
#include "script/media/load_image.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/byte_codec.h"
#include "base/exception_handle.h"
#include "dib/bmp_image.h"
#include "dib/dib_image.h"
#include "dib/packed_dib.h"
#include "dib/png_decoder.h"
#include "dib/tiff_decoder.h"
#include "platform/ascii_case.h"
#include "textscript/name_set.h"

namespace {

// Finds pictures in an archive by bare name and decodes them into DibImage objects. LoadImage
// tries the extensions in a fixed order and hands the first member found to the decoder for its
// format; each decoder reports bad data as null, which LoadImage and LoadGdt turn into a raised
// error. Script text is fetched here as well and raises its error the same way.
constexpr size_t kGdtDibOffset = 30;
// Four 16-bit words, one length byte and 21 name bytes make 8 + 1 + 21 = 30, the offset where the
// packed DIB starts.
constexpr size_t kGdtNameLimit = 21;

// Being noreturn lets LoadImage and LoadScriptText end on a throw without a return statement.
[[noreturn]] void ThrowPictureError(int32_t line, const char* format, const std::string& name) {
  RaiseError(kPictureErrorSource, line, kRecordError, format, name.c_str());
}

[[noreturn]] void ThrowNotFound(int32_t line, const std::string& name) {
  ThrowPictureError(line, "Script Error: file not found '%s'.", name);
}

std::unique_ptr<DibImage> FromPackedDib(const PackedDib& dib) {
  auto image = std::make_unique<DibImage>(32);
  if (!dib || !image->CreateFromDib(dib.data(), dib.size())) return nullptr;
  return image;
}

std::unique_ptr<DibImage> LoadGdt(Archive* archive, const std::string& path, const char* name, GdtHeader* header) {
  const std::vector<uint8_t> member = LoadMemberBytes(archive, path.c_str());
  std::unique_ptr<DibImage> image = DecodeGdt(member.data(), member.size(), header);
  if (!image) ThrowNotFound(kBadPictureLine, name);
  return image;
}

}  // namespace

std::unique_ptr<DibImage> DecodeGdt(const uint8_t* bytes, size_t size, GdtHeader* header) {
  if (header) {
    *header = GdtHeader{};
    // The reader stops at the end of the bytes, so a truncated file leaves the remaining header
    // fields zero.
    ByteReader in({bytes, size});
    size_t words = 0;
    while (words < 4 && in.U16(header->Words[words])) ++words;
    uint8_t length = 0;
    // The copy is capped by the stored length, the field limit and the bytes left. Name has 22
    // zeroed bytes and at most 21 are written, so it stays terminated: a stored length of 40 still
    // copies no more than 21.
    if (words == 4 && in.U8(length)) in.Bytes(header->Name, std::min<size_t>({length, kGdtNameLimit, in.Left()}));
  }
  auto image = std::make_unique<DibImage>(32);
  // The size test comes first because the subtraction is unsigned and would wrap on a shorter
  // file.
  if (size <= kGdtDibOffset || !image->CreateFromDib(bytes + kGdtDibOffset, size - kGdtDibOffset)) return nullptr;
  return image;
}

bool PictureExists(Archive* archive, const char* name) {
  const std::string base = name ? name : "";
  // Keep these extensions in step with LoadImage, or the two will disagree on which names exist.
  for (const char* extension : {".gdt", ".tif", ".png"}) {
    if (MemberExists(archive, (base + extension).c_str())) return true;
  }
  return false;
}

std::unique_ptr<DibImage> LoadImage(Archive* archive, const char* name, bool optional, bool record,
                                    GdtHeader* header) {
  const std::string base = name ? name : "";
  const std::string gdt = base + ".gdt";
  // The first format present wins: a member that fails to decode raises an error and does not fall
  // through to the next extension. Only this branch fills header; for the other formats the
  // caller's header is left untouched.
  if (MemberExists(archive, gdt.c_str())) {
    // Recorded before decoding, so the name is listed even when the decode then fails.
    if (record) AddLoadedPictureName(gdt);
    return LoadGdt(archive, gdt, base.c_str(), header);
  }
  const std::string tif = base + ".tif";
  if (MemberExists(archive, tif.c_str())) {
    if (record) AddLoadedPictureName(tif);
    const std::vector<uint8_t> member = LoadMemberBytes(archive, tif.c_str());
    std::unique_ptr<DibImage> image = FromPackedDib(TiffToDib(member.data(), member.size()));
    if (!image) ThrowNotFound(kBadPictureLine, tif);
    return image;
  }
  const std::string png = base + ".png";
  if (MemberExists(archive, png.c_str())) {
    if (record) AddLoadedPictureName(png);
    std::unique_ptr<DibImage> image = LoadSurfaceArchive_Qv(archive, png.c_str(), 32);
    if (!image) ThrowNotFound(kBadPictureLine, png);
    return image;
  }
  if (optional) return nullptr;
  ThrowNotFound(kPictureNotFoundLine, base);
}

std::unique_ptr<DibImage> LoadSurfaceArchive_Qv(Archive* archive, const char* path, int bits_per_pixel) {
  std::vector<uint8_t> bytes;
  if (MemberExists(archive, path)) bytes = LoadMemberBytes(archive, path);
  // An empty member is treated like a missing one and throws, while data that does not decode
  // returns null further down.
  if (bytes.empty()) ThrowPictureError(kSurfaceNotFoundLine, "LoadSurfaceArchive_Qv: File not found '%s'.\n", path);
  const char* dot = std::strrchr(path, '.');
  auto image = std::make_unique<DibImage>(bits_per_pixel);
  // The comparison ignores case, so the lower-case ".png" that LoadImage passes matches too.
  if (dot && plat::EqualsIgnoringAsciiCase(dot, ".PNG")) {
    PackedDib dib = DecodePng(bytes.data(), bytes.size());
    if (!dib || !image->CreateFromDib(dib.data(), dib.size())) return nullptr;
    return image;
  }
  BmpSection section;
  if (!CreateDibSectionFromBmp(bytes.data(), bytes.size(), section)) return nullptr;
  if (!section.bitmap || !image->CreateFromBits(*section.bitmap)) return nullptr;
  return image;
}

std::string LoadScriptText(const char* name) {
  if (ScriptArchive && MemberExists(ScriptArchive, name)) return LoadMemberText(ScriptArchive, name);
  ThrowPictureError(kScriptTextNotFoundLine, "Script: file not found '%s'", name ? name : "");
}
