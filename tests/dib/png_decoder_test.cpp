// DecodePng: the DIB layouts of each colour type, the real test pictures
// against libpng's own readers, and damaged or hostile files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "decoder_test_util.h"
#include "dib/png_decoder.h"
#include "tests/support/scoped_temp_folder.h"
#include "tools/fixtures/picwrite.h"
#include "tools/safpack/safpack.h"

namespace {

using dibtest::Pixels;

// libpng's reading of the file as top-down 0xAARRGGBB: the simplified API
// where it is exact (8 bits or fewer, no gamma or colour profile), else the
// plain transforms with 16-bit samples cut to their high byte.
std::vector<uint32_t> Oracle(const std::vector<uint8_t>& file) {
  // An empty result stands for a file libpng could not read; no valid picture gives one, since PNG
  // forbids a zero width or height.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint32_t> out;
  std::vector<png_bytep> rows;
  struct Reader {
    const uint8_t* p;
    size_t left;
  } reader{file.data(), file.size()};
  // libpng reports a fatal error by a longjmp to this point, the png_error of the read callback
  // included, so a bad file ends in the destroy call and an empty result.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  // libpng pulls the file through this callback and finds the reader by its io pointer, so the
  // local must outlive the last read. The length test comes before the copy, which turns a short
  // file into a libpng error instead of a read past its end.
  png_set_read_fn(png, &reader, [](png_structp p, png_bytep b, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(p));
    if (n > r->left) png_error(p, "short");
    std::memcpy(b, r->p, n);
    r->p += n;
    r->left -= n;
  });
  png_read_info(png, info);
  const bool plain = png_get_bit_depth(png, info) <= 8 &&
                     !png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP);
  const uint32_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  out.resize(size_t{w} * h);
  if (plain) {
    // The header is all this reader was needed for: the simplified API below parses the file again
    // from its first byte.
    png_destroy_read_struct(&png, &info, nullptr);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_BGRA;
    // Row stride 0 means tightly packed rows of w pixels, which is how out was sized. The bytes B,
    // G, R, A read as 0xAARRGGBB on a little-endian processor.
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
    return out;
  }
  // Turns palette entries into RGB, widens grey below 8 bits and makes an alpha channel of tRNS,
  // so the later transforms meet whole bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  // Adds an opaque fourth byte only to rows that have no alpha channel by now, so each pixel fills
  // exactly one uint32_t of out.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers lead straight into out, so out must not be resized between here and the end
  // of png_read_image.
  for (uint32_t y = 0; y < h; ++y) rows.push_back(reinterpret_cast<png_bytep>(out.data() + size_t{y} * w));
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

TEST(DecodePng, EveryTestPictureMatchesLibpng) {
  dibtest::OutputRecorder recorder;
  int count = 0;
  for (const auto& path : dibtest::TestFiles("png")) {
    const std::vector<uint8_t> file = dibtest::ReadFile(path);
    PackedDib dib = DecodePng(file.data(), file.size());
    ASSERT_TRUE(dib) << path;
    // The height is big-endian at offset 20: 8 bytes of signature, 4 of chunk length, 4 of chunk
    // type and 4 of width come before it. A positive DIB height also states that the rows are
    // bottom-up.
    EXPECT_EQ(dib.header()->height, int32_t(png_uint_32(file[20] << 24 | file[21] << 16 | file[22] << 8 | file[23])));
    const std::vector<uint32_t> want = Oracle(file);
    ASSERT_FALSE(want.empty()) << path;
    EXPECT_EQ(Pixels(dib), want) << path;
    ++count;
  }
  // Without a lower bound on the count, a missing or nearly empty picture folder would let the
  // loop pass with nothing compared.
  EXPECT_GT(count, 150);
  EXPECT_TRUE(recorder.boxes.empty());  // warnings went to the debug output only
}

