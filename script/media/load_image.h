// Pictures found by name in an archive (".gdt", then ".tif", then ".png"),
// the ".gdt" header, and whole text members of the script archive.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Archive;
class DibImage;

// The words and name at the start of a ".gdt" file.
struct GdtHeader {
  uint16_t Words[4] = {};
  char Name[22] = {};
};

inline constexpr const char* kPictureErrorSource = "scr_gui";
inline constexpr int32_t kSurfaceNotFoundLine = 364;
inline constexpr int32_t kBadPictureLine = 439;
inline constexpr int32_t kPictureNotFoundLine = 458;
inline constexpr int32_t kScriptTextNotFoundLine = 2750;

// Whether LoadImage finds a member for the name (which may still not decode).
bool PictureExists(Archive* archive, const char* name);
// A new 32-bit picture of the name; null only when optional and no member
// exists. A member that is there but does not decode is the "file not found"
// error of its name. record adds the name to the loaded picture names.
std::unique_ptr<DibImage> LoadImage(Archive* archive, const char* name, bool optional, bool record,
                                    GdtHeader* header = nullptr);
// The picture of a ".gdt" file's bytes; null when its packed DIB does not
// lie whole inside them. The header, when asked for, is filled either way.
std::unique_ptr<DibImage> DecodeGdt(const uint8_t* bytes, size_t size, GdtHeader* header);
// A picture of that depth from a PNG member (any other extension: a BMP image).
std::unique_ptr<DibImage> LoadSurfaceArchive_Qv(Archive* archive, const char* path, int bits_per_pixel);
// The whole text member of the script archive; throws when it is missing.
std::string LoadScriptText(const char* name);
