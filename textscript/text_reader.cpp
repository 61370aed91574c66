// The character reader shared by the lexer and the branch-table reader.
#include "textscript/text_reader.h"

#include <algorithm>
#include <cstring>

#include "textscript/script_error.h"
#include "textscript/script_name.h"

void TextReader::Start(std::string_view text) {
  // A text that opens with a 0 byte carries a 128-byte header.
  size_t skip = (!text.empty() && text[0] == 0) ? std::min<size_t>(128, text.size()) : 0;
  p_ = reinterpret_cast<const unsigned char*>(text.data()) + skip;
  end_ = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
  // The text ends at its first 0 byte, so reading need only watch end_.
  if (const void* zero = std::memchr(p_, 0, static_cast<size_t>(end_ - p_))) {
    end_ = static_cast<const unsigned char*>(zero);
  }
  line_ = 1;
  back_count_ = 0;
}

int TextReader::GetCharNoComment() {
  int c = GetChar();
  while (c == '/') {
    int d = GetChar();
    if (d != '/') {
      UngetChar(d);
      break;
    }
    do c = GetChar();
    while (c != '\n' && c != 0);
  }
  return c;
}

void TextReader::SkipPushedBackBlanks() {
  int c;
  do c = GetChar();
  while (c == ' ' || c == '\t');
  UngetChar(c);
}

void TextReader::SkipSpace() {
  int c;
  do c = GetChar();
  while (c == ' ' || c == '\t' || c == '\n');
  UngetChar(c);
}

void TextReader::SkipLine() {
  int c;
  do c = GetChar();
  while (c != '\n' && c != 0);
}

void ThrowTokenTooLong(int32_t line) { throw TextScript::ScriptError2(line, "%s", kTokenTooLong); }
