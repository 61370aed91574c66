// Bitmaps: addressing, conversions of packed DIBs, the HBM reader, BMP
// saving and loading pictures from files and archives.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/archive.h"
#include "archive/saf_format.h"
#include "presenter/bitmap.h"
#include "tests/presenter/presenter_fixture.h"
#include "tests/support/scoped_temp_folder.h"
#include "tools/fixtures/picwrite.h"
#include "tools/safpack/safpack.h"

namespace scr {
namespace {

using testing::PixelAt;
using testing::ScreenTest;

// A packed DIB: header, colour table, then rows of the given bytes (stored as
// given: bottom-up for a positive height).
std::vector<uint8_t> PackedDibOf(int32_t width, int32_t height, uint16_t bpp, const std::vector<uint8_t>& rows,
                                 const std::vector<uint8_t>& table = {}, uint32_t clr_used = 0) {
  // The rows must already carry their padding to 4 bytes, because nothing here adds it; a 1x1
  // 24-bit picture needs {b, g, r, 0}. Callers also use the table argument for the three channel
  // masks of a bit-field DIB, since these sit in the same place after the header.
  DibInfoHeader h{};
  SetRgbDibHeader(h, width, height, bpp, clr_used);
  std::vector<uint8_t> out(sizeof h);
  std::memcpy(out.data(), &h, sizeof h);
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

// The size passed is that of the whole vector, so a picture whose header promises more than the
// vector holds can be recognised from the count alone.
int ConvertInto(Bitmap& b, const std::vector<uint8_t>& dib) {
  return b.Convert(reinterpret_cast<const DibInfoHeader*>(dib.data()), dib.size(), nullptr, 0);
}

// A file that cannot be opened gives an empty vector rather than an error, so callers check the
// size before they index into the result.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Three 16-bit pixels take 6 bytes and a row is padded to 8. The pitch has the opposite sign of
// the height: it is negative for bottom-up bitmaps, so adding the pitch moves one row down on
// screen either way.
TEST_F(ScreenTest, PitchAndPixelAddress) {
  Bitmap none(16);
  EXPECT_EQ(none.Pitch(), 0);
  EXPECT_EQ(none.Width(), 0);
  EXPECT_EQ(none.Bpp(), 0);
  Bitmap up(16), down(16), tall(16);
  ASSERT_TRUE(up.Create(3, 2));
  ASSERT_TRUE(down.Create(3, -2));
  EXPECT_EQ(up.Pitch(), -8);
  EXPECT_EQ(down.Pitch(), 8);
  EXPECT_EQ(down.Height(), -2);
  // Top-down, so the offset is 2 pixels of 2 bytes plus one row of 8 bytes.
  EXPECT_EQ(down.PixelAddress(2, 1), down.Bits() + 4 + 8);
  ASSERT_TRUE(tall.Create(800, 600));
  // Bottom-up, so the top row is the last of the 600 in memory and 599 rows of 1600 bytes lie
  // before it.
  EXPECT_EQ(tall.PixelAddress(0, 0), tall.Bits() + 599 * 1600);
  EXPECT_EQ(tall.PaletteSize(), 0u);
  Bitmap grey(8);
  ASSERT_TRUE(grey.Create(1, 1));
  EXPECT_EQ(grey.PaletteSize(), 256u);
}

TEST_F(ScreenTest, CreateRefusesBadSizes) {
  Bitmap b(16);
  // A negative height is legal and means top-down, so the last pair checks that the limit applies
  // to its magnitude. A negative width has no such meaning and is refused. After each refusal the
  // bitmap must report itself as empty.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 5}, {kMaxBitmapDimension + 1, 1}, {1, -kMaxBitmapDimension - 1}}) {
    EXPECT_EQ(b.Create(w, h), 0) << w << "x" << h;
    EXPECT_FALSE(b.HasPixels());
    EXPECT_EQ(b.Width(), 0);
  }
}

// A second GetDC hands out the same object and only raises the count. ReleaseDC returns the count
// that remains, and at zero it stays at zero instead of wrapping round.
TEST_F(ScreenTest, DcIsCounted) {
  Bitmap b(16);
  EXPECT_EQ(b.ReleaseDC(), 0u);
  BitmapDc* dc = b.GetDC();
  ASSERT_TRUE(dc);
  EXPECT_EQ(dc->bitmap, &b);
  EXPECT_EQ(b.GetDC(), dc);
  EXPECT_EQ(b.ReleaseDC(), 1u);
  EXPECT_EQ(b.ReleaseDC(), 0u);
  EXPECT_EQ(b.ReleaseDC(), 0u);
}

TEST_F(ScreenTest, ConvertTo555) {
  // 32 bits, bottom-up: the second stored row is the top row.
  const std::vector<uint8_t> rows32 = {8, 16, 248, 0, 8, 16, 248, 1,  // bottom row: alpha 0, alpha 1
                                       255, 255, 255, 255, 0, 0, 0, 0};
  // Channels drop their low three bits, so 8, 16, 248 becomes B 1, G 2, R 31. Bit 15 marks a fully
  // transparent pixel: alpha 0 sets it, while alpha 1 already counts as opaque and leaves it
  // clear.
  Bitmap b(16);
  ASSERT_EQ(ConvertInto(b, PackedDibOf(2, 2, 32, rows32)), 1);
  EXPECT_EQ(b.Height(), 2) << "bottom-up";
  EXPECT_EQ(PixelAt(b, 0, 0), 0x7FFFu);
  EXPECT_EQ(PixelAt(b, 1, 0), 0x8000u);
  EXPECT_EQ(PixelAt(b, 0, 1), 0x8000u | 31 << 10 | 2 << 5 | 1);
  EXPECT_EQ(PixelAt(b, 1, 1), uint32_t(31 << 10 | 2 << 5 | 1));
  // 24 bits, top-down, rows padded to 4 bytes.
  const std::vector<uint8_t> rows24 = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0};
  // Two pixels take 6 bytes and are padded to 8, so the second row starts at byte 8 with 255,
  // which is pure blue. A 24-bit source has no alpha, so bit 15 stays clear.
  ASSERT_EQ(ConvertInto(b, PackedDibOf(2, -2, 24, rows24)), 1);
  EXPECT_EQ(PixelAt(b, 0, 0), 0x7C00u);
  EXPECT_EQ(PixelAt(b, 1, 0), 0x03E0u);
  EXPECT_EQ(PixelAt(b, 0, 1), 0x001Fu);
  // 16 bits copied as they are.
  const std::vector<uint8_t> rows16 = {0x34, 0x92, 0, 0};
  // The bytes 0x34, 0x92 are the little-endian word 0x9234; its top bit survives as the flag.
  ASSERT_EQ(ConvertInto(b, PackedDibOf(1, 1, 16, rows16)), 1);
  EXPECT_EQ(PixelAt(b, 0, 0), 0x9234u);
}

TEST_F(ScreenTest, ConvertTo32) {
  Bitmap b(32);
  // The first pixel has bit 15 set and red 16, the second is pure blue 31. Full intensity must
  // come out as 255, which a plain shift by three would miss (31 << 3 is 248), while 16 becomes
  // 128.
  const std::vector<uint8_t> rows16 = {0x00, uint8_t(0x80 | 16 << 2), 0x1F, 0x00};
  ASSERT_EQ(ConvertInto(b, PackedDibOf(2, 1, 16, rows16)), 1);
  EXPECT_EQ(PixelAt(b, 0, 0), 0xFF800000u) << "B 0, G 0, R 128, T 255";
  EXPECT_EQ(PixelAt(b, 1, 0), 0x000000FFu);
  const std::vector<uint8_t> rows32 = {1, 2, 3, 200};
  ASSERT_EQ(ConvertInto(b, PackedDibOf(1, 1, 32, rows32)), 1);
  // T is the inverse of alpha: 255 - 200 is 55, or 0x37. The 24-bit picture below has no alpha and
  // comes out with T 0, fully opaque.
  EXPECT_EQ(PixelAt(b, 0, 0), 0x37030201u);
  const std::vector<uint8_t> rows24 = {1, 2, 3, 0};
  ASSERT_EQ(ConvertInto(b, PackedDibOf(1, 1, 24, rows24)), 1);
  EXPECT_EQ(PixelAt(b, 0, 0), 0x00030201u);
}

TEST_F(ScreenTest, Convert8BitThroughTheColourTable) {
  // Entries are stored as B, G, R and a reserved byte, so index 1 reads 40, 50, 60 and becomes
  // 0x003C3228. An index past the announced entries must give black instead of reading the row
  // bytes that follow the table.
  const std::vector<uint8_t> table = {10, 20, 30, 0, 40, 50, 60, 0};
  const std::vector<uint8_t> rows = {1, 0, 7, 0};  // 7 is past the two entries
  Bitmap b(32);
  ASSERT_EQ(ConvertInto(b, PackedDibOf(3, 1, 8, rows, table, 2)), 1);
  EXPECT_EQ(PixelAt(b, 0, 0), 0x003C3228u);
  EXPECT_EQ(PixelAt(b, 1, 0), 0x001E140Au);
  EXPECT_EQ(PixelAt(b, 2, 0), 0u) << "black";
}

TEST_F(ScreenTest, ConvertRefusesWhatItCannotRead) {
  Bitmap b(16), other(24);
  // One row of a 1x1 24-bit picture, padding included. The cases below reuse it, so the two-row
  // picture needs 8 bytes and finds only 4.
  const std::vector<uint8_t> row = {1, 2, 3, 0};
  EXPECT_EQ(ConvertInto(other, PackedDibOf(1, 1, 24, row)), 0) << "depth of the bitmap";
  EXPECT_EQ(ConvertInto(b, PackedDibOf(8, 1, 4, row)), 0) << "4 bits";
  EXPECT_EQ(ConvertInto(b, PackedDibOf(1, 1, 1, row)), 0) << "1 bit";
  EXPECT_EQ(ConvertInto(b, PackedDibOf(1, 2, 24, row)), 0) << "rows past the end";
  EXPECT_EQ(ConvertInto(b, PackedDibOf(0, 1, 24, row)), 0) << "no width";
  // For 8 bits a count of 0 means the full 256 entries, 1024 bytes, and the DIB has only the 4 row
  // bytes after its header.
  EXPECT_EQ(ConvertInto(b, PackedDibOf(1, 1, 8, row, {}, 0)), 0) << "colour table past the end";
  std::vector<uint8_t> dib = PackedDibOf(1, 1, 24, row);
  // The header takes 40 bytes, so 39 is the largest size that must still be refused, although the
  // vector behind the pointer holds a complete picture.
  EXPECT_EQ(b.Convert(reinterpret_cast<const DibInfoHeader*>(dib.data()), 39, nullptr, 0), 0) << "short header";
}

TEST_F(ScreenTest, ConvertMakesTheBitmapBeforeItReadsThePicture) {
  Bitmap b(32);
  const std::vector<uint8_t> row = {1, 2, 3, 0};
  ASSERT_EQ(ConvertInto(b, PackedDibOf(1, 1, 24, row)), 1);
  // A refused picture leaves a blank bitmap of its size, not the old pixels.
  EXPECT_EQ(ConvertInto(b, PackedDibOf(1, 2, 24, row)), 0) << "rows past the end";
  EXPECT_EQ(b.Height(), 2);
  // Row 1 is the bottom row, the one stored first, so the refused picture did hold the bytes 1, 2,
  // 3 for it. Zero here shows that nothing was converted before the refusal.
  EXPECT_EQ(PixelAt(b, 0, 1), 0u);
  // No rows: nothing to convert, and no pixels left.
  EXPECT_EQ(ConvertInto(b, PackedDibOf(1, 0, 24, {})), 1);
  EXPECT_FALSE(b.HasPixels());
}

// The masks follow the header where a colour table would be. Only the plain channel order is
// accepted, in both depths; other orders are refused rather than drawn with wrong colours.
TEST_F(ScreenTest, BitFieldsWithThePlainMasksReadAsPlainRows) {
  auto masks = [](uint32_t red, uint32_t green, uint32_t blue) {
    std::vector<uint8_t> bytes(12);
    std::memcpy(&bytes[0], &red, 4);
    std::memcpy(&bytes[4], &green, 4);
    std::memcpy(&bytes[8], &blue, 4);
    return bytes;
  };
  auto bitfields = [](std::vector<uint8_t> dib) {
    // Byte 16 is the low byte of the header's compression field. Writing it turns a plain DIB into
    // one with bit fields.
    dib[16] = kDibBitfields;
    return dib;
  };
  // Alpha 255 in the 32-bit rows gives T 0, or a clear flag in 16 bits. The result and pixel of a
  // refused case are both 0, and the pixel is then not compared.
  struct Case {
    const char* name;
    int depth;
    uint16_t bpp;
    std::vector<uint8_t> masks, row;
    int result;
    uint32_t pixel;
  } cases[] = {
      {"32-bit", 32, 32, masks(0xFF0000, 0xFF00, 0xFF), {10, 20, 30, 255}, 1, 0x001E140Au},
      {"32-bit into 16", 16, 32, masks(0xFF0000, 0xFF00, 0xFF), {8, 16, 24, 255}, 1, 3u << 10 | 2u << 5 | 1u},
      {"16-bit x1r5g5b5", 32, 16, masks(0x7C00, 0x3E0, 0x1F), {0x1F, 0, 0, 0}, 1, 0x000000FFu},
      {"32-bit other order", 32, 32, masks(0xFF, 0xFF00, 0xFF0000), {10, 20, 30, 255}, 0, 0},
      {"16-bit r5g6b5", 32, 16, masks(0xF800, 0x7E0, 0x1F), {0x1F, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    Bitmap b(c.depth);
    ASSERT_EQ(ConvertInto(b, bitfields(PackedDibOf(1, 1, c.bpp, c.row, c.masks))), c.result) << c.name;
    if (c.result) {
      EXPECT_EQ(PixelAt(b, 0, 0), c.pixel) << c.name;
    }
  }
}

// For the at most 15 pixels used here all values differ and odd indexes carry bit 15, so swapped
// rows, shifted columns and a lost flag all show up. Index 3 gives 0x333 + 0x8000 = 0x8333.
std::vector<uint16_t> Ramp(uint32_t width, uint32_t height) {
  std::vector<uint16_t> v(width * height);
  for (size_t i = 0; i < v.size(); ++i) v[i] = uint16_t(i * 0x111 + (i % 2 ? 0x8000 : 0));
  return v;
}

// The wanted pixels are listed from the top row down, whatever order the file used. A failed
// ASSERT leaves only this helper; the calling test goes on.
void ExpectPixels(const Bitmap& b, uint32_t width, uint32_t height, const std::vector<uint16_t>& want) {
  ASSERT_EQ(b.Width(), int32_t(width));
  ASSERT_EQ(b.Height(), int32_t(height)) << "bottom-up";
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) ASSERT_EQ(PixelAt(b, x, y), want[y * width + x]) << x << "," << y;
  }
}

TEST_F(ScreenTest, LoadHbmEveryLayout) {
  const std::vector<uint16_t> pixels = Ramp(3, 4);
  for (bool deflated : {false, true}) {
    for (bool bottom_up : {false, true}) {
      SCOPED_TRACE(::testing::Message() << deflated << bottom_up);
      // The same pixels are written in each combination of packing and row order, and each must
      // load as the same bottom-up bitmap.
      const std::vector<uint8_t> file = picwrite::WriteHbm({3, 4, deflated, bottom_up}, pixels);
      if (!deflated) {
        // Header 16 bytes, then 4 rows of three 2-byte pixels, each padded from 6 to 8: 48 bytes
        // in all.
        EXPECT_EQ(file.size(), 16u + 4 * 8) << "rows of 8 bytes";
      }
      Bitmap b(16);
      ASSERT_EQ(b.LoadHbm(file.data(), file.size()), 1);
      ExpectPixels(b, 3, 4, pixels);
    }
  }
}

// Each case takes a good file and breaks one thing, so a refusal can be traced to that one check.
// The lengths cut to 15 and 19 are one byte short of the plain 16-byte header and of the deflated
// one with its length field.
TEST_F(ScreenTest, LoadHbmRefusesBadFiles) {
  const std::vector<uint16_t> pixels = Ramp(5, 3);
  const std::vector<uint8_t> raw = picwrite::WriteHbm({5, 3, false, false}, pixels);
  const std::vector<uint8_t> packed = picwrite::WriteHbm({5, 3, true, false}, pixels);
  const auto cut = [](std::vector<uint8_t> v, size_t n) {
    v.resize(n);
    return v;
  };
  // Overwrites a little-endian 32-bit field. The tests use offset 0 for the magic, 4 for the
  // width, 8 for the height and 16 for the length of a deflated stream.
  const auto patched = [](std::vector<uint8_t> v, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) v.at(at + i) = uint8_t(value >> (8 * i));
    return v;
  };
  // The stream's own length says it is whole, but its bytes stop early.
  std::vector<uint8_t> truncated_stream = cut(packed, packed.size() - 4);
  // The stream starts at byte 20, right after its length field, so this is the number of bytes
  // that really follow. Without the correction the case would only repeat the length check.
  truncated_stream = patched(truncated_stream, 16, uint32_t(truncated_stream.size() - 20));
  const struct {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"short header", cut(raw, 15)},
      {"deflated header short", cut(packed, 19)},
      {"rows short", cut(raw, raw.size() - 1)},
      {"stream length past the end", cut(packed, packed.size() - 1)},
      {"stream ends early", truncated_stream},
      {"zero width", patched(raw, 4, 0)},
      {"zero height", patched(raw, 8, 0)},
      {"huge width", patched(raw, 4, 0x80000000u)},
      {"huge height", patched(raw, 8, 0xFFFFFFFFu)},
      {"wrong magic", patched(raw, 0, 0x004D4247)},
  };
  for (const auto& c : cases) {
    Bitmap b(16);
    EXPECT_EQ(b.LoadHbm(c.file.data(), c.file.size()), 0) << c.what;
  }
  // The file itself is good, so only the depth of the bitmap can cause this refusal.
  Bitmap deep(32);
  EXPECT_EQ(deep.LoadHbm(raw.data(), raw.size()), 0) << "depth 32";
}

