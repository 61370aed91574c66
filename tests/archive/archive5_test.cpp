/*
 * Packs small archives with SafWriter, opens them again and checks lookup, loading, error records,
 * seeking and extraction. The damage tests build an archive in memory, change chosen bytes and
 * write the result out before opening it. An opened member stays current in the archive, and the
 * size, read and seek calls that follow act on it. Failures arrive as ExceptionHandle records
 * whose line and text are compared here, so changing either in the archive code means changing
 * these tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "archive/archive5.h"
#include "archive_fixture.h"
#include "base/utilities.h"

namespace {
using namespace archive_test;

// Letters that depend on the position: index 1 gives 'h' (7) and index 13 gives 'o' ((91 + 1) % 26
// = 14). They repeat every 169 bytes, which does not divide 2048, so data read one sector off does
// not match.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
  return s;
}

const std::string kDeep = Pattern(5000);  // spans sectors

// Packs the shared lookup fixture with every member stored one way.
std::string PackLookupFixture(uint16_t version, safpack::Storage storage) {
  // EXPECT is used because ASSERT returns without a value, which a function returning a string
  // cannot do; a failed add is reported and packing goes on.
  safpack::SafWriter w;
  EXPECT_TRUE(w.AddMember("IV.TXT", "0123456789", storage));
  EXPECT_TRUE(w.AddMember("bgm/Title.ogg", "title music", storage));
  EXPECT_TRUE(w.AddMember("a/b/c/deep.txt", kDeep, storage));
  EXPECT_TRUE(w.AddMember("empty.txt", "", storage));
  EXPECT_TRUE(w.AddMember("ABCDEFGHIJKLMNOPQRST", "twenty", storage));
  // Shares its last component with the root's IV.TXT, so a lookup that dropped the folder would
  // return the wrong text.
  EXPECT_TRUE(w.AddMember("x/IV.TXT", "under x", storage));
  // TestFolder() empties the folder on each call, so calling it again in the same test would
  // delete this archive.
  auto path = (TestFolder() / "lookup.saf").string();
  EXPECT_TRUE(w.Write(path, version)) << w.Error();
  return path;
}

class Archive5Lookup : public testing::TestWithParam<std::tuple<uint16_t, safpack::Storage>> {};

TEST_P(Archive5Lookup, FindsMembersByFoldedPaddedComponents) {
  auto [version, storage] = GetParam();
  ArchivePtr a = OpenSafArchive(PackLookupFixture(version, storage).c_str());
  ASSERT_TRUE(a);
  struct Case {
    const char* name;
    std::string want;  // empty: not found
  } cases[] = {
      {"iv.txt", "0123456789"},
      {"IV.TXT", "0123456789"},
      {"BGM/TITLE.OGG", "title music"},
      {"bgm\\title.ogg", "title music"},
      {"A\\b/C\\DEEP.TXT", kDeep},
      {"C:bgm/title.ogg", "title music"},                  // a drive is ignored
      {"abcdefghijklmnopqrstUVW", "twenty"},               // longer names match their first 20
      {"X/iv.txt", "under x"},
      {"bgm", ""},                                         // a folder is not a member
      {"IV.TXT/x", ""},                                    // a member is not a folder
      {"bgm/title", ""},
      {"/bgm/title.ogg", ""},                              // an empty component is 20 blanks
      {"nosuch/IV.TXT", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opens the member and leaves it current for the size checks and ReadMember below. A name that
    // is not found gives 0, the size of an empty want.
    int32_t size = OpenMemberSize(a.get(), c.name);
    EXPECT_EQ(size, static_cast<int32_t>(c.want.size()));
    if (c.want.empty()) {
      EXPECT_EQ(MemberExists(a.get(), c.name), 0);
      continue;
    }
    bool compressed = storage == safpack::Storage::kCompressed;
    EXPECT_EQ(a->OriginalSize() != 0, compressed);
    // Compared for difference, not for less: zlib's header and checksum make a short text such as
    // "twenty" longer when packed.
    EXPECT_EQ(a->StoredSize() != size, compressed);
    std::string got(size, '\0');
    ReadMember(a.get(), got.data(), size);
    CloseMember(a.get());
    EXPECT_EQ(got, c.want);
    int32_t loaded = 0;
    // With a null buffer LoadFile allocates one that the caller frees with delete[], hence the
    // array form of unique_ptr.
    std::unique_ptr<uint8_t[]> data(LoadFile(a.get(), c.name, nullptr, &loaded));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), loaded), c.want);
    const std::vector<uint8_t> owned = LoadMemberBytes(a.get(), c.name);
    EXPECT_EQ(std::string(owned.begin(), owned.end()), c.want);
  }
}

INSTANTIATE_TEST_SUITE_P(VersionsAndStorage, Archive5Lookup,
                         testing::Combine(testing::Values(kSafVersionPlain, kSafVersionScrambled),
                                          testing::Values(safpack::Storage::kRaw, safpack::Storage::kCompressed)));

TEST(Archive5, TextFilesGetATerminatorAndEmptyMembersAreNotFound) {
  ArchivePtr a(OpenArchive5(PackLookupFixture(kSafVersionPlain, safpack::Storage::kCompressed).c_str()));
  int32_t length = 0;
  std::unique_ptr<char[]> text(LoadTextFile(a.get(), "iv.txt", nullptr, &length));
  EXPECT_EQ(length, 11);
  EXPECT_STREQ(text.get(), "0123456789");
  EXPECT_EQ(LoadMemberText(a.get(), "iv.txt"), "0123456789");

  // text picks the text loaders, owned the ones whose result needs no delete[]. The expected line
  // follows text alone: 2385 for bytes, 2407 for text.
  struct Case {
    const char* name;
    bool text;
    bool owned;
    int32_t line;
  } cases[] = {{"empty.txt", false, false, 2385}, {"empty.txt", true, false, 2407}, {"missing", false, false, 2385},
               {"empty.txt", false, true, 2385},  {"empty.txt", true, true, 2407},   {"missing", true, true, 2407}};
  for (const auto& c : cases) {
    ExceptionHandle e = CatchRecord([&] {
      if (c.owned && c.text)
        LoadMemberText(a.get(), c.name);
      else if (c.owned)
        LoadMemberBytes(a.get(), c.name);
      else if (c.text)
        delete[] LoadTextFile(a.get(), c.name, nullptr, nullptr);
      else
        delete[] LoadFile(a.get(), c.name, nullptr, nullptr);
    });
    EXPECT_STREQ(e.Source, "archive");
    EXPECT_EQ(e.Line, c.line);
    EXPECT_EQ(e.Type, 0);
    // An empty member and a missing one give the same text, so a caller cannot tell them apart.
    EXPECT_EQ(std::string(e.Message), std::string("File not found '") + c.name + "'.");
  }
}

// Byte offset of directory entry i in an unscrambled archive.
size_t EntryAt(size_t i) { return kSafHeaderSize + i * kSafEntrySize; }

// Overwrites four bytes, lowest first: 4097 (0x1001) becomes 01 10 00 00. The caller must keep at
// + 3 inside b.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(Archive5, OnlyVersion0501DirectoriesAreScrambledEntryByEntry) {
  safpack::SafWriter w;
  ASSERT_TRUE(w.AddMember("bgm/a.ogg", "sound", safpack::Storage::kRaw));
  std::vector<uint8_t> plain, scrambled, other;
  ASSERT_TRUE(w.Build(kSafVersionPlain, &plain));
  ASSERT_TRUE(w.Build(kSafVersionScrambled, &scrambled));
  ASSERT_TRUE(w.Build(0x0100, &other));
  // The three entries are the root, the folder bgm and a.ogg. XOR of the two builds cancels the
  // content and leaves the key byte used at each position.
  for (size_t i = 0; i < 3 * kSafEntrySize; ++i)  // the counter restarts for every entry
    ASSERT_EQ(plain[EntryAt(0) + i] ^ scrambled[EntryAt(0) + i], (kSafScrambleStart + i % kSafEntrySize) & 0xFF) << i;
  // The first four bytes are skipped because they hold the version, which differs, and the entry
  // count.
  EXPECT_TRUE(std::equal(plain.begin() + 4, plain.end(), other.begin() + 4));

  auto path = TestFolder() / "other.saf";
  WriteBytes(path, other);
  Archive* a = OpenArchive5(path.c_str());
  EXPECT_EQ(MemberExists(a, "BGM/A.OGG"), 1);
  CloseArchive(a);
}

TEST(Archive5, CorruptArchivesRaiseOpenErrors) {
  // Entries: 0 root, 1 "IV.TXT", 2 folder "bgm", 3 "bgm/a.ogg".
  safpack::SafWriter w;
  ASSERT_TRUE(w.AddMember("IV.TXT", "0123456789", safpack::Storage::kRaw));
  ASSERT_TRUE(w.AddMember("bgm/a.ogg", "sound", safpack::Storage::kRaw));
  std::vector<uint8_t> good;
  ASSERT_TRUE(w.Build(kSafVersionPlain, &good));
  auto dir = TestFolder();

  // The message shows which check stopped the opening. The four entries have indexes 0 to 3, so a
  // first child of 4 lies past them. IV.TXT starts in sector 1: with a stored size of 4097 it
  // needs 2048 + 4097 = 6145 bytes, while the directory and two members take at most 3 * 2048 =
  // 6144.
  struct Case {
    const char* what;
    // In a member's entry the first sector is at offset 20, the stored size at 24 and the unpacked
    // size at 28. Sizes are handed out as int32_t, where 0x80000000 would be negative. Deflate
    // yields at most 1032 bytes per stored byte, so 10 cannot reach 12369.
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;
  } cases[] = {
      {"short header", [](auto& b) { b.resize(3); }, "truncated header"},
      {"no entries", [](auto& b) { b[2] = b[3] = 0; }, "empty directory"},
      {"short directory", [](auto& b) { b.resize(EntryAt(4) - 1); }, "truncated directory"},
      {"entry count past the bytes", [](auto& b) { b[2] = 0xFF; b[3] = 0xFF; b.resize(4096); },
       "truncated directory"},
      {"root children past N", [](auto& b) { PutU32(b, EntryAt(0) + 28, 4); }, "folder children past"},
      {"folder first child past N", [](auto& b) { PutU32(b, EntryAt(2) + 20, 4); }, "folder children past"},
      {"member past the end", [](auto& b) { PutU32(b, EntryAt(1) + 24, 4097); }, "past the end of the file"},
      {"member sector past the end", [](auto& b) { PutU32(b, EntryAt(3) + 20, 0xFFFFFFFF); },
       "past the end of the file"},
      {"stored size 2^31", [](auto& b) { PutU32(b, EntryAt(1) + 24, 0x80000000); }, "2 GiB"},
      {"unpacked size 2^31", [](auto& b) { PutU32(b, EntryAt(1) + 28, 0x80000000); }, "2 GiB"},
      {"unpacked size no stream can reach", [](auto& b) { PutU32(b, EntryAt(1) + 28, 10 * 1032 + 2049); },
       "beyond what its stream can hold"},
      {"root is a file", [](auto& b) { b[EntryAt(0)] = ' '; }, "root entry is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    auto path = dir / "bad.saf";
    WriteBytes(path, bytes);
    ExceptionHandle e = CatchRecord([&] { OpenArchive5(path.c_str()); });
    EXPECT_STREQ(e.Source, "archive");
    EXPECT_EQ(e.Line, 1051);
    EXPECT_NE(std::string(e.Message).find(c.message), std::string::npos) << e.Message;
    EXPECT_NE(std::string(e.Message).find(path.string()), std::string::npos) << e.Message;
  }

  ExceptionHandle missing = CatchRecord([&] { OpenArchive5((dir / "none.saf").c_str()); });
  EXPECT_EQ(missing.Line, 1051);
  EXPECT_EQ(std::string(missing.Message), "ArchiveOpen: File not found '" + (dir / "none.saf").string() + "'.");
}

TEST(Archive5, InflateFailuresRaiseAndShortStreamsLeaveNoStaleBytes) {
  std::string text = Pattern(10000);
  safpack::SafWriter w;
  ASSERT_TRUE(w.AddMember("z.txt", text, safpack::Storage::kCompressed));
  std::vector<uint8_t> good;
  ASSERT_TRUE(w.Build(kSafVersionPlain, &good));
  auto dir = TestFolder();
  const uint32_t sector = good[EntryAt(1) + 20] | good[EntryAt(1) + 21] << 8;
  // The zlib stream starts here with two header bytes; data + 2 is the first deflate block, where
  // 0xFF sets the reserved block type 3.
  const size_t data = sector * kSafSectorSize;

  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    // The question marks in the expected text are escaped because two of them before a quote form
    // a trigraph where those are enabled.
    const char* error;  // null: accepted
    // How much 40 stored bytes inflate to depends on the packing, so just one byte is demanded. A
    // stated size of 12000 still gives all 10000, then 2000 zeros.
    size_t intact;      // bytes expected as packed; the rest must be zero
  } cases[] = {
      {"bad header", [&](auto& b) { b[data] ^= 0xFF; }, "Archive5::ReadDecode: inflate error 'incorrect header check'.", 0},
      {"bad block", [&](auto& b) { b[data + 2] = 0xFF; }, "Archive5::ReadDecode: inflate error 'invalid block type'.", 0},
      {"no stored bytes", [&](auto& b) { PutU32(b, EntryAt(1) + 24, 0); PutU32(b, EntryAt(1) + 28, 1000); }, "Archive5::ReadDecode: inflate error '\?\?\?'.", 0},
      {"stream cut short", [&](auto& b) { PutU32(b, EntryAt(1) + 24, 40); }, nullptr, 1},
      {"unpacked size larger", [&](auto& b) { PutU32(b, EntryAt(1) + 28, 12000); }, nullptr, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    auto path = dir / "z.saf";
    WriteBytes(path, bytes);
    ArchivePtr a(OpenArchive5(path.c_str()));
    int32_t size = OpenMemberSize(a.get(), "z.txt");
    // 0x55 is neither zero nor a letter of the pattern, so a byte that the loader left alone is
    // noticed.
    std::vector<char> buffer(size, '\x55');
    if (c.error) {
      ExceptionHandle e = CatchRecord([&] { LoadFile(a.get(), "z.txt", buffer.data(), nullptr); });
      EXPECT_EQ(e.Line, 1293);
      EXPECT_STREQ(e.Message, c.error);
    } else {
      LoadFile(a.get(), "z.txt", buffer.data(), nullptr);
      size_t written = 0;
      while (written < buffer.size() && written < text.size() && buffer[written] == text[written]) ++written;
      EXPECT_GE(written, c.intact);
      for (size_t i = written; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0) << "at " << i;
    }
  }
}

TEST(Archive5, SeeksInSectorsFromTheMemberAndExposesPositionalReads) {
  safpack::SafWriter w;
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(w.AddMember("pad" + std::to_string(i), std::string(2048, 'p'), safpack::Storage::kRaw));
  std::string sound = Pattern(20000);
  ASSERT_TRUE(w.AddMember("se/hit.ogg", sound, safpack::Storage::kRaw));
  auto path = (TestFolder() / "seek.saf").string();
  ASSERT_TRUE(w.Write(path, kSafVersionScrambled));
  ArchivePtr a(OpenArchive5(path.c_str()));

  ASSERT_EQ(OpenMemberSize(a.get(), "SE/HIT.OGG"), 20000);
  const uint32_t start = ArchiveTell(a.get());
  EXPECT_EQ(start, a->CurrentEntry()->First * kSafSectorSize);
  EXPECT_EQ(a->CurrentEntry()->First, 10u);  // directory sector, then nine one-sector members
  // Seek counts sectors from the member's start, while ArchiveTell gives bytes from the start of
  // the file: sector 10 + 3 is at 13 * 2048 = 26624.
  EXPECT_EQ(a->Seek(3, 0), 3);
  EXPECT_EQ(ArchiveTell(a.get()), 13 * 2048u);
  EXPECT_EQ(a->Seek(-1, 1), 2);
  EXPECT_EQ(a->Seek(1, 2), 0);
  EXPECT_EQ(ArchiveFolderPath(a.get()), nullptr);

  char got[100];
  // pread takes an offset in the file, so the member's start is added: 10 * 2048 + 15000 = 35480.
  // A raw member's stored bytes are its content.
  ASSERT_EQ(pread(ArchiveHandle(a.get()), got, sizeof got, start + 15000), 100);
  EXPECT_EQ(std::string(got, 100), sound.substr(15000, 100));

  int32_t count = 0;
  std::vector<char> raw(20000);
  EXPECT_EQ(a->ReadByName("se/hit.ogg", raw.data(), 0, &count), raw.data());
  EXPECT_EQ(count, 20000);
  EXPECT_EQ(std::string(raw.data(), raw.size()), sound);
  EXPECT_EQ(a->ReadByName("se/none.ogg", raw.data(), 0, &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(Archive5, ExtractsMembersInflated) {
  // More than 65536 bytes, so copying in blocks of 64 KiB or less takes more than one pass.
  std::string text = Pattern(70000);
  safpack::SafWriter w;
  ASSERT_TRUE(w.AddMember("raw.bin", text, safpack::Storage::kRaw));
  ASSERT_TRUE(w.AddMember("z.bin", text, safpack::Storage::kCompressed));
  auto dir = TestFolder();
  ASSERT_TRUE(w.Write((dir / "x.saf").string(), kSafVersionPlain));
  ArchivePtr a(OpenArchive5((dir / "x.saf").c_str()));
  for (const char* name : {"raw.bin", "Z.BIN"}) {
    auto out = dir / "out.bin";
    // 0 means success; below, 1 is a name not in the archive and 2 an output path that cannot be
    // created. The second name overwrites the first one's file.
    ASSERT_EQ(a->ExtractToFile(name, out.c_str()), 0);
    size_t size = 0;
    std::unique_ptr<uint8_t[]> owned;
    ASSERT_NE(ReadWholeFile(out.string(), nullptr, 0, &size, &owned), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(owned.get()), size), text) << name;
  }
  EXPECT_EQ(a->ExtractToFile("none", (dir / "n").c_str()), 1);
  EXPECT_EQ(a->ExtractToFile("raw.bin", (dir / "no/such/dir").c_str()), 2);
}

}  // namespace
