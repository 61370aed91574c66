// TiffToDib: strips read through libtiff from memory, converted row by row
// into bottom-up DIB rows.
#include "dib/tiff_decoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/exception_handle.h"

// Turns a TIFF held in memory into a packed DIB. TiffToDib wraps the bytes in a TiffMemSource, and
// libtiff reads them through small callbacks that share its position and remaining count. Decode
// then reads the tags and takes one of two paths. Layouts with a direct DIB form are read strip by
// strip and converted row by row, while the others, apart from refused palettes, go through
// libtiff's RGBA rendering. Failures on either path come back as an empty PackedDib.
uint64_t TiffMemRead(TiffMemSource* source, void* buffer, uint64_t n) {
  if (n > source->left) {
    std::memcpy(buffer, source->position, source->left);
    source->position += source->left;
    source->left = 0;
    // The tail has been copied, yet the result is 0, so a read that cannot be met in full never
    // reports a partial count.
    return 0;
  }
  std::memcpy(buffer, source->position, n);
  source->position += n;
  source->left -= n;
  return n;
}

uint64_t TiffMemSeek(TiffMemSource* source, int64_t offset, int whence) {
  const int64_t base = whence == 1 ? source->position - source->start
                       : whence == 2 ? int64_t(source->size)
                                     : 0;
  // Both tests run before the sum is formed, so it neither goes below zero nor overflows. From
  // position 10, an offset of -11 fails because 10 < 11, and the source stays where it was.
  if (offset < 0 ? base < -offset : uint64_t(offset) > uint64_t(INT64_MAX) - uint64_t(base)) {
    return UINT64_MAX;
  }
  const uint64_t target = uint64_t(base + offset);
  // Past the end the position stays at the end: nothing is left to read.
  const uint64_t at = std::min(target, source->size);
  source->position = source->start + at;
  source->left = source->size - at;
  // The unclamped target is returned. With 100 bytes, seeking 20 past the end gives 120 while the
  // position rests at 100, and a later relative seek counts from 100.
  return target;
}

uint64_t TiffMemSize(const TiffMemSource* source) { return source->size; }

int TiffColormapIs16Bit(int n, const uint16_t* red, const uint16_t* green, const uint16_t* blue) {
  for (int i = 0; i < n; ++i) {
    // One large entry settles the scale for the whole map, so all three channels are later
    // converted the same way.
    if (red[i] >= 256 || green[i] >= 256 || blue[i] >= 256) return 16;
  }
  return 8;
}

PackedDib TiffMakeDibHeader(uint32_t width, uint32_t height, uint32_t bit_count, uint32_t colors) {
  // The caps are tested while the sizes are unsigned; a width of 4294967295 would become -1 in the
  // int32_t cast below.
  if (width > uint32_t(kMaxDecodedDimension) || height > uint32_t(kMaxDecodedDimension)) return {};
  PackedDib dib = PackedDib::Allocate(bit_count, int32_t(width), int32_t(height), colors);
  if (!dib) return dib;
  DibInfoHeader* h = dib.header();
  // The product needs 64 bits because it counts bits before the division: 32 * 12000 * 12000 is
  // 4,608,000,000 bits but only 576,000,000 bytes.
  h->size_image = uint32_t(uint64_t{bit_count} * width * height / 8);
  h->x_pels_per_meter = h->y_pels_per_meter = 2834;
  // A full table is the depth's default count; unpacked 2-bit pictures keep 4.
  if (bit_count <= 8 && colors == 1u << bit_count) h->clr_used = 0;
  return dib;
}

namespace {

tmsize_t ReadProc(thandle_t h, void* buffer, tmsize_t n) {
  return tmsize_t(TiffMemRead(static_cast<TiffMemSource*>(h), buffer, uint64_t(n)));
}
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
  return TiffMemSeek(static_cast<TiffMemSource*>(h), int64_t(offset), whence);
}
// Nothing to release: the TiffMemSource is a local of TiffToDib and the bytes belong to its
// caller.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return TiffMemSize(static_cast<TiffMemSource*>(h)); }
// Returning 0 tells libtiff that no mapping is available, so it fetches data through ReadProc and
// SeekProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

