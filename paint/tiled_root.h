// A paint root that repaints only its dirty tiles: the dirty pass marks a tile
// map, and each run of dirty tiles is drawn through DrawRect.
#pragma once
#include <memory>

#include "paint/paint_node.h"
#include "paint/tile_map.h"

namespace plat {
class WindowCanvas;
}

// What a repaint draws through: the window canvas that receives the runs, and
// the area that holds them all (root coordinates, set before BeginPaint).
struct PaintContext {
  plat::WindowCanvas* canvas = nullptr;
  Rect area{};
};

class TiledRoot : public PaintNode {
 public:
  TiledRoot();
  ~TiledRoot() override;

  // Rebuilds the tile map with tiling on (kept when the size is unchanged).
  void SetRect(const Rect* rect) override;
  // Each size is rounded up to a power of two.
  virtual void SetTileSize(int32_t width, int32_t height);
  // Renders one screen rect of the tree and presents it.
  virtual void DrawRect(const Rect& rect, PaintContext& context) = 0;
  virtual int BeginPaint(PaintContext& context) = 0;
  virtual void EndPaint(PaintContext& context) = 0;

  void SetTiling(bool on);
  bool Tiling() const { return tiling_; }
  int32_t TileWidth() const { return 1 << tile_x_shift_; }
  int32_t TileHeight() const { return 1 << tile_y_shift_; }
  TileMap* Tiles() const { return tile_map_.get(); }
  // Collects the dirt and draws it in buffers of at most the given size; 0
  // when painting could not begin.
  int PaintDirty(int32_t buffer_width, int32_t buffer_height, PaintContext& context, bool full);

 private:
  void RebuildTileMap(bool force);

  bool tiling_ = false;
  int tile_x_shift_ = 5;
  int tile_y_shift_ = 3;
  std::unique_ptr<TileMap> tile_map_;
};

// Shift of the power of two that a size rounds up to (size 1 gives 0).
int TileShift(int32_t size);
