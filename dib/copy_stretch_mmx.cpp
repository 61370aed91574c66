// The MMX form (as SSE2) of the 32-bit masked copy and bilinear stretch row.
#include <emmintrin.h>

#include <cstring>

#include "dib/blend_arith.h"
#include "dib/copy_stretch.h"

namespace {

uint32_t Weight8(uint64_t position) { return uint32_t(position >> 24) & 255; }

// Four source pixels as the masked copy reads them.
__m128i LoadSource4(const uint8_t* src, int x, bool source8) {
  if (!source8) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + size_t(x) * 4));
  uint32_t v;
  std::memcpy(&v, src + x, 4);
  const __m128i b = _mm_cvtsi32_si128(int(v));
  const __m128i w = _mm_unpacklo_epi8(b, b);
  return _mm_unpacklo_epi16(w, w);
}

// a + floor((b − a) × f / 256) on 16-bit lanes, the base added back as bytes.
__m128i LerpLanes(__m128i a, __m128i b, __m128i f) {
  const __m128i step = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), f), 8);
  return _mm_and_si128(_mm_add_epi16(a, step), _mm_set1_epi16(255));
}

__m128i LoadTapPair(const uint8_t* row, uint64_t x) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (x >> 32) * 4));
}

}  // namespace

void MaskedCopyRowsMmx(const PixelRows& r, uint32_t mask, bool source8) {
  const __m128i m = _mm_set1_epi32(int(mask));
  uint8_t* dst = r.dst;
  const uint8_t* src = r.src;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep, src += r.srcStep) {
    int x = 0;
    for (; x + 4 <= r.width; x += 4) {
      __m128i* p = reinterpret_cast<__m128i*>(dst + size_t(x) * 4);
      const __m128i d = _mm_loadu_si128(p);
      _mm_storeu_si128(p, _mm_or_si128(_mm_andnot_si128(m, d), _mm_and_si128(LoadSource4(src, x, source8), m)));
    }
    if (x < r.width) {
      PixelRows tail = r;
      tail.dst = dst + size_t(x) * 4;
      tail.src = src + size_t(x) * (source8 ? 1 : 4);
      tail.width = r.width - x;
      tail.height = 1;
      MaskedCopyRowsPlain(tail, mask, source8);
    }
  }
}

// Pixel A's taps in the low lanes, pixel B's in the high lanes.
void SampleBilinearRowMmx(const StretchRows& r, const uint8_t* row0, uint32_t fy, uint32_t* out) {
  const uint8_t* row1 = row0 + r.srcStep;
  const __m128i z = _mm_setzero_si128();
  const __m128i fyLanes = _mm_set1_epi16(short(fy));
  uint64_t x = r.fx0;
  int c = 0;
  for (; c + 2 <= r.width; c += 2, x += 2 * r.xStep) {
    const uint64_t xb = x + r.xStep;
    const __m128i top = _mm_unpacklo_epi32(LoadTapPair(row0, x), LoadTapPair(row0, xb));  // 00A 00B 01A 01B
    const __m128i bottom = _mm_unpacklo_epi32(LoadTapPair(row1, x), LoadTapPair(row1, xb));
    const short fa = short(Weight8(x)), fb = short(Weight8(xb));
    const __m128i fx = _mm_set_epi16(fb, fb, fb, fb, fa, fa, fa, fa);
    const __m128i t = LerpLanes(_mm_unpacklo_epi8(top, z), _mm_unpackhi_epi8(top, z), fx);
    const __m128i b = LerpLanes(_mm_unpacklo_epi8(bottom, z), _mm_unpackhi_epi8(bottom, z), fx);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + c), _mm_packus_epi16(LerpLanes(t, b, fyLanes), z));
  }
  if (c < r.width) {
    using blend::plain::Lerp;
    const uint32_t* t = reinterpret_cast<const uint32_t*>(row0 + (x >> 32) * 4);
    const uint32_t* b = reinterpret_cast<const uint32_t*>(row1 + (x >> 32) * 4);
    const uint32_t fx = Weight8(x);
    out[c] = Lerp(Lerp(t[0], t[1], fx), Lerp(b[0], b[1], fx), fy);
  }
}