TEST_F(ScreenTest, HbmStreamShorterThanThePictureLeavesZeroes) {
  const std::vector<uint16_t> pixels = Ramp(2, 3);
  // The stream inflates to a single row of two pixels, and raising the height afterwards leaves it
  // two rows short.
  std::vector<uint8_t> one_row = picwrite::WriteHbm({2, 1, true, false}, {pixels[0], pixels[1]});
  one_row[8] = 3;  // announce three rows
  Bitmap b(16);
  ASSERT_TRUE(b.Create(2, 3));
  // Puts a nonzero value in each row first, so the zeroes expected below must come from the load
  // and not from earlier contents.
  for (int y = 0; y < 3; ++y) testing::SetPixel(b, 0, y, 0x1234);
  ASSERT_EQ(b.LoadHbm(one_row.data(), one_row.size()), 1);
  ExpectPixels(b, 2, 3, {pixels[0], pixels[1], 0, 0, 0, 0});
}

TEST_F(ScreenTest, SaveBmpWritesPaddedRows) {
  ScopedTempFolder dir;
  for (int32_t height : {2, -2}) {
    Bitmap b(16);
    ASSERT_TRUE(b.Create(5, height));
    // Widening to 8 bits turns blue 31 into 255, green 1 into 9 and red 16 into 128. Bit 15 has no
    // place in a 24-bit file and is dropped.
    testing::SetPixel(b, 0, 0, 0x8000 | 16 << 10 | 1 << 5 | 31);
    const std::string path = dir.File("out.bmp");
    ASSERT_EQ(b.SaveBmp(path), 1);
    const std::vector<uint8_t> file = ReadAll(path);
    // Headers of 54 bytes, then two rows of 5 * 3 = 15 bytes, each padded to 16.
    ASSERT_EQ(file.size(), 54u + 2 * 16);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[2] | file[3] << 8, 54 + 32) << "size from |height|";
    // Offset 10 holds the start of the pixels, 28 the bits per pixel and 22 the height, which
    // keeps its sign so that a top-down bitmap is saved top-down.
    EXPECT_EQ(file[10], 54);
    EXPECT_EQ(file[28], 24);
    int32_t stored_height;
    std::memcpy(&stored_height, &file[22], 4);
    EXPECT_EQ(stored_height, height);
    // Rows in memory order: the top row is stored last when bottom-up.
    const size_t top = 54 + (height > 0 ? 16 : 0);
    EXPECT_EQ(file[top + 0], 255);
    EXPECT_EQ(file[top + 1], 8 | 1);
    EXPECT_EQ(file[top + 2], 128);
    EXPECT_EQ(file[top + 15], 0) << "padding";
  }
  Bitmap b(16);
  ASSERT_TRUE(b.Create(1, 1));
  // Folders on the way are not created, so the save reports failure.
  EXPECT_EQ(b.SaveBmp(dir.File("missing/folder/x.bmp")), 0);
}

