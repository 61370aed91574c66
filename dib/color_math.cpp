// Channel fields of 16-bit pixels and the HLS colour conversions.
#include <algorithm>
#include <bit>

#include "dib/convert_dib.h"

// Turns 16-bit channel masks into shift and width pairs, moves channels between those fields and 8
// bits, and converts colours to and from a packed hue << 16 | lightness << 8 | saturation, in
// integers only. A zero mask gives an empty field, which unpacks to 0 in the low byte and packs to
// nothing.
ChannelField MakeChannelField(uint32_t mask) {
  if (!mask) return {};
  uint32_t shift = uint32_t(std::countr_zero(mask));
  uint32_t width = uint32_t(std::countr_one(mask >> shift));
  // Eight bits are all a channel holds: a wider field keeps its top bits.
  if (width > 8) {
    // A 10-bit field at shift 0 becomes 8 bits at shift 2.
    shift += width - 8;
    width = 8;
  }
  return {uint8_t(shift), uint8_t(width)};
}

ChannelLayout MakeChannelLayout(const DibBits& bits) {
  const DibColorMaskSet masks = DibColorMasks(bits);
  return {MakeChannelField(masks.red), MakeChannelField(masks.green), MakeChannelField(masks.blue)};
}

uint32_t UnpackChannel(ChannelField field, uint32_t pixel) {
  // Bits of higher fields stay above bit 7, so callers mask the result with 255. The field's top
  // bits refill the low ones: 16 in 5 bits gives 128 | 4 = 132.
  const uint32_t c = (pixel >> field.shift) << (8 - field.width);
  return c | ((c & 255) >> field.width);
}

uint32_t PackChannel(ChannelField field, uint32_t channel) {
  return ((channel & 255) >> (8 - field.width)) << field.shift;
}

uint32_t RgbToHls(uint32_t rgb) {
  const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  const int max = std::max({r, g, b}), min = std::min({r, g, b});
  const int lightness = (max + min) / 2;
  const uint32_t l_field = uint32_t((max + min) << 7) & 0xFF00;
  if (max == min) return l_field;
  const int spread = max - min;
  // Neither divisor can be 0 here: unequal channels sum to between 1 and 509.
  const int d = lightness < 128 ? max + min : 511 - (max + min);
  const uint32_t saturation = uint32_t(spread * 255 / d);
  int delta, base;
  if (r == max) {
    delta = g - b;
    // The bases carry an extra 360 so that a negative delta cannot make the hue negative. The sum
    // lies in 300..660, so one subtraction brings it into 0..359.
    base = 360;
  } else if (g == max) {
    delta = b - r;
    base = 480;
  } else {
    delta = r - g;
    base = 600;
  }
  int hue = 60 * delta / spread + base;
  if (hue >= 360) hue -= 360;
  return uint32_t(hue) << 16 | l_field | saturation;
}

uint32_t HlsToRgb(uint32_t hls) {
  const int64_t s = hls & 255, l = (hls >> 8) & 255, h = hls >> 16;
  // Multiplying by 32897 and shifting by 23 divides by 255. Truncation costs a little: 0xFF0000
  // becomes hue 0, lightness 127, saturation 255, and returns with m2 = 254 as 0xFE0000.
  const int64_t m2 = l < 128 ? ((s + 255) * l * 32897) >> 23 : l + s - (l * s + 127) / 255;
  const int64_t m1 = 2 * l - m2;
  auto channel = [&](int64_t x) -> uint32_t {
    int64_t v;
    // The factor 34953 with a shift of 21 divides by 60, the length of a ramp in degrees.
    if (x < 60) v = m1 + ((x * (m2 - m1) * 34953) >> 21);
    else if (x < 180) v = m2;
    else if (x < 240) v = m1 + (((m2 - m1) * (240 - x) * 34953) >> 21);
    else v = m1;
    return uint32_t(v) & 255;
  };
  const int64_t red_x = h + 120 >= 360 ? h + 120 - 360 : h + 120;
  const int64_t blue_x = h < 120 ? h + 240 : h - 120;
  return channel(red_x) << 16 | channel(h) << 8 | channel(blue_x);
}
