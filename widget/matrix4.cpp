// Matrix arithmetic, the shared current matrix and the matrix stack.
#include "widget/matrix4.h"

#include <cmath>
#include <memory>
#include <new>

Matrix4 Matrix4::Identity() {
  Matrix4 r{};
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

void Matrix4::Translate(float x, float y, float z) {
  for (int c = 0; c < 4; ++c) {
    double sum = m[12 + c] + static_cast<double>(x) * m[c] + static_cast<double>(y) * m[4 + c] +
                 static_cast<double>(z) * m[8 + c];
    m[12 + c] = static_cast<float>(sum);
  }
}

namespace {
void AngleSinCos(int32_t angle, double& s, double& c) {
  double a = static_cast<double>(static_cast<float>(angle & 0xFFFF) * 3.1415927f * (1.0f / 32768.0f));
  s = std::sin(a);
  c = std::cos(a);
}

// ra' = c * ra + s * rb, rb' = c * rb - s * ra for rows ra and rb.
void RotateRows(float* m, int ra, int rb, int32_t angle) {
  double s, c;
  AngleSinCos(angle, s, c);
  for (int i = 0; i < 4; ++i) {
    double a = m[4 * ra + i], b = m[4 * rb + i];
    m[4 * ra + i] = static_cast<float>(c * a + s * b);
    m[4 * rb + i] = static_cast<float>(c * b - s * a);
  }
}
}  // namespace

void Matrix4::RotateX(int32_t angle) { RotateRows(m, 1, 2, angle); }
// Y: r0' = c·r0 − s·r2, r2' = c·r2 + s·r0 is the same form with rows 2 and 0.
void Matrix4::RotateY(int32_t angle) { RotateRows(m, 2, 0, angle); }
void Matrix4::RotateZ(int32_t angle) { RotateRows(m, 0, 1, angle); }

void Matrix4::Rotate(int32_t ax, int32_t ay, int32_t az) {
  RotateY(ay);
  RotateX(ax);
  RotateZ(az);
}

void Matrix4::Scale(float sx, float sy, float sz) {
  for (int r = 0; r < 3; ++r) {
    m[4 * r] *= sx;
    m[4 * r + 1] *= sy;
    m[4 * r + 2] *= sz;
  }
}

namespace {
// Truncation toward zero as the processor does it: out of the 32-bit range the
// result is the "integer indefinite" 0x80000000, whose low 16 bits are 0.
int16_t TruncateTo16(double value) {
  float f = static_cast<float>(value);
  if (!(std::fabs(f) < 2147483648.0f)) return 0;
  return static_cast<int16_t>(static_cast<uint32_t>(static_cast<int32_t>(f)) & 0xFFFF);
}
}  // namespace

void Matrix4::TransformPoint(const float p[3], int16_t& x, int16_t& y) const {
  x = TruncateTo16(static_cast<double>(m[0]) * p[0] + static_cast<double>(m[4]) * p[1] +
                   static_cast<double>(m[8]) * p[2] + m[12]);
  y = TruncateTo16(static_cast<double>(m[1]) * p[0] + static_cast<double>(m[5]) * p[1] +
                   static_cast<double>(m[9]) * p[2] + m[13]);
}

Matrix4& SharedCurrentMatrix() {
  static Matrix4 current = Matrix4::Identity();
  return current;
}

namespace {
std::unique_ptr<Matrix4[]> g_stack;
int g_depth = 0;
int g_top = 0;
}  // namespace

void InitMatrixStack(int depth) {
  g_stack.reset(depth > 0 ? new (std::nothrow) Matrix4[depth] : nullptr);
  g_depth = g_stack ? depth : 0;
  g_top = 0;
}

void FreeMatrixStack() {
  g_stack.reset();
  g_depth = 0;
  g_top = 0;
}

bool PushMatrix(const Matrix4& matrix) {
  if (g_top >= g_depth) return false;
  g_stack[g_top++] = matrix;
  return true;
}

bool PopMatrix(Matrix4& matrix) {
  if (g_top <= 0) return false;
  matrix = g_stack[--g_top];
  return true;
}

int MatrixStackTop() { return g_top; }
