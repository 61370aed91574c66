// Pictures by name: the order of the formats, optional pictures, the ".gdt"
// header and damaged members.
#include <gtest/gtest.h>

#include "base/exception_handle.h"
#include "script/media/load_image.h"
#include "tests/support/game_fixture.h"
#include "tools/fixtures/picwrite.h"

namespace {

using game_test::SolidGdt;
using game_test::SolidPng;

// Writes small one-colour pictures as archive members, loads them back through LoadImage and
// compares single pixels, so the colour tells which member was picked. The failing cases check the
// thrown record down to its line and message. LoadedPictureNames is the state that a successful
// load may leave behind.
uint32_t PixelOf(const DibImage& image, int x, int y) {
  uint32_t v;
  std::memcpy(&v, image.PixelAt(x, y), 4);
  return v;
}

// The rows are packed RGB triples without alpha, so 4 by 2 pixels make 24 bytes. The loaded pixel
// has 0xFF on top: 44 55 66 reads back as 0xFF445566.
std::vector<uint8_t> SolidTiff(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b) {
  picwrite::TiffSpec spec;
  spec.width = w;
  spec.height = h;
  std::vector<uint8_t> rows;
  for (uint32_t i = 0; i < w * h; ++i) rows.insert(rows.end(), {r, g, b});
  return picwrite::WriteTiff(spec, rows);
}

class LoadImageTest : public game_test::GameTest {};

TEST_F(LoadImageTest, FormatsInOrderOfPreference) {
  WriteMember("ALL.gdt", SolidGdt(4, 2, 0xFF112233u, "ALL"));
  WriteMember("ALL.tif", SolidTiff(4, 2, 0x44, 0x55, 0x66));
  WriteMember("ALL.png", SolidPng(4, 2, 0xFF778899u));
  WriteMember("TWO.tif", SolidTiff(4, 2, 0x44, 0x55, 0x66));
  WriteMember("TWO.png", SolidPng(4, 2, 0xFF778899u));
  WriteMember("ONE.png", SolidPng(4, 2, 0xFF778899u));
  // Each format has its own colour: the ".gdt" wins over the ".tif", and the ".tif" over the
  // ".png".
  EXPECT_EQ(PixelOf(*LoadImage(ScriptArchive, "ALL", false, false), 0, 0), 0xFF112233u);
  EXPECT_EQ(PixelOf(*LoadImage(ScriptArchive, "TWO", false, false), 0, 0), 0xFF445566u);
  EXPECT_EQ(PixelOf(*LoadImage(ScriptArchive, "ONE", false, false), 3, 1), 0xFF778899u);
  // Members are found whatever the case of the name.
  EXPECT_EQ(PixelOf(*LoadImage(ScriptArchive, "one", false, true), 0, 0), 0xFF778899u);
  // The last argument asks for the name to be recorded. The three loads with false left no entry,
  // and the one with true added the name as the caller spelt it.
  ASSERT_EQ(LoadedPictureNames.Count(), 1);
  EXPECT_EQ(LoadedPictureNames.Head()->Name, "one");
}

// The third argument decides what a missing picture does: true gives null, false throws. A failed
// load records no name even when recording is asked for.
TEST_F(LoadImageTest, MissingPictures) {
  EXPECT_EQ(LoadImage(ScriptArchive, "NONE", true, true), nullptr);
  EXPECT_EQ(LoadedPictureNames.Count(), 0);
  try {
    LoadImage(ScriptArchive, "NONE", false, true);
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_STREQ(e.Source, "scr_gui");
    EXPECT_EQ(e.Line, 458);
    EXPECT_STREQ(e.Message, "Script Error: file not found 'NONE'.");
  }
}

TEST_F(LoadImageTest, GdtHeaderWithLongestName) {
  const std::string name(21, 'N');
  WriteMember("LONG.gdt", SolidGdt(2, 2, 0xFF000001u, name));
  GdtHeader header;
  auto image = LoadImage(ScriptArchive, "LONG", false, false, &header);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(*image, 1, 1), 0xFF000001u);
  EXPECT_EQ(header.Words[0], 1);
  EXPECT_EQ(header.Words[3], 4);
  // All 21 characters come back, with the terminator after them.
  EXPECT_EQ(std::string(header.Name), name);
}

TEST_F(LoadImageTest, DamagedMembersAreNotFoundErrors) {
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"CUT.gdt", SolidGdt(8, 8, 0xFF000000u, "CUT", 30 + 40 + 100), "Script Error: file not found 'CUT'."},
      {"HEAD.gdt", SolidGdt(8, 8, 0xFF000000u, "HEAD", 50), "Script Error: file not found 'HEAD'."},
      {"TINY.gdt", {1, 2, 3}, "Script Error: file not found 'TINY'."},
      {"BAD.tif", {'I', 'I', 42, 0, 9, 9, 9, 9}, "Script Error: file not found 'BAD.tif'."},
      {"BAD2.png", {0x89, 'P', 'N', 'G', 1, 2, 3}, "Script Error: file not found 'BAD2.png'."},
  };
  for (const Case& c : cases) {
    WriteMember(c.file, c.bytes);
    std::string name(c.file, std::strchr(c.file, '.') - c.file);
    try {
      LoadImage(ScriptArchive, name.c_str(), true, false);
      ADD_FAILURE() << c.file;
    } catch (const ExceptionHandle& e) {
      EXPECT_EQ(e.Line, 439) << c.file;
      EXPECT_STREQ(e.Message, c.message);
    }
  }
}

// Texts are also found whatever the case of the name.
TEST_F(LoadImageTest, ScriptTexts) {
  WriteText("a.txt", "text");
  EXPECT_EQ(LoadScriptText("A.TXT"), "text");
  try {
    LoadScriptText("missing.txt");
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Line, 2750);
    EXPECT_STREQ(e.Message, "Script: file not found 'missing.txt'");
  }
}

}  // namespace
