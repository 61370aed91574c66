// Splitting the command line and response files, and applying the options.
#include "app/command_line.h"

#include <unistd.h>

#include <cctype>
#include <climits>

#include "app/settings.h"
#include "base/utilities.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Bytes of the character at pos: a double-byte character moves as one.
size_t CharLength(std::string_view text, size_t pos) {
  return plat::IsCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// A word that keeps at most kMaxWordBytes: from the first character that
// does not fit, the rest of the word is dropped.
struct WordBuilder {
  std::string word;
  bool cut = false;
  void Append(std::string_view bytes) {
    if (!cut && word.size() + bytes.size() <= kMaxWordBytes)
      word.append(bytes);
    else
      cut = true;
  }
  // Takes the character at pos.
  void Take(std::string_view text, size_t& pos) {
    size_t n = CharLength(text, pos);
    Append(text.substr(pos, n));
    pos += n;
  }
};

// One word from text at pos, after the separators have been skipped. In a
// response file line ends separate words and end a quoted part too.
std::string ScanWord(std::string_view text, size_t& pos, bool in_file) {
  WordBuilder word;
  auto ends_word = [&](char c) { return IsBlankOrTab(c) || (in_file && IsLineEnd(c)); };
  while (pos < text.size() && !ends_word(text[pos])) {
    char c = text[pos];
    if (c == '"') {
      ++pos;
      while (pos < text.size() && text[pos] != '"' && !(in_file && IsLineEnd(text[pos]))) {
        word.Take(text, pos);
      }
      if (pos < text.size() && text[pos] == '"') ++pos;
      continue;
    }
    if (c == '\\' && pos + 1 < text.size() && text[pos + 1] == '"') {
      word.Append("\"");
      pos += 2;
      continue;
    }
    // The second byte of a double-byte character is never taken for a backslash.
    word.Take(text, pos);
  }
  return word.word;
}

std::string CutWord(const std::string& word) {
  return word.substr(0, plat::Cp932CutLength(word, kMaxWordBytes));
}

bool ReadResponseFile(const std::string& name, std::string& bytes) {
  if (!FileExists(name)) return false;
  std::unique_ptr<uint8_t[]> owned;
  size_t size = 0;
  if (!ReadWholeFile(name, nullptr, 0, &size, &owned)) return false;
  bytes.assign(reinterpret_cast<const char*>(owned.get()), size);
  return true;
}

}  // namespace

std::optional<std::string> ReadToken(std::string_view text, size_t& pos) {
  while (pos < text.size() && (IsBlankOrTab(text[pos]) || IsLineEnd(text[pos]))) ++pos;
  if (pos >= text.size()) return std::nullopt;
  return ScanWord(text, pos, true);
}

void ArgReader::Reset(std::string_view text) {
  text_.assign(text);
  pos_ = 0;
  words_.clear();
  from_words_ = false;
  file_.clear();
  file_pos_ = 0;
  state_ = kText;
  failed_ = false;
}

void ArgReader::Reset(std::vector<std::string> words) {
  Reset(std::string_view());
  words_ = std::move(words);
  from_words_ = true;
}

std::optional<std::string> ArgReader::NextToken() {
  if (from_words_) {
    if (pos_ >= words_.size()) {
      state_ = kFinished;
      return std::nullopt;
    }
    return CutWord(words_[pos_++]);
  }
  while (pos_ < text_.size() && IsBlankOrTab(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) {
    state_ = kFinished;
    return std::nullopt;
  }
  std::string word = ScanWord(text_, pos_, false);
  if (pos_ >= text_.size()) state_ = kFinished;
  return word;
}

std::optional<std::string> ArgReader::Next() {
  for (;;) {
    if (state_ == kResponseFile) {
      if (auto word = ReadToken(file_, file_pos_)) return word;
      file_.clear();
      file_pos_ = 0;
      state_ = (from_words_ ? pos_ < words_.size() : pos_ < text_.size()) ? kText : kFinished;
      continue;
    }
    if (state_ != kText) return std::nullopt;
    std::optional<std::string> word = NextToken();
    if (!word || word->empty() || (*word)[0] != '@') return word;
    std::string name = word->substr(1);
    if (!ReadResponseFile(name, file_)) {
      plat::MessageBoxRequest box;
      box.caption = "Error";
      box.text = "File not found '" + name + "'";
      box.icon = plat::BoxIcon::Exclamation;
      plat::ShowMessageBox(box);
      failed_ = true;
      state_ = kFinished;
      return std::nullopt;
    }
    file_pos_ = 0;
    state_ = kResponseFile;
  }
}

std::vector<std::string> AppendOptions(std::vector<std::string> words, std::string_view options) {
  ArgReader reader;
  reader.Reset(options);
  while (auto word = reader.NextToken()) words.push_back(std::move(*word));
  return words;
}

namespace {

void ApplyOption(const std::string& word) {
  if (word.size() < 2) return;
  switch (std::toupper(static_cast<unsigned char>(word[1]))) {
    case 'A': OptionArchive = 1; break;
    case 'D': OptionDebug = 1; break;  // "-D2" too
    case 'I': OptionMouse = 1; break;
    case 'M': OptionNoMmx = 1; break;
    case 'S': SoundSwitch = 0; break;
    case 'W':
      OptionWindow = 1;
      CurrentSettings.FullScreen = 0;
      break;
    default: break;  // unknown options, "--word" among them, are ignored
  }
}

// Walks every word: the first that is no option is the program path.
bool WalkWords(const std::vector<std::string>& words, bool apply_options) {
  ArgReader reader;
  reader.Reset(words);
  bool have_path = false;
  while (auto word = reader.Next()) {
    if (!word->empty() && (*word)[0] == '-') {
      if (apply_options) ApplyOption(*word);
    } else if (!have_path) {
      ProgramPath = *word;
      have_path = true;
    }
  }
  return !reader.failed();
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& words) {
  SoundSwitch = 1;
  OptionArchive = OptionDebug = OptionMouse = OptionNoMmx = OptionWindow = 0;
  return WalkWords(words, true);
}

bool ReadProgramPath(const std::vector<std::string>& words) {
  bool ok = WalkWords(words, false);
  BaseFolder = ExecutableFolder();
  return ok;
}

std::string ExecutableFolder() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe = n > 0 ? std::string(buf, static_cast<size_t>(n)) : ProgramPath;
  std::string folder = ComposePath(exe, nullptr, nullptr, "", "");
  return folder.empty() ? "./" : folder;
}
