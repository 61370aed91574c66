// The character reader under the lexer and the branch-table reader: one
// newline for CR, LF or CR LF, a line count that follows push-backs, and a
// small last-in first-out push-back store.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Letters, digits, "_" and "@", by table: the lexer asks for every byte.
inline constexpr auto kIdentChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@';
  }
  return table;
}();
constexpr bool IsIdentChar(int c) { return c >= 0 && c < 256 && kIdentChars[c]; }

// Appends c to a token, throwing ScriptError2 at line once it would exceed the limit.
void AppendTokenChar(std::string& token, int c, int32_t line);
[[noreturn]] void ThrowTokenTooLong(int32_t line);

constexpr bool IsLineChar(int c) { return c != 0 && c != '\n' && c != '\r'; }

// The character classes of ReadWhile, as function objects so they inline.
inline constexpr auto kIdentClass = [](int c) { return IsIdentChar(c); };
inline constexpr auto kDigitClass = [](int c) { return c >= '0' && c <= '9'; };
inline constexpr auto kLineClass = [](int c) { return IsLineChar(c); };

class TextReader {
 public:
  // The most bytes an identifier, number, text or comment token may hold.
  static constexpr size_t kTokenLimit = 1023;

  // Reads text from its start (from byte 128 when its first byte is 0), line 1.
  // A 0 byte or the end of the view ends the text.
  void Start(std::string_view text);

  // Next character (0..255); 0 at the end, for good.
  int GetChar() {
    if (back_count_ > 0) {
      int c = back_[--back_count_];
      if (c == '\n') ++line_;
      return c;
    }
    if (p_ == end_ || *p_ == 0) return 0;
    int c = *p_++;
    if (c == '\r') {
      if (p_ != end_ && *p_ == '\n') ++p_;
      c = '\n';
    }
    if (c == '\n') ++line_;
    return c;
  }
  void UngetChar(int c) {
    // Every reader here pushes back at most two characters at a time.
    if (back_count_ == 4) return;
    back_[back_count_++] = static_cast<unsigned char>(c);
    if (c == '\n') --line_;
  }
  // GetChar, but "//" skips to the end of its line and gives the newline there (or 0).
  int GetCharNoComment();

  void SkipBlanks() {  // spaces and tabs
    if (back_count_ == 0) {
      while (p_ != end_ && (*p_ == ' ' || *p_ == '\t')) ++p_;
    } else {
      SkipPushedBackBlanks();
    }
  }
  void SkipSpace();   // spaces, tabs and newlines
  void SkipLine();    // through the next newline

  // Copy the run of digits, or of letters, digits, "_" and "@", into out.
  // A run longer than kTokenLimit throws ScriptError2 at the current line.
  void ReadNumber(std::string& out) {
    out.clear();
    ReadWhile(out, kDigitClass);
  }
  void ReadIdent(std::string& out) {
    out.clear();
    ReadWhile(out, kIdentClass);
  }
  // Appends the run of characters that keep accepts, up to the first other
  // one, which stays unread; keep must refuse 0, CR and LF. A token that
  // would exceed kTokenLimit throws ScriptError2 at the current line.
  template <typename Keep>
  void ReadWhile(std::string& out, Keep keep);

  int32_t Line() const { return line_; }

 private:
  void SkipPushedBackBlanks();

  const unsigned char* p_ = nullptr;
  const unsigned char* end_ = nullptr;
  int32_t line_ = 1;
  unsigned char back_[4] = {};
  int back_count_ = 0;
};

template <typename Keep>
void TextReader::ReadWhile(std::string& out, Keep keep) {
  while (back_count_ > 0) {
    int c = GetChar();
    if (!keep(c)) {
      UngetChar(c);
      return;
    }
    AppendTokenChar(out, c, line_);
  }
  // Straight from the text: the run holds no line end, so the count stays.
  const unsigned char* start = p_;
  while (p_ != end_ && keep(*p_)) ++p_;
  size_t n = static_cast<size_t>(p_ - start);
  if (out.size() + n > kTokenLimit) ThrowTokenTooLong(line_);
  out.append(reinterpret_cast<const char*>(start), n);
}
