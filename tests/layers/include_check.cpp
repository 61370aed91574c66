// The layering check.
#include "tests/layers/include_check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A field of the table can't be empty, because fields are split at whitespace, so a lone "-"
// stands for no items. "mid,mid/part" gives two items.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  if (list == "-") return items;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) items.push_back(item);
  return items;
}

// The target itself and every target it reaches through its dependencies.
std::set<std::string> Reachable(const std::string& name, const std::map<std::string, const LayerTarget*>& by_name) {
  // Starting with the target itself lets its files include its own library's headers.
  std::set<std::string> seen{name};
  std::vector<std::string> todo{name};
  while (!todo.empty()) {
    const auto found = by_name.find(todo.back());
    todo.pop_back();
    // A dependency without a line of its own in the table stays in the result but leads no
    // further.
    if (found == by_name.end()) continue;
    for (const std::string& dep : found->second->deps) {
      // Only names not seen before are queued, so the walk ends even if dependencies form a cycle.
      if (seen.insert(dep).second) todo.push_back(dep);
    }
  }
  return seen;
}

std::string FolderOf(const fs::path& relative) {
  const std::string folder = relative.parent_path().string();
  // A file directly in the root has an empty parent path; "." is how the table spells that folder.
  return folder.empty() ? "." : folder;
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h";
}

// The quoted includes of a file (relative to root), resolved to paths relative
// to root; those that resolve nowhere are left out.
std::vector<std::pair<std::string, fs::path>> QuotedIncludes(const fs::path& root, const fs::path& file) {
  // Anchored at the start of the line, so an include after // is passed over, while spaces around
  // the # are allowed. Names in angle brackets don't match.
  static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::pair<std::string, fs::path>> includes;
  std::ifstream in(root / file);
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (!std::regex_search(line, match, include_line)) continue;
    const std::string written = match[1];
    // The first candidate that exists wins, so a header beside the file hides one of the same path
    // under the root. Normalising turns tests/../low/low.h into low/low.h, whose folder can then
    // be found among the owned ones.
    for (const fs::path& candidate : {(file.parent_path() / written).lexically_normal(), fs::path(written)}) {
      if (fs::is_regular_file(root / candidate)) {
        includes.emplace_back(written, candidate);
        break;
      }
    }
  }
  return includes;
}

}  // namespace

std::vector<LayerTarget> ReadLayerTable(std::istream& in) {
  std::vector<LayerTarget> targets;
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string kind, name, folders, deps;
    // Blank lines and lines with fewer than four fields are skipped.
    if (!(fields >> kind >> name >> folders >> deps)) continue;
    targets.push_back({kind == "library", name, SplitList(folders), SplitList(deps)});
  }
  return targets;
}

std::vector<std::string> IncludesOutsideDependencies(const std::vector<LayerTarget>& targets, const fs::path& root) {
  std::vector<std::string> problems;
  std::map<std::string, const LayerTarget*> by_name;
  std::map<std::string, std::string> owner;  // folder -> library
  for (const LayerTarget& t : targets) {
    // These pointers go into the caller's vector, which stays unchanged for the whole call.
    by_name[t.name] = &t;
    if (!t.library) continue;
    for (const std::string& folder : t.folders) {
      // The first library in the table keeps a folder claimed twice. A library that lists the same
      // folder again is no problem.
      const auto [at, added] = owner.emplace(folder, t.name);
      if (!added && at->second != t.name) {
        problems.push_back("folder " + folder + " is claimed by " + at->second + " and " + t.name);
      }
    }
  }
  // This needs a second pass, since a file may include a header of a library that comes later in
  // the table.
  for (const LayerTarget& t : targets) {
    const std::set<std::string> reachable = Reachable(t.name, by_name);
    for (const std::string& folder : t.folders) {
      if (!t.library && owner.count(folder)) continue;
      std::vector<fs::path> files;
      // Subfolders aren't entered; each has to be listed in the table. A listed folder that
      // doesn't exist throws.
      for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
        if (entry.is_regular_file() && IsSource(entry.path())) {
          files.push_back((fs::path(folder) / entry.path().filename()).lexically_normal());
        }
      }
      // Directory order is unspecified, so sorting keeps the report the same from run to run.
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) {
        for (const auto& [written, header] : QuotedIncludes(root, file)) {
          const auto header_owner = owner.find(FolderOf(header));
          if (header_owner == owner.end() || reachable.count(header_owner->second)) continue;
          problems.push_back(file.string() + " includes \"" + written + "\" of " + header_owner->second + ", which " +
                             t.name + " does not depend on");
        }
      }
    }
  }
  return problems;
}
