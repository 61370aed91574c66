// Conversions between packed-DIB pixel formats (1, 4, 8, 16, 24 and 32 bits)
// and the channel, luma and HLS helpers they share with the colour filters.
#pragma once
#include <cstdint>

#include "base/rect.h"
#include "dib/dib_bits.h"

// Copies a rectangle (null: the whole source) of source into dst with its
// top-left at (x, y), both cut to their bounds. 1 when done or nothing is
// left, 0 for an unsupported pair of depths.
int ConvertDib(DibBits& dst, int32_t x, int32_t y, const DibBits& src, const Rect* src_rect);

// One colour channel of a 16-bit pixel: the mask's lowest set bit and the
// run of set bits from there (at most 8: wider masks keep their top 8 bits).
struct ChannelField {
  uint8_t shift = 0;
  uint8_t width = 0;
};
ChannelField MakeChannelField(uint32_t mask);

struct ChannelLayout {
  ChannelField red, green, blue;
  bool operator==(const ChannelLayout& o) const {
    return red.shift == o.red.shift && red.width == o.red.width && green.shift == o.green.shift &&
           green.width == o.green.width && blue.shift == o.blue.shift &&
           blue.width == o.blue.width;
  }
};
ChannelLayout MakeChannelLayout(const DibBits& bits);

// The 8-bit channel, its top bits repeated into the low bits.
uint32_t UnpackChannel(ChannelField field, uint32_t pixel);
uint32_t PackChannel(ChannelField field, uint32_t channel);
inline uint32_t MakePixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  return blue | green << 8 | red << 16 | alpha << 24;
}
// Weights summing to 2^24.
inline uint32_t Luma(uint32_t blue, uint32_t green, uint32_t red) {
  return (blue * 1920606u + green * 9841699u + red * 5014911u) >> 24;
}
// 0x??RRGGBB -> hue (0..359) << 16 | lightness << 8 | saturation.
uint32_t RgbToHls(uint32_t rgb);
uint32_t HlsToRgb(uint32_t hls);
