/*
 * Checks which member names a SafWriter accepts, and that a folder tree packed from disk can be
 * read back through the archive reader. The second test writes three small files, adds them below
 * the prefix data, and writes a scrambled archive with compressed members. It then reopens that
 * archive and loads each text by member name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "archive_fixture.h"

namespace {
using namespace archive_test;

TEST(SafWriter, RefusesNamesTheFormatCannotHold) {
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", true},
      {"ABCDEFGHIJKLMNOPQRSTU", false},  // 21 bytes
      {"\x82\xa0.txt", false},           // a high first byte would read as a folder
      {"a\x82\xa0.txt", true},
      {"dir/", false},
      {"/lead.txt", false},
      {"dir//x.txt", false},
      {"Mixed.txt", false},              // "mixed.txt" is already there
      {"MIXED.TXT/x", false},            // a member is not a folder
  };
  safpack::SafWriter w;
  ASSERT_TRUE(w.AddMember("mixed.txt", "m", safpack::Storage::kRaw));
  for (const auto& c : cases) EXPECT_EQ(w.AddMember(c.path, "x", safpack::Storage::kRaw), c.ok) << c.path;
}

TEST(SafWriter, PacksNestedFoldersFromDisk) {
  auto dir = TestFolder();
  WriteBytes(dir / "in" / "iv.txt", Bytes("branch"));
  WriteBytes(dir / "in" / "bg" / "night" / "sky.png", Bytes("sky"));
  WriteBytes(dir / "in" / "bg" / "day.png", Bytes("day"));
  safpack::SafWriter w;
  ASSERT_TRUE(w.AddFolderFrom((dir / "in").string(), safpack::Storage::kCompressed, "data")) << w.Error();
  ASSERT_TRUE(w.Write((dir / "out.saf").string(), kSafVersionScrambled)) << w.Error();

  Archive* a = OpenArchive5((dir / "out.saf").c_str());
  // The names differ from the packed ones in case and slash direction on purpose:
  // data\bg\NIGHT\sky.png has to find the file stored from bg/night/sky.png.
  for (auto [name, want] : {std::pair{"DATA/IV.TXT", "branch"}, {"data\\bg\\NIGHT\\sky.png", "sky"},
                            {"data/bg/day.png", "day"}}) {
    int32_t length = 0;
    std::unique_ptr<char[]> text(LoadTextFile(a, name, nullptr, &length));
    EXPECT_STREQ(text.get(), want) << name;
  }
  CloseArchive(a);
}

}  // namespace
