/*
 * Checks that one process at a time can hold the lock on a path. Forked children play the other
 * instances, since a lock must be tried from outside and must end with its holder.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/scoped_temp_folder.h"

namespace {

// Result of AcquireSingleInstance in a child process, as its exit code.
int AcquireInChild(const std::string& path) {
  pid_t pid = ::fork();
  // _exit skips the exit handlers and static destructors copied from the test process; 1 means the
  // child got the lock.
  if (pid == 0) _exit(plat::AcquireSingleInstance(path) ? 1 : 0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SingleInstance, OneHolderAndReleasedWhenTheHolderEnds) {
  const ScopedTempFolder folder("vespri_lock");
  const std::string path = (folder.Path() / "game.lock").string();
  EXPECT_EQ(AcquireInChild(path), 1);  // the child ended: its lock went with it
  ASSERT_TRUE(plat::AcquireSingleInstance(path));
  EXPECT_FALSE(plat::AcquireSingleInstance(path));
  EXPECT_EQ(AcquireInChild(path), 0);
  plat::ReleaseSingleInstance();
  EXPECT_EQ(AcquireInChild(path), 1);
}

TEST(SingleInstance, DefaultPathIsPerUser) {
  std::string path = plat::DefaultLockPath();
  EXPECT_NE(path.find("vespri02trial"), std::string::npos);
  EXPECT_EQ(path.substr(path.size() - 5), ".lock");
}

}  // namespace
