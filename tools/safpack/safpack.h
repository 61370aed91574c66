// The ".saf" packer: collects members from memory or from a folder into a
// tree and writes the archive (version 0x0500 plain or 0x0501 scrambled).
//
//   safpack::SafWriter w;
//   w.AddMember("bgm/title.ogg", bytes, safpack::Storage::kRaw);
//   w.AddFolder("game/data/script", safpack::Storage::kCompressed);
//   if (!w.Write("script.saf", kSafVersionPlain)) fprintf(stderr, "%s\n", w.Error().c_str());
//
// Member paths use "/" between components; each component is 1 to 20 bytes,
// does not start with a byte of 0x80 or more (that bit marks folders) and is
// stored as given; lookups ignore ASCII case, so names that differ only in
// case are refused as duplicates. Folders come first-child-contiguous in
// breadth-first order, members follow on fresh 2048-byte sectors.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/saf_format.h"

namespace safpack {

enum class Storage { kRaw, kCompressed };  // compressed: one zlib stream (empty members stay raw)

class SafWriter {
 public:
  SafWriter();
  ~SafWriter();

  // Adds a member at path, making its folders. False (see Error) for a bad or
  // duplicate path.
  bool AddMember(std::string_view path, const void* data, size_t size, Storage storage);
  bool AddMember(std::string_view path, std::string_view bytes, Storage storage) {
    return AddMember(path, bytes.data(), bytes.size(), storage);
  }
  // Adds an (empty) folder at path, making its parents.
  bool AddFolder(std::string_view path);
  // Adds every regular file below disk_folder, in byte order of names, with
  // its relative path below prefix ("" for the root).
  bool AddFolderFrom(const std::string& disk_folder, Storage storage, std::string_view prefix = {});

  // The archive's bytes; false when it cannot be represented.
  bool Build(uint16_t version, std::vector<uint8_t>* out);
  // Builds and writes the file (through a temporary file renamed over path).
  bool Write(const std::string& path, uint16_t version);

  const std::string& Error() const { return error_; }

 private:
  struct Node;
  Node* FolderAt(std::string_view path);
  bool Fail(std::string message);

  std::unique_ptr<Node> root_;
  std::string error_;
};

}  // namespace safpack
