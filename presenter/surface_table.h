// The table of restorable surfaces: each record remembers where its picture
// came from (a file, an archive member, a DIB in memory) so that a lost
// surface can be rebuilt when the application is activated again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/surface.h"
#include "presenter/surface_loaders.h"

class Archive;

namespace scr {

enum SurfaceKind : int32_t {
  kSurfaceFree = 0,
  kSurfaceFile = 1,    // name: a file on disk
  kSurfaceMember = 2,  // archive and name: an archive member
  kSurfaceDib = 3,     // header and bits: a DIB in memory
  kSurfaceNone = 4,    // nothing to restore
};

// Error lines of the creation error, by source.
enum : int32_t {
  kSurfaceLineMemberPng = 104,
  kSurfaceLineMemberBmp = 117,
  kSurfaceLineFilePng = 146,
  kSurfaceLineFileBmp = 163,
  kSurfaceLineDib = 183,
};

struct SurfaceRecord {
  int32_t kind = kSurfaceFree;
  std::shared_ptr<plat::Surface> surface;
  Archive* archive = nullptr;
  std::string name;
  const void* header = nullptr;  // header_size readable bytes
  size_t header_size = 0;
  const void* bits = nullptr;  // null: the pixels follow the header's colour table
  size_t bits_size = 0;
  plat::SurfaceDevice* device = nullptr;
  PaletteEntry* palette = nullptr;  // 256 entries, or null
  uint16_t first = 0;
  uint16_t count = 0;
  uint32_t caps = 0;
  uint32_t spare = 0;
};

constexpr int kSurfaceTableSize = 64;
extern SurfaceRecord SurfaceTable[kSurfaceTableSize];

// Every record becomes free, without a surface.
void ClearSurfaceTable();
// Restores every surface of a used record that reports itself lost.
void RestoreLostSurfaces();
// Creates or reloads the record's surface from its source and returns it.
// A surface that cannot be created raises "surface_restore: Don't created
// surface (%s)"; a reload whose source fails keeps the old pixels.
plat::Surface* surface_restore(SurfaceRecord& record);

}  // namespace scr
