// TiffToDib: the real test pictures against libtiff's RGBA reader, round
// trips written with libtiff, the memory procedures and hostile files.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>

#include "decoder_test_util.h"
#include "dib/tiff_decoder.h"
#include "tools/fixtures/picwrite.h"

namespace {

using dibtest::Pixels;

// Cursor over a caller-owned byte vector, shared by the callbacks of one open handle. The position
// may lie past the end; reads from there give 0 bytes.
struct MemReader {
  const std::vector<uint8_t>* file;
  uint64_t position = 0;
};

// The handle keeps the address of r, so r and its vector must outlive it. Writing reports 0 bytes,
// closing frees nothing, and the map callback returns 0, which sends libtiff through the read and
// seek callbacks instead of a mapping.
TIFF* OpenOracle(MemReader& r) {
  return TIFFClientOpen(
      "oracle", "r", &r,
      [](thandle_t h, void* b, tmsize_t n) -> tmsize_t {
        auto* m = static_cast<MemReader*>(h);
        const uint64_t size = m->file->size();
        // The subtraction is unsigned, so a position past the end has to be caught first. With 10
        // bytes and position 8, a request for 4 gives 2.
        const uint64_t count = m->position >= size ? 0 : std::min<uint64_t>(uint64_t(n), size - m->position);
        std::memcpy(b, m->file->data() + m->position, count);
        m->position += count;
        return tmsize_t(count);
      },
      [](thandle_t, void*, tmsize_t) -> tmsize_t { return 0; },
      [](thandle_t h, toff_t o, int whence) -> toff_t {
        auto* m = static_cast<MemReader*>(h);
        // Offsets are unsigned, and a backward seek relies on wraparound: size 10 plus the 64-bit
        // form of -3 gives 7.
        m->position = whence == SEEK_CUR ? m->position + o : whence == SEEK_END ? m->file->size() + o : o;
        return m->position;
      },
      [](thandle_t) { return 0; }, [](thandle_t h) -> toff_t { return static_cast<MemReader*>(h)->file->size(); },
      [](thandle_t, void**, toff_t*) { return 0; }, [](thandle_t, void*, toff_t) {});
}

// libtiff's rendering, top-down 0xAARRGGBB (colours of unassociated alpha
// premultiplied); premultiplied tells which.
std::vector<uint32_t> Oracle(const std::vector<uint8_t>& file, bool* premultiplied = nullptr) {
  // The handlers are global to the process and are not restored, so libtiff stays quiet for later
  // tests too.
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  MemReader reader{&file};
  TIFF* tif = OpenOracle(reader);
  if (!tif) return {};
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  uint16_t extra_count = 0;
  uint16_t* extra = nullptr;
  // The array belongs to the handle and must be read before TIFFClose. The defaulted getter
  // reports no extra samples when the tag is absent.
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra_count, &extra);
  if (premultiplied) *premultiplied = extra_count && extra && extra[0] == EXTRASAMPLE_UNASSALPHA;
  // Widening w first keeps the product out of 32-bit arithmetic.
  std::vector<uint32_t> raster(size_t{w} * h);
  // The final 1 makes libtiff stop at the first data error, so a partly readable picture also ends
  // as an empty result.
  const bool ok = TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 1);
  TIFFClose(tif);
  if (!ok) return {};
  // libtiff packs red into the lowest byte and the DIB pixels have blue there: 0xFF030201 becomes
  // 0xFF010203.
  for (uint32_t& v : raster) v = TIFFGetB(v) | TIFFGetG(v) << 8 | TIFFGetR(v) << 16 | TIFFGetA(v) << 24;
  return raster;
}

