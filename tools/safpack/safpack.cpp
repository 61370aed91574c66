// The ".saf" packer library.
#include "tools/safpack/safpack.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/utilities.h"
#include "platform/ascii_case.h"
#include "platform/file_write.h"

namespace safpack {

// Builds a tree of folders and members in memory, then lays it out as an archive image in one
// pass. Members arrive through AddMember, which gets its parent folder from FolderAt and copies or
// compresses the data at once, so the caller's buffer is free afterwards. Build only reads the
// tree, so it can run repeatedly, and Write passes its result to disk. Failures leave their text
// in the shared error string, which a later success does not clear.
struct SafWriter::Node {
  std::string name;
  bool folder = false;
  std::vector<uint8_t> stored;
  uint32_t original_size = 0;  // 0 = raw
  std::vector<std::unique_ptr<Node>> children;
};

namespace {
// Keeps empty parts, so "a//b" gives "a", "", "b" and a trailing slash gives a last empty part;
// ValidComponent then refuses them. The views point into path.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool ValidComponent(std::string_view c) {
  // The cast matters where char is signed: a byte of 0x80 or more would be negative and pass the
  // comparison.
  return !c.empty() && c.size() <= kSafNameSize && static_cast<uint8_t>(c[0]) < kSafFolderBit;
}

// Rounds up: 2048 bytes take 1 sector, 2049 take 2 and 0 take none.
uint64_t Sectors(size_t bytes) { return (bytes + kSafSectorSize - 1) / kSafSectorSize; }
}  // namespace

SafWriter::SafWriter() : root_(std::make_unique<Node>()) { root_->folder = true; }
SafWriter::~SafWriter() = default;

bool SafWriter::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

// Walks from the root and makes each missing folder on the way. An existing folder keeps its first
// spelling. Folders made before a failing part stay in the tree.
SafWriter::Node* SafWriter::FolderAt(std::string_view path) {
  Node* node = root_.get();
  if (path.empty()) return node;
  for (std::string_view part : Split(path)) {
    if (!ValidComponent(part)) {
      Fail("bad folder name '" + std::string(path) + "'");
      return nullptr;
    }
    auto it = std::find_if(node->children.begin(), node->children.end(),
                           [&](const auto& c) { return plat::EqualsIgnoringAsciiCase(c->name, part); });
    if (it == node->children.end()) {
      auto child = std::make_unique<Node>();
      child->name = std::string(part);
      child->folder = true;
      node->children.push_back(std::move(child));
      node = node->children.back().get();
    } else if (!(*it)->folder) {
      Fail("'" + std::string(part) + "' is a member, not a folder");
      return nullptr;
    } else {
      node = it->get();
    }
  }
  return node;
}

bool SafWriter::AddFolder(std::string_view path) { return FolderAt(path) != nullptr; }

bool SafWriter::AddMember(std::string_view path, const void* data, size_t size, Storage storage) {
  size_t slash = path.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The slash test refuses "/x", whose empty folder part would otherwise select the root.
  if (!ValidComponent(name) || slash == 0) return Fail("bad member name '" + std::string(path) + "'");
  if (size > 0x7FFFFFFF) return Fail("member too large '" + std::string(path) + "'");
  Node* parent = FolderAt(folder);
  if (!parent) return false;
  for (const auto& c : parent->children)
    if (plat::EqualsIgnoringAsciiCase(c->name, name)) return Fail("duplicate name '" + std::string(path) + "'");

  auto node = std::make_unique<Node>();
  node->name = std::string(name);
  const auto* bytes = static_cast<const uint8_t*>(data);
  // An original size of 0 marks raw data, so an empty member must not be stored as a zlib stream.
  if (storage == Storage::kCompressed && size > 0) {
    uLongf packed = compressBound(size);
    node->stored.resize(packed);
    if (compress2(node->stored.data(), &packed, bytes, size, Z_DEFAULT_COMPRESSION) != Z_OK)
      return Fail("cannot compress '" + std::string(path) + "'");
    // compress2 has set packed to the real length; the buffer was sized for the worst case.
    node->stored.resize(packed);
    node->original_size = static_cast<uint32_t>(size);
  } else {
    node->stored.assign(bytes, bytes + size);
  }
  parent->children.push_back(std::move(node));
  return true;
}

