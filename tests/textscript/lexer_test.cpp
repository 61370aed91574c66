/*
 * Runs ScriptLexer over short scripts and compares what it yields with expected text. Each run
 * starts a fresh TextReader on the script, builds the lexer over that reader and calls Lex until
 * kTokEnd. One helper turns the tokens into a single string, the other notes the reader's line
 * after each token. Errors arrive as ScriptError2, whose Line and Text are compared.
 */
#include "textscript/lexer.h"

#include <gtest/gtest.h>

#include <string>

#include "textscript/script_error.h"

namespace {

// Every token of text as "NAME" or "NAME:text", separated by blanks; a
// character token is shown quoted.
std::string Tokens(std::string_view text) {
  TextReader reader;
  reader.Start(text);
  ScriptLexer lexer(reader);
  std::string out, value;
  // If kTokEnd never came, the loop would still stop after 100 tokens and the test would fail on
  // the string instead of hanging.
  for (int guard = 0; guard < 100; ++guard) {
    int token = lexer.Lex(value);
    if (!out.empty()) out += ' ';
    // Codes 1 to 255 are characters. One without a name of its own is shown by its byte, so '/'
    // and a blank stay distinguishable in the expected strings.
    if (token > 0 && token < 256 && TokenName(token) == "$undefined.") {
      out += std::string("'") + static_cast<char>(token) + "'";
    } else {
      out += TokenName(token);
    }
    if (token == kTokIdentifier || token == kTokMessage) out += ":" + value;
    if (token == kTokEnd) break;
  }
  return out;
}

// The end token gets no entry. A newline token already counts the line it opens: ".GRP A\n" gives
// 1, 1, 2.
std::vector<int> LinesAfterTokens(std::string_view text) {
  TextReader reader;
  reader.Start(text);
  ScriptLexer lexer(reader);
  std::string value;
  std::vector<int> lines;
  while (lexer.Lex(value) != kTokEnd) lines.push_back(reader.Line());
  return lines;
}

struct TokenCase {
  const char* name;
  // A std::string, not a char pointer, because some cases contain 0 bytes.
  std::string text;
  std::string tokens;
};

TEST(Lexer, TokenRules) {
  // Cases with a 0 byte give their length: 11 is 5 bytes of ".DOF\n", the 0 and 5 bytes of
  // ".TOF\n". Without it the string would end at the 0.
  const TokenCase cases[] = {
      {"keyword", ".GRP bg01\n", "GRP IDENTIFIER:BG01 NL $"},
      {"keyword in mixed case", ".gRp X\n.end1\n.s2m\n", "GRP IDENTIFIER:X NL END1 NL S2M NL $"},
      {"digits then letters are two", "12AB\n", "IDENTIFIER:12 IDENTIFIER:AB NL $"},
      {"letters with digits, _ and @", "a1_@b\n", "IDENTIFIER:A1_@B NL $"},
      {"operators", "= < > + -\n", "'=' '<' '>' '+' '-' NL $"},
      {"text lines join", "　一行目\n　二行目\n.GRP X\n", "MESSAGE:　一行目\n　二行目 NL GRP IDENTIFIER:X NL $"},
      {"a full-width number sign continues a text", "「あ」\n＃続き\n", "MESSAGE:「あ」\n＃続き NL $"},
      {"an ASCII space starts a new text", "「あ」\n 次\n", "MESSAGE:「あ」 NL MESSAGE:次 NL $"},
      {"slashes stay inside a text", "「a//b」\n", "MESSAGE:「a//b」 NL $"},
      {"text without a final newline", "「あ」", "MESSAGE:「あ」 NL $"},
      {"two slashes", "// remark\n", "NL $"},
      {"three slashes", "/// remark\n", "NL $"},
      {"four slashes", "//// remark\n", "CMT2 NL $"},
      {"full-width number sign line", "＃ remark\n", "CMT1 NL $"},
      {"remark after a command", ".GRP X // note\n", "GRP IDENTIFIER:X NL $"},
      {"full-width number sign after a command", ".GRP X ＃note\n", "GRP IDENTIFIER:X CMT1 NL $"},
      {"remark at the end of the text", "//", "$"},
      {"lone slash", "/x\n", "'/' IDENTIFIER:X NL $"},
      {"voice mark", "@V001\n", "VOI2 IDENTIFIER:V001 NL $"},
      {"blank after the period", ". GRP\n", "' ' IDENTIFIER:GRP NL $"},
      {"digit after the period", ".1\n", "IDENTIFIER:1 NL $"},
      {"newline after the period is a plain character", ".\nX", "'\n' IDENTIFIER:X $"},
      {"a 0 byte ends the text", std::string(".DOF\n\0.TOF\n", 11), "DOF NL $"},
      {"first byte 0: a text shorter than the header", std::string("\0.DOF\n", 6), "$"},
      {"first byte 0: read from byte 128", std::string(128, '\0') + ".TOF\n", "TOF NL $"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.name;
}

TEST(Lexer, LinesCountAcrossEveryLineEndingAndPushBack) {
  // The joined message crosses one newline, taking the line from 2 to 3. The newline that ends it
  // is a token of its own and makes 4, the blank line makes 5.
  std::vector<int> lf = LinesAfterTokens(".GRP A\n「あ」\n「い」\n\n.TOF\n");
  EXPECT_EQ(lf, (std::vector<int>{1, 1, 2, 3, 4, 5, 5, 6}));
  // CR LF, a lone CR and a lone LF each count as one line.
  EXPECT_EQ(LinesAfterTokens(".GRP A\r\n「あ」\r「い」\n\r\n.TOF\r"), lf);
}

TEST(Lexer, UnknownKeywordIsReportedAtItsLine) {
  try {
    Tokens("\n\n.FOO\n");
    FAIL();
  } catch (const TextScript::ScriptError2& e) {
    EXPECT_EQ(e.Line, 3);
    EXPECT_STREQ(e.Text, "コマンド名が違います。");
  }
}

TEST(Lexer, TokenOfMoreThan1023BytesIsAnErrorAtItsLine) {
  // 1023 bytes is the longest token that fits; the cases below go beyond it.
  std::string fits(1023, 'A');
  EXPECT_EQ(Tokens(fits + "\n"), "IDENTIFIER:" + fits + " NL $");
  const struct {
    std::string text;
    int line;
  } too_long[] = {
      {"\n" + fits + "B\n", 2},                                                    // identifier
      {"\n" + std::string(1024, '7') + "\n", 2},                                   // number
      {"\n" + std::string(600, '\x88') + "\n" + std::string(424, '\x88') + "\n", 3},  // joined text lines
      {"\n////" + std::string(1024, 'c') + "\n", 2},                               // comment
  };
  for (const auto& c : too_long) {
    try {
      Tokens(c.text);
      // Reports the size rather than the long text, and lets the remaining cases run.
      ADD_FAILURE() << c.text.size();
    } catch (const TextScript::ScriptError2& e) {
      EXPECT_EQ(e.Line, c.line);
      EXPECT_STREQ(e.Text, "トークンが長すぎます。");
    }
  }
}

}  // namespace
