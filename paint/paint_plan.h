// The draw pass of one repaint, laid out once for all its runs: the nodes that
// can draw inside the repainted area, in drawing order with their screen places.
// A run draws what it meets, as PaintNode::DrawInto would, and leaves out the
// draws that a later copy covering the whole run writes over.
#pragma once
#include <cstdint>
#include <vector>

#include "paint/paint_node.h"

class PaintPlan {
 public:
  // Lays out the tree under root for runs inside area (screen coordinates).
  // The tree must not change until Clear.
  void Build(PaintNode& root, const Rect& area);
  // Forgets the layout: Draw refuses every rect.
  void Clear() {
    entries_.clear();
    area_ = Rect{};
  }
  // Every draw laid out is kPixelsOnly or kCoversClip: a draw of any rect in
  // the area gives the pixels of drawing its parts one by one.
  bool PixelsOnly() const { return pixels_only_; }

  // PaintNode::DrawInto of the root with screen inside the area; false (and
  // nothing drawn) when screen reaches past it.
  bool Draw(DibImage& image, int32_t x, int32_t y, const Rect& screen) const;

 private:
  struct Entry {
    PaintNode* node;
    Rect shown;     // the screen rect cut to the clips of the ancestors and the area
    Point place;    // the screen position of the node's rect's top-left corner
    uint32_t end;   // one past the last entry of the subtree
    bool closed;    // nothing of the subtree draws outside shown: clipping, or a hidden root
    bool hidden_root;
    bool skippable;  // kPixelsOnly or kCoversClip
    bool covers;     // kCoversClip
    uint32_t after_unknown;  // one past the last entry up to here that is not skippable
  };

  // Lays out a node that may draw, and its subtree.
  void Add(PaintNode& node, Point parent_pos, const Rect& clip);
  uint32_t DrawEntry(uint32_t i, DibImage& image, Point offset, const Rect& clip, uint32_t skip_from,
                     uint32_t cover) const;

  std::vector<Entry> entries_;
  Rect area_{};
  bool pixels_only_ = true;
};
