// The single-instance lock.
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace plat {
namespace {
constexpr const char* kLockName = "vespri02trial.lock";
int g_lock_fd = -1;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Whether no other user can create, replace or remove files in the folder.
bool FolderIsTheUsersOwn(const std::string& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::vector<std::string> LockPathCandidates() {
  std::vector<std::string> paths;
  if (const std::string runtime = Env("XDG_RUNTIME_DIR"); !runtime.empty()) paths.push_back(runtime + "/" + kLockName);
  std::string cache = Env("XDG_CACHE_HOME");
  if (cache.empty() && !Env("HOME").empty()) cache = Env("HOME") + "/.cache";
  if (!cache.empty()) {
    ::mkdir(cache.c_str(), 0700);  // a fresh account may not have one yet
    paths.push_back(cache + "/" + kLockName);
  }
  return paths;
}

InstanceLock AcquireSingleInstance(const std::string& path) {
  if (g_lock_fd >= 0) return InstanceLock::kHeldElsewhere;
  if (!FolderIsTheUsersOwn(FolderOf(path))) return InstanceLock::kUnavailable;
  // The file itself is never removed: the lock lives in the open file, so a
  // crashed holder leaves nothing stale behind.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceLock::kUnavailable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
    ::close(fd);
    return InstanceLock::kUnavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? InstanceLock::kHeldElsewhere : InstanceLock::kUnavailable;
  }
  g_lock_fd = fd;
  return InstanceLock::kTaken;
}

InstanceLock AcquireSingleInstance() {
  for (const std::string& path : LockPathCandidates()) {
    const InstanceLock result = AcquireSingleInstance(path);
    if (result != InstanceLock::kUnavailable) return result;
  }
  return InstanceLock::kUnavailable;
}

void ReleaseSingleInstance() {
  if (g_lock_fd < 0) return;
  ::close(g_lock_fd);
  g_lock_fd = -1;
}

}  // namespace plat
