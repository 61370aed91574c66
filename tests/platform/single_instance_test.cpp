/*
 * Checks who gets the single-instance lock, where its file may lie, and what is answered when it
 * cannot be made. The lock belongs to a process, so the tests take it in their own process and ask
 * again from a forked child through AcquireInChild. The form with a path tries just that file; the
 * one without goes through folders named by environment variables, which ScopedEnv sets and
 * restores. A held lock outlives the call that took it, so it must be released before the next one
 * is taken, and TearDown does so at the end of each test.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using plat::InstanceLock;

// AcquireSingleInstance in a child process, which ends (and so gives the
// lock back) at once.
InstanceLock AcquireInChild(const std::string& path) {
  pid_t pid = ::fork();
  // The result travels as the exit status. _exit skips the exit handlers and stream buffers the
  // child inherited, which would otherwise run or be written twice.
  if (pid == 0) _exit(static_cast<int>(plat::AcquireSingleInstance(path)));
  int status = 0;
  ::waitpid(pid, &status, 0);
  return static_cast<InstanceLock>(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// Gives an empty string for an empty file and for one that cannot be opened.
std::string Contents(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before Set runs, since setenv may invalidate the pointer from
    // getenv.
    if (const char* old = getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }

 private:
  // No value means unset, which is kept apart from a variable set to an empty string.
  void Set(const std::optional<std::string>& value) {
    if (value) setenv(name_, value->c_str(), 1);
    else unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  // Also runs when the test has already released the lock or never got it.
  void TearDown() override { plat::ReleaseSingleInstance(); }
  const ScopedTempFolder folder{"vespri_lock"};
  const std::string path = (folder.Path() / "game.lock").string();
};

TEST_F(SingleInstanceTest, OneHolderAndReleasedWhenTheHolderEnds) {
  EXPECT_EQ(AcquireInChild(path), InstanceLock::kTaken);  // the child ended: its lock went with it
  ASSERT_EQ(plat::AcquireSingleInstance(path), InstanceLock::kTaken);
  // A second call is refused even in the process that holds the lock.
  EXPECT_EQ(plat::AcquireSingleInstance(path), InstanceLock::kHeldElsewhere);
  EXPECT_EQ(AcquireInChild(path), InstanceLock::kHeldElsewhere);
  plat::ReleaseSingleInstance();
  EXPECT_EQ(AcquireInChild(path), InstanceLock::kTaken);
}

// A lock that cannot be made safely is no second start: another user could
// otherwise keep the game from starting.
TEST_F(SingleInstanceTest, UnsafePlacesAreUnavailableAndLeftAlone) {
  const fs::path elsewhere = folder.Path() / "elsewhere";
  std::ofstream(elsewhere) << "kept";

  const fs::path shared = folder.Path() / "shared";
  fs::create_directory(shared);
  // Anyone may now write to the folder, and that alone rules it out: no lock file is made in it.
  fs::permissions(shared, fs::perms::all);
  EXPECT_EQ(plat::AcquireSingleInstance((shared / "game.lock").string()), InstanceLock::kUnavailable);
  EXPECT_FALSE(fs::exists(shared / "game.lock"));

  // A link at the lock's path is not followed, so the file it points to keeps its text.
  fs::create_symlink(elsewhere, path);
  EXPECT_EQ(plat::AcquireSingleInstance(path), InstanceLock::kUnavailable);
  EXPECT_EQ(Contents(elsewhere), "kept");
  fs::remove(path);
  // Following a dangling link while creating the lock would make the file "missing"; its absence
  // afterwards shows that this did not happen.
  fs::create_symlink(folder.Path() / "missing", path);
  EXPECT_EQ(plat::AcquireSingleInstance(path), InstanceLock::kUnavailable);
  EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
  fs::remove(path);

  // For a path given outright, a missing folder is not made.
  EXPECT_EQ(plat::AcquireSingleInstance((folder.Path() / "none" / "game.lock").string()),
            InstanceLock::kUnavailable);
}

TEST_F(SingleInstanceTest, ALockFileOfAnotherUserIsUnavailable) {
  if (::getuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  std::ofstream(path) << "";
  ASSERT_EQ(::chown(path.c_str(), 4242, 4242), 0);
  EXPECT_EQ(plat::AcquireSingleInstance(path), InstanceLock::kUnavailable);
}

// The runtime folder first, then the cache folder; with neither safe, no lock.
TEST_F(SingleInstanceTest, FallsBackToTheCacheFolderThenToNoLock) {
  // Only the runtime folder is created here; the cache folder is left for the call to make.
  const fs::path runtime = folder.Path() / "runtime", cache = folder.Path() / "cache";
  fs::create_directory(runtime);
  const ScopedEnv runtime_env("XDG_RUNTIME_DIR", runtime.string());
  const ScopedEnv cache_env("XDG_CACHE_HOME", cache.string());
  const ScopedEnv home_env("HOME", std::nullopt);

  ASSERT_EQ(plat::AcquireSingleInstance(), InstanceLock::kTaken);
  EXPECT_TRUE(fs::exists(runtime / "vespri02trial.lock"));
  plat::ReleaseSingleInstance();

  // Opening the runtime folder to everyone makes the next call pass it over for the cache folder.
  fs::permissions(runtime, fs::perms::all);
  ASSERT_EQ(plat::AcquireSingleInstance(), InstanceLock::kTaken);
  EXPECT_TRUE(fs::exists(cache / "vespri02trial.lock"));  // the missing cache folder was made
  // The new folder has mode 0700, so only its owner can enter it.
  EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all);
  // Asking for the cache file by its path shows that this very file is locked, not merely present.
  EXPECT_EQ(AcquireInChild((cache / "vespri02trial.lock").string()), InstanceLock::kHeldElsewhere);
  plat::ReleaseSingleInstance();

  fs::permissions(cache, fs::perms::all);
  EXPECT_EQ(plat::AcquireSingleInstance(), InstanceLock::kUnavailable);
  {
    // HOME is still unset from above, so no folder is left to build a candidate from. The outer
    // values return when the block ends.
    const ScopedEnv no_runtime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnv no_cache("XDG_CACHE_HOME", std::nullopt);
    EXPECT_TRUE(plat::LockPathCandidates().empty());
    EXPECT_EQ(plat::AcquireSingleInstance(), InstanceLock::kUnavailable);
  }
}

}  // namespace
