// Pictures by name over a ".saf" archive that the packer makes with the input
// as a member: LoadImage finds a ".gdt", ".tif" or ".png" of the name (the
// first byte picks which extension the bytes get, and whether a good ".png"
// stands beside them), and LoadSurfaceArchive_Qv reads the member as a PNG or
// a BMP at 16, 24 or 32 bits. Each gives a picture or an error record.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "dib/dib_image.h"
#include "fuzz/dib/decoder_fuzz_util.h"
#include "fuzz/memory_file.h"
#include "script/media/load_image.h"
#include "tools/fixtures/picwrite.h"
#include "tools/safpack/safpack.h"

namespace {

const char* const kExtensions[] = {".gdt", ".tif", ".png", ".bmp"};
constexpr int kDepths[] = {16, 24, 32};

std::vector<uint8_t> GoodPng() {
  picwrite::PngSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.color_type = 6;
  return picwrite::WritePng(spec, std::vector<uint8_t>(16, 0x80));
}

// A picture given has pixels to its last one.
void Expect(const std::unique_ptr<DibImage>& image) {
  if (!image) return;
  if (!image->HasPixels()) std::abort();
  const Rect b = image->Bounds();
  if (b.right > 0 && b.bottom > 0) {
    volatile uint8_t last = *image->PixelAt(b.right - 1, b.bottom - 1);
    (void)last;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietDecoderOutput();  // the "libpng error" box of a bad PNG is answered at once
  static const std::vector<uint8_t> good = GoodPng();
  if (size < 1) return 0;
  const char* extension = kExtensions[data[0] & 3];
  const int depth = kDepths[(data[0] >> 2) % 3];
  safpack::SafWriter writer;
  const auto storage = data[0] & 0x20 ? safpack::Storage::kCompressed : safpack::Storage::kRaw;
  writer.AddMember(std::string("G/P") + extension, data + 1, size - 1, storage);
  if (data[0] & 0x40) writer.AddMember("G/P.png", good.data(), good.size(), safpack::Storage::kRaw);
  std::vector<uint8_t> saf;
  if (!writer.Build(kSafVersionPlain, &saf)) return 0;
  const MemoryFile file(saf.data(), saf.size());
  if (!file.Ok()) return 0;
  Archive* archive = OpenArchive5(file.Path());
  for (bool optional : {false, true}) {
    try {
      GdtHeader header;
      Expect(LoadImage(archive, "g/p", optional, false, &header));
    } catch (const ExceptionHandle& e) {
      if (e.Message[0] == '\0') std::abort();
    }
  }
  try {
    Expect(LoadSurfaceArchive_Qv(archive, (std::string("G/P") + extension).c_str(), depth));
  } catch (const ExceptionHandle& e) {
    if (e.Message[0] == '\0') std::abort();
  }
  CloseArchive(archive);
  return 0;
}
