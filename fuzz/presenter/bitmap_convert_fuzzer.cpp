// Bitmap::Convert of a packed DIB into bitmaps of both depths: the first
// byte chooses whether the pixels follow the header or are given apart,
// after as many header bytes as the next two bytes say; each part is held
// in a buffer of exactly its size. Every pixel of what converted is read.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/presenter/bitmap_fuzz_util.h"
#include "presenter/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool bits_apart = data[0] & 1;
  const size_t rest = size - 3;
  const size_t header_size = bits_apart ? std::min<size_t>(rest, data[1] | size_t(data[2]) << 8) : rest;
  const std::vector<uint8_t> header(data + 3, data + 3 + header_size);
  const std::vector<uint8_t> bits(data + 3 + header_size, data + size);
  for (int depth : {16, 32}) {
    scr::Bitmap bitmap(depth);
    const auto* info = reinterpret_cast<const DibInfoHeader*>(header.data());
    const int ok = bits_apart ? bitmap.Convert(info, header.size(), bits.data(), bits.size())
                              : bitmap.Convert(info, header.size(), nullptr, 0);
    if (ok) ReadEveryPixel(bitmap);
  }
  return 0;
}
