// Writes PNG, TIFF and HBM files into memory from raw rows, for picture fixtures,
// and patches TIFF directory entries to make hostile variants.
#pragma once
#include <cstdint>
#include <vector>

namespace picwrite {

struct PngSpec {
  uint32_t width = 0, height = 0;
  int color_type = 0;  // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  int bit_depth = 8;
  bool interlaced = false;
  std::vector<uint8_t> palette;     // R, G, B triples
  std::vector<uint8_t> trns_alpha;  // palette alphas
  bool trns_color = false;          // grey or RGB tRNS colour below
  uint16_t trns_gray = 0, trns_red = 0, trns_green = 0, trns_blue = 0;
};

// rows: top-down, each row packed as PNG stores it (16-bit samples big-endian).
std::vector<uint8_t> WritePng(const PngSpec& spec, const std::vector<uint8_t>& rows);

struct TiffSpec {
  uint32_t width = 0, height = 0;
  uint16_t photometric = 2;
  uint16_t samples_per_pixel = 3;
  uint16_t bits_per_sample = 8;
  uint32_t rows_per_strip = 0;  // 0: the writer's default
  uint16_t compression = 1;
  bool extra_alpha = false;      // the fourth (or second) sample is unassociated alpha
  std::vector<uint16_t> colormap;  // all red, then all green, then all blue
};

// rows: top-down scanlines in host sample order.
std::vector<uint8_t> WriteTiff(const TiffSpec& spec, const std::vector<uint8_t>& rows);

// Rewrites the first directory entry of tag (little-endian files): its tag
// number and, for single SHORT or LONG values, its value. False when absent.
bool PatchTiffTag(std::vector<uint8_t>& file, uint16_t tag, uint16_t new_tag, uint32_t value);

struct HbmSpec {
  uint32_t width = 0, height = 0;
  bool deflated = false;   // one zlib stream of the rows
  bool bottom_up = false;  // rows stored bottom-up
};

// pixels: top-down, width x height 16-bit x1r5g5b5 values.
std::vector<uint8_t> WriteHbm(const HbmSpec& spec, const std::vector<uint16_t>& pixels);

}  // namespace picwrite
