// The render bitmaps' lookup tables, SIMD detection and the flags that
// choose between the plain and the SIMD routines.
#include "presenter/blit_tables.h"

#include <cpuid.h>

#include <algorithm>

namespace scr {

// Fills the lookup tables that the pixel routines index instead of multiplying and dividing per
// channel, and holds the two flags that select the SIMD path. InitBlitters runs the three fill
// steps, which do not depend on each other. Until it has run the tables hold zeros, which a blit
// would take as results.
int32_t MmxSupported = 0;
int32_t MmxInUse = 0;

alignas(64) uint8_t BlendLevelTable16[33][1024];
alignas(64) uint8_t AddLevelTable16[65][1024];
alignas(64) uint8_t SubLevelTable16[33][1024];
alignas(64) uint32_t SpreadTable555[32768];

alignas(64) uint8_t Mul255Table[256][256];
alignas(64) uint8_t Mul256Table[257][256];
alignas(64) uint8_t AlphaUnionTable[256][256];
alignas(64) uint8_t AlphaEraseTable[256][256];
alignas(16) uint16_t MmxAlphaWeightTable[256][4];
alignas(16) uint16_t MmxAlphaInvWeightTable[256][4];
alignas(16) uint16_t MmxLevelWeightTable[257][4];
alignas(16) uint16_t MmxLevelInvWeightTable[257][4];

namespace {
uint8_t g_clamp_storage[768];
bool g_force_no_simd = false;

// The fourth word belongs to T and stays 0, so a multiply by an entry gives 0 there.
void SetWeight(uint16_t (&entry)[4], int value) {
  entry[0] = entry[1] = entry[2] = uint16_t(value);
  entry[3] = 0;
}
}  // namespace

const uint8_t* const ClampTable = g_clamp_storage + 256;

void ForceNoSimdForTesting(bool force) { g_force_no_simd = force; }

int32_t DetectMmx() {
  if (g_force_no_simd) return 0;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Leaf 0 returns the highest basic leaf in eax, so 0 there means leaf 1 cannot be asked.
  if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx) || eax == 0) return 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return 0;
  return (edx >> 23) & 1;
}

// Overwrites an earlier SetMmxInUse, and sees ForceNoSimdForTesting only if that was called first.
void InitMmxFlags() { MmxSupported = MmxInUse = DetectMmx(); }

void SetMmxInUse(int32_t flag) {
  if (MmxSupported) MmxInUse = flag ? 1 : 0;
}

// The integer forms of the level formulas: every intermediate value of the
// k / 32 fractions is exact, so floor division gives the truncated result.
void InitBlendTables16() {
  for (int k = 0; k <= 32; ++k) {
    for (int s = 0; s < 32; ++s) {
      for (int d = 0; d < 32; ++d) {
        BlendLevelTable16[k][s * 32 + d] = uint8_t(std::min(31, (d * (32 - k) + s * k) / 32));
        SubLevelTable16[k][s * 32 + d] = uint8_t(std::max(0, 32 * d - s * k) / 32);
      }
    }
  }
  for (int k = 0; k <= 64; ++k) {
    for (int s = 0; s < 32; ++s) {
      for (int d = 0; d < 32; ++d) {
        // Up to 32 the scaled source is added to d; above it d drops out and the source moves
        // toward white: k 48, s 10 gives (160 + 496) / 32 = 20.
        const int value = k <= 32 ? (32 * d + s * k) / 32 : (s * (64 - k) + 31 * (k - 32)) / 32;
        AddLevelTable16[k][s * 32 + d] = uint8_t(std::min(31, value));
      }
    }
  }
  for (uint32_t c = 0; c < 32768; ++c) {
    // Five free bits above each channel leave room to OR in a second colour shifted left by 5,
    // which makes s * 32 + d.
    SpreadTable555[c] = (c & 0x7C00) << 10 | (c & 0x3E0) << 5 | (c & 0x1F);
  }
}

void InitBlendTables32() {
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t x = 0; x < 256; ++x) Mul255Table[a][x] = uint8_t((uint64_t{a * x} * 0x80808081u) >> 39);
  }
  for (uint32_t a = 0; a <= 256; ++a) {
    for (uint32_t x = 0; x < 256; ++x) Mul256Table[a][x] = uint8_t((a * x) >> 8);
  }
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 256; ++c) {
      AlphaUnionTable[r][c] = uint8_t(255 - std::min(255, (255 - c) + (255 - r)));
      AlphaEraseTable[r][c] = uint8_t(255 - std::max(0, (255 - r) - (255 - c)));
    }
  }
  for (int i = 0; i < 256; ++i) {
    // Weight and inverse add up to 256 at every i: 0 + 256 at 0, 101 + 155 at 100.
    SetWeight(MmxAlphaWeightTable[i], i == 0 ? 0 : i + 1);
    SetWeight(MmxAlphaInvWeightTable[i], i == 0 ? 256 : 255 - i);
  }
  for (int i = 0; i <= 256; ++i) {
    SetWeight(MmxLevelWeightTable[i], i);
    SetWeight(MmxLevelInvWeightTable[i], 256 - i);
  }
  for (int i = -256; i < 512; ++i) g_clamp_storage[i + 256] = uint8_t(std::clamp(i, 0, 255));
}

void InitBlitters() {
  InitMmxFlags();
  InitBlendTables16();
  InitBlendTables32();
}

}  // namespace scr
