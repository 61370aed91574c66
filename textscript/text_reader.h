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

[[noreturn]] void ThrowTokenTooLong(int32_t line);

// Copies a token's bytes. Tokens are mostly a few bytes long, where a plain
// loop beats a call to memcpy.
inline void CopyShortText(char* to, const char* from, size_t n) {
  for (size_t i = 0; i < n; ++i) to[i] = from[i];
}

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
    if (p_ == end_) return 0;
    int c = *p_++;
    if (c == '\r') {
      if (p_ != end_ && *p_ == '\n') ++p_;
      c = '\n';
    }
    if (c == '\n') ++line_;
    return c;
  }
  void UngetChar(int c) {
    // The lexer's readers push back at most two characters at a time.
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
  // Appends the run of characters that keep accepts to out (a std::string or
  // TokenText), up to the first other one, which stays unread; keep must
  // refuse 0, CR and LF. A token that would exceed kTokenLimit throws
  // ScriptError2 at the current line.
  template <typename Text, typename Keep>
  void ReadWhile(Text& out, Keep keep);

  int32_t Line() const { return line_; }

  // When nothing is pushed back: skips the run of characters that keep
  // accepts, as ReadWhile would read it, gives it in run (a view of the
  // text) and returns true. Else false, and nothing is read. The lexer takes
  // words this way to copy them once, or not at all.
  template <typename Keep>
  bool SkipWhile(Keep keep, std::string_view& run) {
    if (back_count_ > 0) return false;
    const unsigned char* start = p_;
    while (p_ != end_ && keep(*p_)) ++p_;
    run = std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(p_ - start));
    return true;
  }

 private:
  void SkipPushedBackBlanks();

  const unsigned char* p_ = nullptr;
  const unsigned char* end_ = nullptr;
  int32_t line_ = 1;
  unsigned char back_[4] = {};
  int back_count_ = 0;
};

// A token's text in a fixed buffer of kTokenLimit bytes, so that the lexer
// reads tokens without allocating. Past its first character, only code that
// has checked the limit first appends (AppendTokenChar, ReadWhile, the lexer).
class TokenText {
 public:
  std::string_view View() const { return {data_, size_}; }
  size_t size() const { return size_; }
  char* begin() { return data_; }
  char* end() { return data_ + size_; }
  void clear() { size_ = 0; }
  void assign(char c) {
    data_[0] = c;
    size_ = 1;
  }
  void push_back(char c) { data_[size_++] = c; }
  void append(const char* text, size_t n) { CopyShortText(Extend(n), text, n); }
  // Adds n bytes at the end for the caller to fill, and returns them.
  char* Extend(size_t n) {
    char* room = data_ + size_;
    size_ += n;
    return room;
  }

 private:
  size_t size_ = 0;
  char data_[TextReader::kTokenLimit];
};

// Appends c to a token, throwing ScriptError2 at line once it would exceed the limit.
template <typename Text>
void AppendTokenChar(Text& token, int c, int32_t line) {
  if (token.size() >= TextReader::kTokenLimit) ThrowTokenTooLong(line);
  token.push_back(static_cast<char>(c));
}

// Always inlined: the lexer runs it for nearly every token.
template <typename Text, typename Keep>
[[gnu::always_inline]] inline void TextReader::ReadWhile(Text& out, Keep keep) {
  while (back_count_ > 0) {
    int c = GetChar();
    if (!keep(c)) {
      UngetChar(c);
      return;
    }
    AppendTokenChar(out, c, line_);
  }
  // Straight from the text: the run holds no line end, so the count stays.
  std::string_view run;
  SkipWhile(keep, run);
  if (out.size() + run.size() > kTokenLimit) ThrowTokenTooLong(line_);
  out.append(run.data(), run.size());
}
