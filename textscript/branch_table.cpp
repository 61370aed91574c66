// Reading the branch table and choosing a branch's label.
#include "textscript/branch_table.h"

#include <memory>

#include "textscript/script_error.h"
#include "textscript/script_name.h"
#include "textscript/script_var.h"

// Parses the branch table's text and picks a label by number. Read stores each operator as the
// one-character code from BranchOperator; LabelFor tests the conditions through
// BranchBlock::Holds, which fetches the operands' values on each lookup, not while reading.
char BranchOperator(int first, int second) {
  if (first == '=') return '=';  // the second character is not looked at
  if (first == '>' && second == '>') return '>';
  if (first == '>' && second == '=') return ']';
  if (first == '<' && second == '<') return '<';
  if (first == '<' && second == '=') return '[';
  if (first == '<' && second == '>') return '!';
  return 0;
}

namespace {

bool ConditionHolds(const BranchCondition& c) {
  int32_t l = GetScriptValue(c.Left, 0);
  int32_t r = GetScriptValue(c.Right, 0);
  switch (c.Operator) {
    case '=': return l == r;
    case '>': return l > r;
    case ']': return l >= r;
    case '<': return l < r;
    case '[': return l <= r;
    case '!': return l != r;
    default: return false;
  }
}

// The first character of the next line that is neither blank nor a "//" comment.
int NextLineStart(TextReader& reader) {
  for (;;) {
    reader.SkipSpace();
    int c = reader.GetCharNoComment();
    if (c != '\n') return c;
  }
}

void ReadUpperIdent(TextReader& reader, std::string& out) {
  reader.ReadIdent(out);
  UpperAscii(out);
}

void ReadRestOfLine(TextReader& reader, std::string& out) {
  out.clear();
  reader.ReadWhile(out, kLineClass);
  reader.GetChar();  // its newline
}

}  // namespace

bool BranchBlock::Holds() const {
  for (int32_t i = 0; i < Count; ++i) {
    if (!ConditionHolds(Conditions[i])) return false;
  }
  return true;
}

void BranchTable::Read(TextReader& reader) {
  Entries.Clear();
  Blocks.Clear();
  // Entries go by position: line n becomes entry n, and no "#" is looked for here, so a missing
  // line would turn a block's opening line into an entry.
  for (int32_t i = 0; i < kEntryCount; ++i) {
    auto* entry = new BranchEntry;
    Entries.Append(entry);
    reader.SkipBlanks();
    ReadUpperIdent(reader, entry->Name);
    reader.SkipBlanks();
    ReadRestOfLine(reader, entry->Text);
  }
  std::string number;
  for (;;) {
    int c = NextLineStart(reader);
    if (c == 0) return;
    if (c != '#') throw TextScript::ScriptError2(reader.Line(), "%s", kBadFormat);
    // Held here until the Append below, so that the throw for a ninth condition frees the
    // half-read block.
    auto block = std::make_unique<BranchBlock>();
    reader.ReadNumber(number);
    block->Id = ParseDecimal(number);
    reader.SkipLine();
    reader.SkipSpace();
    ReadUpperIdent(reader, block->Label);
    reader.SkipLine();
    for (;;) {
      c = NextLineStart(reader);
      if (c == 0) break;
      // Put back for whoever reads next: the outer loop expects the "#", ReadUpperIdent the first
      // letter of the left operand.
      reader.UngetChar(c);
      if (c == '#') break;
      if (block->Count == BranchBlock::kMaxConditions) throw TextScript::ScriptError2(reader.Line(), "%s", kBadFormat);
      BranchCondition& condition = block->Conditions[block->Count++];
      ReadUpperIdent(reader, condition.Left);
      reader.SkipBlanks();
      // Two characters are taken whatever the first one is. "HP>=MAX" gives Left "HP", Operator
      // ']' and Right "MAX".
      int first = reader.GetChar();
      int second = reader.GetChar();
      condition.Operator = BranchOperator(first, second);
      reader.SkipBlanks();
      ReadUpperIdent(reader, condition.Right);
      reader.SkipLine();
    }
    Blocks.Append(block.release());
  }
}

std::string BranchTable::LabelFor(int32_t n) const {
  // Blocks may share an id, and text order decides between them. For n = 3, each block with id 3
  // is tried in turn; if none holds, the fourth entry's name is the answer.
  for (const BranchBlock* block : Blocks) {
    if (block->Id == n && block->Holds()) return block->Label;
  }
  // A negative n would count from the tail.
  const BranchEntry* entry = n >= 0 ? Entries.Nth(n) : nullptr;
  return entry ? entry->Name : std::string();
}
