// The single-instance lock.
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {
namespace {
int g_lock_fd = -1;
}

std::string DefaultLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/vespri02trial.lock";
  return "/tmp/vespri02trial-" + std::to_string(::getuid()) + ".lock";
}

bool AcquireSingleInstance(const std::string& path) {
  if (g_lock_fd >= 0) return false;
  // The file itself is never removed: the lock lives in the open file, so a
  // crashed holder leaves nothing stale behind.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  g_lock_fd = fd;
  return true;
}

void ReleaseSingleInstance() {
  if (g_lock_fd < 0) return;
  ::close(g_lock_fd);
  g_lock_fd = -1;
}

}  // namespace plat
