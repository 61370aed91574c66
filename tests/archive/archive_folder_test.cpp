/*
 * Serves a plain directory through the same archive functions as a packed file and checks that
 * callers see the same behaviour. Names are matched without regard to case, one component at a
 * time, and must stay below the opened folder. Members are then sized, read, sought and extracted
 * like packed ones, except that each is a file of its own, so its offsets start at 0. The last
 * test runs the calls on a second thread, so that one which blocks is noticed instead of hanging
 * the run.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include <cstring>
#include <memory>
#include <thread>

#include "archive_fixture.h"

namespace {
using namespace archive_test;

TEST(ArchiveFolder, ResolvesUpperCasedNamesPerComponent) {
  auto dir = TestFolder();
  auto data = dir / "script" / "data";
  WriteBytes(data / "iv.txt", Bytes("0123456789"));
  WriteBytes(data / "Sub" / "Deep.Txt", Bytes("deep"));
  WriteBytes(data / "sub2" / "a.txt", Bytes("a"));
  WriteBytes(dir / "secret.txt", Bytes("outside"));
  Archive* a = OpenArchiveFolder(data.c_str());
  // Kept in a named string because the table below holds a pointer into it. The file exists, so
  // the absolute path is refused by rule and not for want of a file.
  const std::string absolute = (dir / "secret.txt").string();

  struct Case {
    const char* name;
    const char* want;  // null: not found
  } cases[] = {
      {"iv.txt", "0123456789"},
      {"IV.TXT", "0123456789"},
      {"SUB/DEEP.TXT", "deep"},
      {"sub\\deep.txt", "deep"},
      {"SUB2//A.TXT", "a"},
      {"./sub2/a.txt", "a"},
      {"SUB", nullptr},             // a folder is not a member
      {"sub/deep.txt/x", nullptr},
      {"../secret.txt", nullptr},   // never leaves the folder
      {"SUB/../../secret.txt", nullptr},
      {absolute.c_str(), nullptr},
      {"\\secret.txt", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.want) {
      EXPECT_EQ(MemberExists(a, c.name), 0);
      EXPECT_EQ(OpenMemberSize(a, c.name), 0);
      continue;
    }
    EXPECT_EQ(MemberExists(a, c.name), 1);
    EXPECT_EQ(ArchiveHandle(a), kNoArchiveHandle);  // MemberExists leaves nothing open
    int32_t length = 0;
    std::unique_ptr<char[]> text(LoadTextFile(a, c.name, nullptr, &length));
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.want)) + 1);
    EXPECT_STREQ(text.get(), c.want);
  }
  // A folder has no packed directory to hand out, but it does report its path, which a packed
  // archive answers with null.
  EXPECT_EQ(GetArchiveEntries(a, nullptr), nullptr);
  EXPECT_STREQ(ArchiveFolderPath(a), data.c_str());
  CloseArchive(a);
}

TEST(ArchiveFolder, ServesPositionalReadsAndZeroesShortReads) {
  auto dir = TestFolder();
  std::string sound(5000, '\0');
  // 31 is odd, so the bytes run through all 256 values, zero included.
  for (size_t i = 0; i < sound.size(); ++i) sound[i] = static_cast<char>(i * 31);
  WriteBytes(dir / "voice" / "v001.ogg", Bytes(sound));
  Archive* a = OpenArchiveFolder(dir.c_str());

  ASSERT_EQ(OpenMemberSize(a, "VOICE/V001.OGG"), 5000);
  EXPECT_EQ(ArchiveTell(a), 0u);
  EXPECT_EQ(a->OriginalSize(), 0);
  char got[10];
  ASSERT_EQ(pread(ArchiveHandle(a), got, sizeof got, 4990), 10);
  EXPECT_EQ(std::string(got, 10), sound.substr(4990));

  // Two sectors are 4096 bytes, which leaves 904 of the 5000. The read asks for 2000, so the other
  // 1096 bytes must be cleared rather than keep the 0x55 fill.
  EXPECT_EQ(a->Seek(2, 0), 2);
  EXPECT_EQ(ArchiveTell(a), 4096u);
  std::vector<char> tail(2000, '\x55');
  ReadMember(a, tail.data(), 2000);
  EXPECT_EQ(std::string(tail.data(), 904), sound.substr(4096));
  for (size_t i = 904; i < tail.size(); ++i) ASSERT_EQ(tail[i], 0) << i;
  CloseMember(a);
  EXPECT_EQ(ArchiveTell(a), 0u);

  auto copy = dir / "copy.ogg";
  EXPECT_EQ(a->ExtractToFile("voice/V001.ogg", copy.c_str()), 0);
  EXPECT_EQ(std::filesystem::file_size(copy), 5000u);
  EXPECT_EQ(a->ExtractToFile("voice/none.ogg", copy.c_str()), 1);
  CloseArchive(a);

  Archive* missing = OpenArchiveFolder((dir / "nowhere").c_str());  // opens without a check
  EXPECT_EQ(MemberExists(missing, "x"), 0);
  ExceptionHandle e = CatchRecord([&] { LoadFile(missing, "X", nullptr, nullptr); });
  EXPECT_STREQ(e.Message, "File not found 'X'.");
  CloseArchive(missing);
}

}  // namespace

namespace {
using namespace archive_test;

// A FIFO without a writer would block an open for ever: every way in refuses
// it at once, as it refuses a folder. The writer end, opened if a reader still
// waits after the deadline, frees a blocked open so the test ends either way.
TEST(ArchiveFolder, AFifoIsNoMemberAndNeverBlocks) {
  auto dir = TestFolder();
  ASSERT_EQ(mkfifo((dir / "PIPE.TXT").c_str(), 0600), 0);
  Archive* a = OpenArchiveFolder(dir.c_str());
  std::atomic<bool> done{false};
  // -1 is none of the expected results, so a call that never ran cannot pass for a refusal.
  int32_t exists = -1, size = -1, extracted = -1;
  bool text_refused = false;
  ExceptionHandle opened;
  std::thread reader([&] {
    exists = MemberExists(a, "PIPE.TXT");
    size = OpenMemberSize(a, "PIPE.TXT");
    try {
      delete[] LoadTextFile(a, "PIPE.TXT", nullptr, nullptr);
    } catch (const ExceptionHandle&) {
      text_refused = true;
    }
    extracted = a->ExtractToFile("PIPE.TXT", (dir / "copy").c_str());
    opened = CatchRecord([&] { OpenArchive5((dir / "PIPE.TXT").c_str()); });
    done = true;
  });
  // Waits up to 500 * 10 ms, about five seconds, for the reader to finish.
  for (int i = 0; i < 500 && !done; ++i) usleep(10000);
  // Noted before the loop below frees the reader, since done becomes true in either case.
  const bool blocked = !done;
  while (!done) {
    // With O_NONBLOCK this open fails at once when no reader waits, so the loop cannot block
    // itself. It repeats because each call in the thread may block in turn.
    int writer = open((dir / "PIPE.TXT").c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    usleep(10000);
  }
  // The results are plain variables captured by reference; only after the join may they be read
  // here.
  reader.join();
  EXPECT_FALSE(blocked);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(size, 0);
  EXPECT_TRUE(text_refused);
  EXPECT_NE(extracted, 0);
  EXPECT_NE(std::string(opened.Message).find("File not found"), std::string::npos);
  CloseArchive(a);
  std::filesystem::remove_all(dir);
}

}  // namespace
