// DibImage: allocation and row addressing, clip, drawing context, palette
// copies and attaching packed DIBs against the bytes actually there.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dib/dib_dc.h"
#include "dib/dib_image.h"
#include "dib/packed_dib.h"

namespace {

// Creates images, or attaches packed DIBs, and reads the results back through PixelAt, whose row 0
// is the top row in either memory order. The sign of the height picks that order: positive stores
// the bottom row first. DIB bytes reach an image through DibBits::Attach and then CreateFromBits,
// BltFromBits or CopyPalette, or straight through CreateFromDib. Both ways are given the byte
// count, and a count one byte short must be refused.
TEST(DibImage, CreateAddressesTheTopRowInBothOrders) {
  for (int32_t height : {5, -5}) {
    DibImage image(32);
    ASSERT_EQ(image.Create(3, height), 1);
    EXPECT_EQ(image.Stride(), 12u);
    EXPECT_EQ(image.row_step, height < 0 ? 12 : -12);
    // Bottom-up, the top row is the last of five, 4 * 12 = 48 bytes in, and row_step is negative
    // so that adding it still moves down the picture.
    const uint8_t* top = height < 0 ? image.bits : image.bits + 4 * 12;
    EXPECT_EQ(image.PixelAt(0, 0), top);
    EXPECT_EQ(image.PixelAt(2, 1), top + image.row_step + 8);
    EXPECT_EQ(image.Clip(), (Rect{0, 0, 3, 5}));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.bits) % 16, 0u);
  }
}

TEST(DibImage, EightBitImagesGetAGreyRampAndPaddedRows) {
  DibImage image(8);
  ASSERT_EQ(image.Create(5, 2), 1);
  // Five one-byte pixels are padded to the next multiple of four.
  EXPECT_EQ(image.Stride(), 8u);
  EXPECT_EQ(image.palette_count, 256u);
  const DibRgbQuad* ramp = image.Palette();
  EXPECT_EQ(ramp[200].blue, 200);
  EXPECT_EQ(ramp[200].red, 200);
  EXPECT_EQ(ramp[200].reserved, 0);
  EXPECT_EQ(&image.PixelOps(), &DibPixelOps8::kTable);
}

TEST(DibImage, CreateRefusesEmptyAndHugeSizes) {
  // A size of 100000 x 100000 needs 40,000,000,000 bytes, more than 32 bits can count, so it must
  // be refused rather than wrapped. A negative height is not listed, since it is valid.
  for (auto [w, h] : {std::pair{0, 5}, {-1, 5}, {5, 0}, {100000, 100000}}) {
    DibImage image(32);
    EXPECT_EQ(image.Create(w, h), 0) << w << "x" << h;
    EXPECT_FALSE(image.HasPixels());
  }
}

TEST(DibImage, SetClipCutsToTheImage) {
  DibImage image(32);
  ASSERT_EQ(image.Create(800, 600), 1);
  const Rect wide{-10, -10, 5000, 5000};
  image.SetClip(&wide);
  EXPECT_EQ(image.Clip(), (Rect{0, 0, 800, 600}));
  // An inverted clip is kept as given, not reordered; no x can then satisfy left <= x < right.
  const Rect inverted{50, 40, 10, 5};
  image.SetClip(&inverted);
  EXPECT_EQ(image.Clip(), inverted);
  image.SetClip(nullptr);
  EXPECT_EQ(image.Clip(), (Rect{0, 0, 800, 600}));
}

TEST(DibImage, DrawingContextIsCounted) {
  DibImage image(32);
  EXPECT_EQ(image.LockDC(), nullptr);  // no pixels yet
  EXPECT_EQ(image.UnlockDC(), 0u);
  ASSERT_EQ(image.Create(4, 4), 1);
  DibDc* dc = image.LockDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->image, &image);
  EXPECT_EQ(image.LockDC(), dc);
  // The count of locks still held comes back, and a surplus unlock leaves it at zero.
  EXPECT_EQ(image.UnlockDC(), 1u);
  EXPECT_EQ(image.UnlockDC(), 0u);
  EXPECT_EQ(image.UnlockDC(), 0u);
}

TEST(DibImage, CopyPaletteCopiesWhatTheTableHolds) {
  PackedDib dib = PackedDib::Allocate(8, 2, 2, 256);
  // Zero in clr_used stands for the full table, 256 entries at 8 bits, so the whole table must be
  // copied.
  dib.header()->clr_used = 0;
  for (int i = 0; i < 256; ++i) dib.palette()[i] = {uint8_t(255 - i), 7, 9, 1};
  DibBits source;
  ASSERT_EQ(source.Attach(dib.data(), dib.size(), nullptr, 0), 1);
  DibImage image(8);
  ASSERT_EQ(image.CreateFromBits(source), 1);
  EXPECT_EQ(image.Palette()[3].blue, 252);
  EXPECT_EQ(image.Palette()[3].reserved, 1);
  DibImage wide(32);
  ASSERT_EQ(wide.Create(2, 2), 1);
  EXPECT_EQ(wide.CopyPalette(source), 0);

  // Two entries onto a 256-entry table: only those two change.
  PackedDib small = PackedDib::Allocate(8, 2, 2, 2);
  small.palette()[0] = {1, 2, 3, 4};
  small.palette()[1] = {5, 6, 7, 8};
  DibBits two;
  ASSERT_EQ(two.Attach(small.data(), small.size(), nullptr, 0), 1);
  ASSERT_EQ(image.CopyPalette(two), 1);
  EXPECT_EQ(image.Palette()[1].red, 7);
  // Left from the first copy: 255 - 2 = 253.
  EXPECT_EQ(image.Palette()[2].blue, 253);
}

