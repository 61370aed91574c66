/*
 * Runs compiled scripts and checks the path taken, the variables left behind, the result of Run
 * and the errors raised. Two groups override CreateState so that compiling fills them with
 * statements of their own class, whose Execute notes or changes something in the owning group
 * before it hands over to the base class. Variables, the current page and the random sequence are
 * shared by all groups; the fixture resets them before each test, so a test that loops over cases
 * has to clear what an earlier case would spoil.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_scenario.h"
#include "script_test_support.h"
#include "textscript/action_wait.h"
#include "textscript/name_set.h"

namespace {

// An interpreter whose statements record the labels they pass and can
// throw a request at their first text.
class RecordingGroup : public ScriptStateGroup {
 public:
  // Defined after RecordingState, since it has to construct one. It passes this as the owner, on
  // which the cast in Execute relies.
  std::unique_ptr<ScriptState> CreateState() override;
  void OnRunEnd() override { ++run_ends; }

  std::vector<std::string> labels;
  std::vector<int> opcodes;
  int request = -1;  // thrown as ScriptException at the first text when >= 0
  int run_ends = 0;
};

class RecordingState : public ScriptState {
 public:
  using ScriptState::ScriptState;
  ScriptState* Execute() override {
    auto* group = static_cast<RecordingGroup*>(Owner());
    // Recorded before anything can throw, so a statement that raises a request still shows up in
    // the list.
    group->opcodes.push_back(Opcode);
    if (Opcode == kOpLab) group->labels.push_back(Arg(0));
    if (Opcode == kOpMessage && group->request >= 0) throw ScriptException{group->request};
    return ScriptState::Execute();
  }
};

std::unique_ptr<ScriptState> RecordingGroup::CreateState() { return std::make_unique<RecordingState>(this); }

using InterpreterTest = ScriptTest;
using Labels = std::vector<std::string>;

TEST_F(InterpreterTest, SampleRunsThroughItsJumpsAndTheTable) {
  RecordingGroup group;
  ASSERT_EQ(ErrorOf([&] { group.LoadBranchTable(kSampleBranchTable, "iv.txt"); }), "");
  ASSERT_EQ(CompileInto(group, kSampleScenario), "");
  // The score goes 0 + 3 = 3, which is not below 0 for the PJP and lies within the table block's 1
  // to 5, so IVG goes to MID. 41 leaves 2 when divided by 3, which picks the third RJP.
  EXPECT_EQ(group.Run(-1), 0);
  // PJP falls through with SCORE 3, the table picks MID, a fresh Random's 41 picks FIN.
  EXPECT_EQ(group.labels, (Labels{"START", "YES", "CHECK", "MID", "RAND", "FIN"}));
  EXPECT_EQ(group.opcodes.front(), kOpPageBreak);  // Run(-1) starts at the first statement
  EXPECT_EQ(group.opcodes.back(), kOpReturn);
  EXPECT_EQ(LiveVariables.Find(ScriptVar::kNumber, "score")->Number, 3);
  EXPECT_EQ(group.run_ends, 1);
  EXPECT_EQ(CurrentPage, 0);
  // AddUnique returns 1 for a name that is already in the set, so this shows that the script's
  // bare name has been recorded.
  EXPECT_EQ(CompiledScriptNames.AddUnique("_START"), 1);
}

TEST_F(InterpreterTest, RunAfterAPageBreak) {
  RecordingGroup group;
  ASSERT_EQ(CompileInto(group, kSampleScenario), "");
  // Starting at page 4 skips the statement that sets SCORE to 0, so -5 survives until NO takes 1
  // off. The PJP then leaves before the IVG, which is why no branch table is loaded here.
  LiveVariables.SetNumber("SCORE", -5);
  // Page 4 is the one before NO; the PJP then goes to LOW (signed compare).
  EXPECT_EQ(group.Run(4), 0);
  // The run passes the breaks of pages 5, 7, 8 and 10 as well, yet the page stays the one given to
  // Run.
  EXPECT_EQ(CurrentPage, 4);
  EXPECT_EQ(group.labels, (Labels{"NO", "CHECK", "LOW", "RAND", "FIN"}));
  EXPECT_EQ(LiveVariables.Find(ScriptVar::kNumber, "SCORE")->Number, -6);

  // The sample has pages 1 to 10, and only -1 means the start. The error carries the requested
  // page in place of a line.
  for (int page : {11, 0, -2}) {
    ExceptionHandle error;
    EXPECT_EQ(ErrorOf([&] { group.Run(page); }, &error), "再開できるページが見つかりません") << page;
    EXPECT_EQ(error.Line, page);
  }
  EXPECT_EQ(debug_lines.back(), "_start.txt(-2): Runtime Error: 再開できるページが見つかりません\n");
}

TEST_F(InterpreterTest, EmptyScenarioRunsAndEnds) {
  RecordingGroup group;
  ASSERT_EQ(CompileInto(group, ""), "");
  EXPECT_EQ(group.Run(-1), 0);
  // Compiling adds the closing RETURN even to an empty text, so a run has a statement to begin
  // with.
  EXPECT_EQ(group.opcodes, (std::vector<int>{kOpReturn}));
  EXPECT_EQ(group.run_ends, 1);
}

// A scenario that jumps to YES when "V op W" holds, else to NO.
std::string PjpScenario(const char* condition) {
  // YES jumps to END so that it does not fall through into NO; the recorded labels then tell the
  // two outcomes apart.
  return std::string("//\n.PJP ") + condition + " YES\n.JMP NO\n//\n.LAB YES\n.JMP END\n//\n.LAB NO\n//\n.LAB END\n";
}

TEST_F(InterpreterTest, PjpComparesSigned) {
  // In the fifth case W is the smallest int, written as a subtraction because its digits alone do
  // not fit an int; an unsigned compare would rank it above 1. "007" counts as the number 7, and a
  // name without a value counts as 0.
  const struct {
    const char* condition;
    int v, w;
    bool taken;
  } cases[] = {
      {"V < W", -1, 0, true}, {"V < W", 0, -1, false}, {"V = W", 7, 7, true}, {"V = W", 7, 8, false},
      {"V > W", 1, -2147483647 - 1, true}, {"V > 3", 3, 0, false}, {"V = 007", 7, 0, true},
      {"V > UNDEFINED", 1, 0, true},
  };
  for (const auto& c : cases) {
    // Drops the variables of the previous case before this one's compile and assignments.
    LiveVariables.Clear();
    RecordingGroup group;
    ASSERT_EQ(CompileInto(group, PjpScenario(c.condition)), "");
    LiveVariables.SetNumber("V", c.v);
    LiveVariables.SetNumber("W", c.w);
    group.Run(-1);
    EXPECT_EQ(group.labels, (Labels{c.taken ? "YES" : "NO", "END"})) << c.condition << " " << c.v << " " << c.w;
  }
}

TEST_F(InterpreterTest, PstArithmeticWrapsAsUnsigned32Bit) {
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group, ".PST A = 4294967295\n.PST A + 2\n.PST B - 1\n.PST C = 99999999999\n.PST D = 5\n"), "");
  group.Run(-1);
  // 4294967295 wraps to -1, and adding 2 gives 1; B starts from 0. C keeps the low 32 bits,
  // 1215752191. The 9 is what an unknown name would return, so a missing variable would show.
  EXPECT_EQ(GetScriptValue("A", 9), 1);
  EXPECT_EQ(GetScriptValue("B", 9), -1);
  EXPECT_EQ(GetScriptValue("C", 9), static_cast<int32_t>(99999999999ULL & 0xFFFFFFFF));
  EXPECT_EQ(GetScriptValue("D", 9), 5);
}

TEST_F(InterpreterTest, ReplayModeSkipsPstAndPjpButNotRsp) {
  ScriptStateGroup group;
  // B is 0, so an executed PJP would jump to NOWHERE and throw; a clean run proves it was skipped.
  // RSP still sets C from 4 to 0.
  ASSERT_EQ(CompileInto(group, ".PST A = 5\n.PJP B = 0 NOWHERE\n.RSP C\n"), "");
  LiveVariables.SetNumber("C", 4);
  ReplayMode = 1;
  EXPECT_EQ(group.Run(-1), 0);
  EXPECT_EQ(GetScriptValue("A", 9), 0);
  EXPECT_EQ(GetScriptValue("C", 9), 0);
}

TEST_F(InterpreterTest, ResetsByFirstLetter) {
  auto fill = [] {
    LiveVariables.Clear();
    for (const char* name : {"APPLE", "avocado", "BANANA", "A"}) LiveVariables.SetNumber(name, 1);
    auto text = std::make_unique<ScriptVar>();
    text->Type = ScriptVar::kString;
    text->Name = "ASTRING";
    // A string variable whose name begins with A: the resets must leave its number alone, as they
    // touch number variables only.
    text->Number = 1;
    LiveVariables.Append(std::move(text));
  };
  auto values = [] {
    std::string out;
    for (const auto& var : LiveVariables) out += std::to_string(var->Number);
    return out;
  };
  ScriptStateGroup rst, rsx;
  ASSERT_EQ(CompileInto(rst, ".RST a\n"), "");
  ASSERT_EQ(CompileInto(rsx, ".RSX A\n"), "");
  // Filled again before each run so that both start from the same five values. Read in order, RST
  // clears APPLE, avocado and A, whatever their case, while RSX clears BANANA, the one number
  // whose name does not begin with A.
  fill();
  rst.Run(-1);
  EXPECT_EQ(values(), "00101");
  fill();
  rsx.Run(-1);
  EXPECT_EQ(values(), "11011");
}

TEST_F(InterpreterTest, RjpTakesOneOfExactlyThree) {
  const char* targets = "//\n.LAB L0\n.JMP END\n//\n.LAB L1\n.JMP END\n//\n.LAB L2\n//\n.LAB END\n";
  RecordingGroup three;
  ASSERT_EQ(CompileInto(three, std::string(".RJP L0\n.RJP L1\n.RJP L2\n") + targets), "");
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    // The labels pile up over runs of the same group, so they are cleared to make the first one
    // the target of this run's jump. The random sequence goes on from run to run.
    three.labels.clear();
    three.Run(-1);
    seen.push_back(three.labels.at(0));
  }
  // Random gives 41, 18467, 6334: remainders 2, 2, 1.
  EXPECT_EQ(seen, (Labels{"L2", "L2", "L1"}));

  for (const char* run : {".RJP L0\n.RJP L1\n", ".RJP L0\n.RJP L1\n.RJP L2\n.RJP L2\n"}) {
    ScriptStateGroup group;
    ASSERT_EQ(CompileInto(group, std::string(".DOF\n") + run + targets), "");
    ExceptionHandle error;
    EXPECT_EQ(ErrorOf([&] { group.Run(-1); }, &error), "RJP: ジャンプ先を３つ指定してください。");
    EXPECT_EQ(error.Line, 3);
  }
}

TEST_F(InterpreterTest, ClmSkipsItsRun) {
  RecordingGroup group;
  ASSERT_EQ(CompileInto(group, ".CLM 「a」\n.CLM 「b」\n.GRP X\n"), "");
  group.Run(-1);
  // One kOpClm for two CLM lines: the first is executed and moves past the rest of its run,
  // straight to GRP.
  EXPECT_EQ(group.opcodes, (std::vector<int>{kOpClm, kOpGrp, kOpReturn}));
}

TEST_F(InterpreterTest, RuntimeErrorsCarryTheStatementLine) {
  // A statement's line is one more than where it stands in the text, as the newline that ends it
  // is counted first. The JMP on the third line is thus reported at 4.
  const struct {
    const char* text;
    const char* message;
    int line;
  } cases[] = {
      {".DOF\n.PST A = B\n", "数値を指定してください。", 3},
      {".DOF\n\n.JMP NOWHERE\n", "ラベルが見つかりません。[NOWHERE]", 4},
      {".DOF\n.PJP A = 0 NOWHERE\n", "ラベルが見つかりません。[NOWHERE]", 3},
      // A label that is the first statement has no page break before it.
      {".LAB FIRST\n.JMP FIRST\n", "ラベルの直前にページ区切りがありません", 3},
      {".DOF\n.LAB L\n.JMP L\n", "ラベルの直前にページ区切りがありません", 4},
  };
  for (const auto& c : cases) {
    ScriptStateGroup group;
    ASSERT_EQ(CompileInto(group, c.text), "") << c.text;
    ExceptionHandle error;
    EXPECT_EQ(ErrorOf([&] { group.Run(-1); }, &error), c.message) << c.text;
    EXPECT_EQ(error.Line, c.line) << c.text;
    EXPECT_STREQ(error.Source, "_start.txt");
    EXPECT_EQ(debug_lines.back(), "_start.txt(" + std::to_string(c.line) + "): Runtime Error: " + c.message + "\n");
  }
}

TEST_F(InterpreterTest, LabelLookupIsCaseInsensitiveAndTakesTheFirst) {
  ScriptStateGroup group;
  ASSERT_EQ(CompileInto(group, "//\n.LAB TWICE\n//\n.LAB TWICE\n"), "");
  // Statement 0 is the page break in front of the first TWICE, and that is what the lookup
  // returns.
  EXPECT_EQ(group.FindLabel("twice"), group.At(0));
  EXPECT_EQ(group.FindLabel("NONE"), nullptr);
}

TEST_F(InterpreterTest, RequestsMapToRunResults) {
  const struct {
    int code, result;
    bool snapshot;
  } cases[] = {{kRequestTitle, 1, true}, {kRequestLoad, 2, true}, {kRequestScenarioBack, 0, false}, {7, 0, false}};
  for (const auto& c : cases) {
    // A snapshot left by the title or load case would otherwise be counted in the cases that
    // expect none.
    ClearVariableSnapshot();
    RecordingGroup group;
    ASSERT_EQ(CompileInto(group, ".PST SCORE = 4\n「あ」\n.PST SCORE = 9\n"), "");
    group.request = c.code;
    EXPECT_EQ(group.Run(-1), c.result) << c.code;
    // The run's end is reported once even when a request cuts the run short.
    EXPECT_EQ(group.run_ends, 1);
    EXPECT_EQ(PageStartVariables.Count(), c.snapshot ? 1u : 0u) << c.code;
    if (c.snapshot) {
      EXPECT_EQ(PageStartVariables.At(0)->Number, 4);
    }
    // The request is thrown at the message, so the assignment of 9 after it is never reached.
    EXPECT_EQ(GetScriptValue("SCORE", 0), 4);
  }
}

// The action wait: a statement arms an action, the installed hooks drive it.
int frames_waited = 0;
int actions_freed = 0;
// Just a distinct non-null address to compare with; it must never be dereferenced as an ACT.
ACT* const kFakeAction = reinterpret_cast<ACT*>(&frames_waited);

class ArmingGroup : public ScriptStateGroup {
 public:
  std::unique_ptr<ScriptState> CreateState() override;
  bool throw_after_arming = false;
};

class ArmingState : public ScriptState {
 public:
  using ScriptState::ScriptState;
  ScriptState* Execute() override {
    auto* group = static_cast<ArmingGroup*>(Owner());
    if (Opcode == kOpDof) {
      // Armed before the possible throw, so that the request leaves an action behind for the run
      // to clean up.
      group->ActiveAction = kFakeAction;
      if (group->throw_after_arming) throw ScriptException{kRequestTitle};
    }
    return ScriptState::Execute();
  }
};

std::unique_ptr<ScriptState> ArmingGroup::CreateState() { return std::make_unique<ArmingState>(this); }

TEST_F(InterpreterTest, ArmedActionIsWaitedThroughTheHooks) {
  frames_waited = actions_freed = 0;
  ActionWaitHooks hooks;
  // True means the action is finished, here at the third frame. The pointer is compared first, so
  // a call with another action would not be counted.
  hooks.WaitFrame = [](ACT* action) { return action == kFakeAction && ++frames_waited == 3; };
  hooks.Free = [](ACT*) { ++actions_freed; };
  SetActionWaitHooks(hooks);
  ArmingGroup group;
  ASSERT_EQ(CompileInto(group, ".DOF\n"), "");
  EXPECT_EQ(group.Run(-1), 0);
  EXPECT_EQ(frames_waited, 3);
  EXPECT_EQ(group.ActiveAction, nullptr);

  group.throw_after_arming = true;
  EXPECT_EQ(group.Run(-1), 1);
  // The request ends the run with the action still armed, so the run has to free it and clear the
  // pointer.
  EXPECT_EQ(actions_freed, 1);
  EXPECT_EQ(group.ActiveAction, nullptr);

  // Unfilled, the wait ends at once without a frame.
  SetActionWaitHooks({});
  group.throw_after_arming = false;
  EXPECT_EQ(group.Run(-1), 0);
  // Still 3, so neither the interrupted run nor the one without hooks waited a frame.
  EXPECT_EQ(frames_waited, 3);
  EXPECT_EQ(group.ActiveAction, nullptr);
}

}  // namespace