// Channels within tolerance; with premultiplied, colours where alpha is
// below 255 are compared premultiplied, as libtiff renders them.
void ExpectClose(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int tolerance,
                 const std::string& what, bool premultiplied = false) {
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << what;
  int bad = 0;
  // Reports stop after five bad pixels, so that a wholly wrong picture does not flood the log.
  for (size_t i = 0; i < got.size() && bad < 5; ++i) {
    const int a = int(got[i] >> 24);
    for (int shift : {0, 8, 16, 24}) {
      int g = int((got[i] >> shift) & 255);
      const int w = int((want[i] >> shift) & 255);
      const bool scaled = premultiplied && shift != 24 && a < 255;
      // The decoder keeps straight colours, so they are multiplied here, rounding to nearest: 200
      // at alpha 128 gives 25727 / 255 = 100. One more level of tolerance covers a different
      // rounding in libtiff.
      if (scaled) g = (g * a + 127) / 255;
      if (std::abs(g - w) > tolerance + (scaled ? 1 : 0)) {
        ADD_FAILURE() << what << " pixel " << i << std::hex << " got " << got[i] << " want " << want[i];
        ++bad;
        break;
      }
    }
  }
}

// Files libtiff cannot render either, or only past errors in their data.
bool OracleRefuses(const std::vector<uint8_t>& file) { return Oracle(file).empty(); }

TEST(TiffToDib, EveryTestPictureMatchesLibtiff) {
  dibtest::OutputRecorder recorder;
  int decoded = 0;
  for (const auto& path : dibtest::TestFiles("tiff")) {
    const std::vector<uint8_t> file = dibtest::ReadFile(path);
    PackedDib dib = TiffToDib(file.data(), file.size());
    const std::string name = path.filename().string();
    if (OracleRefuses(file) || name.find("float64") != std::string::npos) {
      // Floating-point samples and layouts libtiff cannot render: refused.
      EXPECT_FALSE(dib) << name;
      continue;
    }
    // This ends the whole test at the first picture that libtiff renders and the decoder refuses.
    ASSERT_TRUE(dib) << name;
    // 16-bit samples and colour maps: libtiff rounds where the decoder cuts.
    const bool wide = name.find("16b") != std::string::npos || name.find("palette") != std::string::npos;
    bool premultiplied = false;
    const std::vector<uint32_t> want = Oracle(file, &premultiplied);
    ExpectClose(Pixels(dib), want, wide ? 1 : 0, name, premultiplied);
    ++decoded;
  }
  // Without a minimum, an empty directory or a reader that refused everything would let the loop
  // pass.
  EXPECT_GE(decoded, 20);
  EXPECT_TRUE(recorder.boxes.empty());
}

// Either outcome is accepted for a damaged file: null, or a DIB whose pixels can still be read
// out.
TEST(TiffToDib, DamagedTestPicturesFailCleanly) {
  dibtest::OutputRecorder recorder;
  for (const char* name : {"rgb-3c-8b.tiff", "palette-1c-4b.tiff", "minisblack-1c-16b.tiff",
                           "quad-lzw-compat.tiff", "miniswhite-1c-1b.tiff", "minisblack-2c-8b-alpha.tiff"}) {
    const std::vector<uint8_t> file = dibtest::ReadFile(std::string(VESPRI_TESTDATA) + "/tiff/" + name);
    ASSERT_FALSE(file.empty()) << name;
    for (const std::vector<uint8_t>& bad : dibtest::Damaged(file)) {
      PackedDib dib = TiffToDib(bad.data(), bad.size());
      if (dib) {
        EXPECT_FALSE(Pixels(dib).empty()) << name;
      }
    }
  }
}

picwrite::TiffSpec Spec(uint32_t w, uint32_t h, uint16_t photometric, uint16_t spp, uint16_t bps) {
  picwrite::TiffSpec s;
  s.width = w;
  s.height = h;
  s.photometric = photometric;
  s.samples_per_pixel = spp;
  s.bits_per_sample = bps;
  return s;
}

// Neighbouring bytes differ by 7 or 8, so swapped channels show. The i / 13 term breaks the period
// of 256: byte 0 is 0, byte 256 is 19.
std::vector<uint8_t> Ramp(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i * 7 + i / 13);
  return v;
}

