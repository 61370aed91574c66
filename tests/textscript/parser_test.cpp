/*
 * Compiles script texts and compares the statements, page breaks, declared variables and error
 * messages with exact expected values. Statements() renders a compiled group as one string per
 * statement through Describe(), so a whole program is compared at once. A statement's line is the
 * one reached after its closing newline, hence one more than where it stands in the text. Errors
 * come back through the helpers as message and exception, while the fixture's debug lines show
 * what was logged.
 */
#include "textscript/parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/text_encoding.h"
#include "sample_scenario.h"
#include "script_test_support.h"
#include "textscript/script_commands.h"

namespace {

// One statement as "line OPCODE[op] args... [page]".
std::string Describe(const ScriptState& s) {
  // The operator and the page are left out when they are zero, so "4 PST= SCORE 0" has an operator
  // and no page.
  std::string out = std::to_string(s.Line) + " " + OpcodeName(s.Opcode);
  if (s.Operator) out += s.Operator;
  for (size_t i = 0; i < s.ArgCount(); ++i) out += std::string(" ") + s.Arg(i);
  if (s.Page) out += " p" + std::to_string(s.Page);
  return out;
}

std::vector<std::string> Statements(const ScriptStateGroup& group) {
  std::vector<std::string> out;
  for (const ScriptState* s : group) out.push_back(Describe(*s));
  return out;
}

using ParserTest = ScriptTest;

TEST_F(ParserTest, SampleCompilesIntoItsStatements) {
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group, kSampleScenario), "");
  const std::vector<std::string> want = {
      "2 PAGE_BREAK p1",
      "3 LAB START",
      "4 PST= SCORE 0",
      "5 GRP BLACK",
      "7 MESSAGE 　テストです。#1さん、ようこそ。\n　二行目です。",
      "8 PAGE_BREAK p2",
      "9 SEL YES 「はい」",
      "10 SEL NO 「いいえ」",
      "11 PAGE_BREAK p3",
      "12 LAB YES",
      "13 PST+ SCORE 3",
      "14 MESSAGE 「正解です」",
      "15 JMP CHECK",
      "16 PAGE_BREAK p4",
      "17 LAB NO",
      "18 PST- SCORE 1",
      "19 MESSAGE 「不正解です」",
      "20 PAGE_BREAK p5",
      "21 LAB CHECK",
      "22 PJP< SCORE 0 LOW",
      "23 IVG 0",
      "24 PAGE_BREAK p6",
      "25 LAB MID",
      "26 MESSAGE 「まあまあ」",
      "27 JMP RAND",
      "28 PAGE_BREAK p7",
      "29 LAB LOW",
      "30 MESSAGE 「残念」",
      "31 PAGE_BREAK p8",
      "32 LAB RAND",
      "33 RJP R1",
      "34 RJP R1",
      "35 RJP FIN",
      "36 PAGE_BREAK p9",
      "37 LAB R1",
      "38 MESSAGE 「当たり」",
      "39 PAGE_BREAK p10",
      "40 LAB FIN",
      "41 END1",
      "41 RETURN",
  };
  EXPECT_EQ(Statements(group), want);
  // An argument past the last one is null: LAB START has one argument, and END1, at index 38, has
  // none.
  EXPECT_EQ(group.At(1)->Arg(1), nullptr);
  EXPECT_EQ(group.At(38)->Arg(0), nullptr);
  // The parser declared the variable that PST and PJP name.
  ASSERT_EQ(LiveVariables.Count(), 1u);
  EXPECT_EQ(LiveVariables.At(0)->Name, "SCORE");
}

TEST_F(ParserTest, EveryFormMakesItsStatement) {
  ScriptStateGroup group;
  // "@H" makes the same VOI statement as ".VOI", and END takes an argument or none. No line is
  // blank or a comment, so the result has no page break.
  ASSERT_EQ(CompileInto(group,
                        ".GRP A B\n.CHR C\n.CHL D\n.LGR E\n.WAV F\n.VOI G\n@H\n.S1A I\n.S1B J\n.S1M\n"
                        ".S2A K\n.S2B L\n.S2M\n.FLS 3\n.RMS 「r」\n.CLM 「c」\n.RSP M\n.RST N\n.RSX O\n"
                        ".SFS P\n.DGR Q\n.DON R\n.DOF\n.TOF\n.SSL S\n.END\n.END T\n.END2 U\n.SED\n"
                        ".PJP V > 12 W\n.PJP X = Y Z\n"),
            "");
  const std::vector<std::string> want = {
      "2 GRP A B",  "3 CHR C",    "4 CHL D",    "5 LGR E",   "6 WAV F",    "7 VOI G",   "8 VOI H",
      "9 S1A I",   "10 S1B J",  "11 S1M",    "12 S2A K",  "13 S2B L",  "14 S2M",    "15 FLS 3",
      "16 RMS 「r」", "17 CLM 「c」", "18 RSP M", "19 RST N", "20 RSX O", "21 SFS P", "22 DGR Q",
      "23 DON R",  "24 DOF",    "25 TOF",    "26 SSL S",  "27 END",    "28 END T",  "29 END2 U",
      "30 SED",    "31 PJP> V 12 W", "32 PJP= X Y Z", "32 RETURN",
  };
  EXPECT_EQ(Statements(group), want);
  // Variables of PJP (the value too, unless digits), PST, RSP and DON, in first-mention order.
  std::vector<std::string> names;
  // W and Z are jump targets and 12 is a digit run, so none of them is declared.
  for (const auto& var : LiveVariables) names.push_back(var->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"M", "R", "V", "X", "Y"}));
}

