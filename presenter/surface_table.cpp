// The surface table and the restore of lost surfaces.
#include "presenter/surface_table.h"

#include <memory>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "base/utilities.h"
#include "dib/png_decoder.h"
#include "platform/ascii_case.h"

namespace scr {

// Rebuilds surfaces from the sources their records name. surface_restore picks a loader by the
// record's kind, the loader tries to attach its bytes as a DIB, and each loader ends in Install
// with that DIB or null. Install then creates or refills the surface and updates the palette, so a
// failed load is handled in one place.
SurfaceRecord SurfaceTable[kSurfaceTableSize];

namespace {

[[noreturn]] void RaiseNotCreated(const SurfaceRecord& record, int32_t line) {
  RaiseError("surface", line, kRecordError, "surface_restore: Don't created surface (%s)", record.name.c_str());
}

// Looks at the last dot only: "a.png" is a PNG, while "a.png.bmp" or a name without a dot goes the
// BMP way.
bool IsPngName(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot != std::string::npos && plat::EqualsIgnoringAsciiCase(std::string_view(name).substr(dot), ".PNG");
}

// Creates the surface from the DIB, or refills the one there; a missing DIB
// (a failed load) raises without a surface and keeps the old pixels with one.
plat::Surface* Install(SurfaceRecord& record, const DibBits* dib, int32_t line) {
  if (!record.surface) {
    if (dib) record.surface = CreateSurfaceFromDib(record.device, *dib, record.caps);
    if (!record.surface) RaiseNotCreated(record, line);
  } else if (dib) {
    ReloadSurfaceFromDib(record.surface.get(), *dib);
  }
  // Comes after the surface step, so a failed load or creation leaves the caller's colours as they
  // were.
  if (dib && record.palette) PaletteFromDib(*dib, record.palette, record.first, record.count);
  return record.surface.get();
}

plat::Surface* InstallPng(SurfaceRecord& record, const PackedDib& png, int32_t line) {
  DibBits dib;
  const bool ok = png && AttachDib(dib, png.data(), png.size(), nullptr, 0);
  return Install(record, ok ? &dib : nullptr, line);
}

plat::Surface* InstallBmp(SurfaceRecord& record, const uint8_t* image, size_t size, int32_t line) {
  DibBits dib;
  const bool ok = image && AttachBmpImage(dib, image, size);
  return Install(record, ok ? &dib : nullptr, line);
}

plat::Surface* RestoreFromFile(SurfaceRecord& record) {
  // Must outlive the Install call below, because the DIB is attached to these bytes until its
  // pixels are copied.
  std::unique_ptr<uint8_t[]> owned;
  size_t size = 0;
  const uint8_t* data = ReadWholeFile(record.name, nullptr, 0, &size, &owned);
  if (IsPngName(record.name))
    return InstallPng(record, data ? DecodePng(data, size) : PackedDib{}, kSurfaceLineFilePng);
  return InstallBmp(record, data, size, kSurfaceLineFileBmp);
}

plat::Surface* RestoreFromMember(SurfaceRecord& record) {
  if (IsPngName(record.name))
    return InstallPng(record, DecodePngMember(record.archive, record.name.c_str()), kSurfaceLineMemberPng);
  const std::vector<uint8_t> image = LoadMemberBytes(record.archive, record.name.c_str());
  return InstallBmp(record, image.data(), image.size(), kSurfaceLineMemberBmp);
}

plat::Surface* RestoreFromDib(SurfaceRecord& record) {
  DibBits dib;
  // The record holds plain pointers, so the header and bits must stay readable for as long as the
  // record may be restored.
  const bool ok = AttachDib(dib, record.header, record.header_size, record.bits, record.bits_size);
  return Install(record, ok ? &dib : nullptr, kSurfaceLineDib);
}

}  // namespace

void ClearSurfaceTable() {
  for (SurfaceRecord& record : SurfaceTable) {
    record.kind = kSurfaceFree;
    record.surface.reset();
    record.spare = 0;
  }
}

void RestoreLostSurfaces() {
  // As a surface is required here, Install takes its refill path and cannot raise the creation
  // error.
  for (SurfaceRecord& record : SurfaceTable)
    if (record.kind != kSurfaceFree && record.surface && record.surface->IsLost()) surface_restore(record);
}

plat::Surface* surface_restore(SurfaceRecord& record) {
  switch (record.kind) {
    case kSurfaceFile:
      return RestoreFromFile(record);
    case kSurfaceMember:
      return RestoreFromMember(record);
    case kSurfaceDib:
      return RestoreFromDib(record);
    default:
      return record.surface.get();
  }
}

}  // namespace scr