TEST(DecodePng, DamagedTestPicturesFailCleanly) {
  dibtest::OutputRecorder recorder;
  for (const char* name : {"pngsuite-basn3p04.png", "pngsuite-basn6a16.png", "pngsuite-ibasn2c08.png",
                           "testpngs-gray-2-tRNS.png", "testpngs-palette-8-sRGB.png"}) {
    const std::vector<uint8_t> file = dibtest::ReadFile(std::string(VESPRI_TESTDATA) + "/png/" + name);
    ASSERT_FALSE(file.empty()) << name;
    for (const std::vector<uint8_t>& bad : dibtest::Damaged(file)) {
      PackedDib dib = DecodePng(bad.data(), bad.size());
      if (dib) {
        EXPECT_FALSE(Pixels(dib).empty()) << name;  // a flip may hit an ancillary byte
      }
    }
    // A cut file never decodes.
    std::vector<uint8_t> cut(file.begin(), file.begin() + long(file.size() / 2));
    // Half a file ends before IEND, so this decode must fail for each picture; the last box
    // recorded is then one of a failure, which the checks after the loop rely on.
    EXPECT_FALSE(DecodePng(cut.data(), cut.size())) << name;
  }
  ASSERT_FALSE(recorder.boxes.empty());
  EXPECT_EQ(recorder.boxes.back().caption, "libpng error");
  EXPECT_EQ(recorder.boxes.back().icon, plat::BoxIcon::Stop);
  EXPECT_NE(recorder.boxes.back().text.find("\n\nOnMemory:\n"), std::string::npos);
}

picwrite::PngSpec Spec(uint32_t w, uint32_t h, int type, int depth) {
  picwrite::PngSpec s;
  s.width = w;
  s.height = h;
  s.color_type = type;
  s.bit_depth = depth;
  return s;
}

