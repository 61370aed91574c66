// The map of dirty tiles of a tiled root: one byte per tile, marked by the
// dirty pass and redrawn as runs joined along each tile row.
#pragma once
#include <cstdint>
#include <vector>

#include "paint/paint_node.h"

class TiledRoot;
struct PaintContext;

class TileMap : public DirtySink {
 public:
  // Every tile starts dirty.
  TileMap(TiledRoot* owner, int32_t width, int32_t height, int x_shift, int y_shift);

  // Marks the tiles the rect touches; the rect is clamped to the map first.
  void SetDirty(const Rect& rect) override;
  void MarkAll();
  bool AnyDirty() const;
  // Holds every dirty tile (empty when none is).
  Rect DirtyBounds() const;
  // Draws every run of dirty tiles through the owner's DrawRect and clears them.
  void RedrawDirty(int32_t buffer_width, int32_t buffer_height, PaintContext& context);

  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

 private:
  TiledRoot* owner_;
  int32_t columns_, rows_, width_, height_;
  int x_shift_, y_shift_;
  int32_t x_mask_, y_mask_;
  std::vector<uint8_t> tiles_;
  // Rows [first_dirty_row_, end_dirty_row_) hold every dirty tile, so a frame
  // with little dirt scans only those rows; the columns likewise.
  int32_t first_dirty_row_ = 0, end_dirty_row_ = 0;
  int32_t first_dirty_column_ = 0, end_dirty_column_ = 0;
};
