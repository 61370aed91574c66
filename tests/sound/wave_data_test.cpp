/*
 * Feeds ParseWave with RIFF images built in memory, whole, damaged and cut short, and checks what
 * it hands back. Cases() is the table and the first test walks it, gathering debug output through
 * a sink to see that a refusal is reported and a success is silent. The second test covers null
 * outputs, which mean that the item is not wanted.
 */
#include "sound/wave_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug_out.h"
#include "tools/fixtures/wave_writer.h"

namespace {

using fixtures::FormatBody;
using fixtures::RiffWave;
using fixtures::WaveChunk;

const std::vector<uint8_t> kSamples = {1, 2, 3, 4, 5, 6};

std::vector<uint8_t> Cut(std::vector<uint8_t> image, size_t size) {
  image.resize(size);
  return image;
}

// data_size and bits are looked at only when parses is true; on failure the test expects null and
// 0 instead.
struct WaveCase {
  const char* name;
  std::vector<uint8_t> image;
  bool parses;
  uint32_t data_size;
  uint16_t bits;
};

std::vector<WaveCase> Cases() {
  const WaveChunk fmt16{"fmt ", FormatBody(1, 2, 22050, 16), {}};
  const WaveChunk data{"data", kSamples, {}};
  const std::vector<uint8_t> good = RiffWave({fmt16, {"LIST", {'I', 'N', 'F', 'O'}, {}}, data});
  // The cut offsets and RIFF sizes follow the layout: 12 bytes of RIFF header, 24 of format chunk
  // and 8 of data header put the first sample at 44, so 44 + 3 leaves half of the six. A RIFF size
  // counts from the WAVE tag, so 4 + 24 ends right after the format chunk.
  return {
      {"fmt16, LIST, data", good, true, 6, 16},
      {"odd chunk is padded", RiffWave({fmt16, {"junk", {9, 9, 9}, {}}, data}), true, 6, 16},
      {"fmt of 14 bytes leaves bits 0", RiffWave({{"fmt ", FormatBody(1, 1, 8000, 8, 14), {}}, data}), true, 6, 0},
      {"fmt of 18 bytes", RiffWave({{"fmt ", FormatBody(1, 1, 8000, 8, 18), {}}, data}), true, 6, 8},
      {"data before fmt", RiffWave({data, fmt16}), true, 6, 16},
      {"fmt of 12 bytes", RiffWave({{"fmt ", FormatBody(1, 2, 22050, 16, 12), {}}, data}), false, 0, 0},
      {"no data chunk", RiffWave({fmt16}), false, 0, 0},
      {"not RIFF", std::vector<uint8_t>(44, 'x'), false, 0, 0},
      {"shorter than the header", Cut(good, 10), false, 0, 0},
      {"truncated inside data", Cut(good, good.size() - 2), false, 0, 0},
      {"truncated inside a chunk header", Cut(RiffWave({fmt16}), 30), false, 0, 0},
      {"data size past the end", RiffWave({fmt16, {"data", kSamples, 0x7FFFFFF0}}), false, 0, 0},
      {"data size near 4 GiB", RiffWave({fmt16, {"data", kSamples, 0xFFFFFFFF}}), false, 0, 0},
      // Chunks are walked to the file's end when the RIFF size runs past it.
      {"RIFF size past the end, chunks whole", RiffWave({fmt16, data}, 4000), true, 6, 16},
      {"RIFF size near 4 GiB, chunks whole", RiffWave({data, fmt16}, 0xFFFFFFFF), true, 6, 16},
      {"RIFF size past the end, data cut", Cut(RiffWave({fmt16, data}, 4000), 44 + 3), false, 0, 0},
      {"RIFF size ends before data", RiffWave({fmt16, data}, 4 + 24), false, 0, 0},
      {"RIFF size below the WAVE tag", RiffWave({fmt16, data}, 0), false, 0, 0},
  };
}

TEST(ParseWave, TableOfImages) {
  std::string debug;
  plat::SetDebugSink([&](std::string_view s) { debug += s; });
  for (const WaveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    debug.clear();
    // A copy of exactly the image's bytes, so the sanitizers see any overread.
    std::vector<uint8_t> image(c.image);
    WaveFormat format;
    const uint8_t* data = nullptr;
    // Not 0, so that the 0 expected on failure must have been written by ParseWave.
    uint32_t size = 99;
    EXPECT_EQ(ParseWave(image.data(), image.size(), &format, &data, &size), c.parses);
    if (c.parses) {
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(size, c.data_size);
      EXPECT_EQ(std::vector<uint8_t>(data, data + size), kSamples);
      EXPECT_EQ(format.bits_per_sample, c.bits);
      EXPECT_EQ(debug, "");
    } else {
      EXPECT_EQ(data, nullptr);
      EXPECT_EQ(size, 0u);
      EXPECT_EQ(debug, "Could not parse wave resource!\n");
    }
  }
  // The sink refers to the local debug string and must not outlive it.
  plat::SetDebugSink({});
}

TEST(ParseWave, OnlyWantedItemsAreLookedFor) {
  // Without a format wanted, a short "fmt " chunk does not matter.
  const auto image = RiffWave({{"fmt ", FormatBody(1, 2, 22050, 16, 12), {}}, {"data", kSamples, {}}});
  uint32_t size = 0;
  EXPECT_TRUE(ParseWave(image.data(), image.size(), nullptr, nullptr, &size));
  EXPECT_EQ(size, 6u);
  WaveFormat format;
  // 36 is the whole image, 12 + 8 + 16; without a data chunk it passes because neither data nor
  // size is wanted. The temporary vector lives until the call returns.
  EXPECT_TRUE(ParseWave(RiffWave({{"fmt ", FormatBody(1, 2, 22050, 16), {}}}).data(), 36, &format, nullptr, nullptr));
  EXPECT_EQ(format.samples_per_sec, 22050u);
  EXPECT_EQ(format.block_align, 4);
}

}  // namespace
