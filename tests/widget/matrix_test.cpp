// Matrices and the matrix stack.
#include "widget/matrix4.h"

#include <gtest/gtest.h>

namespace {

// Matrix operations are checked element by element: the translation sits in m[12] to m[14], and
// angles are integers with 65536 to the full turn, so 16384 is a quarter. An operation works in
// the axes left by the earlier ones, so after that quarter turn a step of 10 along x lands in
// m[13]. The last test covers the global matrix stack, which has a fixed capacity and has to be
// set up before use.
TEST(MatrixTest, TranslateFollowsTheRotatedAxes) {
  Matrix4 m = Matrix4::Identity();
  m.Translate(10, 20, 0);
  EXPECT_FLOAT_EQ(m.m[12], 10);
  EXPECT_FLOAT_EQ(m.m[13], 20);

  Matrix4 r = Matrix4::Identity();
  r.RotateZ(16384);
  EXPECT_NEAR(r.m[0], 0, 1e-6);
  EXPECT_NEAR(r.m[1], 1, 1e-6);
  EXPECT_NEAR(r.m[4], -1, 1e-6);
  EXPECT_NEAR(r.m[5], 0, 1e-6);
  r.Translate(10, 0, 0);
  EXPECT_NEAR(r.m[12], 0, 1e-5);
  EXPECT_NEAR(r.m[13], 10, 1e-5);
}

TEST(MatrixTest, OnlyTheLow16BitsOfAnAngleCount) {
  Matrix4 a = Matrix4::Identity(), b = Matrix4::Identity();
  // Both angles have the low 16 bits 49152, three quarters of a turn: -16384 + 65536 gives it, and
  // so does 114688 - 65536.
  a.RotateX(-16384);
  b.RotateX(49152 + 65536);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(a.m[i], b.m[i]) << i;
}

TEST(MatrixTest, RotateAppliesYThenXThenZ) {
  Matrix4 a = Matrix4::Identity(), b = Matrix4::Identity();
  // The arguments come as x, y, z but are applied as y, x, z. Rotations do not commute, so
  // swapping the calls below would give a different matrix.
  a.Rotate(1000, 2000, 3000);
  b.RotateY(2000);
  b.RotateX(1000);
  b.RotateZ(3000);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(a.m[i], b.m[i]) << i;
}

TEST(MatrixTest, ScaleLeavesTheTranslationRow) {
  Matrix4 m = Matrix4::Identity();
  m.Translate(5, 6, 7);
  // Only the axis rows are scaled: m[12] stays 5, where scaling the translation too would make it
  // 10.
  m.Scale(2, 3, 4);
  EXPECT_FLOAT_EQ(m.m[0], 2);
  EXPECT_FLOAT_EQ(m.m[5], 3);
  EXPECT_FLOAT_EQ(m.m[10], 4);
  EXPECT_FLOAT_EQ(m.m[12], 5);
  EXPECT_FLOAT_EQ(m.m[14], 7);
}

TEST(MatrixTest, TransformPointTruncatesTowardZero) {
  struct Case {
    float x, y;
    int16_t ox, oy;
  };
  // The fraction is cut first, then the low 16 bits are kept: 65539 gives 3. 1e20 exceeds even a
  // 64-bit integer and is expected to give 0.
  for (const Case& c : {Case{-0.7f, 2.9f, 0, 2}, Case{-1.5f, -2.99f, -1, -2}, Case{32767.9f, 0, 32767, 0},
                        Case{65536.0f + 3, 0, 3, 0}, Case{1e20f, 0, 0, 0}}) {
    Matrix4 m = Matrix4::Identity();
    float p[3] = {c.x, c.y, 0};
    int16_t x, y;
    m.TransformPoint(p, x, y);
    EXPECT_EQ(x, c.ox) << c.x;
    EXPECT_EQ(y, c.oy) << c.y;
  }
}

TEST(MatrixTest, TheStackRestoresInReverseAndRefusesOverflowAndEmptyPops) {
  InitMatrixStack(2);
  Matrix4 a = Matrix4::Identity(), b = Matrix4::Identity(), c = Matrix4::Identity();
  a.Translate(1, 0, 0);
  b.Translate(2, 0, 0);
  EXPECT_TRUE(PushMatrix(a));
  EXPECT_TRUE(PushMatrix(b));
  // With room for two matrices the third push is refused, and the pops below show that the two
  // stored ones are untouched.
  EXPECT_FALSE(PushMatrix(c));
  Matrix4 out = Matrix4::Identity();
  EXPECT_TRUE(PopMatrix(out));
  EXPECT_FLOAT_EQ(out.m[12], 2);
  EXPECT_TRUE(PopMatrix(out));
  EXPECT_FLOAT_EQ(out.m[12], 1);
  EXPECT_EQ(MatrixStackTop(), 0);
  EXPECT_FALSE(PopMatrix(out));
  // A refused pop leaves its output alone, so out still holds a.
  EXPECT_FLOAT_EQ(out.m[12], 1);
  FreeMatrixStack();
  EXPECT_FALSE(PushMatrix(a));
}

}  // namespace