TEST_F(ScreenTest, LoadPicturesFromFilesAndArchives) {
  ScopedTempFolder dir;
  Bitmap source(32);
  ASSERT_TRUE(source.Create(3, 2));
  testing::SetPixel(source, 2, 0, 0x00405060);
  ASSERT_EQ(source.SaveBmp(dir.File("a.bmp")), 1);
  const std::vector<uint16_t> pixels = Ramp(4, 2);
  dir.Write("b.hbm", picwrite::WriteHbm({4, 2, true, true}, pixels));
  // Colour type 6 is RGBA, so the bytes are R 10, G 20, B 30, A 0, the reverse of the channel
  // order in a bitmap.
  picwrite::PngSpec png;
  png.width = 1;
  png.height = 1;
  png.color_type = 6;
  dir.Write("c.png", picwrite::WritePng(png, {10, 20, 30, 0}));
  dir.Write("d.txt", {'n', 'o', 'p', 'e'});

  Bitmap b32(32), b16(16);
  ASSERT_EQ(b32.Load(nullptr, dir.File("a.bmp").c_str()), 1);
  EXPECT_EQ(PixelAt(b32, 2, 0), 0x00405060u);
  ASSERT_EQ(b16.Load(nullptr, dir.File("a.bmp").c_str()), 1);
  // The channels 0x40, 0x50 and 0x60 lose three bits each and become 8, 10 and 12.
  EXPECT_EQ(PixelAt(b16, 2, 0), uint32_t(8 << 10 | 10 << 5 | 12));
  ASSERT_EQ(b16.Load(nullptr, dir.File("b.hbm").c_str()), 1);
  ExpectPixels(b16, 4, 2, pixels);
  // The same file has just loaded into the 16-bit bitmap, so the depth alone decides.
  EXPECT_EQ(b32.Load(nullptr, dir.File("b.hbm").c_str()), 0) << "HBM is 16-bit only";
  ASSERT_EQ(b32.Load(nullptr, dir.File("c.png").c_str()), 1);
  EXPECT_EQ(PixelAt(b32, 0, 0), 0xFF0A141Eu) << "alpha 0 is T 255";
  EXPECT_EQ(b16.Load(nullptr, dir.File("d.txt").c_str()), 0);
  EXPECT_EQ(b16.Load(nullptr, dir.File("none.bmp").c_str()), 0);

  Archive* archive = OpenArchiveFolder(dir.Path().c_str());
  // The file on disk is b.hbm, so the lookup in the archive has to ignore case.
  EXPECT_EQ(b16.Load(archive, "B.HBM"), 1);
  EXPECT_EQ(b16.Load(archive, "none.hbm"), 0);
  CloseArchive(archive);
}

