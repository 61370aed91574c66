// Placement of a line of text in the 720-pixel text layers of the choice
// menu and the boxes: 16 pixels per byte at size 32, centred.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int32_t kBoxTextWidth = 720;
inline constexpr int32_t kBoxPixelsPerByte = 16;
inline constexpr int32_t kBoxLinePitch = 42;
inline constexpr int32_t kBoxFontSize = 32;

inline int32_t BoxTextWidth(size_t bytes) { return static_cast<int32_t>(bytes) * kBoxPixelsPerByte; }
// The centred x; a text wider than the layer starts at 0.
inline int32_t CenteredBoxTextX(size_t bytes) {
  const int32_t x = (kBoxTextWidth - BoxTextWidth(bytes)) / 2;
  return x < 0 ? 0 : x;
}
