// Private-profile ini files over raw bytes.
#include "platform/ini_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>

#include "platform/ascii_case.h"
#include "platform/debug_out.h"
#include "platform/file_write.h"
#include "platform/text_encoding.h"

namespace plat {
namespace {

// Holds an ini file as a list of raw lines and rescans them for each query, so comments and
// unknown lines survive an edit. Parse splits the bytes and notes the line ending. Get and Set
// first narrow the search to a section's index range and then look for the key inside it. Text
// joins the lines again for Save, which shares one size limit with Load.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The name of a "[name]" line, or none for other lines. The closing bracket
// is looked for outside double-byte pairs, whose second byte may be 0x5D.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  for (size_t i = 1; i < t.size(); ++i) {
    if (IsCp932LeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size()) {
      ++i;
      continue;
    }
    // Text after the bracket is ignored. In [ab] the bracket is at i = 3, which gives the 2
    // characters from index 1.
    if (t[i] == ']') return Trim(t.substr(1, i - 1));
  }
  return std::nullopt;
}

struct KeyValue {
  std::string_view key, value;
};

std::optional<KeyValue> SplitKeyLine(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  // The first = splits, so a=b=c has the value b=c. Double-byte pairs need no skipping here, as
  // CP932 second bytes start at 0x40 and = is 0x3D.
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyValue{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

std::string_view StripQuotes(std::string_view v) {
  // At least two characters, or a lone quote would count as both ends of a pair.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

bool IniFile::Load(const std::string& path) {
  // Cleared before the checks, so a refused file leaves no lines from an earlier one.
  lines_.clear();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<uint64_t>(st.st_size) > kMaxIniFileSize) {
    DebugOut(path + " ignored: larger than " + std::to_string(kMaxIniFileSize) + " bytes\n");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank since stat ends the read early without setting the bad bit; gcount then
  // gives the true length.
  if (in.bad()) return false;
  bytes.resize(static_cast<size_t>(in.gcount()));
  Parse(bytes);
  return true;
}

void IniFile::Parse(std::string_view bytes) {
  lines_.clear();
  eol_ = "\r\n";
  size_t first_lf = bytes.find('\n');
  // The first LF decides for the whole file; at index 0 it has no byte before it to look at.
  if (first_lf != std::string_view::npos && (first_lf == 0 || bytes[first_lf - 1] != '\r')) eol_ = "\n";
  ends_with_eol_ = bytes.empty() || bytes.back() == '\n';
  while (!bytes.empty()) {
    size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    if (lf == std::string_view::npos) break;
    bytes.remove_prefix(lf + 1);
  }
}

std::optional<std::pair<size_t, size_t>> IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionName(lines_[i]);
    if (!name || !EqualsIgnoringAsciiCase(*name, section)) continue;
    // With the header at index 3 and the next header at 7, the range is 4 to 7, end excluded.
    size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    return std::make_pair(i + 1, end);
  }
  return std::nullopt;
}

std::optional<size_t> IniFile::FindKey(size_t begin, size_t end, std::string_view key) const {
  for (size_t i = begin; i < end; ++i) {
    auto kv = SplitKeyLine(lines_[i]);
    if (kv && EqualsIgnoringAsciiCase(kv->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  auto range = FindSection(section);
  if (!range) return std::nullopt;
  auto at = FindKey(range->first, range->second, key);
  if (!at) return std::nullopt;
  // Quotes come off after trimming, so blanks inside them are kept.
  return std::string(StripQuotes(SplitKeyLine(lines_[*at])->value));
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  auto range = FindSection(section);
  if (!range) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
    ends_with_eol_ = true;
    return;
  }
  if (auto at = FindKey(range->first, range->second, key)) {
    lines_[*at] = line;
    return;
  }
  // After the section's last non-blank line, so blank separators stay below it.
  size_t insert = range->second;
  while (insert > range->first && Trim(lines_[insert - 1]).empty()) --insert;
  // The new line becomes the file's last and gets a line end, even if the old last line had none.
  if (insert == lines_.size()) ends_with_eol_ = true;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), line);
}

std::string IniFile::Text() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || ends_with_eol_) out += eol_;
  }
  return out;
}

bool IniFile::Save(const std::string& path) const {
  const std::string text = Text();
  std::string error;
  // Tested before the write, so an oversized text does not touch the disk; both failures end at
  // the one log line below.
  if (text.size() > kMaxIniFileSize)
    error = path + " not written: larger than " + std::to_string(kMaxIniFileSize) + " bytes, which Load refuses";
  else if (WriteFileAtomically(path, text, &error))
    return true;
  DebugOut("IniFile: " + error + "\n");
  return false;
}

}  // namespace plat