// A 24-bit 3 x 2 bottom-up DIB with distinct pixels.
PackedDib SmallDib() {
  PackedDib dib = PackedDib::Allocate(24, 3, 2, 0);
  // Each byte is 10 * row + 3 * column + channel, so a value names its place: pixel (2, 1) starts
  // with 16.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      for (int c = 0; c < 3; ++c) dib.TopDownRow(y)[3 * x + c] = uint8_t(10 * y + 3 * x + c);
  return dib;
}

TEST(DibImage, CreateFromDibChecksTheBytesThere) {
  PackedDib dib = SmallDib();
  DibImage image(32);
  ASSERT_EQ(image.CreateFromDib(dib.data(), dib.size()), 1);
  EXPECT_EQ(image.SignedHeight(), 2);
  const uint8_t* p = image.PixelAt(2, 1);
  EXPECT_EQ(p[0], 16);
  EXPECT_EQ(p[2], 18);
  EXPECT_EQ(p[3], 255);

  // A size of 0 in these cases means the full 64 bytes. The wrapping count adds three masks to
  // 0xFFFFFFFF, which in 32 bits would give 2 and seem to fit.
  struct Case {
    const char* what;
    size_t size;
    void (*edit)(DibInfoHeader&);
  } cases[] = {
      {"header cut", 39, [](DibInfoHeader&) {}},
      {"rows cut", 40 + 12 * 2 - 1, [](DibInfoHeader&) {}},
      {"height past the rows", 0, [](DibInfoHeader& h) { h.height = 3; }},
      {"huge height", 0, [](DibInfoHeader& h) { h.height = -0x7FFFFFFF; }},
      {"palette past the end", 0, [](DibInfoHeader& h) { h.bit_count = 8; h.clr_used = 0xFFFFFFFF; }},
      {"bit-field count wraps", 0,
       [](DibInfoHeader& h) { h.bit_count = 16; h.compression = kDibBitfields; h.clr_used = 0xFFFFFFFF; }},
      {"header size past the end", 0, [](DibInfoHeader& h) { h.size = 0x7FFFFFF0; }},
      {"negative width", 0, [](DibInfoHeader& h) { h.width = -3; }},
      {"compressed", 0, [](DibInfoHeader& h) { h.compression = 1; }},
      {"bit count 2", 0, [](DibInfoHeader& h) { h.bit_count = 2; }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(dib.data(), dib.data() + dib.size());
    DibInfoHeader h;
    std::memcpy(&h, bytes.data(), sizeof h);
    c.edit(h);
    std::memcpy(bytes.data(), &h, sizeof h);
    const size_t size = c.size ? c.size : bytes.size();
    std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + long(size));  // ASan sees the end
    DibImage target(32);
    EXPECT_EQ(target.CreateFromDib(exact.data(), exact.size()), 0) << c.what;
  }
}

TEST(DibImage, CreateFromDibWithSeparateBits) {
  PackedDib dib = SmallDib();
  DibImage image(32);
  // Two rows of 9 bytes, each padded to 12, need 24, so 23 is one short.
  EXPECT_EQ(image.CreateFromDib(dib.data(), 40, dib.bits(), 23), 0);
  ASSERT_EQ(image.CreateFromDib(dib.data(), 40, dib.bits(), 24), 1);
  EXPECT_EQ(image.PixelAt(0, 0)[0], 0);
}

TEST(DibImage, BltFromBitsHonoursOriginAndClip) {
  PackedDib dib = SmallDib();
  DibBits source;
  ASSERT_EQ(source.Attach(dib.data(), dib.size(), nullptr, 0), 1);
  DibImage image(32);
  ASSERT_EQ(image.Create(4, -4), 1);
  image.SetOrigin(1, 1);
  const Rect clip{0, 0, 3, 4};
  image.SetClip(&clip);
  // The origin puts the 3 x 2 picture on columns 1 to 3 and rows 1 to 2, and the clip then takes
  // away column 3.
  ASSERT_EQ(image.BltFromBits(0, 0, source, nullptr), 1);
  EXPECT_EQ(image.PixelAt(0, 0)[3], 0);        // not written
  EXPECT_EQ(image.PixelAt(1, 1)[0], 0);        // source (0, 0)
  EXPECT_EQ(image.PixelAt(2, 2)[0], 13);       // source (1, 1)
  EXPECT_EQ(image.PixelAt(3, 1)[3], 0);        // cut by the clip
  // Unlike ClipBlt, a draw that is clipped away entirely counts as success.
  EXPECT_EQ(image.BltFromBits(10, 10, source, nullptr), 1);  // nothing left
}

TEST(DibImage, BitFieldHeadersCarryTheirMasks) {
  std::vector<uint8_t> bytes(40 + 12 + 4);
  DibInfoHeader h{40, 2, 1, 1, 16, kDibBitfields, 0, 0, 0, 0, 0};
  std::memcpy(bytes.data(), &h, 40);
  const uint32_t masks[3] = {0xF800, 0x7E0, 0x1F};
  std::memcpy(bytes.data() + 40, masks, 12);
  DibBits bits;
  ASSERT_EQ(bits.Attach(bytes.data(), bytes.size(), nullptr, 0), 1);
  // The three masks count as palette entries, so the pixels start at 40 + 3 * 4 = 52.
  EXPECT_EQ(bits.palette_count, 3u);
  EXPECT_EQ(bits.bits, bytes.data() + 52);
  EXPECT_EQ(DibColorMasks(bits).green, 0x7E0u);
  EXPECT_EQ(bits.Attach(bytes.data(), bytes.size() - 1, nullptr, 0), 0);
}

}  // namespace
