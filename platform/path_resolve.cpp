// Case-insensitive resolution of file paths, one component at a time.
#include "platform/path_resolve.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "platform/ascii_case.h"
#include "platform/text_encoding.h"

namespace plat {
namespace {

// Rebuilds a path component by component, matching each against the real folder entries.
// SplitComponents cuts the path, and ResolvePath appends to out either the part as written or the
// spelling FindEntry read from the folder built so far. That order matters, as each lookup needs
// the corrected names of the folders above it.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsCp932LeadByte(c) && i + 1 < path.size()) {
      current.append(path.substr(i, 2));
      ++i;
      continue;
    }
    if (c == '/' || c == '\\') {
      parts.push_back(std::move(current));
      current.clear();
      continue;
    }
    current.push_back(static_cast<char>(c));
  }
  // Empty parts are kept, so "/a//b" splits into "", "a", "", "b" and joins back with the same
  // slashes.
  parts.push_back(std::move(current));
  return parts;
}

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link counts as existing even when its target is gone.
  return lstat(path.c_str(), &st) == 0;
}

bool HasHighBytes(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// The entry of folder that matches name, or empty.
std::string FindEntry(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string utf8 = HasHighBytes(name) ? Cp932ToUtf8(name) : std::string();
  std::string found;
  while (dirent* e = readdir(dir)) {
    std::string_view entry(e->d_name);
    if (EqualsIgnoringAsciiCase(entry, name) || (!utf8.empty() && EqualsIgnoringAsciiCase(entry, utf8))) {
      found = entry;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string ResolvePath(std::string_view path) {
  std::vector<std::string> parts = SplitComponents(path);
  std::string out;
  bool resolving = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string folder = out;
    if (i > 0) out += '/';
    if (part.empty() || part == "." || part == ".." || !resolving) {
      out += part;
      continue;
    }
    // The exact spelling is tried first, so of two entries differing only in case the one asked
    // for wins.
    if (Exists(out + part)) {
      out += part;
      continue;
    }
    // An empty folder means the current directory for the first part, but the root for a later
    // one, as with "a" in "/a".
    std::string entry = FindEntry(i == 0 ? std::string() : (folder.empty() ? "/" : folder), part);
    if (entry.empty()) {
      // Nothing below an unmatched component can be looked up, so the remaining parts are copied
      // as written.
      resolving = false;
      out += part;
    } else {
      out += entry;
    }
  }
  return out;
}

}  // namespace plat
