// DecodePng: libpng with a memory reader, transforms to DIB formats and
// bottom-up rows.
#include "dib/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "platform/message_box.h"

namespace {

// Everything a decode owns, outside the frame that calls setjmp, so that a
// library error can free it.
struct PngDecode {
  PngDecode(const uint8_t* data, size_t size) : position(data), left(data ? size : 0) {}
  const uint8_t* position;
  size_t left;
  png_structp png = nullptr;
  png_infop info = nullptr;
  PackedDib dib;
  std::unique_ptr<png_bytep[]> rows;
};

void PngMessageBox(const char* message, const char* caption, plat::BoxIcon icon) {
  std::string text = std::string(message ? message : "") + "\n\nOnMemory:\n";
  if (text.size() > 1023) text.resize(1023);
  plat::ShowMessageBox({caption, text, plat::BoxButtons::Ok, icon});
}

[[noreturn]] void PngErrorBox(png_structp png, png_const_charp message) {
  PngMessageBox(message, "libpng error", plat::BoxIcon::Stop);
  png_longjmp(png, 1);
}

// libpng 1.6 warns about routine colour profiles; those are no news for the player.
void PngWarningBox(png_structp, png_const_charp message) {
  DebugPrint("libpng warning: %s\n", message ? message : "");
}

void PngMemRead(png_structp png, png_bytep buffer, png_size_t n) {
  auto* state = static_cast<PngDecode*>(png_get_io_ptr(png));
  const size_t count = std::min(n, state->left);
  if (count) std::memcpy(buffer, state->position, count);
  state->position += count;
  state->left -= count;
  // A short read would leave the rest of the buffer undefined.
  if (count < n) png_error(png, "Read Error");
}

// The libpng calls; a library error returns false through the jump.
bool Decode(PngDecode* state) {
  png_structp png = state->png;
  png_infop info = state->info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxDecodedDimension, kMaxDecodedDimension);
  // libpng allocates and clears a buffer of the declared length for these
  // chunks before it reads them, so a short file could claim gigabytes.
  // Their contents do not change the pixels: skip them unread.
  static const png_byte kUnusedChunks[] = "tEXt\0zTXt\0iTXt\0sPLT\0pCAL\0sCAL\0eXIf";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, int(sizeof kUnusedChunks / 5));
  png_set_read_fn(png, state, PngMemRead);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, color_type = 0;
  png_get_IHDR(png, info, &width, &height, &bit_depth, &color_type, nullptr, nullptr, nullptr);
  if (bit_depth == 16) {
    png_set_strip_16(png);
    bit_depth = 8;
  }
  const int sample_depth = bit_depth;  // before 2 bits are unpacked to 8
  if (bit_depth == 2) {
    png_set_packing(png);
    bit_depth = 8;
  }
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  uint32_t colors = 0;
  png_colorp plte = nullptr;
  int plte_count = 0;
  switch (color_type) {
    case PNG_COLOR_TYPE_PALETTE:
      if (has_trns) {
        png_set_palette_to_rgb(png);
        png_set_tRNS_to_alpha(png);
        color_type = PNG_COLOR_TYPE_RGB_ALPHA;
      } else {
        png_get_PLTE(png, info, &plte, &plte_count);
        colors = uint32_t(plte_count);
      }
      break;
    case PNG_COLOR_TYPE_GRAY:
      if (has_trns) {
        png_set_gray_to_rgb(png);
        png_set_tRNS_to_alpha(png);
        color_type = PNG_COLOR_TYPE_RGB_ALPHA;
      } else {
        colors = 1u << sample_depth;
      }
      break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      png_set_gray_to_rgb(png);
      color_type = PNG_COLOR_TYPE_RGB_ALPHA;
      break;
    case PNG_COLOR_TYPE_RGB:
      if (has_trns) {
        png_set_tRNS_to_alpha(png);
        color_type = PNG_COLOR_TYPE_RGB_ALPHA;
      }
      break;
  }
  uint32_t bit_count = uint32_t(bit_depth);
  if (color_type == PNG_COLOR_TYPE_RGB_ALPHA || color_type == PNG_COLOR_TYPE_RGB) {
    bit_count = color_type == PNG_COLOR_TYPE_RGB ? 24 : 32;
    colors = 0;
    png_set_bgr(png);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  state->dib = PackedDib::Allocate(bit_count, int32_t(width), int32_t(height), colors);
  PackedDib& dib = state->dib;
  // The rows libpng writes must be the rows laid out here.
  if (!dib || png_get_rowbytes(png, info) != (uint64_t{bit_count} * width + 7) / 8) {
    png_error(png, "unsupported picture size or format");
  }
  DibRgbQuad* table = dib.palette();
  for (uint32_t i = 0; i < colors; ++i) {
    if (plte) {
      table[i] = {plte[i].blue, plte[i].green, plte[i].red, 0};
    } else {
      const uint8_t g = uint8_t(i * 255 / (colors - 1));
      table[i] = {g, g, g, 0};
    }
  }
  state->rows.reset(new png_bytep[height]);
  for (png_uint_32 i = 0; i < height; ++i) state->rows[i] = dib.TopDownRow(int32_t(i));
  png_read_image(png, state->rows.get());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

PackedDib DecodePng(const uint8_t* data, size_t size) {
  PngDecode state(data, size);
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorBox, PngWarningBox);
  if (!state.png) return {};
  state.info = png_create_info_struct(state.png);
  if (!state.info) {
    png_destroy_read_struct(&state.png, nullptr, nullptr);
    return {};
  }
  const bool ok = Decode(&state);
  png_destroy_read_struct(&state.png, &state.info, nullptr);
  if (!ok) return {};
  return std::move(state.dib);
}

PackedDib DecodePngMember(Archive* archive, const char* name) {
  const std::vector<uint8_t> data = LoadMemberBytes(archive, name);
  return DecodePng(data.data(), data.size());
}
