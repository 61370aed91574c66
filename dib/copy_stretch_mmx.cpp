// The MMX form (as SSE2) of the 32-bit masked copy and bilinear stretch row.
#include <emmintrin.h>

#include <cstring>
#include <type_traits>

#include "dib/blend_arith.h"
#include "dib/copy_stretch.h"

namespace {

// Four source pixels as the masked copy reads them.
__m128i LoadSource4(const uint8_t* src, int x, bool source8) {
  if (!source8) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + size_t(x) * 4));
  uint32_t v;
  std::memcpy(&v, src + x, 4);
  const __m128i b = _mm_cvtsi32_si128(int(v));
  const __m128i w = _mm_unpacklo_epi8(b, b);
  return _mm_unpacklo_epi16(w, w);
}

// a + floor((b − a) × f / 256) on 16-bit lanes, as (a × (256 − f) + b × f) >> 8:
// every term is positive and the sum stays below 2^16.
__m128i LerpLanes(__m128i a, __m128i b, __m128i f, __m128i rest) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, f)), 8);
}

__m128i LoadTapPair(const uint8_t* row, uint32_t col) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + size_t(col) * 4));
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
void SampleBilinearRowMmx(const StretchRows& r, const StretchColumns& columns, const uint8_t* row0, uint32_t fy,
                          uint32_t* out) {
  const uint8_t* row1 = row0 + r.srcStep;
  const uint32_t* index = columns.index.data();
  const uint16_t* weight = columns.weight.data();
  const StretchColumns::PairLanes* lanes = columns.pairLanes.data();
  const __m128i z = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  const __m128i fyLanes = _mm_set1_epi16(short(fy)), fyRest = _mm_sub_epi16(full, fyLanes);
  int c = 0;
  // A row weight of 0 leaves the top lerp as it is.
  auto pairs = [&](auto vertical) __attribute__((always_inline)) {
    for (; c + 2 <= r.width; c += 2) {
      const uint32_t a = index[c], b = index[c + 1];
      const __m128i fx = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[c / 2].weight));
      const __m128i fxRest = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[c / 2].rest));
      const __m128i top = _mm_unpacklo_epi32(LoadTapPair(row0, a), LoadTapPair(row0, b));  // 00A 00B 01A 01B
      __m128i result = LerpLanes(_mm_unpacklo_epi8(top, z), _mm_unpackhi_epi8(top, z), fx, fxRest);
      if constexpr (decltype(vertical)::value) {
        const __m128i bottom = _mm_unpacklo_epi32(LoadTapPair(row1, a), LoadTapPair(row1, b));
        const __m128i bt = LerpLanes(_mm_unpacklo_epi8(bottom, z), _mm_unpackhi_epi8(bottom, z), fx, fxRest);
        result = LerpLanes(result, bt, fyLanes, fyRest);
      }
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + c), _mm_packus_epi16(result, z));
    }
  };
  if (fy) {
    pairs(std::true_type());
  } else {
    pairs(std::false_type());
  }
  if (c < r.width) {
    using blend::plain::Lerp;
    const uint32_t* t = reinterpret_cast<const uint32_t*>(row0 + size_t(index[c]) * 4);
    const uint32_t* b = reinterpret_cast<const uint32_t*>(row1 + size_t(index[c]) * 4);
    const uint32_t fx = weight[c];
    out[c] = Lerp(Lerp(t[0], t[1], fx), Lerp(b[0], b[1], fx), fy);
  }
}
