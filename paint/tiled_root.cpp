// Tile map upkeep and the dirty repaint of a tiled root.
#include "paint/tiled_root.h"

#include <algorithm>

namespace {
// Keeps a tile map that matches the root's size while tiling is on, and drives the repaint with
// it. PaintDirty gathers dirt into the map, or into a sink that drops it when there is no map,
// then goes through BeginPaint, the draws and EndPaint in that order. Without a map the whole root
// is drawn in chunks.
class IgnoreDirt : public DirtySink {
 public:
  void SetDirty(const Rect&) override {}
};
}  // namespace

// Counts up until the power reaches the size: 20 gives 5 (32), zero or less gives 0. The cap at 30
// keeps the shifted value inside int32_t.
int TileShift(int32_t size) {
  int shift = 0;
  while (shift < 30 && (int32_t{1} << shift) < size) ++shift;
  return shift;
}

TiledRoot::TiledRoot() = default;
TiledRoot::~TiledRoot() = default;

void TiledRoot::SetRect(const Rect* rect) {
  PaintNode::SetRect(rect);
  if (tiling_) RebuildTileMap(false);
}

void TiledRoot::SetTileSize(int32_t width, int32_t height) {
  tile_x_shift_ = TileShift(width);
  tile_y_shift_ = TileShift(height);
  if (tiling_) RebuildTileMap(true);
}

void TiledRoot::SetTiling(bool on) {
  if (on == tiling_) return;
  tiling_ = on;
  if (on)
    RebuildTileMap(false);
  else
    tile_map_.reset();
}

void TiledRoot::RebuildTileMap(bool force) {
  int32_t width = GetRect().Width(), height = GetRect().Height();
  // Force is for new tile shifts, which an unchanged size would not reveal.
  if (!force && tile_map_ && tile_map_->Width() == width && tile_map_->Height() == height) {
    tile_map_->MarkAll();
    return;
  }
  tile_map_.reset();
  if (width > 0 && height > 0)
    tile_map_ = std::make_unique<TileMap>(this, width, height, tile_x_shift_, tile_y_shift_);
}

int TiledRoot::PaintDirty(int32_t buffer_width, int32_t buffer_height, PaintContext& context, bool full) {
  if (full && tile_map_) tile_map_->MarkAll();
  IgnoreDirt no_map;
  DirtySink& sink = tile_map_ ? static_cast<DirtySink&>(*tile_map_) : no_map;
  bool any = CollectDirty(sink, !full) != 0;
  // Tiles left marked by a paint that could not begin are drawn now.
  if (tile_map_ && !any) any = tile_map_->AnyDirty();
  if (!any && !full) return 1;
  context.area = tile_map_ ? tile_map_->DirtyBounds() : Rect{0, 0, GetRect().Width(), GetRect().Height()};
  if (!BeginPaint(context)) return 0;
  if (tile_map_) {
    tile_map_->RedrawDirty(buffer_width, buffer_height, context);
  } else {
    int32_t tw = TileWidth(), th = TileHeight();
    // Tile sizes are powers of two, so the mask rounds to whole tiles: 640 with 32-wide tiles
    // stays 640. A zero buffer still gets one tile, which keeps the loops advancing.
    int32_t chunk_w = std::max(tw, (buffer_width + tw - 1) & ~(tw - 1));
    int32_t chunk_h = std::max(th, (buffer_height + th - 1) & ~(th - 1));
    int32_t width = GetRect().Width(), height = GetRect().Height();
    for (int32_t y = 0; y < height; y += chunk_h)
      for (int32_t x = 0; x < width; x += chunk_w) {
        Rect r{x, y, std::min(x + chunk_w, width), std::min(y + chunk_h, height)};
        DrawRect(r, context);
      }
  }
  EndPaint(context);
  return 1;
}