TEST(TiffToDib, RgbOfWidth101HasPaddedBottomUpBgrRows) {
  // A value of 1 makes nine strips; 7 makes one of seven rows and a short last one of two.
  for (uint32_t rows_per_strip : {0u, 1u, 7u}) {
    auto spec = Spec(101, 9, PHOTOMETRIC_RGB, 3, 8);
    spec.rows_per_strip = rows_per_strip;
    const std::vector<uint8_t> rows = Ramp(303 * 9);
    auto file = picwrite::WriteTiff(spec, rows);
    PackedDib dib = TiffToDib(file.data(), file.size());
    ASSERT_TRUE(dib) << rows_per_strip;
    EXPECT_EQ(dib.header()->bit_count, 24);
    EXPECT_EQ(dib.stride(), 304u);
    // The header's size leaves out the row padding: 303 * 9 = 2727, while the stored rows take 304
    // * 9 = 2736.
    EXPECT_EQ(uint32_t{dib.header()->size_image}, 24u * 101 * 9 / 8);
    EXPECT_EQ(int32_t{dib.header()->x_pels_per_meter}, 2834);
    for (int y = 0; y < 9; ++y) {
      const uint8_t* row = dib.TopDownRow(y);
      // Rows are stored bottom-up, so the top row is the last one, at 8 * 304 = 2432.
      EXPECT_EQ(row, dib.bits() + (8 - y) * 304);
      for (int x = 0; x < 101; ++x) {
        ASSERT_EQ(row[3 * x], rows[size_t(y) * 303 + 3 * x + 2]);
        ASSERT_EQ(row[3 * x + 2], rows[size_t(y) * 303 + 3 * x]);
      }
    }
  }
}

TEST(TiffToDib, RgbaAndSixteenBitSamplesKeepStraightChannels) {
  auto rgba = Spec(5, 3, PHOTOMETRIC_RGB, 4, 8);
  rgba.extra_alpha = true;
  const std::vector<uint8_t> rows = Ramp(5 * 3 * 4);
  auto file = picwrite::WriteTiff(rgba, rows);
  PackedDib dib = TiffToDib(file.data(), file.size());
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib.header()->bit_count, 32);
  // Pixel 2 of row 1. Its source red is 198 and its alpha 219; premultiplying would turn the red
  // into 170, so equality proves the channels stay straight.
  const uint8_t* p = dib.TopDownRow(1) + 4 * 2;
  const uint8_t* s = rows.data() + (5 + 2) * 4;
  EXPECT_EQ(p[0], s[2]);
  EXPECT_EQ(p[2], s[0]);
  EXPECT_EQ(p[3], s[3]);

  // 16-bit RGB: high bytes, 24-bit rows of 3 x width bytes.
  std::vector<uint8_t> wide(7 * 2 * 6);
  // The 42 samples end at 41 * 1000 + 77 = 41077, which fits 16 bits, and each has its own high
  // byte or shares it with no distant sample.
  for (size_t i = 0; i < wide.size() / 2; ++i) {
    const uint16_t v = uint16_t(i * 1000 + 77);
    std::memcpy(&wide[2 * i], &v, 2);
  }
  auto file16 = picwrite::WriteTiff(Spec(7, 2, PHOTOMETRIC_RGB, 3, 16), wide);
  PackedDib dib16 = TiffToDib(file16.data(), file16.size());
  ASSERT_TRUE(dib16);
  EXPECT_EQ(dib16.header()->bit_count, 24);
  EXPECT_EQ(dib16.stride(), 24u);
  EXPECT_EQ(dib16.TopDownRow(0)[0], uint8_t((2 * 1000 + 77) >> 8));  // blue of pixel 0
  // Byte 20 is the red of pixel 6, from sample 39: 39077 >> 8 = 152.
  EXPECT_EQ(dib16.TopDownRow(1)[20], uint8_t(((7 * 3 + 6 * 3) * 1000 + 77) >> 8));
}

