/*
 * Checks the random sequence, the rectangle helpers, file reading and path composition against
 * fixed values. The file test works in its own temporary folder with one empty and one five-byte
 * file.
 */
#include "base/utilities.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/scoped_temp_folder.h"

namespace {

TEST(Random, FixedSequenceFromSeedOne) {
  ResetRandom();
  EXPECT_EQ(Random(), 41);
  EXPECT_EQ(Random(), 18467);
  EXPECT_EQ(Random(), 6334);
  // Leaves the generator at its start for whatever test runs next.
  ResetRandom();
}

TEST(Rects, HitTestsAndCentres) {
  Rect rects[] = {{0, 0, 10, 10}, {10, 0, 20, 10}};
  struct Case {
    // Right and bottom edges are outside: x = 10 belongs to the second rectangle and x = 20 to
    // neither, which gives -1.
    int x, y, want;
  } cases[] = {{0, 0, 0}, {9, 9, 0}, {10, 5, 1}, {19, 9, 1}, {20, 5, -1}, {5, 10, -1}};
  for (const auto& c : cases) EXPECT_EQ(FindRectAt(rects, 2, c.x, c.y), c.want) << c.x << "," << c.y;
  EXPECT_EQ(FindRectAt(rects, 0, 1, 1), -1);

  EXPECT_TRUE(RectIsEmpty(Rect{10, 10, 10, 20}));
  EXPECT_FALSE(RectIsEmpty(Rect{0, 0, 1, 1}));

  Point p;
  RectCenter(Rect{-10, -10, -3, -3}, p);
  EXPECT_EQ(p, (Point{-7, -7}));  // -10 + 7/2, signed division

  Rect r{5, 5, 15, 25};
  MoveRect(r, 0, 0);
  EXPECT_EQ(r, (Rect{0, 0, 10, 20}));
  // Keeps the 10 by 20 size: left is 100 - 10 / 2 = 95 and top is 100 - 20 / 2 = 90.
  CenterRectOn(r, 100, 100);
  EXPECT_EQ(r, (Rect{95, 90, 105, 110}));
}

TEST(Files, ExistsAndReadWhole) {
  namespace fs = std::filesystem;
  const ScopedTempFolder folder("vespri_util_test");
  const fs::path& dir = folder.Path();
  fs::path empty = dir / "empty.bin";
  fs::path data = dir / "data.bin";
  { std::ofstream(empty, std::ios::binary); }
  { std::ofstream(data, std::ios::binary) << "hello"; }

  EXPECT_EQ(FileExists(dir.string()), 0);  // a folder is not a file
  EXPECT_EQ(FileExists(data.string()), 1);
  EXPECT_EQ(FileExists((dir / "missing").string()), 0);
  EXPECT_EQ(FileExists((dir / "DATA.BIN").string()), 1);  // data made on Windows may differ in case

  size_t size = 99;
  std::unique_ptr<uint8_t[]> owned;
  // An empty file gives a non-null result with size 0, which keeps it apart from a failed read.
  EXPECT_NE(ReadWholeFile(empty.string(), nullptr, 0, &size, &owned), nullptr);
  EXPECT_EQ(size, 0u);

  uint8_t small[4] = {1, 2, 3, 4};
  EXPECT_EQ(ReadWholeFile(data.string(), small, sizeof small, &size), nullptr);
  EXPECT_EQ(small[0], 1);  // untouched: never writes past the capacity
  uint8_t big[8] = {};
  ASSERT_EQ(ReadWholeFile(data.string(), big, sizeof big, &size), big);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(big), 5), "hello");
  EXPECT_EQ(ReadWholeFile((dir / "Data.Bin").string(), big, sizeof big, &size), big);
}

// A null part is taken from the path, and an empty string drops it. A given folder gets its
// separator and a given extension its dot, so "/x" and "ini" turn a.exe into /x/a.ini.
TEST(ComposePath, FolderOfAPath) {
  EXPECT_EQ(ComposePath("/opt/game/vespri", nullptr, nullptr, "", ""), "/opt/game/");
  // "表" is 95 5C: its second byte is not a separator.
  EXPECT_EQ(ComposePath("/g/\x95\x5C/a.exe", nullptr, nullptr, "", ""), "/g/\x95\x5C/");
  EXPECT_EQ(ComposePath("C\\dir\\a.exe", nullptr, nullptr, "b", nullptr), "C\\dir\\b.exe");
  EXPECT_EQ(ComposePath("a.exe", nullptr, "/x", nullptr, "ini"), "/x/a.ini");
}

}  // namespace
