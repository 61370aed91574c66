// Temporary file, fsync and rename.
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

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
  if (ok && ::fsync(fd) != 0) ok = Fail(error, "cannot sync " + temp);
  struct stat st {};
  if (ok && (::fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) != bytes.size())) {
    if (errno == 0) errno = EIO;
    ok = Fail(error, "short file " + temp);
  }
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
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace plat
