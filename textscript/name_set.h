// Sets of names the system records as it loads pictures and compiles scripts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "textscript/intrusive_list.h"

struct NameSetItem : CheckedListNode {
  explicit NameSetItem(std::string_view name) : Name(name) {}
  std::string Name;
};

// Names in the order they were added.
class NameSet : public ListOf<NameSetItem, CheckedNodeList> {
 public:
  // 1 when the set already holds the name (without regard to case), else
  // appends a copy and returns 0.
  int32_t AddUnique(std::string_view name);
};

extern NameSet LoadedPictureNames;
extern NameSet CompiledScriptNames;

// Add the bare file name of path (no folder, no extension).
void AddLoadedPictureName(const std::string& path);
void AddCompiledScriptName(const std::string& path);