int LogMessage(TIFF*, void*, const char* module, const char* format, va_list args) {
  char text[512];
  vsnprintf(text, sizeof text, format, args);
  DebugPrint("libtiff: %s: %s\n", module ? module : "", text);
  // A nonzero result marks the message as handled, which keeps libtiff from passing it on to its
  // global handler.
  return 1;
}

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};

// One scanline of width pixels into one DIB row.
using RowConverter = void (*)(const uint8_t* src, uint8_t* dst, uint32_t width, size_t bytes);

// Serves the depths whose pixel packing is the same in TIFF and DIB. It copies the whole scanline,
// so Decode first checks that this fits the DIB's stride.
void CopyRow(const uint8_t* src, uint8_t* dst, uint32_t, size_t bytes) { std::memcpy(dst, src, bytes); }

// The leftmost pixel sits in the top two bits: the byte 0x1B (00 01 10 11) becomes the four
// indices 0, 1, 2, 3.
void Unpack2To8(const uint8_t* src, uint8_t* dst, uint32_t width, size_t) {
  for (uint32_t x = 0; x < width; ++x) dst[x] = (src[x >> 2] >> (6 - 2 * (x & 3))) & 3;
}

// The index counts samples, not bytes. A wide sample keeps only its high byte, so 0x1234 becomes
// 0x12, and memcpy avoids a misaligned 16-bit read.
uint8_t Sample(const uint8_t* src, size_t i, bool wide) {
  if (!wide) return src[i];
  uint16_t v;
  std::memcpy(&v, src + 2 * i, 2);  // libtiff hands samples in host order
  return uint8_t(v >> 8);
}

// Produces palette indices, not colours; min-is-white is handled by the descending ramp from
// FillColorTable.
template <bool Wide>
void GreyRow(const uint8_t* src, uint8_t* dst, uint32_t width, size_t) {
  for (uint32_t x = 0; x < width; ++x) dst[x] = Sample(src, x, Wide);
}

template <bool Wide>
void GreyAlphaRow(const uint8_t* src, uint8_t* dst, uint32_t width, size_t) {
  for (uint32_t x = 0; x < width; ++x, dst += 4) {
    dst[0] = dst[1] = dst[2] = Sample(src, 2 * x, Wide);
    dst[3] = Sample(src, 2 * x + 1, Wide);
  }
}

// Channels is both the samples per source pixel and the bytes per DIB pixel. TIFF stores red first
// and a DIB blue first, so samples 10, 20, 30 are written as 30, 20, 10.
template <bool Wide, int Channels>
void RgbRow(const uint8_t* src, uint8_t* dst, uint32_t width, size_t) {
  for (uint32_t x = 0; x < width; ++x, dst += Channels) {
    const size_t i = size_t{x} * Channels;
    dst[0] = Sample(src, i + 2, Wide);
    dst[1] = Sample(src, i + 1, Wide);
    dst[2] = Sample(src, i, Wide);
    if constexpr (Channels == 4) dst[3] = Sample(src, i + 3, Wide);
  }
}

// A colors value of 0 means the depth has no palette, and a null convert makes Decode look for
// another way.
struct Layout {
  uint32_t bit_count = 0;
  uint32_t colors = 0;
  RowConverter convert = nullptr;
};

// The DIB form of a sample layout; no converter when unsupported.
Layout ChooseLayout(uint16_t photometric, uint16_t spp, uint16_t bps) {
  const bool wide = bps == 16;
  if (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK ||
      photometric == PHOTOMETRIC_PALETTE) {
    if (spp == 1) {
      switch (bps) {
        case 1: return {1, 2, CopyRow};
        case 2: return {8, 4, Unpack2To8};
        case 4: return {4, 16, CopyRow};
        case 8: return {8, 256, CopyRow};
        case 16:
          if (photometric != PHOTOMETRIC_PALETTE) return {8, 256, GreyRow<true>};
          // Indices of 16 bits could address 65536 colours, more than an 8-bit DIB's table holds.
          return {};
        default: return {};
      }
    }
    if (spp == 2 && photometric != PHOTOMETRIC_PALETTE && (bps == 8 || wide)) {
      return {32, 0, wide ? GreyAlphaRow<true> : GreyAlphaRow<false>};
    }
    return {};
  }
  if (photometric == PHOTOMETRIC_RGB && (bps == 8 || wide)) {
    if (spp == 3) return {24, 0, wide ? RgbRow<true, 3> : RgbRow<false, 3>};
    if (spp == 4) return {32, 0, wide ? RgbRow<true, 4> : RgbRow<false, 4>};
  }
  return {};
}

