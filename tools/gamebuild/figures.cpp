// Character figures as soft silhouettes: A is the senior with long hair, C the
// junior with short hair and glasses. "H" pictures are close-up backgrounds.
#include "tools/gamebuild/figures.h"

#include <cmath>
#include <numbers>

#include "tools/gamebuild/scenery.h"

namespace gamebuild {

namespace {

constexpr int kFigureWidth = 380;

struct Look {
  uint32_t hair, outfit, trim, eyes;
  bool long_hair, glasses;
};

constexpr double kCx = kFigureWidth / 2.0;
constexpr uint32_t kSkin = 0xFFF8E0D0, kInk = 0xFF3A2830;

// Points mirrored about the figure's centre line, right to left.
std::vector<PointF> Mirrored(std::vector<PointF> left) {
  for (size_t i = left.size(); i-- > 0;) left.push_back({2 * kCx - left[i].x, left[i].y});
  return left;
}

void Eye(Canvas& c, const Look& look, double x, double y, bool smiling) {
  if (smiling) {
    c.Arc(x, y + 4, 12, 10, std::numbers::pi * 1.1, std::numbers::pi * 1.9, 3.5, kInk);
  } else {
    c.Ellipse(x, y, 12, 15, 0xFFFFFFFF);
    c.Ellipse(x, y + 2, 9, 12, look.eyes);
    c.Ellipse(x, y + 3, 4.5, 6, kInk);
    c.Ellipse(x - 3, y - 4, 2.8, 2.8, 0xFFFFFFFF);
    c.Line(x - 14, y - 12, x + 14, y - 15, 3.5, kInk);
  }
  c.Line(x - 11, y - 27, x + 11, y - 29, 2.5, Mix(look.hair, 0xFF000000, 0.2));
  if (look.glasses) {
    c.Arc(x, y, 20, 17, 0, 2 * std::numbers::pi, 2.5, 0xFF505060);
  }
}

void Figure(Canvas& c, const Look& look, int pose) {
  const uint32_t shade = Mix(look.outfit, 0xFF000000, 0.18);
  // Hair behind the head and shoulders.
  c.Ellipse(kCx, 100, 74, 62, look.hair);
  if (look.long_hair) {
    c.Polygon(Mirrored({{95, 330}, {110, 110}, {125, 62}, {165, 42}}), look.hair);
  } else {
    c.Polygon(Mirrored({{112, 212}, {118, 120}, {132, 62}, {170, 44}}), look.hair);
  }
  // Body: shoulders to the bottom edge, collar, arms.
  c.Rectangle(176, 200, 204, 245, kSkin);
  c.Polygon(Mirrored({{70, 600}, {80, 300}, {110, 258}, {172, 236}}), look.outfit);
  if (look.long_hair) {  // a white blouse under an open cardigan, with a ribbon
    c.Polygon({{166, 236}, {214, 236}, {190, 310}}, 0xFFFFFFFF);
    c.Polygon({{190, 286}, {166, 274}, {168, 300}}, look.trim);
    c.Polygon({{190, 286}, {214, 274}, {212, 300}}, look.trim);
  } else {  // a sailor collar with a scarf
    c.Polygon(Mirrored({{112, 262}, {150, 240}, {178, 236}, {190, 300}}), Mix(look.outfit, 0xFFFFFFFF, 0.15));
    c.Polygon({{190, 292}, {170, 340}, {190, 330}, {210, 340}}, look.trim);
    c.Line(120, 270, 186, 312, 3, 0xFFFFFFFF);
    c.Line(260, 270, 194, 312, 3, 0xFFFFFFFF);
  }
  c.Polygon({{80, 300}, {110, 262}, {122, 480}, {90, 492}}, shade);
  c.Ellipse(106, 500, 15, 16, kSkin);
  if (pose == 2) {  // waving
    c.Polygon({{270, 262}, {300, 292}, {340, 190}, {314, 176}}, shade);
    c.Ellipse(330, 168, 16, 18, kSkin);
  } else {
    c.Polygon({{300, 300}, {270, 262}, {258, 480}, {290, 492}}, shade);
    c.Ellipse(274, 500, 15, 16, kSkin);
  }
  // Head: face, bangs, side locks, eyes and mouth.
  c.Ellipse(kCx, 130, 62, 66, kSkin);
  c.Polygon({{190, 140}, {250, 140}, {236, 186}, {190, 214}, {144, 186}, {130, 140}}, kSkin);
  c.Polygon({{118, 126}, {122, 80}, {150, 52}, {190, 42}, {230, 52}, {258, 80}, {262, 126}, {248, 100}, {234, 128},
             {216, 96}, {194, 132}, {172, 96}, {152, 126}, {138, 100}},
            look.hair);
  if (look.long_hair) {
    c.Polygon({{118, 110}, {136, 120}, {130, 330}, {110, 320}}, look.hair);
    c.Polygon({{262, 110}, {244, 120}, {250, 330}, {270, 320}}, look.hair);
  } else {
    c.Polygon({{118, 110}, {134, 120}, {130, 200}, {116, 196}}, look.hair);
    c.Polygon({{262, 110}, {246, 120}, {250, 200}, {264, 196}}, look.hair);
  }
  for (int side : {-1, 1}) Eye(c, look, kCx + side * 28, 152, pose == 2);
  if (pose == 2) {
    c.Polygon({{178, 190}, {202, 190}, {190, 202}}, 0xFFC04A5A);
  } else {
    c.Arc(kCx, 186, 8, 4, std::numbers::pi * 0.2, std::numbers::pi * 0.8, 2.5, 0xFFC06070);
  }
}

// The extra of character A: a blush and a star hairpin.
void Blush(Canvas& c) {
  c.Ellipse(160, 178, 14, 7, 0x80FF7090);
  c.Ellipse(220, 178, 14, 7, 0x80FF7090);
  std::vector<PointF> star;
  for (int i = 0; i < 10; ++i) {
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5, r = i % 2 ? 6.5 : 15;
    star.push_back({240 + r * std::cos(a), 76 + r * std::sin(a)});
  }
  c.Polygon(star, 0xFFFFD84A);
}

}  // namespace

std::vector<std::string> CharacterPictureNames() {
  return {"A000100", "A000200", "A000001", "C000100", "C000200", "H010000"};
}

Canvas DrawCharacterPicture(const std::string& name) {
  if (name[0] == 'H') {
    // The telescope room seen up close.
    Canvas c(800, 600, false);
    Room(c, 0xFF5A5070, 0xFF3A3040, 120, 560, 0xFF081030, 0xFF203060);
    c.Line(220, 520, 430, 260, 46, 0xFFD8D8E0);
    c.Line(300, 600, 360, 400, 12, 0xFF30303A);
    c.Line(440, 600, 360, 400, 12, 0xFF30303A);
    return c;
  }
  Canvas c(kFigureWidth, 600, true);
  const Look senior{0xFF5A3424, 0xFFB8A0D8, 0xFFD04060, 0xFF7A4A30, true, false};
  const Look junior{0xFF1E1E2A, 0xFF2A3A6A, 0xFFD04050, 0xFF3A4A8A, false, true};
  if (name == "A000001")
    Blush(c);
  else
    Figure(c, name[0] == 'A' ? senior : junior, name[4] - '0');
  return c;
}

}  // namespace gamebuild
