// pixman as an oracle of the separable modes: an opaque source at full
// weight over every (s, d) pair. Normal, Add, Lighten and Darken match
// pixman's OVER, ADD, LIGHTEN and DARKEN in both forms; Multiply and Screen
// match in the plain form (the MMX form's product rounds differently).
#include <pixman.h>

#include <gtest/gtest.h>

#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

// s along x and d along y, with the channels of each pixel varied apart.
uint32_t SourceAt(int s) { return Argb(255, uint32_t(s) ^ 0x5A, 255 - uint32_t(s), uint32_t(s)); }
uint32_t DestAt(int d) { return Argb(255, 255 - uint32_t(d), uint32_t(d) ^ 0xA5, uint32_t(d)); }

std::vector<uint32_t> PixmanResult(pixman_op_t op) {
  std::vector<uint32_t> src(256 * 256), dst(256 * 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      src[size_t(y * 256 + x)] = SourceAt(x);
      dst[size_t(y * 256 + x)] = DestAt(y);
    }
  }
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, 256, src.data(), 256 * 4);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, 256, 256, dst.data(), 256 * 4);
  pixman_image_composite32(op, s, nullptr, d, 0, 0, 0, 0, 0, 0, 256, 256);
  pixman_image_unref(s);
  pixman_image_unref(d);
  return dst;
}

void ExpectMatchesPixman(uint32_t mode, pixman_op_t op, bool mmx) {
  const std::vector<uint32_t> want = PixmanResult(op);
  ScopedForm form(mmx);
  auto src = MakeImage(32, 256, 256);
  auto dst = MakeImage(32, 256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      Pixel(*src, x, y) = SourceAt(x);
      Pixel(*dst, x, y) = DestAt(y);
    }
  }
  const DrawParams p = Params(DRAW_SRCALPHA | mode);
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      ASSERT_EQ(Pixel(*dst, x, y) & 0x00FFFFFF, want[size_t(y * 256 + x)] & 0x00FFFFFF)
          << "mode " << mode << " mmx " << mmx << " s " << x << " d " << y;
    }
  }
}

TEST(PixmanOracle, NormalAddLightenDarkenInBothForms) {
  for (bool mmx : {false, true}) {
    ExpectMatchesPixman(0, PIXMAN_OP_OVER, mmx);
    ExpectMatchesPixman(1, PIXMAN_OP_ADD, mmx);
    ExpectMatchesPixman(5, PIXMAN_OP_LIGHTEN, mmx);
    ExpectMatchesPixman(6, PIXMAN_OP_DARKEN, mmx);
  }
}

TEST(PixmanOracle, MultiplyAndScreenInThePlainForm) {
  ExpectMatchesPixman(3, PIXMAN_OP_MULTIPLY, false);
  ExpectMatchesPixman(4, PIXMAN_OP_SCREEN, false);
}

}  // namespace