TEST_F(ScreenTest, LoadOfAnEmptyOrDamagedMemberFailsWithoutARecord) {
  ScopedTempFolder dir;
  // The picture is written without its own deflate stream, so the only compression that can break
  // is that of the archive member.
  const std::vector<uint8_t> hbm = picwrite::WriteHbm({4, 2, false, false}, Ramp(4, 2));
  safpack::SafWriter writer;
  ASSERT_TRUE(writer.AddMember("EMPTY.HBM", "", safpack::Storage::kRaw));
  ASSERT_TRUE(writer.AddMember("BAD.HBM", hbm.data(), hbm.size(), safpack::Storage::kCompressed));
  std::vector<uint8_t> saf;
  ASSERT_TRUE(writer.Build(kSafVersionPlain, &saf));
  // The only stored stream starts the last sector: break its zlib header.
  saf[(saf.size() - 1) / kSafSectorSize * kSafSectorSize] ^= 0xFF;
  dir.Write("a.saf", saf);
  dir.Write("empty.hbm", {});

  ArchivePtr archive = OpenSafArchive(dir.File("a.saf").c_str());
  ArchivePtr folder = OpenFolderArchive(dir.Path().c_str());
  Bitmap b16(16);
  // The bitmap has pixels before the loads, so a failure is also tried on one already in use.
  ASSERT_TRUE(b16.Create(1, 1));
  EXPECT_EQ(b16.Load(archive.get(), "BAD.HBM"), 0);
  // Empty contents are refused on all three ways in: archive member, folder member and plain path.
  EXPECT_EQ(b16.Load(archive.get(), "EMPTY.HBM"), 0);
  EXPECT_EQ(b16.Load(folder.get(), "EMPTY.HBM"), 0);
  EXPECT_EQ(b16.Load(nullptr, dir.File("empty.hbm").c_str()), 0);
}

}  // namespace
}  // namespace scr
