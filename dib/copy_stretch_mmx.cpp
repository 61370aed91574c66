// The MMX form (as SSE2) of the 32-bit copy, masked copy and bilinear
// stretch rows.
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

void CopyPixelRowsMmx(const PixelRows& r, bool mirrorX) {
  const size_t rowBytes = size_t(r.width) * 4, bytes = rowBytes * size_t(r.height);
  uint8_t* dst = RowsAsOneRun(r.dst, r.dstStep, rowBytes, r.height);
  const uint8_t* src = RowsAsOneRun(r.src, r.srcStep, rowBytes, r.height);
  if (mirrorX || r.srcStep != r.dstStep || !dst || !src) return CopyPixelRows(r, mirrorX);
  // Runs that overlap otherwise go row by row: a row may read one written before it.
  const uintptr_t d = reinterpret_cast<uintptr_t>(dst), s = reinterpret_cast<uintptr_t>(src);
  if (d != s && d < s + bytes && s < d + bytes) return CopyPixelRows(r, mirrorX);
  std::memmove(dst, src, bytes);
}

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

BilinearRowsMmx::BilinearRowsMmx(const StretchRows& rows, const StretchColumns& columns)
    : rows_(rows), columns_(columns), weights_(size_t(rows.width + 1) / 2), rests_(weights_.size()) {
  for (size_t pair = 0; pair < weights_.size(); ++pair) {
    for (size_t lane = 0; lane < 8; ++lane) {
      // An odd last column pairs with itself.
      const size_t c = std::min(2 * pair + lane / 4, size_t(rows.width) - 1);
      weights_[pair].v[lane] = columns.weight[c];
      rests_[pair].v[lane] = uint16_t(256 - columns.weight[c]);
    }
  }
  for (auto& line : lines_) line.resize(weights_.size());
}

// Pixel A's taps in the low lanes, pixel B's in the high lanes.
const BilinearRowsMmx::Lanes* BilinearRowsMmx::Interpolated(uint32_t sourceRow) {
  const int slot = sourceRow & 1;
  Lanes* line = lines_[slot].data();
  if (lineRow_[slot] == int64_t{sourceRow}) return line;
  lineRow_[slot] = sourceRow;
  const uint8_t* row = rows_.src + ptrdiff_t(sourceRow) * rows_.srcStep;
  const uint32_t* index = columns_.index.data();
  const __m128i z = _mm_setzero_si128();
  const int last = rows_.width - 1;
  for (size_t pair = 0; pair < weights_.size(); ++pair) {
    const int c = int(2 * pair);
    const uint32_t a = index[c], b = index[std::min(c + 1, last)];
    const __m128i taps = _mm_unpacklo_epi32(LoadTapPair(row, a), LoadTapPair(row, b));  // 00A 00B 01A 01B
    const __m128i fx = _mm_load_si128(reinterpret_cast<const __m128i*>(weights_[pair].v));
    const __m128i rest = _mm_load_si128(reinterpret_cast<const __m128i*>(rests_[pair].v));
    _mm_store_si128(reinterpret_cast<__m128i*>(line[pair].v),
                    LerpLanes(_mm_unpacklo_epi8(taps, z), _mm_unpackhi_epi8(taps, z), fx, rest));
  }
  return line;
}

void BilinearRowsMmx::Sample(uint64_t y, uint32_t* out) {
  const uint32_t sourceRow = uint32_t(y >> 32), fy = uint32_t(y >> 24) & 255;
  const Lanes* top = Interpolated(sourceRow);
  // A row weight of 0 leaves the top row as it is.
  const Lanes* bottom = fy ? Interpolated(sourceRow + 1) : top;
  const __m128i z = _mm_setzero_si128();
  const __m128i fyLanes = _mm_set1_epi16(short(fy)), fyRest = _mm_set1_epi16(short(256 - fy));
  const int pairs = rows_.width / 2;
  for (int pair = 0; pair < pairs; ++pair) {
    const __m128i t = _mm_load_si128(reinterpret_cast<const __m128i*>(top[pair].v));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(bottom[pair].v));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 2 * pair), _mm_packus_epi16(LerpLanes(t, b, fyLanes, fyRest), z));
  }
  if (rows_.width & 1) {
    const __m128i t = _mm_load_si128(reinterpret_cast<const __m128i*>(top[pairs].v));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(bottom[pairs].v));
    out[rows_.width - 1] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(LerpLanes(t, b, fyLanes, fyRest), z)));
  }
}
