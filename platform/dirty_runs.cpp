// Joining changed blocks into runs.
#include "platform/dirty_runs.h"

#include <algorithm>

#include "platform/window_canvas.h"

namespace plat {
namespace {
bool Contains(const ClientRect& outer, const ClientRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Makes a the rectangle covering a and b when together they are exactly one.
bool Join(ClientRect& a, const ClientRect& b) {
  if (Contains(a, b)) return true;
  if (Contains(b, a)) {
    a = b;
    return true;
  }
  if (a.x == b.x && a.w == b.w && (b.y == a.y + a.h || a.y == b.y + b.h)) {
    a.y = std::min(a.y, b.y);
    a.h += b.h;
    return true;
  }
  if (a.y == b.y && a.h == b.h && (b.x == a.x + a.w || a.x == b.x + b.w)) {
    a.x = std::min(a.x, b.x);
    a.w += b.w;
    return true;
  }
  return false;
}

ClientRect Bounds(const std::vector<ClientRect>& runs) {
  int x0 = kClientWidth, y0 = kClientHeight, x1 = 0, y1 = 0;
  for (const ClientRect& r : runs) {
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w);
    y1 = std::max(y1, r.y + r.h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void DirtyRuns::Add(const ClientRect& block) {
  if (block.w <= 0 || block.h <= 0) return;
  runs_.push_back(block);
  // A repaint sends its runs band by band, left to right: the newest run joins
  // the one before it, and the result may join the one before that.
  while (runs_.size() >= 2 && Join(runs_[runs_.size() - 2], runs_.back())) runs_.pop_back();
  if (runs_.size() > kMaxRuns) runs_.assign(1, Bounds(runs_));
}

void DirtyRuns::MarkAll() { runs_.assign(1, ClientRect{0, 0, kClientWidth, kClientHeight}); }

}  // namespace plat
