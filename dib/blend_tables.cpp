// Builds the blend look-up tables once, on first use.
#include "dib/blend_tables.h"

#include <algorithm>
#include <cstring>

namespace {

// v / 255 for v below 2^16, exactly.
uint32_t Div255(uint32_t v) { return uint32_t((uint64_t{v} * 0x80808081u) >> 39); }

// The added one makes full alpha exact: a = 255 gives w = 256, and (x * 256) >> 8 is x again.
uint64_t AlphaWeights(uint32_t a) {
  const uint64_t w = a ? a + 1 : 0;
  return w | w << 16 | w << 32;
}

void Build(BlendTables& t) {
  for (uint32_t i = 0; i < 256; ++i) t.GreyPixelTable[i] = i * 0x01010101u;
  // Entry 768 stands for value 0, so -1 reads entry 767, a 0, and 300 reads entry 1068, a 255.
  std::memset(t.clamp_, 0, 768);
  for (uint32_t i = 0; i < 256; ++i) t.clamp_[768 + i] = uint8_t(i);
  std::memset(t.clamp_ + 1024, 255, sizeof t.clamp_ - 1024);
  for (uint32_t a = 0; a < 256; ++a) {
    t.AlphaMulTable[a] = AlphaWeights(a);
    t.AlphaMulCutTable[a] = a < 3 ? 0 : AlphaWeights(a);
  }
  for (uint32_t b = 0; b < 256; ++b) {
    for (uint32_t x = 0; x < 256; ++x) {
      t.MulDiv255Table[b][x] = uint8_t(Div255(b * x + 127));
      t.DibAlphaUnionTable[b][x] = uint8_t(std::min(255u, b + Div255(x * (255 - b))));
      if (b == 0) {
        t.DibSourceWeightTable[0][x] = 255;
      } else {
        const double X = x / 255.0, A = b / 255.0;
        // With a = x = 128 this is 255 * 0.502 / 0.752, stored as 170.
        const double weight = x ? 255.0 * X / (X + A * (1.0 - X)) : 0.0;
        t.DibSourceWeightTable[b][x] = uint8_t(std::min(255.0, weight));
      }
    }
  }
}

}  // namespace

const BlendTables& GetBlendTables() {
  // The initialiser runs once even if threads arrive together, and the tables keep their address,
  // which generated loops embed.
  static const BlendTables* tables = [] {
    static BlendTables t;
    Build(t);
    return &t;
  }();
  return *tables;
}
