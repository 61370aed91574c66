// Glyph lists: characters, the "#" rules with the hero's names, the lead byte
// at the end and the 1023-character bound.
#include "text/glyph_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the list that BuildGlyphList makes from a text, and how a GlyphCode entry owns its
// string. The fixture installs Names as the global name source, which reads the two pointers here
// at the time of the call, so a test changes a name by setting a pointer before Build. Build
// flattens the list up to its end mark into plain codes.
const char* g_surname = nullptr;
const char* g_given = nullptr;
const char* Names(int which) { return which == 1 ? g_surname : g_given; }

std::vector<intptr_t> Build(const std::string& text, size_t* entries = nullptr) {
  auto list = std::make_unique<GlyphCode[]>(kGlyphListSize);
  GlyphCode* end = BuildGlyphList(list.get(), text.c_str());
  // The returned pointer lies one past the end mark, so the count includes the mark: "ab" gives 3.
  if (entries) *entries = size_t(end - list.get());
  std::vector<intptr_t> codes;
  for (const GlyphCode* g = list.get(); g->kind != kGlyphEnd; ++g) {
    EXPECT_EQ(g->kind, kGlyphChar);
    codes.push_back(g->value);
  }
  return codes;
}

class GlyphListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_surname = "山田太";
    g_given = "";
    SetHeroNameSource(Names);
  }
  void TearDown() override { SetHeroNameSource(nullptr); }
};

// Double-byte codes hold the lead byte in the high half, 82 A0 becoming 0x82A0. In "##1" the first
// # has no digit after it and stays a character, while the second starts the surname.
TEST_F(GlyphListTest, CharactersAndTheHashRules) {
  struct Case {
    std::string text;
    std::vector<intptr_t> codes;
  } cases[] = {
      {"", {}},
      {"ab", {'a', 'b'}},
      {"あ", {0x82A0}},
      {"a#", {'a', '#'}},
      {"#3", {'#', '3'}},
      {"##1", {'#', 0x8E52, 0x9363, 0x91BE}},
      {"#1あ", {0x8E52, 0x9363, 0x91BE, 0x82A0}},  // surname of three characters, then one
      {"#2x", {'x'}},                              // an empty given name adds nothing
      {"#あ", {'#', 0x82A0}},
      {"a\x82", {'a', 0x82}},  // a lead byte at the very end stands alone
  };
  for (const Case& c : cases) {
    size_t entries = 0;
    EXPECT_EQ(Build(c.text, &entries), c.codes) << c.text;
    EXPECT_EQ(entries, c.codes.size() + 1) << c.text;
  }
}

TEST_F(GlyphListTest, NoNameSourceExpandsToNothing) {
  SetHeroNameSource(nullptr);
  EXPECT_EQ(Build("a#1b"), (std::vector<intptr_t>{'a', 'b'}));
}

TEST_F(GlyphListTest, ANameEndingInALeadByteIsReadWithinItsField) {
  std::string name(64, 'n');
  name[63] = '\x82';
  name += "zzzz";  // beyond the 64-byte field
  g_surname = name.c_str();
  // 63 letters and the lead byte make 64 codes; pairing the lead byte with the 'z' after it would
  // read outside the field.
  const std::vector<intptr_t> codes = Build("#1");
  ASSERT_EQ(codes.size(), 64u);
  EXPECT_EQ(codes.back(), 0x82);
}

TEST_F(GlyphListTest, ListsHoldAtMost1023Characters) {
  size_t entries = 0;
  EXPECT_EQ(Build(std::string(2000, 'a'), &entries).size(), 1023u);
  EXPECT_EQ(entries, kGlyphListSize);
  std::string names;
  // The source is only 800 bytes long, so this shows that the bound counts expanded characters:
  // 341 names of three fill the 1023 exactly.
  for (int i = 0; i < 400; ++i) names += "#1";  // 1200 characters
  EXPECT_EQ(Build(names, &entries).size(), 1023u);
  EXPECT_EQ(entries, kGlyphListSize);
}

TEST(GlyphCodeEntry, OwnedTextsAreFreedWhenReplacedOrDestroyed) {
  GlyphCode g;
  EXPECT_EQ(g.kind, kGlyphEnd);
  EXPECT_EQ(g.value, 0);
  g.SetText("owned");
  ASSERT_EQ(g.kind, kGlyphText);
  EXPECT_STREQ(reinterpret_cast<const char*>(g.value), "owned");
  g.Set(kGlyphChar, 'a');  // frees the text (the leak check sees it)
  EXPECT_EQ(g.value, 'a');
  GlyphCode other;
  other.SetText("freed with the entry");
}

}  // namespace