// Palette entries from the colour map (n = 1 << bps); grey ramps otherwise,
// descending for min-is-white.
bool FillColorTable(TIFF* tif, uint16_t photometric, uint16_t bps, const Layout& layout,
                    DibRgbQuad* table) {
  if (photometric == PHOTOMETRIC_PALETTE) {
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue) {
      return false;
    }
    const int n = 1 << bps;
    const bool wide = TiffColormapIs16Bit(n, red, green, blue) == 16;
    // Wide entries are scaled so that 65535 maps to 255 and 32768 to 127; narrow ones already hold
    // the final value.
    auto channel = [wide](uint16_t v) { return uint8_t(wide ? v * 255u / 65535u : v & 255); };
    for (int i = n - 1; i >= 0; --i) table[i] = {channel(blue[i]), channel(green[i]), channel(red[i]), 0};
    return true;
  }
  // Four colours give 0, 85, 170, 255, or the reverse for min-is-white. With no palette the loop
  // body never runs, so colors - 1 is not used as a divisor.
  for (uint32_t i = 0; i < layout.colors; ++i) {
    uint8_t g = uint8_t(i * 255 / (layout.colors - 1));
    if (photometric == PHOTOMETRIC_MINISWHITE) g = uint8_t(255 - g);
    table[i] = {g, g, g, 0};
  }
  return true;
}

// Tiles, separate planes, YCbCr, CIE, LogLuv and other layouts: libtiff's
// RGBA rendering into a 32-bit DIB, colours of unassociated alpha made
// straight again.
PackedDib DecodeThroughRgba(TIFF* tif, uint32_t width, uint32_t height) {
  char message[1024];
  if (!TIFFRGBAImageOK(tif, message)) {
    DebugPrint("libtiff: %s\n", message);
    return {};
  }
  PackedDib dib = TiffMakeDibHeader(width, height, 32, 0);
  if (!dib) return {};
  // libtiff premultiplies unassociated alpha.
  uint16_t extra_count = 0;
  uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra_count, &extra);
  const bool straight = extra_count && extra && extra[0] == EXTRASAMPLE_UNASSALPHA;
  // Bottom-up rows of 4-byte pixels are the raster's lower-left orientation.
  auto* raster = reinterpret_cast<uint32_t*>(dib.bits());
  // The final 0 asks libtiff to carry on after read errors, so damaged data need not fail here,
  // whereas a failed strip in Decode rejects the picture.
  if (!TIFFReadRGBAImageOriented(tif, width, height, raster, ORIENTATION_BOTLEFT, 0)) return {};
  // Converts in place, from libtiff's red in the low byte to the DIB's blue in the low byte. Rows
  // of 4-byte pixels need no padding, so one index can run over the whole image.
  for (size_t i = 0, n = size_t{width} * height; i < n; ++i) {
    const uint32_t v = raster[i];
    uint32_t r = TIFFGetR(v), g = TIFFGetG(v), b = TIFFGetB(v);
    const uint32_t a = TIFFGetA(v);
    // Alpha 0 would divide by zero and alpha 255 changes nothing, so both are skipped. At alpha
    // 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128.
    if (straight && a && a < 255) {
      r = std::min(255u, (r * 255 + a / 2) / a);
      g = std::min(255u, (g * 255 + a / 2) / a);
      b = std::min(255u, (b * 255 + a / 2) / a);
    }
    raster[i] = b | g << 8 | r << 16 | a << 24;
  }
  return dib;
}