TEST(TiffToDib, PaletteMapsOfEightAndSixteenBits) {
  for (bool wide : {false, true}) {
    auto spec = Spec(4, 1, PHOTOMETRIC_PALETTE, 1, 8);
    spec.colormap.assign(3 * 256, 0);
    for (int i = 0; i < 256; ++i) {
      // The map holds all reds, then all greens, then all blues. Multiplying by 257 stretches 255
      // to 65535; the narrow map stays below 256, which marks it as 8-bit.
      spec.colormap[i] = uint16_t(wide ? i * 257 : i);
      spec.colormap[256 + i] = uint16_t(wide ? 65535 - i * 257 : 255 - i);
      spec.colormap[512 + i] = 7;
    }
    auto file = picwrite::WriteTiff(spec, {0, 1, 128, 255});
    PackedDib dib = TiffToDib(file.data(), file.size());
    ASSERT_TRUE(dib) << wide;
    EXPECT_EQ(dib.header()->bit_count, 8);
    EXPECT_EQ(dib.palette()[128].red, 128) << wide;
    // The wide green is 65535 - 32896 = 32639, or 127 * 257, and scales back to exactly 127.
    EXPECT_EQ(dib.palette()[128].green, 127) << wide;
    EXPECT_EQ(dib.palette()[128].blue, wide ? 0 : 7) << wide;  // 7 * 255 / 65535 is 0
    EXPECT_EQ(dib.bits()[2], 128);
  }
}

TEST(TiffToDib, GreyPicturesGetARampInvertedForMinIsWhite) {
  for (uint16_t photometric : {PHOTOMETRIC_MINISBLACK, PHOTOMETRIC_MINISWHITE}) {
    for (uint16_t bps : {1, 2, 4, 8}) {
      // 0xE4 is 11100100 in binary, so at 2 bits a byte holds 3, 2, 1, 0 and a wrong bit order
      // shows. Eight bytes cover the widest row.
      auto file = picwrite::WriteTiff(Spec(8, 1, photometric, 1, bps), std::vector<uint8_t>(8, 0xE4));
      PackedDib dib = TiffToDib(file.data(), file.size());
      ASSERT_TRUE(dib) << bps;
      const std::vector<uint32_t> got = Pixels(dib);
      const std::vector<uint32_t> want = Oracle(file);
      EXPECT_EQ(got, want) << photometric << "/" << bps;
      // The inversion sits in the palette: index 0 itself is white for min-is-white.
      EXPECT_EQ(dib.palette()[0].red, photometric == PHOTOMETRIC_MINISWHITE ? 255 : 0);
    }
  }
}

