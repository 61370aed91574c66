// Shared by the decoder tests: reading test files, turning a packed DIB into
// top-down B, G, R, A pixels, and recording message boxes and debug output.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dib/dib_image.h"
#include "dib/packed_dib.h"
#include "platform/debug_out.h"
#include "platform/message_box.h"

namespace dibtest {

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::filesystem::path> TestFiles(const char* folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VESPRI_TESTDATA) + "/" + folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".png" || ext == ".tif" || ext == ".tiff") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Top-down 0xAARRGGBB pixels of the DIB converted to 32 bits (colour tables
// give alpha 255); empty when the DIB does not load.
inline std::vector<uint32_t> Pixels(const PackedDib& dib) {
  DibImage image(32);
  if (!dib || !image.CreateFromDib(dib.data(), dib.size())) return {};
  std::vector<uint32_t> out;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const uint8_t* p = image.PixelAt(x, y);
      out.push_back(uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
    }
  return out;
}

// Boxes are answered OK and counted; debug lines are kept.
struct OutputRecorder {
  std::vector<plat::MessageBoxRequest> boxes;
  std::string debug;
  OutputRecorder() {
    plat::SetMessageBoxHandler([this](const plat::MessageBoxRequest& r) {
      boxes.push_back(r);
      return plat::BoxResult::Ok;
    });
    plat::SetDebugSink([this](std::string_view text) { debug += text; });
  }
  ~OutputRecorder() {
    plat::SetMessageBoxHandler(nullptr);
    plat::SetDebugSink(nullptr);
  }
};

// Cuts and byte flips of a file, the same on every run.
inline std::vector<std::vector<uint8_t>> Damaged(const std::vector<uint8_t>& file) {
  std::vector<std::vector<uint8_t>> out;
  for (size_t cut : {size_t{0}, size_t{8}, size_t{33}, file.size() / 3, file.size() / 2, file.size() - 1}) {
    if (cut < file.size()) out.emplace_back(file.begin(), file.begin() + long(cut));
  }
  uint32_t seed = 7;
  for (int i = 0; i < 12 && !file.empty(); ++i) {
    std::vector<uint8_t> copy = file;
    for (int k = 0; k < 4; ++k) {
      seed = seed * 1103515245u + 12345u;
      copy[(seed >> 8) % copy.size()] ^= uint8_t(1 + (seed >> 24) % 255);
    }
    out.push_back(std::move(copy));
  }
  return out;
}

}  // namespace dibtest
