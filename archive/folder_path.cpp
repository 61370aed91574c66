// Member names below a folder: refusing names that leave it, then resolving
// them case-insensitively.
#include "archive/folder_path.h"

#include <string_view>

#include "platform/path_resolve.h"
#include "platform/text_encoding.h"

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// False for an empty or absolute name and for one with a ".." component.
bool StaysInsideFolder(std::string_view name) {
  if (name.empty() || IsSeparator(name[0])) return false;
  size_t start = 0, i = 0;
  while (i <= name.size()) {
    if (i < name.size() && plat::IsCp932LeadByte(static_cast<unsigned char>(name[i]))) {
      i += 2;
      continue;
    }
    if (i >= name.size() || IsSeparator(name[i])) {
      if (name.substr(start, i - start) == "..") return false;
      start = i + 1;
    }
    ++i;
  }
  return true;
}
}  // namespace

bool ResolveMemberPath(const std::string& folder, const char* name, std::string* path) {
  if (!name || !StaysInsideFolder(name)) return false;
  *path = plat::ResolvePath(folder.empty() ? std::string(name) : folder + "/" + name);
  return true;
}
