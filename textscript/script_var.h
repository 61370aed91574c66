// Scenario variables: the live table that outlives every compiled script,
// the page-start snapshot that save files store, and the value helpers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "textscript/intrusive_list.h"
#include "textscript/script_name.h"

struct ScriptVar : ListNode {
  enum : int32_t { kNumber = 0, kString = 1 };
  int32_t Type = kNumber;
  std::string Name;
  int32_t Number = 0;
  std::string Text;  // the value of a string variable

  // A variable of no table with this one's type, name and value.
  std::unique_ptr<ScriptVar> Clone() const;
};

// Variables in the order they were first named; lookups compare names
// without regard to ASCII case, through an index beside the list. Variables
// leave the table only through Clear, which keeps the index whole.
class ScriptVarTable : public ListOf<ScriptVar, NodeList> {
 public:
  // The first variable of that type and name, or null.
  ScriptVar* Find(int32_t type, std::string_view name) const;
  // The number variable of that name, created at the end with value 0 when missing.
  ScriptVar* NumberVar(std::string_view name);
  // NumberVar with its value set.
  ScriptVar* SetNumber(std::string_view name, int32_t value);
  // Appends a variable of no table at the tail.
  void Append(std::unique_ptr<ScriptVar> var);
  void Clear();

 private:
  // Folded name -> the first variable of that name, per type.
  using NameIndex = std::unordered_map<std::string, ScriptVar*, ScriptNameHasher, ScriptNameEquals>;
  NameIndex first_number_;
  NameIndex first_string_;
};

// The variables of the running game, and their copy taken when the current page began.
extern ScriptVarTable LiveVariables;
extern ScriptVarTable PageStartVariables;

// Creates the number variable with the value unless it exists or the name
// begins with a digit. Returns 0.
int32_t DeclareVariable(std::string_view name, int32_t value);
// A digit-led text is its decimal value; otherwise the live number variable
// of that name, else fallback.
int32_t GetScriptValue(std::string_view text, int32_t fallback);
// Decimal value of a digit run, wrapping as unsigned 32-bit; every character
// counts as (character - '0').
int32_t ParseDecimal(std::string_view text);

// Replaces the page-start snapshot with a copy of the live table.
void SnapshotVariables();
void ClearVariableSnapshot();
