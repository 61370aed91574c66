// The build's layering: no file includes a header of a library its target
// does not depend on, by the table of targets the build writes; and the check
// itself over a small tree of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layers/include_check.h"
#include "tests/support/scoped_temp_folder.h"

namespace {

// Each line ends in a newline, so an empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Layers, EveryIncludedHeaderBelongsToTheTargetOrOneItDependsOn) {
  std::ifstream table(std::string(VESPRI_BINARY_DIR) + "/layers.txt");
  ASSERT_TRUE(table) << "the build writes layers.txt when it is configured";
  const std::vector<LayerTarget> targets = ReadLayerTable(table);
  int libraries = 0;
  for (const LayerTarget& t : targets) libraries += t.library;
  // An empty or unreadable table would yield no problems and let the test pass without checking
  // anything.
  ASSERT_GT(libraries, 1);
  const std::vector<std::string> problems = IncludesOutsideDependencies(targets, VESPRI_SOURCE_DIR);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(Layers, TheCheckNamesEachIncludeOfALibraryNotDependedOn) {
  ScopedTempFolder tree("vespri_layers");
  const auto write = [&](const std::string& name, const std::string& text) {
    // Opening a stream creates the file but not its folders, and mid/part is nested.
    std::filesystem::create_directories((tree.Path() / name).parent_path());
    std::ofstream(tree.Path() / name) << text;
  };
  // Neither include here is reported: the pattern skips angle brackets, and outside.h exists
  // nowhere in the tree.
  write("low/low.h", "#pragma once\n#include <vector>\n#include \"outside.h\"\n");
  // Beside the file this would be low/low/low.h, which doesn't exist, so it resolves from the
  // root.
  write("low/low.cpp", "#include \"low/low.h\"\n");
  write("low/bad.cpp", "#include \"high/high.h\"\n");  // upward
  write("mid/mid.h", "#include \"low/low.h\"\n");
  // mid/part is a folder of mid in the table below, so this is an include within one library.
  write("mid/part/piece.cpp", "#include \"mid/mid.h\"\n");
  write("high/high.h", "  #  include \"mid/mid.h\"\n#include \"low/low.h\"\n");  // low through mid
  write("high/other.cpp", "#include \"side/side.h\"\n");                         // a sibling
  write("side/side.h", "#include \"low/low.h\"\n");
  write("tests/local.h", "#include \"high/high.h\"\n");
  // All three pass: local.h is found beside the file in a folder no library owns, the second path
  // normalises to low/low.h, reached through mid, and the third shows that ownership goes by
  // folder, not by extension.
  write("tests/t_test.cpp", "#include \"local.h\"\n#include \"../low/low.h\"\n#include \"mid/part/piece.cpp\"\n");
  std::stringstream table(
      "library low low -\n"
      "library mid mid,mid/part low\n"
      "library high high mid\n"
      "library side side low\n"
      "executable t_test tests mid\n");
  // Problems come in the order of the table's targets, then by file name within a folder, so the
  // expected text can be compared whole.
  EXPECT_EQ(Lines(IncludesOutsideDependencies(ReadLayerTable(table), tree.Path())),
            "low/bad.cpp includes \"high/high.h\" of high, which low does not depend on\n"
            "high/other.cpp includes \"side/side.h\" of side, which high does not depend on\n"
            "tests/local.h includes \"high/high.h\" of high, which t_test does not depend on\n");

  // The folder must exist in the tree, as both libraries' files are still read. The include of
  // low/low.h in mid.h adds no line, because this table has no owner for low.
  std::stringstream claimed("library a mid -\nlibrary b mid -\n");
  EXPECT_EQ(Lines(IncludesOutsideDependencies(ReadLayerTable(claimed), tree.Path())),
            "folder mid is claimed by a and b\n");
}

}  // namespace
