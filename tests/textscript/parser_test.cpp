#include "textscript/parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/text_encoding.h"
#include "sample_scenario.h"
#include "script_test_support.h"

namespace {

// One statement as "line opcode[op] args... [page]".
std::string Describe(const ScriptState& s) {
  std::string out = std::to_string(s.Line) + " " + std::to_string(s.Opcode);
  if (s.Operator) out += s.Operator;
  for (size_t i = 0; i < s.ArgCount(); ++i) out += std::string(" ") + s.Arg(i);
  if (s.Page) out += " p" + std::to_string(s.Page);
  return out;
}

std::vector<std::string> Statements(const ScriptStateGroup& group) {
  std::vector<std::string> out;
  for (size_t i = 0; i < group.StateCount(); ++i) out.push_back(Describe(*group.StateAt(i)));
  return out;
}

using ParserTest = ScriptTest;

TEST_F(ParserTest, SampleCompilesIntoItsStatements) {
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group, kSampleScenario), "");
  const std::vector<std::string> want = {
      "2 34 p1",
      "3 5 START",
      "4 9= SCORE 0",
      "5 2 BLACK",
      "7 1 　テストです。#1さん、ようこそ。\n　二行目です。",
      "8 34 p2",
      "9 10 YES 「はい」",
      "10 10 NO 「いいえ」",
      "11 34 p3",
      "12 5 YES",
      "13 9+ SCORE 3",
      "14 1 「正解です」",
      "15 15 CHECK",
      "16 34 p4",
      "17 5 NO",
      "18 9- SCORE 1",
      "19 1 「不正解です」",
      "20 34 p5",
      "21 5 CHECK",
      "22 17< SCORE 0 LOW",
      "23 25 0",
      "24 34 p6",
      "25 5 MID",
      "26 1 「まあまあ」",
      "27 15 RAND",
      "28 34 p7",
      "29 5 LOW",
      "30 1 「残念」",
      "31 34 p8",
      "32 5 RAND",
      "33 16 R1",
      "34 16 R1",
      "35 16 FIN",
      "36 34 p9",
      "37 5 R1",
      "38 1 「当たり」",
      "39 34 p10",
      "40 5 FIN",
      "41 28",
      "41 0",
  };
  EXPECT_EQ(Statements(group), want);
  EXPECT_EQ(group.StateAt(1)->Arg(1), nullptr);
  EXPECT_EQ(group.StateAt(38)->Arg(0), nullptr);
  // The parser declared the variable that PST and PJP name.
  ASSERT_EQ(LiveVariables.Count(), 1u);
  EXPECT_EQ(LiveVariables.At(0)->Name, "SCORE");
}

TEST_F(ParserTest, EveryFormMakesItsStatement) {
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group,
                        ".GRP A B\n.CHR C\n.CHL D\n.LGR E\n.WAV F\n.VOI G\n@H\n.S1A I\n.S1B J\n.S1M\n"
                        ".S2A K\n.S2B L\n.S2M\n.FLS 3\n.RMS 「r」\n.CLM 「c」\n.RSP M\n.RST N\n.RSX O\n"
                        ".SFS P\n.DGR Q\n.DON R\n.DOF\n.TOF\n.SSL S\n.END\n.END T\n.END2 U\n.SED\n"
                        ".PJP V > 12 W\n.PJP X = Y Z\n"),
            "");
  const std::vector<std::string> want = {
      "2 2 A B",  "3 3 C",    "4 4 D",    "5 13 E",   "6 8 F",    "7 14 G",   "8 14 H",
      "9 36 I",   "10 37 J",  "11 38",    "12 39 K",  "13 40 L",  "14 41",    "15 35 3",
      "16 11 「r」", "17 12 「c」", "18 18 M", "19 19 N", "20 20 O", "21 21 P", "22 31 Q",
      "23 22 R",  "24 23",    "25 24",    "26 26 S",  "27 27",    "28 27 T",  "29 29 U",
      "30 30",    "31 17> V 12 W", "32 17= X Y Z", "32 0",
  };
  EXPECT_EQ(Statements(group), want);
  // Variables of PJP (the value too, unless digits), PST, RSP and DON, in first-mention order.
  std::vector<std::string> names;
  for (const auto& var : LiveVariables) names.push_back(var->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"M", "R", "V", "X", "Y"}));
}

TEST_F(ParserTest, PageBreaksComeOnePerRunOfBlankAndCommentLines) {
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group, ".DOF\n\n\n\n// c\n.TOF\n.SED\n＃c\n////c\n"), "");
  EXPECT_EQ(Statements(group), (std::vector<std::string>{"2 23", "6 34 p1", "7 24", "8 30", "10 34 p2", "10 0"}));

  ScriptStateGroup blank;
  ASSERT_EQ(CompileInto(blank, "\n\n\n"), "");
  EXPECT_EQ(Statements(blank), (std::vector<std::string>{"4 34 p1", "4 0"}));

  ScriptStateGroup empty;
  ASSERT_EQ(CompileInto(empty, ""), "");
  EXPECT_EQ(Statements(empty), (std::vector<std::string>{"1 0"}));
}

TEST_F(ParserTest, ErrorsCarryTheirExactTexts) {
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
  EXPECT_EQ(group.LastError2.Line, 2);
  EXPECT_EQ(debug_lines, (std::vector<std::string>{"_start.txt(2): Compile Error: コマンド名が違います。\n"}));
}

TEST_F(ParserTest, StatementLinesAre32Bit) {
  std::string text(70000, '\n');
  text += ".DOF\n";
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group, text), "");
  EXPECT_EQ(group.StateAt(0)->Line, 70001);
  EXPECT_EQ(group.StateAt(1)->Line, 70002);
}

TEST_F(ParserTest, TheSampleGameCompiles) {
  auto read = [](const char* name) {
    std::ifstream in(std::string(VESPRI_SOURCE_DIR) + "/game/scenario/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return plat::Utf8ToCp932(s.str());
  };
  std::string scenario = read("_start.txt"), table = read("iv.txt");
  if (scenario.empty()) GTEST_SKIP() << "no sample game scenario";
  ScriptStateGroup group;
  EXPECT_EQ(ErrorOf([&] { group.LoadBranchTable(table, "iv.txt"); }), "");
  ASSERT_EQ(CompileInto(group, scenario), "");
  EXPECT_GT(group.StateCount(), 100u);
  EXPECT_NE(group.FindLabel("PRSK"), nullptr);
}

}  // namespace
