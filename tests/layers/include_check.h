// The layering check over the build's table of targets: which files include
// a header of a library their target does not depend on.
#pragma once
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

// One line of the table that the build writes (cmake/layer_table.cmake).
struct LayerTarget {
  bool library = false;
  std::string name;
  std::vector<std::string> folders;  // relative to the source tree, "." for its root
  std::vector<std::string> deps;     // the build's own targets it links directly
};

std::vector<LayerTarget> ReadLayerTable(std::istream& in);

// One line per offending include, "file includes \"header\" of library, which
// target does not depend on", and one per folder claimed by two libraries.
// A library owns the files directly in its folders; an executable's files are
// those directly in its folder unless a library owns it. Quoted includes
// resolve beside the file, then from the source tree's root; those that
// resolve nowhere (outside headers) and headers no library owns are not checked.
std::vector<std::string> IncludesOutsideDependencies(const std::vector<LayerTarget>& targets,
                                                     const std::filesystem::path& root);
