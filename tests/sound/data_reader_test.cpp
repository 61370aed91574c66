/*
 * Checks the file and archive readers behind one DataReader interface: opening by name in any
 * case, reading, seeking and stopping at the end. Byte patterns are written to a temporary folder
 * or packed into an archive in memory and saved, then read back through small helpers and
 * compared. The last test plays streams out of an archive to show that the readers also serve the
 * sound code. Readers are released before the archive they were made from is closed.
 */
#include "sound/data_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/saf_format.h"
#include "sound/stream_channel.h"
#include "tests/support/sound_test_support.h"
#include "tools/fixtures/ogg_encoder.h"
#include "tools/safpack/safpack.h"

namespace {


struct Member {
  std::string name;
  std::vector<uint8_t> bytes;
  bool compressed;
};

// A failed build is reported but does not stop the test; the caller then gets whatever the writer
// left in the output.
std::vector<uint8_t> Saf(const std::vector<Member>& members) {
  safpack::SafWriter writer;
  for (const Member& m : members) {
    writer.AddMember(m.name, m.bytes.data(), m.bytes.size(),
                     m.compressed ? safpack::Storage::kCompressed : safpack::Storage::kRaw);
  }
  std::vector<uint8_t> out;
  EXPECT_TRUE(writer.Build(kSafVersionPlain, &out)) << writer.Error();
  return out;
}

// Gives 3, 10, 17 and so on, modulo 256. The pattern repeats only after 256 bytes, so a read from
// a slightly wrong offset does not match.
std::vector<uint8_t> Counting(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
  return v;
}

// The result shrinks to the count Read returned, so one comparison checks both the bytes and the
// length, and an empty vector means nothing was read.
std::vector<uint8_t> ReadN(DataReader& r, uint32_t n) {
  std::vector<uint8_t> v(n);
  v.resize(r.Read(v.data(), n));
  return v;
}

TEST(FileReader, ReadsSeeksAndFindsTheNameInAnyCase) {
  ScopedTempFolder folder;
  const std::vector<uint8_t> bytes = Counting(1000);
  folder.Write("Data.bin", bytes);
  auto reader = NewFileReader();
  EXPECT_FALSE(reader->Open((folder.File("none.bin")).c_str()));
  ASSERT_TRUE(reader->Open((folder.File("DATA.BIN")).c_str()));
  EXPECT_EQ(reader->Size(), 1000u);
  EXPECT_EQ(ReadN(*reader, 10), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10));
  // Ten bytes were read, so five back is offset 5.
  EXPECT_EQ(reader->Seek(-5, kSeekCurrent), 5);
  EXPECT_EQ(ReadN(*reader, 2), std::vector<uint8_t>(bytes.begin() + 5, bytes.begin() + 7));
  EXPECT_EQ(reader->Seek(0, kSeekEnd), 1000);
  EXPECT_EQ(reader->Tell(), 1000u);
  EXPECT_TRUE(ReadN(*reader, 10).empty());
  // A seek before the start is refused with -1 and leaves the position at 1000.
  EXPECT_EQ(reader->Seek(-1, kSeekSet), -1);
  EXPECT_EQ(reader->Tell(), 1000u);
  reader->Close();
  EXPECT_EQ(reader->Size(), 0u);
}

// The parameter says whether the first member is stored compressed; the second is raw in both
// runs.
class ArchiveReaderTest : public ::testing::TestWithParam<bool> {};

TEST_P(ArchiveReaderTest, ReadsAreClampedAtTheMemberEndAndEachReaderKeepsItsPosition) {
  const bool compressed = GetParam();
  ScopedTempFolder folder;
  const std::vector<uint8_t> a = Counting(3000), b = Counting(500);
  const std::string path = folder.Write("sound.saf", Saf({{"A.BIN", a, compressed}, {"B.BIN", b, false}}));
  Archive* archive = OpenArchive5(path.c_str());
  auto first = NewArchiveReader(archive);
  auto second = NewArchiveReader(archive);
  EXPECT_FALSE(first->Open("missing.bin"));
  ASSERT_TRUE(first->Open("a.bin"));
  ASSERT_TRUE(second->Open("B.BIN"));
  EXPECT_EQ(first->Size(), 3000u);
  EXPECT_EQ(ReadN(*first, 100), std::vector<uint8_t>(a.begin(), a.begin() + 100));
  EXPECT_EQ(ReadN(*second, 600), b);  // clamped to the member
  // The other reader has read its whole member in between, yet this one goes on at byte 100.
  EXPECT_EQ(ReadN(*first, 100), std::vector<uint8_t>(a.begin() + 100, a.begin() + 200));
  // 3000 - 10 = 2990, so the next request for 100 bytes gets the last 10.
  EXPECT_EQ(first->Seek(-10, kSeekEnd), 2990);
  EXPECT_EQ(ReadN(*first, 100), std::vector<uint8_t>(a.end() - 10, a.end()));
  EXPECT_EQ(first->Seek(0, kSeekEnd), 3000);
  EXPECT_EQ(first->Tell(), 3000u);
  EXPECT_TRUE(ReadN(*first, 1).empty());
  EXPECT_EQ(first->Seek(-1, kSeekSet), -1);
  first.reset();
  second.reset();
  CloseArchive(archive);
}

INSTANTIATE_TEST_SUITE_P(RawAndCompressed, ArchiveReaderTest, ::testing::Bool());

// The two members share their first 200 bytes, so it is the lengths, 300 and 200, that tell them
// apart here.
TEST(ArchiveReader, FolderArchiveReadersHaveTheirOwnMemberFiles) {
  ScopedTempFolder folder;
  const std::vector<uint8_t> a = Counting(300), b = Counting(200);
  folder.Write("a.bin", a);
  folder.Write("b.bin", b);
  Archive* archive = OpenArchiveFolder(folder.Path().c_str());
  auto first = NewArchiveReader(archive);
  auto second = NewArchiveReader(archive);
  ASSERT_TRUE(first->Open("A.BIN"));
  ASSERT_TRUE(second->Open("b.bin"));
  EXPECT_EQ(ReadN(*first, 1000), a);
  EXPECT_EQ(ReadN(*second, 1000), b);
  first.reset();
  second.reset();
  CloseArchive(archive);
}

TEST(ArchiveReader, StreamsPlayFromRawAndCompressedMembers) {
  sound_test::ManualSound sound;
  ScopedTempFolder folder;
  const std::vector<uint8_t> ogg =
      fixtures::EncodeOggVorbis(fixtures::TestSignal(2, 44100, 30000), 2, 44100);
  const std::string path = folder.Write("sound.saf", Saf({{"RAW.OGG", ogg, false}, {"PACKED.OGG", ogg, true}}));
  Archive* archive = OpenArchive5(path.c_str());
  // Vorbis is lossy, so the expected samples are decoded from the encoded bytes rather than taken
  // from the test signal.
  const std::vector<uint8_t> pcm = sound_test::DecodeOgg(ogg);
  for (const char* name : {"raw.ogg", "packed.ogg"}) {
    SCOPED_TRACE(name);
    const int32_t channel = PlayStream(archive, name, -1, false, 4096, 0, 0);
    // Channel 0 is expected for both names, so the first stream must have given its channel back
    // before the second starts.
    ASSERT_EQ(channel, 0);
    const std::vector<uint8_t> out = sound_test::PlayByHand(sound.Device(), channel, 44100 * 4);
    // Playback may deliver more than the stream holds, so only the leading part is compared; this
    // check keeps the comparison inside the output.
    ASSERT_GE(out.size(), pcm.size());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin()));
  }
  CloseArchive(archive);
}

}  // namespace
