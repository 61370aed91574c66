// Case-insensitive resolution of member names below a folder.
#include "archive/folder_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/text_encoding.h"

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

std::vector<std::string_view> SplitComponents(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0, i = 0;
  while (i < name.size()) {
    if (plat::IsCp932LeadByte(static_cast<unsigned char>(name[i]))) {
      i += 2;
      continue;
    }
    if (IsSeparator(name[i])) {
      parts.push_back(name.substr(start, i - start));
      start = i + 1;
    }
    ++i;
  }
  parts.push_back(name.substr(std::min(start, name.size())));
  return parts;
}

std::string Join(const std::string& folder, std::string_view component) {
  if (folder.empty()) return std::string(component);
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += component;
  return path;
}

// The name in folder that equals component with ASCII case folded; the
// smallest in byte order when several do.
bool FindFolded(const std::string& folder, std::string_view component, std::string* found) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool any = false;
  while (const dirent* d = readdir(dir)) {
    std::string_view candidate(d->d_name);
    if (FoldedEqual(candidate, component) && (!any || candidate < *found)) {
      *found = std::string(candidate);
      any = true;
    }
  }
  closedir(dir);
  return any;
}
}  // namespace

bool ResolveMemberPath(const std::string& folder, const char* name, std::string* path) {
  if (!name || !*name || IsSeparator(name[0])) return false;
  std::string resolved = folder;
  bool any = false;
  for (std::string_view component : SplitComponents(name)) {
    if (component.empty() || component == ".") continue;
    if (component == "..") return false;
    std::string exact = Join(resolved, component);
    struct stat st;
    std::string found;
    if (stat(exact.c_str(), &st) == 0)
      resolved = std::move(exact);
    else if (FindFolded(resolved, component, &found))
      resolved = Join(resolved, found);
    else
      return false;
    any = true;
  }
  if (!any) return false;
  *path = std::move(resolved);
  return true;
}
