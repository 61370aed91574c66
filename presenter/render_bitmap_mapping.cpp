// Texture-mapped quads and triangles: each destination scanline between two
// edges samples the source along the matching source edges in 16.16 steps,
// one plain routine call per pixel.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "presenter/blitter16.h"
#include "presenter/blitter32.h"
#include "presenter/line_interp.h"
#include "presenter/render_bitmap.h"

namespace scr {
namespace {

// A destination edge and the source edge it maps.
struct Edge {
  LineInterp dst;
  Corner s0, s1;

  Edge(Corner d0, Corner d1, Corner src0, Corner src1) : s0(src0), s1(src1) { dst.Set(d0.x, d0.y, d1.x, d1.y); }
  bool Horizontal() const { return dst.flags & LineInterp::kHorizontal; }
  // The source point at the fraction of the edge's height that y lies at.
  void SourceAt(int32_t y, double& sx, double& sy) const {
    const double t = double(y - dst.y0) / double(dst.y1 - dst.y0);
    sx = s0.x + (s1.x - s0.x) * t;
    sy = s0.y + (s1.y - s0.y) * t;
  }
};

bool Inside(const Rect& r, int64_t x, int64_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

class Mapper {
 public:
  Mapper(RenderBitmap& dst, RenderBitmap& src, const BlitParams& params, PixelRoutine routine, const Rect& clip,
         Point origin)
      : dst_(dst), src_(src), p_(params), routine_(routine), clip_(clip), origin_(origin) {
    const PixelOp op = PixelOp(p_.flags & kOpMask);
    if (op == PixelOp::MaskFade || op == PixelOp::MaskCut) mask_ = p_.mask;
  }

  // Scanlines first..last inclusive between the two edges.
  void Segment(const Edge& a, const Edge& b, int32_t first, int32_t last) {
    if (a.Horizontal() || b.Horizontal()) return;
    for (int32_t y = std::max(first, clip_.top); y <= last && y < clip_.bottom; ++y) Span(a, b, y);
  }

 private:
  void Span(const Edge& a, const Edge& b, int32_t y) {
    const int32_t xa = a.dst.XAt(y), xb = b.dst.XAt(y);
    double sxa, sya, sxb, syb;
    a.SourceAt(y, sxa, sya);
    b.SourceAt(y, sxb, syb);
    int64_t u = int64_t(sxa * 65536.0), v = int64_t(sya * 65536.0);
    const int64_t n = std::abs(int64_t{xb} - xa);
    // A span of one pixel does not step.
    const int64_t du = n ? int64_t((sxb - sxa) * 65536.0 / double(n)) : 0;
    const int64_t dv = n ? int64_t((syb - sya) * 65536.0 / double(n)) : 0;
    const int32_t dir = xb >= xa ? 1 : -1;
    for (int64_t i = 0; i <= n; ++i, u += du, v += dv) {
      const int64_t x = xa + dir * i;
      if (x < clip_.left || x >= clip_.right) continue;
      Pixel(x + origin_.x, int64_t{y} + origin_.y, u >> 16, v >> 16);
    }
  }

  void Pixel(int64_t x, int64_t y, int64_t sx, int64_t sy) {
    // Samples outside the source or the mask are skipped.
    if (!Inside(dst_.PixelBounds(), x, y) || !Inside(src_.PixelBounds(), sx, sy)) return;
    if (mask_ && !Inside(mask_->PixelBounds(), sx, sy)) return;
    const uint8_t* mask = mask_ ? mask_->PixelAddress(int32_t(sx), int32_t(sy)) : nullptr;
    routine_(dst_.PixelAddress(int32_t(x), int32_t(y)), src_.PixelAddress(int32_t(sx), int32_t(sy)), mask, 1, &p_, 0,
             0, 0, 1);
  }

  RenderBitmap& dst_;
  RenderBitmap& src_;
  BlitParams p_;
  PixelRoutine routine_;
  Rect clip_;
  Point origin_;
  RenderBitmap* mask_ = nullptr;
};

template <size_t N>
void AddBoundingBox(RenderBitmap& bitmap, const Corner* corners, const Rect& clip, Point origin) {
  Rect box{corners[0].x, corners[0].y, corners[0].x + 1, corners[0].y + 1};
  for (size_t i = 1; i < N; ++i) {
    box.left = std::min<int32_t>(box.left, corners[i].x);
    box.top = std::min<int32_t>(box.top, corners[i].y);
    box.right = std::max<int32_t>(box.right, corners[i].x + 1);
    box.bottom = std::max<int32_t>(box.bottom, corners[i].y + 1);
  }
  if (!IntersectRect(box, box, clip)) return;
  OffsetRect(box, origin.x, origin.y);
  bitmap.AddDirty(&box);
}

// Runs draw(mapper) with the prepared parameters when the source and the
// table cell allow a mapped drawing; 0 when they do not.
template <class Draw>
int MapInto(RenderBitmap& self, RenderBitmap* source, const Rect* clip, const BlitParams& p, Rect& cut, Draw draw) {
  const int depth = self.Depth();
  if (!source || source->Depth() != depth || !self.HasPixels() || !source->HasPixels()) return 0;
  const PixelRoutine routine = (depth == 16 ? Blitter16() : Blitter32())[p.flags];
  if (!routine) return 0;
  // The clip is always cut to the bounds.
  cut = self.PixelBounds();
  if (clip && !IntersectRect(cut, *clip, cut)) return 1;
  Mapper mapper(self, *source, p, routine, cut, self.Origin());
  draw(mapper);
  return 1;
}

}  // namespace

int RenderBitmap::DrawQuad(const Corner* corners, RenderBitmap* source, const Corner* src_corners, const Rect* clip,
                           const BlitParams* params) {
  BlitParams p = PrepareWords(params);
  if (!PrepareLevelAndMask(p)) return 0;
  Rect cut;
  const int result = MapInto(*this, source, clip, p, cut, [&](Mapper& mapper) {
    int top = 0;
    for (int i = 1; i < 4; ++i)
      if (corners[i].y < corners[top].y) top = i;
    // Two chains down from the top corner: one by the next indexes, one by the previous.
    int a = top, a_next = (top + 1) % 4, b = top, b_next = (top + 3) % 4;
    for (int segment = 0; segment < 3; ++segment) {
      const Edge ea(corners[a], corners[a_next], src_corners[a], src_corners[a_next]);
      const Edge eb(corners[b], corners[b_next], src_corners[b], src_corners[b_next]);
      const int32_t first = std::max(corners[a].y, corners[b].y);
      const int32_t last = std::min(corners[a_next].y, corners[b_next].y);
      mapper.Segment(ea, eb, first, last);
      if (corners[a_next].y <= corners[b_next].y) {
        a = a_next;
        a_next = (a_next + 1) % 4;
      } else {
        b = b_next;
        b_next = (b_next + 3) % 4;
      }
    }
  });
  if (result && cut.right > cut.left) AddBoundingBox<4>(*this, corners, cut, Origin());
  return result;
}

int RenderBitmap::DrawTriangle(const Corner* corners, RenderBitmap* source, const Corner* src_corners,
                               const Rect* clip, const BlitParams* params) {
  BlitParams p = PrepareWords(params);
  if (!PrepareLevelAndMask(p)) return 0;
  Rect cut;
  const int result = MapInto(*this, source, clip, p, cut, [&](Mapper& mapper) {
    std::array<int, 3> order{0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&](int i, int j) { return corners[i].y < corners[j].y; });
    const int top = order[0], middle = order[1], bottom = order[2];
    const Edge long_edge(corners[top], corners[bottom], src_corners[top], src_corners[bottom]);
    const Edge upper(corners[top], corners[middle], src_corners[top], src_corners[middle]);
    const Edge lower(corners[middle], corners[bottom], src_corners[middle], src_corners[bottom]);
    // Half-open: each part ends before its bottom scanline.
    mapper.Segment(long_edge, upper, corners[top].y, corners[middle].y - 1);
    mapper.Segment(long_edge, lower, corners[middle].y, corners[bottom].y - 1);
  });
  if (result && cut.right > cut.left) AddBoundingBox<3>(*this, corners, cut, Origin());
  return result;
}

}  // namespace scr
