#include "platform/path_resolve.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ResolvePath, MatchesEachComponentWithoutRegardToCase) {
  const ScopedTempFolder folder("vespri_resolve");
  const fs::path& root = folder.Path();
  fs::create_directories(root / "Script" / "DATA");
  fs::create_directories(root / "\xE8\xA1\xA8");  // "表" in UTF-8, as the file system spells it
  std::ofstream(root / "SYSTEM.SAF") << "x";
  std::ofstream(root / "Script" / "DATA" / "_Start.txt") << "x";
  std::ofstream(root / "\xE8\xA1\xA8" / "A.TXT") << "x";
  std::string r = root.string();

  struct Case {
    std::string in, want;
  } cases[] = {
      {r + "/system.saf", r + "/SYSTEM.SAF"},
      {r + "/SYSTEM.SAF", r + "/SYSTEM.SAF"},
      {r + "/SCRIPT/data/_START.TXT", r + "/Script/DATA/_Start.txt"},
      {r + "\\script\\data\\_start.txt", r + "/Script/DATA/_Start.txt"},
      // A CP932 component ("表" is 95 5C: its second byte is no separator).
      {r + "/\x95\x5C/a.txt", r + "/\xE8\xA1\xA8/A.TXT"},
      // From the first missing component on, the rest stays as written.
      {r + "/script/NONE/_start.txt", r + "/Script/NONE/_start.txt"},
      {r + "/script/./data/../DATA", r + "/Script/./DATA/../DATA"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::ResolvePath(c.in), c.want) << c.in;

  fs::path old = fs::current_path();
  fs::current_path(root);
  EXPECT_EQ(plat::ResolvePath("script/data/_START.txt"), "Script/DATA/_Start.txt");
  fs::current_path(old);
}

}  // namespace
