// Scenario variables and the page-start snapshot.
#include "textscript/script_var.h"

#include "textscript/script_name.h"

// Holds the live scenario variables and a separate page-start copy. Reads and declarations go
// through the live table's per-type index, while a snapshot walks its list in order and appends
// clones, which rebuilds the copy's own index. Later changes to live values therefore leave the
// snapshot as it was.
ScriptVarTable LiveVariables;
ScriptVarTable PageStartVariables;

std::unique_ptr<ScriptVar> ScriptVar::Clone() const {
  auto copy = std::make_unique<ScriptVar>();
  copy->Type = Type;
  copy->Name = Name;
  copy->Number = Number;
  copy->Text = Text;
  return copy;
}

ScriptVar* ScriptVarTable::Find(int32_t type, std::string_view name) const {
  const auto& index = type == ScriptVar::kNumber ? first_number_ : first_string_;
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}


ScriptVar* ScriptVarTable::NumberVar(std::string_view name) {
  if (ScriptVar* var = Find(ScriptVar::kNumber, name)) return var;
  auto var = std::make_unique<ScriptVar>();
  var->Name = name;
  // Taken before the move, which leaves var null.
  ScriptVar* raw = var.get();
  Append(std::move(var));
  return raw;
}

ScriptVar* ScriptVarTable::SetNumber(std::string_view name, int32_t value) {
  ScriptVar* var = NumberVar(name);
  var->Number = value;
  return var;
}

// The index entry is fixed here from Type and Name, so changing either afterwards would make Find
// miss or misfile the variable.
void ScriptVarTable::Append(std::unique_ptr<ScriptVar> var) {
  auto& index = var->Type == ScriptVar::kNumber ? first_number_ : first_string_;
  index.emplace(FoldScriptName(var->Name), var.get());  // keeps an earlier one
  ListOf::Append(var.release());
}

void ScriptVarTable::Clear() {
  ListOf::Clear();
  first_number_.clear();
  first_string_.clear();
}

int32_t DeclareVariable(std::string_view name, int32_t value) {
  if (!name.empty() && IsAsciiDigit(name[0])) return 0;
  // Declaring an existing name keeps its current value.
  if (!LiveVariables.Find(ScriptVar::kNumber, name)) LiveVariables.SetNumber(name, value);
  return 0;
}

int32_t GetScriptValue(std::string_view text, int32_t fallback) {
  if (!text.empty() && IsAsciiDigit(text[0])) return ParseDecimal(text);
  const ScriptVar* var = LiveVariables.Find(ScriptVar::kNumber, text);
  return var ? var->Number : fallback;
}

int32_t ParseDecimal(std::string_view text) {
  uint32_t value = 0;
  // Nothing stops at a non-digit: "12a" gives 12 * 10 + ('a' - '0') = 120 + 49 = 169. Unsigned
  // arithmetic keeps overflow defined.
  for (char c : text) value = value * 10u + (static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0');
  return static_cast<int32_t>(value);
}

void SnapshotVariables() {
  PageStartVariables.Clear();
  for (const ScriptVar* var : LiveVariables) PageStartVariables.Append(var->Clone());
}

void ClearVariableSnapshot() { PageStartVariables.Clear(); }
