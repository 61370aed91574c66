// Bitmap::Load of the input as an archive member (raw or compressed) or as a
// file on disk, into a bitmap of either depth (the first byte chooses), and
// of a name the archive lacks; every pixel of what loaded is read.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archive/archive.h"
#include "fuzz/memory_file.h"
#include "fuzz/presenter/bitmap_fuzz_util.h"
#include "presenter/bitmap.h"
#include "tools/safpack/safpack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int depth = data[0] & 1 ? 32 : 16;
  const bool from_archive = data[0] & 2;
  const auto storage = data[0] & 4 ? safpack::Storage::kCompressed : safpack::Storage::kRaw;
  scr::Bitmap bitmap(depth);
  if (!from_archive) {
    const MemoryFile file(data + 1, size - 1);
    if (!file.Ok()) return 0;
    if (bitmap.Load(nullptr, file.Path())) ReadEveryPixel(bitmap);
    return 0;
  }
  safpack::SafWriter writer;
  writer.AddMember("G/P.hbm", data + 1, size - 1, storage);
  std::vector<uint8_t> saf;
  if (!writer.Build(kSafVersionPlain, &saf)) return 0;
  const MemoryFile file(saf.data(), saf.size());
  if (!file.Ok()) return 0;
  Archive* archive = OpenArchive5(file.Path());
  if (!archive) return 0;
  if (bitmap.Load(archive, "G/Q.hbm")) std::abort();
  if (bitmap.Load(archive, "G/P.hbm")) ReadEveryPixel(bitmap);
  CloseArchive(archive);
  return 0;
}
