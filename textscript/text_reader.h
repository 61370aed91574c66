// The character reader under the lexer and the branch-table reader: one
// newline for CR, LF or CR LF, a line count that follows push-backs, and a
// small last-in first-out push-back store.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
  void UngetChar(int c);
  // GetChar, but "//" skips to the end of its line and gives the newline there (or 0).
  int GetCharNoComment();

  void SkipBlanks();  // spaces and tabs
  void SkipSpace();   // spaces, tabs and newlines
  void SkipLine();    // through the next newline

  // Copy the run of digits, or of letters, digits, "_" and "@", into out.
  // A run longer than kTokenLimit throws ScriptError2 at the current line.
  void ReadNumber(std::string& out);
  void ReadIdent(std::string& out);

  int32_t Line() const { return line_; }

 private:
  const unsigned char* p_ = nullptr;
  const unsigned char* end_ = nullptr;
  int32_t line_ = 1;
  unsigned char back_[4] = {};
  int back_count_ = 0;
};

constexpr bool IsIdentChar(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@';
}

// Appends c to a token, throwing ScriptError2 at line once it would exceed the limit.
void AppendTokenChar(std::string& token, int c, int32_t line);
