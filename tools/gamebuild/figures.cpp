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
  uint32_t hair, outfit, trim;
  bool long_hair, glasses;
};

void Figure(Canvas& c, const Look& look, int pose) {
  const double cx = kFigureWidth / 2.0;
  const uint32_t skin = 0xFFF6DCC8;
  if (look.long_hair) c.RoundRect(cx - 78, 90, cx + 78, 330, 60, look.hair);
  // Body: shoulders to the bottom edge.
  c.Polygon({{cx - 40, 200}, {cx + 40, 200}, {cx + 130, 300}, {cx + 150, 600}, {cx - 150, 600}, {cx - 130, 300}},
            look.outfit);
  c.Polygon({{cx - 40, 200}, {cx + 40, 200}, {cx, 270}}, look.trim);
  c.Rectangle(cx - 18, 170, cx + 18, 214, skin);
  // Arms: down, or one raised for the second pose.
  if (pose == 2) {
    c.Line(cx + 120, 300, cx + 160, 170, 34, look.outfit);
    c.Ellipse(cx + 162, 160, 18, 18, skin);
  } else {
    c.Line(cx - 128, 310, cx - 140, 520, 32, Mix(look.outfit, 0xFF000000, 0.15));
    c.Line(cx + 128, 310, cx + 140, 520, 32, Mix(look.outfit, 0xFF000000, 0.15));
  }
  // Head, hair and face.
  c.Ellipse(cx, 120, 64, 74, skin);
  c.Polygon({{cx - 70, 120}, {cx - 60, 60}, {cx, 36}, {cx + 60, 60}, {cx + 70, 120}, {cx + 40, 80}, {cx - 30, 90}},
            look.hair);
  const double eye_y = pose == 2 ? 126 : 128;
  for (int side : {-1, 1}) {
    if (pose == 2) {
      c.Line(cx + side * 24 - 9, eye_y + 3, cx + side * 24, eye_y - 4, 3, 0xFF3A2A2A);
      c.Line(cx + side * 24, eye_y - 4, cx + side * 24 + 9, eye_y + 3, 3, 0xFF3A2A2A);
    } else {
      c.Ellipse(cx + side * 24, eye_y, 7, 10, 0xFF3A2A3A);
    }
    if (look.glasses) {
      for (int k = 0; k < 24; ++k) {
        const double a0 = k * std::numbers::pi / 12, a1 = (k + 1) * std::numbers::pi / 12;
        c.Line(cx + side * 24 + 16 * std::cos(a0), eye_y + 13 * std::sin(a0), cx + side * 24 + 16 * std::cos(a1),
               eye_y + 13 * std::sin(a1), 3, 0xFF40404A);
      }
    }
  }
  c.Line(cx - 10, 160, cx + 10, 160, pose == 2 ? 4 : 2.5, 0xFFC06070);
}

// The extra of character A: a blush and a star hairpin.
void Blush(Canvas& c) {
  const double cx = kFigureWidth / 2.0;
  c.Ellipse(cx - 36, 148, 14, 7, 0x80FF7090);
  c.Ellipse(cx + 36, 148, 14, 7, 0x80FF7090);
  c.Polygon({{cx + 52, 58}, {cx + 58, 72}, {cx + 72, 72}, {cx + 61, 81}, {cx + 66, 95}, {cx + 52, 86},
             {cx + 38, 95}, {cx + 43, 81}, {cx + 32, 72}, {cx + 46, 72}},
            0xFFFFD84A);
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
  const Look senior{0xFF5A3424, 0xFFB8A0D8, 0xFFFFFFFF, true, false};
  const Look junior{0xFF1E1E2A, 0xFF2A3A6A, 0xFFD04050, false, true};
  if (name == "A000001")
    Blush(c);
  else
    Figure(c, name[0] == 'A' ? senior : junior, name[4] - '0');
  return c;
}

}  // namespace gamebuild