TEST_F(ParserTest, PageBreaksComeOnePerRunOfBlankAndCommentLines) {
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group, ".DOF\n\n\n\n// c\n.TOF\n.SED\n＃c\n////c\n"), "");
  EXPECT_EQ(Statements(group), (std::vector<std::string>{"2 DOF", "6 PAGE_BREAK p1", "7 TOF", "8 SED", "10 PAGE_BREAK p2", "10 RETURN"}));

  ScriptStateGroup blank;
  ASSERT_EQ(CompileInto(blank, "\n\n\n"), "");
  // Blank lines alone still make a page, whereas an empty text, below, gives only the closing
  // RETURN.
  EXPECT_EQ(Statements(blank), (std::vector<std::string>{"4 PAGE_BREAK p1", "4 RETURN"}));

  ScriptStateGroup empty;
  ASSERT_EQ(CompileInto(empty, ""), "");
  EXPECT_EQ(Statements(empty), (std::vector<std::string>{"1 RETURN"}));
}

TEST_F(ParserTest, ErrorsCarryTheirExactTexts) {
  // The message names the token found and, in many cases, those that would fit. "$" is the end of
  // the input and "$undefined." a character that makes no token. The last two cases fail on a rule
  // of their own: RST and RSX take a name of one character.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {".GRP A B C\n", "parse error, unexpected IDENTIFIER, expecting NL"},
      {".GRP A", "parse error, unexpected $, expecting IDENTIFIER or NL"},
      {".GRP A ＃c\n", "parse error, unexpected CMT1, expecting IDENTIFIER or NL"},
      {"ABC\n", "parse error, unexpected IDENTIFIER"},
      {"=\n", "parse error, unexpected '='"},
      {". GRP\n", "parse error, unexpected $undefined."},
      {"/x\n", "parse error, unexpected $undefined."},
      {".JMP\n", "parse error, unexpected NL, expecting IDENTIFIER"},
      {"@\n", "parse error, unexpected NL, expecting IDENTIFIER"},
      {".RMS X\n", "parse error, unexpected IDENTIFIER, expecting MESSAGE"},
      {".SEL A B\n", "parse error, unexpected IDENTIFIER, expecting MESSAGE"},
      {".SEL 「x」\n", "parse error, unexpected MESSAGE, expecting IDENTIFIER"},
      {".S1M A\n", "parse error, unexpected IDENTIFIER, expecting NL"},
      {".END =\n", "parse error, unexpected '=', expecting IDENTIFIER or NL"},
      {".END1 A B\n", "parse error, unexpected IDENTIFIER, expecting NL"},
      {".PJP A + 1 L\n", "parse error, unexpected '+', expecting '=' or '<' or '>'"},
      {".PJP A = 1\n", "parse error, unexpected NL, expecting IDENTIFIER"},
      {".PST A < 1\n", "parse error, unexpected '<', expecting '=' or '+' or '-'"},
      {".PST A = -\n", "parse error, unexpected '-', expecting IDENTIFIER"},
      {".DOF", "parse error, unexpected $, expecting NL"},
      {".RST AB\n", "変数名は１文字にして下さい"},
      {".RSX 12\n", "変数名は１文字にして下さい"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompileMessage(c.text), c.message) << c.text;
  // One letter is accepted in either case.
  EXPECT_EQ(CompileMessage(".RST A\n.RSX b\n"), "");
}

TEST_F(ParserTest, ParseErrorIsLoggedWithoutLineAndThrownAtTheLexerLine) {
  ExceptionHandle error;
  EXPECT_EQ(CompileMessage(".DOF\n.GRP A B C\n", &error), "parse error, unexpected IDENTIFIER, expecting NL");
  EXPECT_STREQ(error.Source, "_start.txt");
  EXPECT_EQ(error.Line, 2);
  EXPECT_EQ(error.Type, 0);
  EXPECT_EQ(debug_lines, (std::vector<std::string>{"_start.txt(-1): parse error, unexpected IDENTIFIER, expecting NL\n"}));
}

TEST_F(ParserTest, LexerErrorIsACompileError) {
  ExceptionHandle error;
  ScriptStateGroup group;
  EXPECT_EQ(CompileInto(group, "\n.FOO\n", &error), "コマンド名が違います。");
  EXPECT_EQ(error.Line, 2);
  // The group keeps the error's line as well, so it can be read without the exception.
  EXPECT_EQ(group.LastError2.Line, 2);
  EXPECT_EQ(debug_lines, (std::vector<std::string>{"_start.txt(2): Compile Error: コマンド名が違います。\n"}));
}

TEST_F(ParserTest, StatementLinesAre32Bit) {
  std::string text(70000, '\n');
  text += ".DOF\n";
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group, text), "");
  EXPECT_EQ(group.At(0)->Line, 70001);
  EXPECT_EQ(group.At(1)->Line, 70002);
}

TEST_F(ParserTest, TheSampleGameCompiles) {
  auto read = [](const char* name) {
    std::ifstream in(std::string(VESPRI_SOURCE_DIR) + "/game/scenario/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // The script files are UTF-8, but the compiler works on CP932 bytes, so the text is converted
    // first. A file that cannot be opened yields an empty string.
    return plat::Utf8ToCp932(s.str());
  };
  std::string scenario = read("_start.txt"), table = read("iv.txt");
  // A checkout without the game's scenario skips the test instead of failing it.
  if (scenario.empty()) GTEST_SKIP() << "no sample game scenario";
  ScriptStateGroup group;
  EXPECT_EQ(ErrorOf([&] { group.LoadBranchTable(table, "iv.txt"); }), "");
  ASSERT_EQ(CompileInto(group, scenario), "");
  EXPECT_GT(group.Count(), 100);
  EXPECT_NE(group.FindLabel("PRSK"), nullptr);
}

}  // namespace
