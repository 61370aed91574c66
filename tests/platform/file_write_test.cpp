// The atomic file write: what a file-size limit does to it, and the stale
// temporaries of earlier, killed writes that a successful write removes.
#include "platform/file_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vespri_write_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(FileWriteTest, ASuccessfulWriteRemovesOnlyItsOwnStaleTemporaries) {
  struct Case {
    const char* name;
    bool removed;
  } cases[] = {
      {"save00.dat.tmp-a1B2c3", true},
      {"save00.dat.tmp-ZZZZZZ", true},
      {"save00.dat.tmp-a1B2c", false},    // not six characters
      {"save00.dat.tmp-a1B2c3d", false},
      {"save00.dat.tmp-a1B-c3", false},   // not mkstemp's letters
      {"save00.dat.tmpXa1B2c3", false},
      {"save01.dat.tmp-a1B2c3", false},   // another file's
      {"xsave00.dat.tmp-a1B2c3", false},
      {"save00.dat", false},              // the target itself, rewritten
  };
  for (const Case& c : cases) Put(dir_ / c.name, "old");
  fs::create_directory(dir_ / "save00.dat.tmp-folder");  // not a file: left alone
  fs::create_directory(dir_ / "save00.dat.tmp-QQQQQQ");
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomically((dir_ / "save00.dat").string(), "new", &error)) << error;
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(dir_ / "save00.dat.tmp-QQQQQQ"));
  EXPECT_EQ(Get(dir_ / "save00.dat"), "new");
}

// Under ulimit -f the kernel sends SIGXFSZ, which kills by default: ignored,
// the write fails like a full disk, keeps the old file and leaves nothing.
TEST_F(FileWriteTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheProgram) {
  const fs::path path = dir_ / "save00.dat";
  Put(path, "old");
  EXPECT_EXIT(
      {
        plat::IgnoreFileSizeSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written = plat::WriteFileAtomically(path.string(), std::string(100, 'x'), &error);
        const bool alone = std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()) == 1;
        std::exit(!written && Get(path) == "old" && alone && error.find("too large") != std::string::npos ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
