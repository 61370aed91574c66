// The PNG and TIFF fixture writers.
#include "tools/picwrite/picwrite.h"

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace picwrite {

namespace {

// Builds PNG and TIFF files in memory by giving libpng and libtiff callbacks in place of a disk
// file. PNG output is simply appended to a vector; TIFF needs a seekable MemFile, because libtiff
// goes back to fill in offsets. PatchTiffTag then works on finished TIFF bytes by walking their
// first directory directly, without libtiff.
void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
void PngFlush(png_structp) {}

struct MemFile {
  std::vector<uint8_t> bytes;
  uint64_t position = 0;
};

tmsize_t TiffRead(thandle_t h, void* buffer, tmsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  // Clamping the position to the size first keeps the unsigned subtraction from wrapping, so a
  // read at or past the end returns 0 bytes.
  const uint64_t count = std::min<uint64_t>(uint64_t(n), f->bytes.size() - std::min<uint64_t>(f->position, f->bytes.size()));
  std::memcpy(buffer, f->bytes.data() + f->position, count);
  f->position += count;
  return tmsize_t(count);
}
tmsize_t TiffWrite(thandle_t h, void* buffer, tmsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  // Overwrites in place and grows the vector only when the write runs past its end; a gap left by
  // an earlier seek is filled with zeros.
  if (f->position + uint64_t(n) > f->bytes.size()) f->bytes.resize(f->position + uint64_t(n));
  std::memcpy(f->bytes.data() + f->position, buffer, size_t(n));
  f->position += uint64_t(n);
  return n;
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
  auto* f = static_cast<MemFile*>(h);
  // Only the position moves here; seeking past the end does not enlarge the file until something
  // is written.
  f->position = whence == SEEK_CUR ? f->position + offset : whence == SEEK_END ? f->bytes.size() + offset : offset;
  return f->position;
}
// Nothing to release: the MemFile belongs to WriteTiff, which still reads its bytes after the
// close.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return static_cast<MemFile*>(h)->bytes.size(); }
// Returning 0 tells libtiff that mapping is unavailable, so it uses the read callback instead.
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

}  // namespace

std::vector<uint8_t> WritePng(const PngSpec& spec, const std::vector<uint8_t>& rows) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, which ends the call with an empty vector instead
  // of a partial file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.color_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> plte;
  // An incomplete last triple is dropped: 7 palette bytes give 2 colours.
  for (size_t i = 0; i + 2 < spec.palette.size(); i += 3) {
    plte.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
  }
  if (!plte.empty()) png_set_PLTE(png, info, plte.data(), int(plte.size()));
  // One tRNS call serves both forms: palette alphas go in as an array with its length, a
  // transparent colour as a struct, and the form not used is passed as null.
  if (!spec.trns_alpha.empty() || spec.trns_color) {
    png_color_16 color{};
    color.gray = spec.trns_gray;
    color.red = spec.trns_red;
    color.green = spec.trns_green;
    color.blue = spec.trns_blue;
    png_set_tRNS(png, info, spec.trns_alpha.empty() ? nullptr : spec.trns_alpha.data(),
                 int(spec.trns_alpha.size()), spec.trns_color ? &color : nullptr);
  }
  png_write_info(png, info);
  // libpng works out the packed row size from the header set above: 5 pixels of 1 bit take 1 byte.
  // The caller's rows must hold height times this many bytes.
  const size_t row_bytes = png_get_rowbytes(png, info);
  std::vector<png_bytep> pointers(spec.height);
  for (uint32_t y = 0; y < spec.height; ++y) {
    pointers[y] = const_cast<png_bytep>(rows.data() + y * row_bytes);
  }
  // Takes pointers to all rows at once because an interlaced picture goes over them in several
  // passes, which libpng runs itself here.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> WriteTiff(const TiffSpec& spec, const std::vector<uint8_t>& rows) {
  MemFile file;
  // The "l" in the mode forces little-endian output on any host, the only byte order PatchTiffTag
  // accepts.
  TIFF* tif = TIFFClientOpen("fixture", "wl", &file, TiffRead, TiffWrite, TiffSeek, TiffClose,
                             TiffSize, TiffMap, TiffUnmap);
  if (!tif) return {};
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, spec.width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, spec.height);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, spec.bits_per_sample);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spec.samples_per_pixel);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, spec.photometric);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, spec.compression);
  if (spec.rows_per_strip) TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, spec.rows_per_strip);
  if (spec.extra_alpha) {
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (!spec.colormap.empty()) {
    // The three planes lie one after another: 768 values give n = 256, with red at 0, green at 256
    // and blue at 512.
    const size_t n = spec.colormap.size() / 3;
    TIFFSetField(tif, TIFFTAG_COLORMAP, spec.colormap.data(), spec.colormap.data() + n,
                 spec.colormap.data() + 2 * n);
  }
  const tmsize_t scanline = TIFFScanlineSize(tif);
  for (uint32_t y = 0; y < spec.height; ++y) {
    TIFFWriteScanline(tif, const_cast<uint8_t*>(rows.data() + y * size_t(scanline)), y, 0);
  }
  // Closing flushes the last strip and writes the directory, so the bytes are complete only after
  // this call.
  TIFFClose(tif);
  return file.bytes;
}

bool PatchTiffTag(std::vector<uint8_t>& file, uint16_t tag, uint16_t new_tag, uint32_t value) {
  auto u16 = [&](size_t at) { return uint16_t(file[at] | file[at + 1] << 8); };
  auto u32 = [&](size_t at) { return uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16); };
  if (file.size() < 8 || file[0] != 'I') return false;
  const size_t ifd = u32(4);
  if (ifd + 2 > file.size()) return false;
  const uint16_t count = u16(ifd);
  // Entries are 12 bytes each after a 2-byte count: with the directory at 8 they start at 10, 22
  // and so on. The bound stops the walk at an entry cut off by the end of the file.
  for (size_t i = 0; i < count && ifd + 2 + 12 * (i + 1) <= file.size(); ++i) {
    const size_t entry = ifd + 2 + 12 * i;
    if (u16(entry) != tag) continue;
    file[entry] = uint8_t(new_tag);
    file[entry + 1] = uint8_t(new_tag >> 8);
    const uint16_t type = u16(entry + 2);
    // Type 3 is SHORT and 4 is LONG; a single one is stored inside the entry itself. For other
    // types or counts only the tag number changes, and the result is still true.
    if (u32(entry + 4) == 1 && (type == 3 || type == 4)) {
      // A SHORT fills the first two value bytes and the rest become zero: 0x0102 is stored as 02
      // 01 00 00.
      for (int b = 0; b < 4; ++b) file[entry + 8 + b] = uint8_t(type == 3 && b >= 2 ? 0 : value >> (8 * b));
    }
    return true;
  }
  return false;
}

}  // namespace picwrite
