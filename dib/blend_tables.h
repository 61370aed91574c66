// Look-up tables of the blend arithmetic, built once: channel clamps,
// weights for (x * w) >> 8 blends, rounded products and alpha compositing.
#pragma once
#include <cstdint>

struct BlendTables {
  // i * 0x01010101: a byte spread over a pixel.
  uint32_t GreyPixelTable[256];
  // Four 16-bit words (w, w, w, 0) from the lowest, w = a + 1 (0 for a = 0).
  uint64_t AlphaMulTable[256];
  // As AlphaMulTable with entries 0..2 zero.
  uint64_t AlphaMulCutTable[256];
  // [b][x] = (b * x + 127) / 255.
  uint8_t MulDiv255Table[256][256];
  // [a][x]: share of the source colour when alpha x is composed over alpha a.
  uint8_t DibSourceWeightTable[256][256];
  // [b][x] = min(255, b + x * (255 - b) / 255): alpha of that composite.
  uint8_t DibAlphaUnionTable[256][256];

  // Clamps -768..1023 into 0..255.
  uint8_t Clamp(int32_t i) const { return clamp_[i + 768]; }
  const uint8_t* DibClampTable() const { return clamp_ + 768; }  // origin at 0

  uint8_t clamp_[2048];
};

const BlendTables& GetBlendTables();
