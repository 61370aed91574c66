// Ini files with private-profile semantics: sections and keys match without
// regard to ASCII case, values are trimmed and lose one pair of enclosing quotes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The bytes are kept raw (CP932 text stays CP932); lines end in LF or CRLF,
// and writing keeps the file's own line ending, every other section, comment
// and unknown line as it was.
class IniFile {
 public:
  // A settings file is a few kilobytes: a larger one is refused as malformed.
  static constexpr uint64_t kMaxIniFileSize = uint64_t{1} << 20;

  // Reads path; false (and an empty file) when it cannot be read or is larger
  // than kMaxIniFileSize.
  bool Load(const std::string& path);
  void Parse(std::string_view bytes);

  // The value of key in section, or none when the key is absent.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Replaces the key's line, or adds it at the end of its section, or adds
  // the section at the end of the file.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

  // Writes to a temporary file in the same folder, checks and syncs it, and
  // renames it over path. A failure is logged and leaves path untouched; a
  // text larger than kMaxIniFileSize, which Load would refuse, is a failure.
  bool Save(const std::string& path) const;

 private:
  // Index range [begin, end) of a section's lines after its header; none
  // when the section is absent.
  std::optional<std::pair<size_t, size_t>> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(size_t begin, size_t end, std::string_view key) const;

  std::vector<std::string> lines_;  // without their line ends
  std::string eol_ = "\r\n";
  bool ends_with_eol_ = true;
};

}  // namespace plat