bool SafWriter::AddFolderFrom(const std::string& disk_folder, Storage storage, std::string_view prefix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(disk_folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  if (ec) return Fail("cannot list '" + disk_folder + "': " + ec.message());
  // Directory iteration has no fixed order; sorting keeps the archive's layout the same from run
  // to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string member = fs::relative(file, disk_folder).generic_string();
    if (!prefix.empty()) member = std::string(prefix) + "/" + member;
    size_t size = 0;
    std::unique_ptr<uint8_t[]> bytes;
    if (!ReadWholeFile(file.string(), nullptr, 0, &size, &bytes))
      return Fail("cannot read '" + file.string() + "'");
    // Stops at the first refusal; members added before it remain.
    if (!AddMember(member, bytes.get(), size, storage)) return false;
  }
  return true;
}

bool SafWriter::Build(uint16_t version, std::vector<uint8_t>* out) {
  // Breadth-first: each folder's children take consecutive indexes.
  std::vector<const Node*> order{root_.get()};
  std::vector<uint32_t> first_child;
  for (size_t i = 0; i < order.size(); ++i) {
    // The children are about to be appended here. With folder A and member b in the root and c in
    // A, the order is root, A, b, c, so the root's first child is 1 and A's is 3.
    first_child.push_back(static_cast<uint32_t>(order.size()));
    for (const auto& c : order[i]->children) order.push_back(c.get());
  }
  // The count, root included, goes into a 16-bit header field.
  if (order.size() > 0xFFFF) return Fail("more than 65535 entries");

  size_t directory_end = kSafHeaderSize + order.size() * kSafEntrySize;
  // Data starts on the first sector after the directory.
  uint64_t sector = Sectors(directory_end);
  std::vector<SafDirEntry> entries(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const Node& n = *order[i];
    SafDirEntry& e = entries[i];
    std::memset(e.Name, ' ', kSafNameSize);
    std::memcpy(e.Name, n.name.data(), n.name.size());
    if (n.folder) {
      // The bit goes in after the name is copied. The nameless root gets it on a padding space.
      e.Name[0] = static_cast<char>(e.Name[0] | kSafFolderBit);
      e.First = first_child[i];
      e.StoredSize = 0;
      e.Size = static_cast<uint32_t>(n.children.size());
    } else {
      if (sector > 0xFFFFFFFF) return Fail("archive too large");
      e.First = static_cast<uint32_t>(sector);
      e.StoredSize = static_cast<uint32_t>(n.stored.size());
      e.Size = n.original_size;
      // An empty member advances nothing, so its first sector is also the next member's.
      sector += Sectors(n.stored.size());
    }
  }

  out->assign(sector * kSafSectorSize, 0);
  uint8_t* bytes = out->data();
  bytes[0] = static_cast<uint8_t>(version);
  bytes[1] = static_cast<uint8_t>(version >> 8);
  bytes[2] = static_cast<uint8_t>(order.size());
  bytes[3] = static_cast<uint8_t>(order.size() >> 8);
  for (size_t i = 0; i < order.size(); ++i) {
    uint8_t* raw = bytes + kSafHeaderSize + i * kSafEntrySize;
    EncodeSafEntry(entries[i], raw);
    // Only the encoded copy is scrambled; entries stays readable for the data offset below.
    if (version == kSafVersionScrambled) ScrambleSafEntry(raw);
    if (!order[i]->folder && !order[i]->stored.empty())
      std::memcpy(bytes + entries[i].DataOffset(), order[i]->stored.data(), order[i]->stored.size());
  }
  return true;
}

bool SafWriter::Write(const std::string& path, uint16_t version) {
  std::vector<uint8_t> bytes;
  if (!Build(version, &bytes)) return false;
  std::string reason;
  if (!plat::WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &reason))
    return Fail("cannot write '" + path + "': " + reason);
  return true;
}

}  // namespace safpack
