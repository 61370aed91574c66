// The BMP helpers over file images in memory: pixel offsets, strides and
// sizes checked against the bytes there.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dib/bmp_image.h"
#include "tools/fixtures/picwrite.h"

namespace {

// A BMP file image: file header, info header (header_size bytes), masks or
// a colour table, then zeroed rows.
std::vector<uint8_t> MakeBmp(uint16_t bit_count, int32_t width, int32_t height, uint32_t header_size = 40,
                             uint32_t compression = kDibRgb, uint32_t colors = 0) {
  const uint32_t table = compression == kDibBitfields && header_size == 40 ? 12 : colors * 4;
  const uint32_t stride = uint32_t(DibStride(bit_count, uint32_t(width)));
  return picwrite::WriteBmp({width, height, bit_count, header_size, compression, colors, std::vector<uint8_t>(table)},
                            std::vector<uint8_t>(stride * uint32_t(std::abs(height))));
}

TEST(BmpInfoAndStride, StoresTheImageSizeOfBothRowOrders) {
  for (int32_t height : {7, -7}) {
    std::vector<uint8_t> bmp = MakeBmp(24, 101, height);
    uint32_t offset = 0, stride = 0;
    DibInfoHeader* h = BmpInfoAndStride(bmp.data(), bmp.size(), &offset, &stride);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(stride, 304u);
    EXPECT_EQ(uint32_t{h->size_image}, 7u * 304);  // packed field: read by value
    EXPECT_EQ(offset, 54u);
    EXPECT_EQ(BmpInfoAndStride(bmp.data(), bmp.size() - 1, nullptr, nullptr), nullptr);
  }
}

TEST(GetBmpBits, SkipsFileHeadersAndHonoursHeaderSizeAndMasks) {
  std::vector<uint8_t> bmp = MakeBmp(8, 4, 2, 40, kDibRgb, 0);  // 256 entries by default
  bmp.resize(14 + 40 + 1024 + 8);
  std::vector<uint8_t> twice(bmp.begin(), bmp.begin() + 14);
  twice.insert(twice.end(), bmp.begin(), bmp.end());
  EXPECT_EQ(GetBmpBits(twice.data(), twice.size()), twice.data() + 28 + 40 + 1024);
  EXPECT_EQ(GetBmpBits(twice.data(), twice.size() - 1), nullptr);

  std::vector<uint8_t> masks = MakeBmp(16, 3, 3, 40, kDibBitfields);
  EXPECT_EQ(GetBmpBits(masks.data(), masks.size()), masks.data() + 14 + 40 + 12);
  std::vector<uint8_t> v5 = MakeBmp(32, 3, -3, 124, kDibBitfields);
  EXPECT_EQ(GetBmpBits(v5.data(), v5.size()), v5.data() + 14 + 124);

  // A colour count whose table would pass the end of any image; only the
  // header field says so, the image itself stays small.
  std::vector<uint8_t> huge = MakeBmp(8, 4, 2);
  const uint32_t many = 0xFFFFFFF0;
  std::memcpy(&huge[14 + 32], &many, 4);
  EXPECT_EQ(GetBmpBits(huge.data(), huge.size()), nullptr);
  EXPECT_EQ(GetBmpBits(huge.data(), 20), nullptr);
}

TEST(CreateDibSectionFromBmp, CopiesThePixelsIntoASectionOfTheirFormat) {
  std::vector<uint8_t> bmp = MakeBmp(24, 3, -2);
  for (size_t i = 54; i < bmp.size(); ++i) bmp[i] = uint8_t(i);
  BmpSection section;
  ASSERT_TRUE(CreateDibSectionFromBmp(bmp.data(), bmp.size(), section));
  EXPECT_EQ(section.stride, 12u);
  EXPECT_EQ(section.bitmap->BitCount(), 24u);
  EXPECT_EQ(section.bitmap->Row(1)[0], uint8_t(54 + 12));  // top-down: second row
  EXPECT_EQ(std::memcmp(section.pixels, bmp.data() + 54, 24), 0);
  auto bitmap = CreateBitmapFromBmp(bmp.data(), bmp.size(), false);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 3);
  std::vector<uint8_t> bad = MakeBmp(24, 3, 2);
  const uint32_t past = 1000;
  std::memcpy(&bad[10], &past, 4);
  EXPECT_FALSE(CreateDibSectionFromBmp(bad.data(), bad.size(), section));
}

}  // namespace