TEST(DecodePng, DibLayoutsByColourType) {
  // 2-bit grey: 8-bit indexes 0..3 over a 4-entry grey ramp.
  {
    // 0x1B is 00 01 10 11 in binary, one pixel of each 2-bit value.
    std::vector<uint8_t> rows = {0x1B};  // 0, 1, 2, 3
    auto file = picwrite::WritePng(Spec(4, 1, PNG_COLOR_TYPE_GRAY, 2), rows);
    PackedDib dib = DecodePng(file.data(), file.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header()->bit_count, 8);
    EXPECT_EQ(dib.header()->clr_used, 4u);
    for (int i = 0; i < 4; ++i) {
      // The ramp spreads 0..3 over 0..255 in steps of 255 / 3 = 85: 0, 85, 170, 255.
      EXPECT_EQ(dib.palette()[i].green, i * 85);
      EXPECT_EQ(dib.bits()[i], i);
    }
  }
  // 1-bit palette of width 33: 5 bytes of pixels, 8-byte rows.
  {
    auto spec = Spec(33, 2, PNG_COLOR_TYPE_PALETTE, 1);
    spec.palette = {255, 0, 0, 0, 0, 255};
    std::vector<uint8_t> rows(10, 0x55);
    auto file = picwrite::WritePng(spec, rows);
    PackedDib dib = DecodePng(file.data(), file.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header()->bit_count, 1);
    // 33 bits need 5 bytes, and DIB rows are padded to a multiple of 4, which gives 8.
    EXPECT_EQ(dib.stride(), 8u);
    EXPECT_EQ(dib.palette()[0].red, 255);
    EXPECT_EQ(dib.palette()[1].blue, 255);
  }
  // 16-bit RGBA: 32-bit B, G, R, A from the high bytes; bottom-up rows.
  {
    // PNG stores 16-bit samples high byte first. The alpha 0x78FF tells cutting from scaling: cut
    // it is 0x78, while rounding 30975 / 257 would give 0x79.
    std::vector<uint8_t> rows = {0x12, 0x00, 0x34, 0x00, 0x56, 0x00, 0x78, 0xFF,
                                 0xAA, 0x01, 0xBB, 0x02, 0xCC, 0x03, 0xDD, 0x04};
    auto file = picwrite::WritePng(Spec(1, 2, PNG_COLOR_TYPE_RGB_ALPHA, 16), rows);
    PackedDib dib = DecodePng(file.data(), file.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.header()->bit_count, 32);
    const uint8_t top[4] = {0x56, 0x34, 0x12, 0x78}, bottom[4] = {0xCC, 0xBB, 0xAA, 0xDD};
    // One 32-bit pixel makes a 4-byte row, so the top row of the picture lies at offset 4 and the
    // bottom row at 0.
    EXPECT_EQ(std::memcmp(dib.bits() + 4, top, 4), 0);
    EXPECT_EQ(std::memcmp(dib.bits(), bottom, 4), 0);
  }
  // Grey with tRNS: 32 bits with alpha 0 for the transparent grey.
  {
    auto spec = Spec(2, 1, PNG_COLOR_TYPE_GRAY, 8);
    spec.trns_color = true;
    spec.trns_gray = 9;
    auto file = picwrite::WritePng(spec, {9, 10});
    PackedDib dib = DecodePng(file.data(), file.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(Pixels(dib), (std::vector<uint32_t>{0x00090909u, 0xFF0A0A0Au}));
  }
}

TEST(DecodePng, RoundTripsOfEveryColourTypeAndDepth) {
  struct Case {
    int type, depth;
  } cases[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
               {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  for (const Case& c : cases)
    for (bool interlaced : {false, true})
      for (bool trns : {false, true}) {
        // PNG does not allow a tRNS chunk in the two colour types that carry their own alpha
        // channel.
        if (trns && (c.type == 4 || c.type == 6)) continue;
        auto spec = Spec(13, 7, c.type, c.depth);
        spec.interlaced = interlaced;
        if (c.type == 3) {
          // The palette gets an entry for each index the depth can express, so the arbitrary row
          // bytes below never name a missing one.
          for (int i = 0; i < (1 << c.depth); ++i) spec.palette.insert(spec.palette.end(), {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 3)});
          // Two alpha values fit even the 2-entry palette of depth 1; in a larger palette the
          // entries after them stay opaque.
          if (trns) spec.trns_alpha = {0, 128};
        } else if (trns) {
          spec.trns_color = true;
          spec.trns_gray = spec.trns_red = spec.trns_green = spec.trns_blue = 1;
        }
        const int channels = c.type == 2 ? 3 : c.type == 4 ? 2 : c.type == 6 ? 4 : 1;
        // Rounds up to whole bytes: 13 pixels of 1 bit take 2 bytes, 13 of 16-bit RGBA take 104. A
        // width of 13 also leaves unused bits at the end of rows at the low depths.
        const size_t row_bytes = (size_t(13) * channels * c.depth + 7) / 8;
        std::vector<uint8_t> rows(row_bytes * 7);
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i * 37 + 11);
        auto file = picwrite::WritePng(spec, rows);
        ASSERT_FALSE(file.empty());
        PackedDib dib = DecodePng(file.data(), file.size());
        ASSERT_TRUE(dib) << c.type << "/" << c.depth;
        EXPECT_EQ(Pixels(dib), Oracle(file)) << c.type << "/" << c.depth << " interlaced " << interlaced << " trns " << trns;
      }
}

TEST(DecodePng, HostileHeadersGiveNull) {
  dibtest::OutputRecorder recorder;
  // Past the size cap, with and without rows.
  auto file = picwrite::WritePng(Spec(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8), {1, 2, 3, 4});
  ASSERT_FALSE(file.empty());
  // Width and height lie at offsets 16 and 20. The CRC at 29 covers the 4 type bytes and 13 data
  // bytes from offset 12, and is computed anew so that the decoder has to reject the size and not
  // a checksum.
  auto patch_ihdr = [&](uint32_t w, uint32_t h) {
    std::vector<uint8_t> copy = file;
    for (int i = 0; i < 4; ++i) {
      copy[16 + i] = uint8_t(w >> (24 - 8 * i));
      copy[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    const uint32_t crc = uint32_t(crc32(0, copy.data() + 12, 17));
    for (int i = 0; i < 4; ++i) copy[29 + i] = uint8_t(crc >> (24 - 8 * i));
    return copy;
  };
  // The sizes differ in kind: one long side with few pixels, two moderate sides that need 1 GiB at
  // 4 bytes per pixel, an illegal zero, and the largest value PNG allows for both sides.
  for (auto [w, h] : {std::pair{100000u, 1u}, {16384u, 16384u}, {0u, 1u}, {0x7FFFFFFFu, 0x7FFFFFFFu}}) {
    auto bad = patch_ihdr(w, h);
    EXPECT_FALSE(DecodePng(bad.data(), bad.size())) << w << "x" << h;
  }
  // The fields stay valid here and only the checksum is wrong, which is fatal in a critical chunk
  // such as IHDR.
  std::vector<uint8_t> crc_flip = file;
  crc_flip[30] ^= 1;  // IHDR CRC
  EXPECT_FALSE(DecodePng(crc_flip.data(), crc_flip.size()));
  EXPECT_FALSE(DecodePng(nullptr, 0));
  EXPECT_FALSE(recorder.boxes.empty());
}

TEST(DecodePng, WarningsGoToTheDebugOutput) {
  dibtest::OutputRecorder recorder;
  auto file = picwrite::WritePng(Spec(1, 1, PNG_COLOR_TYPE_RGB, 8), {1, 2, 3});
  // A tEXt chunk with a wrong CRC before IEND (the last 12 bytes): libpng
  // warns and drops it.
  const uint8_t text[] = {0, 0, 0, 3, 't', 'E', 'X', 't', 'a', 0, 'b', 0, 0, 0, 0};
  // IEND has no data, so its length, type and CRC make 12 bytes and the new chunk lands directly
  // before it. A bad CRC is survivable because tEXt is an ancillary chunk.
  file.insert(file.end() - 12, std::begin(text), std::end(text));
  PackedDib dib = DecodePng(file.data(), file.size());
  ASSERT_TRUE(dib);
  EXPECT_EQ(Pixels(dib), (std::vector<uint32_t>{0xFF010203u}));
  EXPECT_TRUE(recorder.boxes.empty());
  EXPECT_NE(recorder.debug.find("libpng warning"), std::string::npos);
}

TEST(DecodePng, TextChunkClaimingGigabytesIsNotAllocated) {
  dibtest::OutputRecorder recorder;
  auto file = picwrite::WritePng(Spec(1, 1, PNG_COLOR_TYPE_RGB, 8), {1, 2, 3});
  // After IHDR, an iTXt header that declares 1.5 GiB of data the file lacks.
  const uint8_t huge[] = {0x60, 0, 0, 0, 'i', 'T', 'X', 't'};
  // Offset 33 is the end of IHDR: 8 bytes of signature plus a chunk of 25.
  file.insert(file.begin() + 33, std::begin(huge), std::end(huge));
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  EXPECT_FALSE(DecodePng(file.data(), file.size()));
  getrusage(RUSAGE_SELF, &after);
  // ru_maxrss is the peak of the whole process, in kilobytes on Linux, so the difference is how
  // far the decode raised it; the bound is 256 MiB, well below the claimed 1.5 GiB.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "peak kilobytes grew";
}

TEST(DecodePngMember, DecodesAMemberOfAnArchive) {
  auto file = picwrite::WritePng(Spec(2, 1, PNG_COLOR_TYPE_RGB, 8), {1, 2, 3, 4, 5, 6});
  safpack::SafWriter writer;
  ASSERT_TRUE(writer.AddMember("cg/a.png", file.data(), file.size(), safpack::Storage::kCompressed));
  const ScopedTempFolder folder("decode_png_member");
  const std::string path = (folder.Path() / "cg.saf").string();
  ASSERT_TRUE(writer.Write(path, kSafVersionPlain)) << writer.Error();
  Archive* archive = OpenArchive5(path.c_str());
  ASSERT_NE(archive, nullptr);
  // The name differs from the stored one in case only and must still find the member, while the
  // absent name below must throw instead of giving a null DIB.
  PackedDib dib = DecodePngMember(archive, "CG/A.PNG");
  EXPECT_EQ(Pixels(dib), (std::vector<uint32_t>{0xFF010203u, 0xFF040506u}));
  EXPECT_THROW(DecodePngMember(archive, "cg/none.png"), ExceptionHandle);
  CloseArchive(archive);
}

}  // namespace
