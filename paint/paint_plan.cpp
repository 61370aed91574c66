// Laying out the draw pass of a repaint and drawing its runs. Each step is
// the one of PaintNode::DrawTree, with the clips that do not depend on the run
// taken once: a clip cut to the run is the laid-out clip cut to the run.
#include "paint/paint_plan.h"

#include <algorithm>

#include "base/utilities.h"
#include "dib/dib_image.h"

namespace {

// A node below a parent draws nothing while hidden, nor as an empty leaf (a
// grouping node left without children). Tested before the call: most nodes
// of a game screen are such groups.
bool MayDraw(const PaintNode& node) {
  if (!node.Parent()) return true;
  const Rect& rect = node.GetRect();
  return node.Visible() && (!node.Children().empty() || (rect.Width() > 0 && rect.Height() > 0));
}

}  // namespace

void PaintPlan::Build(PaintNode& root, const Rect& area) {
  entries_.clear();
  area_ = area;
  pixels_only_ = true;
  if (RectIsEmpty(area)) return;
  if (MayDraw(root)) Add(root, Point{0, 0}, area);
  // A draw is left out only after the whole subtree of the last draw that may
  // do anything else; so a cover below such a draw leaves nothing out.
  uint32_t after_unknown = 0;
  for (Entry& e : entries_) {
    if (!e.skippable) after_unknown = std::max(after_unknown, e.end);
    e.after_unknown = after_unknown;
  }
  pixels_only_ = after_unknown == 0;
}

void PaintPlan::Add(PaintNode& node, Point parent_pos, const Rect& clip) {
  const bool root = !node.Parent();
  const Rect& rect = node.GetRect();
  const std::vector<PaintNode*>& children = node.Children();
  const Point moved{node.Origin().x + node.Pos().x, node.Origin().y + node.Pos().y};
  // A root sits at the screen origin; its own origin and position move only its children.
  const Point pos = root ? parent_pos : Point{parent_pos.x + moved.x, parent_pos.y + moved.y};
  const Point base = root ? Point{pos.x + moved.x, pos.y + moved.y} : pos;
  const bool hidden_root = root && !node.Visible();
  const Rect screen{pos.x, pos.y, pos.x + rect.Width(), pos.y + rect.Height()};
  Rect shown;
  if (!IntersectRect(shown, screen, clip)) {
    // Never drawn itself: its children draw in its clip.
    if (hidden_root || node.ClipChildren()) return;
    for (PaintNode* child : children)
      if (MayDraw(*child)) Add(*child, base, clip);
    return;
  }
  const PaintDrawing drawing = node.Drawing();
  const auto index = static_cast<uint32_t>(entries_.size());
  Entry entry{};
  entry.node = &node;
  entry.shown = shown;
  entry.place = {pos.x - rect.left, pos.y - rect.top};
  entry.closed = hidden_root || node.ClipChildren();
  entry.hidden_root = hidden_root;
  entry.skippable = drawing != PaintDrawing::kUnknown;
  entry.covers = drawing == PaintDrawing::kCoversClip;
  entries_.push_back(entry);
  if (!hidden_root) {
    const Rect child_clip = node.ClipChildren() ? shown : clip;
    for (PaintNode* child : children)
      if (MayDraw(*child)) Add(*child, base, child_clip);
  }
  entries_[index].end = static_cast<uint32_t>(entries_.size());
}

bool PaintPlan::Draw(DibImage& image, int32_t x, int32_t y, const Rect& screen) const {
  if (!RectHolds(area_, screen)) return false;
  const Point saved_origin = image.Origin();
  const Rect saved_clip = image.Clip();
  // image = screen + offset
  const Point offset{x + saved_origin.x - screen.left, y + saved_origin.y - screen.top};
  Rect clip_on_screen = saved_clip;
  OffsetRect(clip_on_screen, -offset.x, -offset.y);
  Rect clip;
  if (IntersectRect(clip, screen, clip_on_screen)) {
    const auto count = static_cast<uint32_t>(entries_.size());
    // The last copy that writes the whole run, onto a picture it can copy to.
    uint32_t cover = 0;
    if (image.BitCount() == 32) {
      for (uint32_t i = count; i-- > 0;) {
        if (entries_[i].covers && RectHolds(entries_[i].shown, clip)) {
          cover = i;
          break;
        }
      }
    }
    const uint32_t skip_from = cover > 0 ? entries_[cover - 1].after_unknown : 0;
    for (uint32_t i = 0; i < count;) i = DrawEntry(i, image, offset, clip, skip_from, cover);
  }
  image.SetOrigin(saved_origin.x, saved_origin.y);
  image.SetClip(&saved_clip);
  return true;
}

uint32_t PaintPlan::DrawEntry(uint32_t i, DibImage& image, Point offset, const Rect& clip, uint32_t skip_from,
                              uint32_t cover) const {
  const Entry& e = entries_[i];
  Rect shown;
  if (!IntersectRect(shown, e.shown, clip)) {
    if (!e.closed)
      for (uint32_t j = i + 1; j < e.end;) j = DrawEntry(j, image, offset, clip, skip_from, cover);
    return e.end;
  }
  // Between the last unknown draw and the cover every draw is skippable, so
  // a subtree that ends before the cover is written over whole.
  const bool skip = e.skippable && i >= skip_from && i < cover;
  if (skip && e.end <= cover) return e.end;
  Rect local = shown;
  OffsetRect(local, -e.place.x, -e.place.y);
  Rect image_clip = shown;
  OffsetRect(image_clip, offset.x, offset.y);
  const int32_t origin_x = e.place.x + offset.x, origin_y = e.place.y + offset.y;
  int draw_children = 1;
  if (!skip) {
    image.SetOrigin(origin_x, origin_y);
    image.SetClip(&image_clip);
    draw_children = e.node->DrawSelf(image, local);
  }
  if (e.hidden_root) return e.end;
  if (draw_children)
    for (uint32_t j = i + 1; j < e.end;) j = DrawEntry(j, image, offset, clip, skip_from, cover);
  image.SetOrigin(origin_x, origin_y);
  image.SetClip(&image_clip);
  e.node->DrawAfterChildren(image, local);
  return e.end;
}
