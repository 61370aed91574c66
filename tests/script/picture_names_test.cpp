// The layered picture names of background and character codes, and where
// characters stand.
#include <gtest/gtest.h>

#include "script/run/picture_commands.h"

namespace {

using Names = std::vector<std::string>;

// Checks in tables how a picture code splits into the names of its layers and which column a
// character letter takes. A background starts with its base picture, and each later digit other
// than zero adds a layer with that digit alone in its place: B010203 gives B010000, B010200 and
// B010003.
TEST(PictureNames, BackgroundCodes) {
  struct Case {
    const char* code;
    Names names;
  } cases[] = {
      {"B010000", {"B010000"}},
      {"B011000", {"B010000", "B011000"}},
      {"B010203", {"B010000", "B010200", "B010003"}},
      {"B011234", {"B010000", "B011000", "B010200", "B010030", "B010004"}},
      {"B0100", {"B010000"}},          // missing characters read as '0'
      {"B01", {"B010000"}},
      {"B0110", {"B010000", "B011000"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BackgroundLayerNames(c.code), c.names) << c.code;
}

TEST(PictureNames, CharacterCodes) {
  struct Case {
    const char* code;
    int32_t opcode;
    Names names;
    std::vector<int32_t> xs;
  } cases[] = {
      {"A000100", 3, {"A000100"}, {414}},
      {"A000100", 4, {"A000100"}, {17}},
      {"C010203", 3, {"H010000", "C000200", "C000003"}, {0, 420, 420}},
      {"D000003", 4, {"D000003"}, {63}},
      {"Z000100", 3, {"Z000100"}, {0}},
      {"A0001", 3, {"A000100"}, {414}},
      {"A", 3, {}, {}},
  };
  for (const Case& c : cases) {
    Names names;
    std::vector<int32_t> xs;
    // C010203 yields H010000 at x 0, then C000200 and C000003, both at the column of C, 420. A
    // pair of zeros adds no layer, so "A" alone gives none.
    for (const CharacterLayer& layer : CharacterLayerNames(c.code, c.opcode)) {
      names.push_back(layer.name);
      xs.push_back(layer.x);
    }
    EXPECT_EQ(names, c.names) << c.code;
    EXPECT_EQ(xs, c.xs) << c.code;
  }
}

TEST(PictureNames, CharacterColumns) {
  const char letters[] = "ABCDEJKLa";
  const int32_t chr[] = {414, 0, 420, 462, 432, 414, 417, 401, 414};
  const int32_t chl[] = {17, 13, 16, 63, 33, 0, 29, 11, 17};
  // The opcode picks the column table, 3 for chr and 4 for chl. Lower case "a" stands where "A"
  // does.
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(CharacterX(letters[i], 3), chr[i]) << letters[i];
    EXPECT_EQ(CharacterX(letters[i], 4), chl[i]) << letters[i];
  }
}

}  // namespace
