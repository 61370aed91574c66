// A surface record restored from the input, as a lost surface is rebuilt:
// from a file on disk, an archive member (both named as a PNG or a BMP) or
// a DIB in memory with its pixels after the header or apart, into a device
// of 8, 16, 24 or 32 bits, with or without a palette and a surface already
// there; the first two bytes choose. A restore gives a surface or an error
// record, and a surface already there is kept (refilled or not) either way.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "fuzz/dib/decoder_fuzz_util.h"
#include "fuzz/memory_file.h"
#include "fuzz/scratch_folder.h"
#include "presenter/surface_table.h"
#include "tools/safpack/safpack.h"

namespace {

constexpr int32_t kDepths[] = {8, 16, 24, 32};
constexpr int32_t kLargestSide = 1024;  // larger pictures only cost time

// Big-endian word at p.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Whether the picture is small enough to be worth restoring.
bool Small(const uint8_t* picture, size_t size, bool png) {
  if (png) return size < 24 || (Be32(picture + 16) <= kLargestSide && Be32(picture + 20) <= kLargestSide);
  DibBits dib;
  if (!scr::AttachBmpImage(dib, picture, size) && !scr::AttachDib(dib, picture, size, nullptr, 0)) return true;
  return dib.Width() <= kLargestSide && dib.Height() <= kLargestSide;
}

void Restore(scr::SurfaceRecord& record) {
  const plat::Surface* before = record.surface.get();
  try {
    scr::surface_restore(record);
  } catch (const ExceptionHandle& e) {
    if (e.Message[0] == '\0' || record.surface.get() != before) std::abort();
    return;
  }
  if (!record.surface || (before && record.surface.get() != before)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietDecoderOutput();
  static const ScratchFolder scratch("surface");
  if (size < 2) return 0;
  const uint8_t how = data[0], palette_first = data[1];
  const uint8_t* picture = data + 2;
  const size_t picture_size = size - 2;
  const bool png = how & 4;
  if (!Small(picture, picture_size, png)) return 0;

  plat::SurfaceDevice device(kDepths[(how >> 3) & 3]);
  scr::PaletteEntry palette[256];
  scr::SurfaceRecord record;
  record.device = &device;
  record.caps = how & 0x80 ? 0x1000 : 0;
  if (how & 0x40) {
    record.palette = palette;
    record.first = palette_first;
    record.count = uint16_t(256 - palette_first);
  }
  if (how & 0x20) record.surface = device.CreateSurface(3, 2, record.caps);

  const std::string name = png ? "P.png" : "P.bmp";
  std::vector<uint8_t> saf;
  std::optional<MemoryFile> saf_file;
  std::vector<uint8_t> header(picture, picture + picture_size);
  std::vector<uint8_t> bits;
  Archive* archive = nullptr;
  switch (how & 3) {
    case 0:
      record.kind = scr::kSurfaceFile;
      record.name = (scratch.Path() / name).string();
      std::ofstream(record.name, std::ios::binary).write(reinterpret_cast<const char*>(picture), picture_size);
      break;
    case 1: {
      safpack::SafWriter writer;
      writer.AddMember(name, picture, picture_size, safpack::Storage::kRaw);
      if (!writer.Build(kSafVersionPlain, &saf)) return 0;
      saf_file.emplace(saf.data(), saf.size());
      if (!saf_file->Ok() || !(archive = OpenArchive5(saf_file->Path()))) return 0;
      record.kind = scr::kSurfaceMember;
      record.archive = archive;
      record.name = name;
      break;
    }
    default:
      record.kind = scr::kSurfaceDib;
      if ((how & 3) == 3) {
        // The pixels apart: the header is the first 40 bytes and its table.
        const size_t split = std::min<size_t>(picture_size, 40 + size_t(palette_first) * 4);
        bits.assign(header.begin() + split, header.end());
        header.resize(split);
        record.bits = bits.data();
        record.bits_size = bits.size();
      }
      record.header = header.data();
      record.header_size = header.size();
      break;
  }
  Restore(record);
  if (record.surface) {
    record.surface->MarkLost();
    Restore(record);
  }
  if (archive) CloseArchive(archive);
  return 0;
}
