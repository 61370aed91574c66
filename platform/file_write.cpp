// Temporary file, fsync and rename; stale temporaries of a killed write.
#include "platform/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace plat {
namespace {

// Replaces a file through a temporary one in the same folder. WriteFileAtomically creates the
// temporary, writes and syncs it, checks its size and renames it over the target, so a reader of
// the path finds the old bytes or the new ones. Fail turns errno into the message for the caller
// and gives false, so a failed step can return or assign it directly. Leftovers of earlier writes
// are removed only after a rename has succeeded.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

std::string FolderOf(const std::string& path) {
  // "a.dat" gives ".", "/a.dat" gives "/" and "save/a.dat" gives "save", so the result can be
  // opened as a folder.
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than asked, so the loop drops what was taken and sends the rest.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<name>.tmp-" and the six letters or digits mkstemp puts in.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  constexpr std::string_view kTag = ".tmp-";
  constexpr size_t kRandom = 6;
  // The exact length keeps other files out: for "a.dat", "a.dat.bak.tmp-Ab12Cd" is too long to
  // match.
  if (entry.size() != name.size() + kTag.size() + kRandom || !entry.starts_with(name)) return false;
  entry.remove_prefix(name.size());
  if (!entry.starts_with(kTag)) return false;
  entry.remove_prefix(kTag.size());
  return std::all_of(entry.begin(), entry.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  // Names are collected first, so nothing is deleted while the folder is being read.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTemporaryOf(entry->d_name, name)) stale.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return;
  for (const std::string& entry : stale) {
    // A symbolic link or a folder with a matching name is left alone.
    struct stat st {};
    if (::fstatat(dir_fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(dir_fd, entry.c_str(), 0);
  }
  ::close(dir_fd);
}

}  // namespace

void IgnoreFileSizeSignal() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGXFSZ, &action, nullptr);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  std::string templ = path + ".tmp-XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file beside " + path);
  std::string temp(name.data());
  // mkstemp makes the file 0600; give it the usual mode of a user's file.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  bool ok = WriteAll(fd, bytes);
  if (!ok) Fail(error, "cannot write " + temp);
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  if (ok && ::fsync(fd) != 0) ok = Fail(error, "cannot sync " + temp);
  struct stat st {};
  if (ok && (::fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) != bytes.size())) {
    if (errno == 0) errno = EIO;
    ok = Fail(error, "short file " + temp);
  }
  // close comes first in the condition so that the descriptor is released after a failure too; ok
  // then keeps the earlier message.
  if (::close(fd) != 0 && ok) ok = Fail(error, "cannot close " + temp);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = Fail(error, "cannot rename " + temp + " to " + path);
  if (!ok) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is not reported, since the new file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  RemoveStaleTemporaries(path);
  return true;
}

}  // namespace plat
