// ConvertDib: a 6 x 6 table of converters between the packed-DIB depths.
// Each converter is a reader of source pixels paired with a writer of
// destination pixels, walking rows by each side's row step.
#include "dib/convert_dib.h"

#include <emmintrin.h>

#include <cstring>

#include "dib/dib_image.h"

namespace {

// Converts a rectangle of pixels from one packed-DIB depth to another without scaling. ConvertDib
// clips the two rects, turns both depths into a table position and calls the converter there with
// a Job. Most converters are Convert instantiated with a reader and a writer, which meet in one
// 32-bit value: a colour index when both sides are indexed, otherwise a B, G, R, A pixel. Equal
// formats of whole bytes are copied row by row, and 24 to 32 bits has its own SSE2 loop.
struct Job {
  const DibBits& dst;
  int32_t dx, dy;
  const DibBits& src;
  int32_t sx, sy;
  int32_t width, height;
};

// Colour-table entries as pixels with alpha 255; indexes past the table give
// opaque black.
struct PaletteTable {
  // All 256 slots are filled whatever palette_count is, so the readers can look up any index
  // without a range check.
  uint32_t entry[256];
  explicit PaletteTable(const DibBits& bits) {
    const DibRgbQuad* p = bits.Palette();
    for (uint32_t i = 0; i < 256; ++i) {
      entry[i] = i < bits.palette_count ? MakePixel(p[i].red, p[i].green, p[i].blue, 255)
                                        : 0xFF000000u;
    }
  }
};

// The leftmost pixel sits in the highest bits of its byte. At 1 bit, x = 10 is bit 5 of byte 1; at
// 4 bits, x = 3 is the low half of byte 1.
template <int Bits>
uint32_t ReadIndex(const uint8_t* row, int32_t x) {
  if constexpr (Bits == 1) return (row[x >> 3] >> (7 - (x & 7))) & 1;
  else if constexpr (Bits == 4) return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
  else return row[x];
}

// Below 8 bits a byte is shared between pixels, so it is read, changed in its own bits only and
// written back. This keeps neighbours outside the rect intact. Higher bits of v are dropped.
template <int Bits>
void WriteIndex(uint8_t* row, int32_t x, uint32_t v) {
  if constexpr (Bits == 1) {
    const uint8_t bit = uint8_t(0x80 >> (x & 7));
    row[x >> 3] = uint8_t(v & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
  } else if constexpr (Bits == 4) {
    const int shift = (x & 1) ? 0 : 4;
    row[x >> 1] = uint8_t((row[x >> 1] & ~(15 << shift)) | (v & 15) << shift);
  } else {
    row[x] = uint8_t(v);
  }
}

// Readers: Read(row, x) -> a colour index or a B, G, R, A pixel.
template <int Bits>
struct IndexReader {
  explicit IndexReader(const Job&) {}
  uint32_t Read(const uint8_t* row, int32_t x) const { return ReadIndex<Bits>(row, x); }
};

template <int Bits>
struct PaletteReader {
  // Built once per job from the source's colour table, so each pixel costs only a lookup.
  PaletteTable table;
  explicit PaletteReader(const Job& job) : table(job.src) {}
  uint32_t Read(const uint8_t* row, int32_t x) const { return table.entry[ReadIndex<Bits>(row, x)]; }
};

struct Rgb16Reader {
  ChannelLayout layout;
  explicit Rgb16Reader(const Job& job) : layout(MakeChannelLayout(job.src)) {}
  uint32_t Read(const uint8_t* row, int32_t x) const {
    // Assembled from single bytes, low byte first, so the row needs no 16-bit alignment.
    const uint32_t p = uint32_t(row[2 * x]) | uint32_t(row[2 * x + 1]) << 8;
    // The masks drop the bits of higher fields that UnpackChannel leaves above bit 7.
    return MakePixel(UnpackChannel(layout.red, p) & 255, UnpackChannel(layout.green, p) & 255,
                     UnpackChannel(layout.blue, p) & 255, 255);
  }
};

struct Rgb24Reader {
  explicit Rgb24Reader(const Job&) {}
  uint32_t Read(const uint8_t* row, int32_t x) const {
    const uint8_t* p = row + 3 * x;
    // The source has no alpha, so the pixel is made opaque.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | 0xFF000000u;
  }
};

struct Rgb32Reader {
  explicit Rgb32Reader(const Job&) {}
  uint32_t Read(const uint8_t* row, int32_t x) const {
    uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    // The fourth byte passes through as it is; the writers for 8, 16 and 24 bits ignore it.
    return v;
  }
};

// Writers: Write(row, x, value from the reader).
template <int Bits>
struct IndexWriter {  // also the blue channel of a 16-bit source's pixel
  explicit IndexWriter(const Job&) {}
  void Write(uint8_t* row, int32_t x, uint32_t v) const { WriteIndex<Bits>(row, x, v); }
};

struct LumaWriter {
  explicit LumaWriter(const Job&) {}
  void Write(uint8_t* row, int32_t x, uint32_t v) const {
    // The grey level is stored as the index itself; the destination's colour table is not
    // consulted.
    row[x] = uint8_t(Luma(v & 255, (v >> 8) & 255, (v >> 16) & 255));
  }
};

struct Pack16Writer {
  ChannelLayout layout;
  explicit Pack16Writer(const Job& job) : layout(MakeChannelLayout(job.dst)) {}
  void Write(uint8_t* row, int32_t x, uint32_t v) const {
    // PackChannel looks at the low 8 bits only, so the shifted value needs no mask. Low bits are
    // cut off, not rounded: 132 in a 5-bit field becomes 16. Bits outside the three fields are
    // written as 0.
    const uint32_t p = PackChannel(layout.red, v >> 16) | PackChannel(layout.green, v >> 8) |
                       PackChannel(layout.blue, v);
    row[2 * x] = uint8_t(p);
    row[2 * x + 1] = uint8_t(p >> 8);
  }
};

struct Bgr24Writer {
  explicit Bgr24Writer(const Job&) {}
  void Write(uint8_t* row, int32_t x, uint32_t v) const {
    uint8_t* p = row + 3 * x;
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
  }
};

struct Bgra32Writer {
  explicit Bgra32Writer(const Job&) {}
  void Write(uint8_t* row, int32_t x, uint32_t v) const { std::memcpy(row + 4 * x, &v, 4); }
};

// Reader and writer are built before the loops, so the palette or the channel masks are worked out
// once per job. Row is asked for every line on both sides, which lets the two images run in
// different vertical directions.
template <typename Reader, typename Writer>
int Convert(const Job& job) {
  const Reader reader(job);
  const Writer writer(job);
  for (int32_t y = 0; y < job.height; ++y) {
    const uint8_t* s = job.src.Row(job.sy + y);
    uint8_t* d = job.dst.Row(job.dy + y);
    for (int32_t x = 0; x < job.width; ++x) writer.Write(d, job.dx + x, reader.Read(s, job.sx + x));
  }
  return 1;
}

// Same format, whole bytes per pixel: rows copied.
template <int Bytes>
int CopyRows(const Job& job) {
  for (int32_t y = 0; y < job.height; ++y) {
    // memcpy needs the two spans to be disjoint, so source and destination pixels must not
    // overlap. Indexes and alpha are copied unchanged, and colour tables are not compared.
    std::memcpy(job.dst.Row(job.dy + y) + job.dx * Bytes, job.src.Row(job.sy + y) + job.sx * Bytes,
                size_t(job.width) * Bytes);
  }
  return 1;
}

// The picture-loading path: four pixels per 16-byte load (SSE2), each
// pixel's three bytes moved up into its own 32-bit lane.
int Convert24To32(const Job& job) {
  // Each mask keeps the three colour bytes of one 32-bit lane and clears the rest, leaving the
  // fourth byte free for alpha.
  const __m128i lane0 = _mm_set_epi32(0, 0, 0, 0x00FFFFFF);
  const __m128i lane1 = _mm_set_epi32(0, 0, 0x00FFFFFF, 0);
  const __m128i lane2 = _mm_set_epi32(0, 0x00FFFFFF, 0, 0);
  const __m128i lane3 = _mm_set_epi32(0x00FFFFFF, 0, 0, 0);
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  for (int32_t y = 0; y < job.height; ++y) {
    const uint8_t* s = job.src.Row(job.sy + y) + 3 * job.sx;
    uint8_t* d = job.dst.Row(job.dy + y) + 4 * job.dx;
    // With 7 pixels the wide loop runs once, since 0 + 6 fits but 4 + 6 does not, and the last 3
    // go one by one. Six pixels are 18 bytes, enough for the 16-byte load.
    int32_t x = 0;
    // The load reads 4 bytes past the group: keep it inside the row.
    for (; x + 6 <= job.width; x += 4, s += 12, d += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
      // Pixel n starts at byte 3n and has to move to byte 4n, a shift of n bytes. Pixel 3 goes
      // from bytes 9..11 to 12..14.
      const __m128i p = _mm_or_si128(
          _mm_or_si128(_mm_and_si128(v, lane0), _mm_and_si128(_mm_slli_si128(v, 1), lane1)),
          _mm_or_si128(_mm_and_si128(_mm_slli_si128(v, 2), lane2),
                       _mm_and_si128(_mm_slli_si128(v, 3), lane3)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(p, alpha));
    }
    // At most five pixels are left here, and rows narrower than six are done entirely by this
    // loop.
    for (; x < job.width; ++x, s += 3, d += 4) {
      const uint32_t v = uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | 0xFF000000u;
      std::memcpy(d, &v, 4);
    }
  }
  return 1;
}

int Convert16To16(const Job& job) {
  // With equal fields the raw 16 bits are kept, including any outside the fields. Otherwise each
  // channel goes through 8 bits, as from 5-6-5 to 5-5-5.
  if (MakeChannelLayout(job.src) == MakeChannelLayout(job.dst)) return CopyRows<2>(job);
  return Convert<Rgb16Reader, Pack16Writer>(job);
}

using Converter = int (*)(const Job&);

// Source format x 6 + destination format; formats 1, 4, 8, 16, 24, 32 bits.
constexpr Converter kConverters[36] = {
    // from 1 bit
    Convert<IndexReader<1>, IndexWriter<1>>, Convert<IndexReader<1>, IndexWriter<4>>,
    Convert<IndexReader<1>, IndexWriter<8>>, Convert<PaletteReader<1>, Pack16Writer>,
    Convert<PaletteReader<1>, Bgr24Writer>, Convert<PaletteReader<1>, Bgra32Writer>,
    // from 4 bits
    nullptr, Convert<IndexReader<4>, IndexWriter<4>>, Convert<IndexReader<4>, IndexWriter<8>>,
    Convert<PaletteReader<4>, Pack16Writer>, Convert<PaletteReader<4>, Bgr24Writer>,
    Convert<PaletteReader<4>, Bgra32Writer>,
    // from 8 bits
    nullptr, nullptr, CopyRows<1>, Convert<PaletteReader<8>, Pack16Writer>,
    Convert<PaletteReader<8>, Bgr24Writer>, Convert<PaletteReader<8>, Bgra32Writer>,
    // from 16 bits: 8-bit results keep the blue channel
    nullptr, nullptr, Convert<Rgb16Reader, IndexWriter<8>>, Convert16To16,
    Convert<Rgb16Reader, Bgr24Writer>, Convert<Rgb16Reader, Bgra32Writer>,
    // from 24 bits
    nullptr, nullptr, Convert<Rgb24Reader, LumaWriter>, Convert<Rgb24Reader, Pack16Writer>,
    CopyRows<3>, Convert24To32,
    // from 32 bits
    nullptr, nullptr, Convert<Rgb32Reader, LumaWriter>, Convert<Rgb32Reader, Pack16Writer>,
    Convert<Rgb32Reader, Bgr24Writer>, CopyRows<4>,
};

// These numbers are the row and column order of kConverters, so the two must change together.
int FormatIndex(uint32_t bit_count) {
  switch (bit_count) {
    case 1: return 0;
    case 4: return 1;
    case 8: return 2;
    case 16: return 3;
    case 24: return 4;
    case 32: return 5;
    default: return -1;
  }
}

}  // namespace

int ConvertDib(DibBits& dst, int32_t x, int32_t y, const DibBits& src, const Rect* src_rect) {
  Rect s = src_rect ? *src_rect : Rect{0, 0, src.Width(), src.Height()};
  // The destination takes the source rect's size; x and y only place it.
  Rect d{x, y, x + s.Width(), y + s.Height()};
  const Rect dst_bounds{0, 0, dst.Width(), dst.Height()};
  const Rect src_bounds{0, 0, src.Width(), src.Height()};
  // Nothing left to draw counts as success. This comes before the depth checks, so an empty
  // request returns 1 even for a pair that has no converter.
  if (!ClipRectPair(d, s, &dst_bounds, &src_bounds)) return 1;
  const int from = FormatIndex(src.BitCount()), to = FormatIndex(dst.BitCount());
  if (from < 0 || to < 0) return 0;
  // From 24 to 32 bits is 4 * 6 + 5 = 29, the entry holding Convert24To32.
  const Converter converter = kConverters[from * 6 + to];
  // Null entries are the conversions to 1 or 4 bits from a deeper format, which are refused with
  // 0.
  if (!converter) return 0;
  return converter(Job{dst, d.left, d.top, src, s.left, s.top, d.Width(), d.Height()});
}
