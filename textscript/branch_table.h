// The branch table read from "iv.txt": twenty fallback entries and blocks of
// conditions that choose a label by number.
#pragma once
#include <cstdint>
#include <string>

#include "textscript/intrusive_list.h"
#include "textscript/text_reader.h"

struct BranchEntry : CheckedListNode {
  std::string Name;
  std::string Text;  // kept, read by nothing
};

struct BranchCondition {
  std::string Left;
  std::string Right;
  char Operator = 0;  // '=', '>', ']', '<', '[', '!', or 0: never holds
};

struct BranchBlock : CheckedListNode {
  static constexpr int32_t kMaxConditions = 8;
  int32_t Id = 0;
  std::string Label;
  int32_t Count = 0;
  BranchCondition Conditions[kMaxConditions];

  // True when every condition holds (a block without conditions always does).
  bool Holds() const;
};

struct BranchTable {
  static constexpr int32_t kEntryCount = 20;
  ListOf<BranchEntry, CheckedNodeList> Entries;  // entry n is Nth(n)
  ListOf<BranchBlock, CheckedNodeList> Blocks;

  // Reads the table from the reader's text; throws ScriptError2 "書式が違います"
  // for a block not opened by "#" or holding more than eight conditions.
  void Read(TextReader& reader);
  // The label for branch n: the first holding block of id n, else entry n's
  // name (empty when n has no entry).
  std::string LabelFor(int32_t n) const;
};

// The stored form of a two-character operator.
char BranchOperator(int first, int second);
