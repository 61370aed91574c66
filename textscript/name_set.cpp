// The loaded-picture and compiled-script name sets.
#include "textscript/name_set.h"

#include "base/utilities.h"
#include "textscript/script_name.h"

// Two global sets of bare file names, one fed from picture paths and one from script paths; both
// fill through AddUnique, whose linear scan keeps the first spelling and drops later ones
// differing only in case.
NameSet LoadedPictureNames;
NameSet CompiledScriptNames;

int32_t NameSet::AddUnique(std::string_view name) {
  for (const NameSetItem* held : *this) {
    if (ScriptNamesEqual(held->Name, name)) return 1;
  }
  Append(new NameSetItem(name));
  return 0;
}

namespace {
std::string BareFileName(const std::string& path) { return ComposePath(path, "", "", nullptr, ""); }
}  // namespace

void AddLoadedPictureName(const std::string& path) { LoadedPictureNames.AddUnique(BareFileName(path)); }
void AddCompiledScriptName(const std::string& path) { CompiledScriptNames.AddUnique(BareFileName(path)); }
