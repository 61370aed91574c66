// The MMX form (as SSE2) of the 32-bit fills and of the colour and coverage
// fill loops.
#include <emmintrin.h>

#include <cstdint>
#include <cwchar>

#include "dib/blend_rows.h"
#include "dib/fill_ops.h"

const FillLoops kFillLoopsMmx = blend::MakeFillLoops<true>();

// The library's vector fill of 32-bit words: the same stores as ours, wider;
// one call for rows without gaps between them.
static_assert(sizeof(wchar_t) == 4);
void FillRowsMmx(const PixelRows& r, uint32_t value) {
  if (uint8_t* run = RowsAsOneRun(r.dst, r.dstStep, size_t(r.width) * 4, r.height)) {
    wmemset(reinterpret_cast<wchar_t*>(run), wchar_t(value), size_t(r.width) * size_t(r.height));
    return;
  }
  uint8_t* dst = r.dst;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep) {
    wmemset(reinterpret_cast<wchar_t*>(dst), wchar_t(value), size_t(r.width));
  }
}

void MaskedFillRowsMmx(const PixelRows& r, uint32_t value, uint32_t mask) {
  const __m128i v = _mm_and_si128(_mm_set1_epi32(int(value)), _mm_set1_epi32(int(mask)));
  const __m128i keep = _mm_set1_epi32(int(~mask));
  uint8_t* dst = r.dst;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    int x = 0;
    for (; x + 4 <= r.width; x += 4) {
      __m128i* p = reinterpret_cast<__m128i*>(d + x);
      _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(p), keep), v));
    }
    for (; x < r.width; ++x) d[x] = (d[x] & ~mask) | (value & mask);
  }
}
