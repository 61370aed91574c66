// 4 x 4 float matrices in row-vector form (a point is a row vector multiplied
// from the left), with angles in 16-bit units: 65536 per full turn.
#pragma once
#include <cstdint>

struct Matrix4 {
  float m[16];

  static Matrix4 Identity();
  // Row 3 += x * row 0 + y * row 1 + z * row 2.
  void Translate(float x, float y, float z);
  void Translate(const float v[3]) { Translate(v[0], v[1], v[2]); }
  void RotateX(int32_t angle);
  void RotateY(int32_t angle);
  void RotateZ(int32_t angle);
  // Y, then X, then Z.
  void Rotate(int32_t ax, int32_t ay, int32_t az);
  void Scale(float sx, float sy, float sz);
  void Scale(const float v[3]) { Scale(v[0], v[1], v[2]); }
  // Maps the point and truncates toward zero into 16 bits.
  void TransformPoint(const float p[3], int16_t& x, int16_t& y) const;
};

// The shared current matrix: transform nodes without a parent compose in it.
Matrix4& SharedCurrentMatrix();

// The stack that saves the current matrix around a subtree. A push beyond the
// depth is refused (false); a pop from an empty stack leaves the matrix as it is.
void InitMatrixStack(int depth);
void FreeMatrixStack();
bool PushMatrix(const Matrix4& matrix);
bool PopMatrix(Matrix4& matrix);
int MatrixStackTop();