TEST(TiffToDib, HostileFilesGiveNull) {
  dibtest::OutputRecorder recorder;
  auto base_spec = Spec(4, 4, PHOTOMETRIC_RGB, 3, 8);
  base_spec.rows_per_strip = 4;  // one strip
  const auto base = picwrite::WriteTiff(base_spec, Ramp(48));
  // The unpatched file must decode, or the nulls below would prove nothing about the patches.
  ASSERT_TRUE(TiffToDib(base.data(), base.size()));
  struct Case {
    const char* what;
    // The entry found under tag is rewritten as new_tag; a different number there takes the
    // original tag out of the directory.
    uint16_t tag, new_tag;
    uint32_t value;
    bool decodes;
  } cases[] = {
      {"width 0", TIFFTAG_IMAGEWIDTH, TIFFTAG_IMAGEWIDTH, 0, false},
      {"height 0", TIFFTAG_IMAGELENGTH, TIFFTAG_IMAGELENGTH, 0, false},
      {"huge width", TIFFTAG_IMAGEWIDTH, TIFFTAG_IMAGEWIDTH, 100000, false},
      {"no photometric", TIFFTAG_PHOTOMETRIC, 263, 0, false},
      // libtiff refuses the directory; the decoder would take 0 as absent.
      {"rows per strip 0", TIFFTAG_ROWSPERSTRIP, TIFFTAG_ROWSPERSTRIP, 0, false},
      {"rows per strip past the height", TIFFTAG_ROWSPERSTRIP, TIFFTAG_ROWSPERSTRIP, 0xFFFFFFF, true},
  };
  for (const Case& c : cases) {
    auto bad = base;
    ASSERT_TRUE(picwrite::PatchTiffTag(bad, c.tag, c.new_tag, c.value)) << c.what;
    PackedDib dib = TiffToDib(bad.data(), bad.size());
    EXPECT_EQ(bool(dib), c.decodes) << c.what;
    if (dib) {
      // An oversized strip height must change nothing: the four rows still come from the one
      // strip.
      EXPECT_EQ(Pixels(dib), Pixels(TiffToDib(base.data(), base.size()))) << c.what;
    }
  }
  // A palette of 16 bits per sample is refused.
  auto pal16 = Spec(2, 1, PHOTOMETRIC_PALETTE, 1, 16);
  pal16.colormap.assign(3 * 65536, 1000);
  auto file = picwrite::WriteTiff(pal16, {0, 0, 1, 0});
  // An empty file would also give null, so the writer's success is checked first.
  ASSERT_FALSE(file.empty());
  EXPECT_FALSE(TiffToDib(file.data(), file.size()));
  EXPECT_FALSE(TiffToDib(nullptr, 0));
  // A valid little-endian header whose directory offset, 0x7FFFFFFF, lies far past these 8 bytes.
  const uint8_t junk[] = {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_FALSE(TiffToDib(junk, sizeof junk));
  EXPECT_TRUE(recorder.boxes.empty());
}

// The steps share one source, so each expected value depends on the calls before it.
TEST(TiffMem, ReadAndSeekFollowTheirContract) {
  const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  TiffMemSource s{data, 10, 10, data};
  uint8_t buf[16] = {};
  EXPECT_EQ(TiffMemRead(&s, buf, 4), 4u);
  // Whence 1 counts from the current position: 4 + 2 = 6, leaving 4 bytes.
  EXPECT_EQ(TiffMemSeek(&s, 2, 1), 6u);
  EXPECT_EQ(s.left, 4u);
  EXPECT_EQ(TiffMemRead(&s, buf, 8), 0u);  // short: copies what is left, reports 0
  EXPECT_EQ(buf[3], 9);
  EXPECT_EQ(s.left, 0u);
  // Whence 2 counts from the end: 10 - 3 = 7.
  EXPECT_EQ(TiffMemSeek(&s, -3, 2), 7u);
  EXPECT_EQ(s.left, 3u);
  EXPECT_EQ(TiffMemSeek(&s, -1, 0), UINT64_MAX);  // before the start: refused, unmoved
  EXPECT_EQ(TiffMemSeek(&s, -20, 1), UINT64_MAX);
  EXPECT_EQ(s.left, 3u);
  // Past the end is accepted, unlike before the start: the position is reported as asked and
  // nothing is left to read.
  EXPECT_EQ(TiffMemSeek(&s, 50, 0), 50u);
  EXPECT_EQ(s.left, 0u);
  EXPECT_EQ(TiffMemSize(&s), 10u);
  const uint16_t low[2] = {255, 3}, high[2] = {1, 256};
  // One value above 255 in one of the three channels makes the map 16-bit. With a count of 1, the
  // 256 at index 1 is out of range and the answer falls back to 8.
  EXPECT_EQ(TiffColormapIs16Bit(2, low, low, low), 8);
  EXPECT_EQ(TiffColormapIs16Bit(2, low, high, low), 16);
  EXPECT_EQ(TiffColormapIs16Bit(1, low, high, low), 8);
  EXPECT_EQ(TiffColormapIs16Bit(0, high, high, high), 8);
}

}  // namespace
