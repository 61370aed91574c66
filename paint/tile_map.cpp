// Tile marking and the run joining of the redraw.
#include "paint/tile_map.h"

#include <algorithm>

#include "paint/tiled_root.h"

// Rectangles from the dirty pass are rounded out to whole tiles and kept as one byte per tile,
// with row and column bounds around the dirt. RedrawDirty scans inside those bounds, joins
// neighbouring tiles into rectangles limited by the buffer size, and hands each to the owner's
// DrawRect. Tile sides are powers of two, so shifts and masks do the dividing.
TileMap::TileMap(TiledRoot* owner, int32_t width, int32_t height, int x_shift, int y_shift)
    : owner_(owner),
      width_(width),
      height_(height),
      x_shift_(x_shift),
      y_shift_(y_shift),
      x_mask_((1 << x_shift) - 1),
      y_mask_((1 << y_shift) - 1) {
  // Rounds up so a partial tile counts: width 100 with shift 5 gives 131 >> 5 = 4 columns, the
  // last 4 pixels wide.
  columns_ = (width + x_mask_) >> x_shift_;
  rows_ = (height + y_mask_) >> y_shift_;
  tiles_.assign(static_cast<size_t>(columns_) * rows_, 1);
  end_dirty_row_ = rows_;
  end_dirty_column_ = columns_;
}

void TileMap::SetDirty(const Rect& rect) {
  Rect r;
  if (!IntersectRect(r, rect, Rect{0, 0, width_, height_})) return;
  // The start rounds down and the end up: with shift 5, left 30 and right 65 give columns 0 to 2,
  // c1 being 3.
  int32_t c0 = r.left >> x_shift_, c1 = (r.right + x_mask_) >> x_shift_;
  int32_t r0 = r.top >> y_shift_, r1 = (r.bottom + y_mask_) >> y_shift_;
  for (int32_t row = r0; row < r1; ++row)
    std::fill_n(tiles_.begin() + static_cast<ptrdiff_t>(row) * columns_ + c0, c1 - c0, uint8_t{1});
  // Equal rows mean no dirt; the stored bounds are then stale and are replaced, not widened.
  if (first_dirty_row_ == end_dirty_row_) {
    first_dirty_row_ = r0;
    end_dirty_row_ = r1;
    first_dirty_column_ = c0;
    end_dirty_column_ = c1;
  } else {
    first_dirty_row_ = std::min(first_dirty_row_, r0);
    end_dirty_row_ = std::max(end_dirty_row_, r1);
    first_dirty_column_ = std::min(first_dirty_column_, c0);
    end_dirty_column_ = std::max(end_dirty_column_, c1);
  }
}

void TileMap::MarkAll() {
  std::fill(tiles_.begin(), tiles_.end(), uint8_t{1});
  first_dirty_row_ = first_dirty_column_ = 0;
  end_dirty_row_ = rows_;
  end_dirty_column_ = columns_;
}

bool TileMap::AnyDirty() const { return first_dirty_row_ != end_dirty_row_; }

Rect TileMap::DirtyBounds() const {
  if (!AnyDirty()) return Rect{};
  return {first_dirty_column_ << x_shift_, first_dirty_row_ << y_shift_,
          std::min(end_dirty_column_ << x_shift_, width_), std::min(end_dirty_row_ << y_shift_, height_)};
}

void TileMap::RedrawDirty(int32_t buffer_width, int32_t buffer_height, PaintContext& context) {
  // At least one tile, so that each run moves the scan forward.
  int32_t run_limit = std::max(1, (buffer_width + x_mask_) >> x_shift_);
  int32_t row_limit = std::max(1, (buffer_height + y_mask_) >> y_shift_);
  // Every dirty tile lies in these columns.
  const int32_t c0 = first_dirty_column_, c1 = end_dirty_column_;
  for (int32_t row = first_dirty_row_; row < end_dirty_row_; ++row) {
    uint8_t* tiles = &tiles_[static_cast<size_t>(row) * columns_];
    // Joining only at odd columns keeps a run from swallowing long clean gaps.
    for (int32_t i = (c0 + 1) | 1; i <= c1 - 2; i += 2)
      if (!tiles[i] && tiles[i - 1] && tiles[i + 1]) tiles[i] = 1;
    for (int32_t c = c0; c < c1;) {
      if (!tiles[c]) {
        ++c;
        continue;
      }
      int32_t length = 0;
      while (c + length < columns_ && tiles[c + length] && length < run_limit) tiles[c + length++] = 0;
      int32_t taken = 1;
      while (taken < row_limit && row + taken < rows_) {
        uint8_t* below = &tiles_[static_cast<size_t>(row + taken) * columns_];
        // A dirty tile to the left means the lower run starts earlier, so it is left for its own
        // row.
        if (c > 0 && below[c - 1]) break;
        int32_t count = 0;
        while (c + count < columns_ && below[c + count] && count < run_limit) ++count;
        // Rows join at equal length, which keeps the area a full rectangle. A run of 3 above a run
        // of 2 is drawn alone.
        if (count != length) break;
        // Cleared here so the scan of the lower rows does not draw these tiles again.
        std::fill_n(below + c, length, uint8_t{0});
        ++taken;
      }
      Rect r{c << x_shift_, row << y_shift_, std::min((c + length) << x_shift_, width_),
             std::min((row + taken) << y_shift_, height_)};
      owner_->DrawRect(r, context);
      c += length;
    }
  }
  // Equal rows mark the map clean; the column bounds may stay, as SetDirty overwrites them.
  first_dirty_row_ = end_dirty_row_ = 0;
}
