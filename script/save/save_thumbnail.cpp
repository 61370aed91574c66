// Thumbnail scaling and its packed-DIB layout.
#include "script/save/save_thumbnail.h"

#include <algorithm>
#include <cstring>

#include "base/byte_codec.h"
#include "dib/dib_image.h"
#include "script/save/save_file_format.h"

// Scales the scene into a small bitmap, then serialises its header field by field and its rows
// behind it. The area is zeroed before anything can fail, so it stays all zero when the bitmap
// cannot be created.
void MakeSaveThumbnail(const DibImage& source, std::span<uint8_t> area) {
  std::fill(area.begin(), area.end(), uint8_t{0});
  DibImage thumb(32);
  if (!thumb.Create(kThumbnailWidth, kThumbnailHeight)) return;
  if (source.HasPixels()) thumb.Blt(nullptr, &source, nullptr, nullptr);
  const DibInfoHeader& h = *thumb.header;
  ByteWriter w;
  w.U32(h.size);
  w.I32(h.width);
  w.I32(h.height);
  w.U16(h.planes);
  w.U16(h.bit_count);
  w.U32(h.compression);
  w.U32(h.size_image);
  w.I32(h.x_pels_per_meter);
  w.I32(h.y_pels_per_meter);
  w.U32(h.clr_used);
  w.U32(h.clr_important);
  // 560 bytes a row times 105 rows is 58800; with the 40-byte header that makes 58840.
  w.Bytes(thumb.bits, size_t{thumb.Stride()} * kThumbnailHeight);
  const std::string& bytes = w.Data();
  std::memcpy(area.data(), bytes.data(), std::min(bytes.size(), area.size()));
}
