/*
 * Covers three low-level helpers that share no state: the LZSS decoder, the file mapping and the
 * reference count. The decoder runs on hand-made streams with guard bytes behind its output. The
 * mapping tests open the descriptor themselves, attach it and close it themselves. The reference
 * count is watched through a flag that the destructor sets.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "archive/lzss.h"
#include "archive/mapped_file.h"
#include "archive/ref_count.h"
#include "archive_fixture.h"

namespace {
using namespace archive_test;

// Flag bits are taken from the lowest up: 1 is a literal, 0 a two-byte reference. Its first byte
// and the second's high nibble give the ring position, the low nibble the length less 3: EE F2 is
// position 0xFEE = 4078 and length 5. The ring has 4096 bytes and writing starts at 4078.
TEST(LzssDecode, DecodesLiteralsAndRingReferencesWithinTheRoom) {
  struct Case {
    const char* what;
    std::vector<uint8_t> input;
    size_t capacity;
    std::vector<uint8_t> want;
  } cases[] = {
      {"literals", {0xFF, 'a', 'b', 'c'}, 16, {'a', 'b', 'c'}},
      {"first item a reference: the zeroed ring", {0x00, 0x00, 0x02}, 16, {0, 0, 0, 0, 0}},
      {"reference into the ring's tail", {0x00, 0xF0, 0xF1}, 16, {0, 0, 0, 0}},  // 4080: zero too
      // "ab" written at 4078..4079, then copy 5 from 4078: overlapping, "ababa"
      {"overlapping copy", {0xFB, 'a', 'b', 0xEE, 0xF2}, 16, {'a', 'b', 'a', 'b', 'a', 'b', 'a'}},
      {"input ends inside a reference", {0xFD, 'x', 0x00}, 16, {'x'}},
      {"input ends after a flag byte", {0xFF}, 16, {}},
      {"room runs out in a reference", {0xFD, 'q', 0xEE, 0xFF}, 4, {'q', 'q', 'q', 'q'}},
      {"room runs out in literals", {0xFF, '1', '2', '3'}, 2, {'1', '2'}},
      {"nine items take a second flag byte",
       {0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0x01, '9'}, 16,
       {'1', '2', '3', '4', '5', '6', '7', '8', '9'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Eight guard bytes follow the room, so a write past it is seen.
    std::vector<uint8_t> out(c.capacity + 8, 0xCC);
    size_t n = LzssDecode(out.data(), c.capacity, c.input.data(), c.input.size());
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + n), c.want);
    for (size_t i = c.capacity; i < out.size(); ++i) ASSERT_EQ(out[i], 0xCC) << "written past the room";
  }
}

TEST(MappedFile, MapsFromTheGranularityAndNeverPastTheEnd) {
  auto path = TestFolder() / "m.bin";
  std::vector<uint8_t> bytes(3 * MappedFile::Granularity());
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  WriteBytes(path, bytes);
  int fd = open(path.c_str(), O_RDONLY);
  MappedFile m;
  ASSERT_EQ(m.Attach(fd, 2), 0);
  ASSERT_EQ(m.Attach(fd, 0), 1);
  const uint64_t g = MappedFile::Granularity();
  // A mapping must start on a multiple of the granularity, so the view begins at g and the
  // returned pointer lies 904 bytes into it.
  auto* p = static_cast<const uint8_t*>(m.Map(g + 904, 100));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p - static_cast<const uint8_t*>(m.ViewBase()), 904);
  EXPECT_EQ(*p, bytes[g + 904]);
  EXPECT_EQ(m.Map(bytes.size() - 10, 11), nullptr);  // would fault past the end
  EXPECT_NE(m.Map(bytes.size() - 10, 10), nullptr);
  close(fd);
}

TEST(MappedFile, WritableMapsGrowTheFileWithZeros) {
  auto path = TestFolder() / "grow.bin";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  MappedFile m;
  ASSERT_EQ(m.Attach(fd, 1), 1);
  // 5000 + 100 makes the empty file 5100 bytes long, not rounded up to a page.
  auto* p = static_cast<uint8_t*>(m.Map(5000, 100));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(m.FileSize(), 5100u);
  EXPECT_EQ(p[0], 0);
  p[99] = 7;
  m.Close();
  EXPECT_EQ(std::filesystem::file_size(path), 5100u);
  uint8_t last = 0;
  // The descriptor still works after m.Close(), so closing it stays with the caller.
  ASSERT_EQ(pread(fd, &last, 1, 5099), 1);
  EXPECT_EQ(last, 7);
  close(fd);
}

struct Counted : RefCountBase {
  // The flag must outlive the object, as the destructor writes through the pointer.
  explicit Counted(bool* gone) : gone_(gone) {}
  ~Counted() override { *gone_ = true; }
  bool* gone_;
};

TEST(RefCountBase, TheCreatorOwnsOneReference) {
  bool gone = false;
  auto* o = new Counted(&gone);
  void* out = nullptr;
  EXPECT_EQ(o->QueryInterface(nullptr, &out), 1);
  EXPECT_EQ(o->AddRef(), 2u);
  EXPECT_EQ(o->Release(), 1u);
  EXPECT_FALSE(gone);
  // The last Release deletes the object, so o must not be used or deleted afterwards.
  EXPECT_EQ(o->Release(), 0u);
  EXPECT_TRUE(gone);
}

}  // namespace