PackedDib Decode(TIFF* tif) {
  uint32_t width = 0, height = 0, rows_per_strip = 0;
  uint16_t bps = 1, spp = 1, photometric = 0, planar = PLANARCONFIG_CONTIG;
  uint16_t sample_format = SAMPLEFORMAT_UINT;
  if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) ||
      !TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) {
    return {};
  }
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &sample_format);
  // A count above the height, such as 4294967295, is also cut to the height, so the strip buffer
  // never covers more rows than the picture has.
  if (!TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rows_per_strip) || rows_per_strip == 0 ||
      rows_per_strip > height) {
    rows_per_strip = height;  // absent (or 0): the whole picture is one strip
  }
  const Layout layout = TIFFIsTiled(tif) || planar != PLANARCONFIG_CONTIG ||
                               sample_format != SAMPLEFORMAT_UINT
                           ? Layout{}
                           : ChooseLayout(photometric, spp, bps);
  if (!layout.convert) {
    // Palettes past 8 bits stay refused; other layouts libtiff can render.
    if (photometric == PHOTOMETRIC_PALETTE) return {};
    return DecodeThroughRgba(tif, width, height);
  }
  PackedDib dib = TiffMakeDibHeader(width, height, layout.bit_count, layout.colors);
  // Leaving here also keeps a zero height, which makes rows_per_strip 0, from reaching the
  // division below.
  if (!dib) return {};  // width or height 0, or past the caps
  const uint64_t scanline = uint64_t(TIFFScanlineSize64(tif));
  const uint64_t expected = (uint64_t{width} * spp * bps + 7) / 8;
  const uint64_t strip_bytes = scanline * rows_per_strip;
  // The converters index by width and sample count without checking bounds, so the scanline must
  // be exactly as long as the tags imply: 10 one-bit pixels take (10 + 7) / 8 = 2 bytes.
  if (scanline != expected || strip_bytes > kMaxDecodedBytes) return {};
  if (layout.convert == CopyRow && scanline > dib.stride()) return {};
  // The needed strip count is rounded up: 100 rows at 30 per strip take 4 strips.
  if (TIFFNumberOfStrips(tif) < (uint64_t{height} + rows_per_strip - 1) / rows_per_strip) return {};
  if (!FillColorTable(tif, photometric, bps, layout, dib.palette())) return {};

  // Zero-filled, so a strip that decodes short never exposes uninitialised memory; nothrow turns a
  // failed allocation into an empty result.
  std::unique_ptr<uint8_t[]> strip(new (std::nothrow) uint8_t[size_t(strip_bytes)]());
  if (!strip) return {};
  for (uint32_t row = 0; row < height; row += rows_per_strip) {
    // The last strip may be shorter: 100 rows at 30 per strip are read as 30, 30, 30 and 10.
    const uint32_t k = std::min(rows_per_strip, height - row);
    const tmsize_t bytes = tmsize_t(k * scanline);
    if (TIFFReadEncodedStrip(tif, row / rows_per_strip, strip.get(), bytes) < 0) return {};
    for (uint32_t i = 0; i < k; ++i) {
      layout.convert(strip.get() + i * scanline, dib.TopDownRow(int32_t(row + i)), width,
                     size_t(scanline));
    }
  }
  return dib;
}

}  // namespace

PackedDib TiffToDib(const uint8_t* data, size_t size) {
  if (!data) return {};
  // Declared before tif and so destroyed after it, because libtiff keeps this pointer and may use
  // it until TIFFClose.
  TiffMemSource source{data, size, size, data};
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return {};
  TIFFOpenOptionsSetErrorHandlerExtR(options, LogMessage, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, LogMessage, nullptr);
  // Bounds each single allocation libtiff makes, since sizes claimed by the file drive its
  // requests.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(kMaxDecodedBytes));
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpenExt("memory", "rm", &source, ReadProc,
                                                          WriteProc, SeekProc, CloseProc, SizeProc,
                                                          MapProc, UnmapProc, options));
  // libtiff copies the settings when it opens, so the options can go at once, whether or not the
  // open succeeded.
  TIFFOpenOptionsFree(options);
  if (!tif) return {};
  return Decode(tif.get());
}
