// The debug window's model.
#include "script/dialogs/debug_window_model.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ascii_case.h"
#include "platform/text_encoding.h"
#include "textscript/script_error.h"
#include "textscript/script_var.h"

namespace {
// Keeps the debug window's field texts and carries out its commands on the DebugTarget, without
// any drawing. The setters trim what is typed, Command runs the action for a control, and results
// show up as message boxes, changed fields or the done flag. Init has to run before the record
// texts are read, since they are empty until then.
constexpr const char* kNone = "-----";

// The search for the terminator stops at the field's size, so a name that fills the whole field is
// still read within bounds.
std::string RecordName(const SceneRecord& record) {
  return std::string(record.name, strnlen(record.name, sizeof record.name));
}

// The limit counts code page 932 bytes, where a full-width character takes two: 29 bytes hold at
// most 14 of them.
std::string Held(const std::string& text, size_t bytes) { return text.substr(0, plat::Cp932CutLength(text, bytes)); }

// The decimal value, held to 32 bits.
int32_t ParseValue(const std::string& text) {
  // Parsed wider than the result so that the clamp sees the true value: "99999999999" becomes
  // 2147483647 instead of wrapping.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// A list box's order: ASCII letters without their case.
bool CaseBlindLess(const std::string& a, const std::string& b) {
  // The unsigned comparison puts bytes from 0x80 up after ASCII, whether or not plain char is
  // signed.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(plat::AsciiLower(x)) < static_cast<unsigned char>(plat::AsciiLower(y));
  });
}

std::string EffectText(const SceneRecord& record) {
  return record.kind == kEffectLooping ? RecordName(record) + " (Loop)" : kNone;
}
}  // namespace

std::vector<std::string> VariableListLines(const ScriptVarTable& variables) {
  std::vector<std::string> lines;
  for (const auto& var : variables) {
    char line[96];
    std::snprintf(line, sizeof line, "%8s : %d", var->Name.c_str(), var->Number);
    lines.emplace_back(line);
  }
  // The lines' own order: the padding puts short names first.
  std::stable_sort(lines.begin(), lines.end(), CaseBlindLess);
  return lines;
}

std::vector<std::string> SceneFlagListLines(const std::vector<std::string>& scenes) {
  std::vector<std::string> lines(scenes);
  std::stable_sort(lines.begin(), lines.end(), CaseBlindLess);
  return lines;
}

void DebugWindowModel::Init() {
  line_ = std::to_string(target_.line - 1);
  const SceneRecord* r = target_.records;
  const SceneRecord& picture = r[kRecordPicture];
  // One record stands for either kind of picture, so at most one of these two texts is replaced
  // below.
  grp_ = chr_ = kNone;
  switch (picture.kind) {
    case kPictureBlack: grp_ = "Black"; break;
    case kPictureWhite: grp_ = "White"; break;
    case kPictureBackground: grp_ = RecordName(picture); break;
    case kPictureCharacter: chr_ = RecordName(picture); break;
    default: break;
  }
  chl_ = r[kRecordCharacter].kind == 0 ? kNone : RecordName(r[kRecordCharacter]);
  wav_ = r[kRecordMusic].kind == 0 ? kNone : RecordName(r[kRecordMusic]);
  s1_ = EffectText(r[kRecordSe1]);
  s2_ = EffectText(r[kRecordSe2]);
}

const std::string& DebugWindowModel::RecordText(int id) const {
  switch (id) {
    case kIdLineText: return line_;
    case kIdChrText: return chr_;
    case kIdGrpText: return grp_;
    case kIdChlText: return chl_;
    case kIdWavText: return wav_;
    case kIdS1Text: return s1_;
    default: return s2_;
  }
}

void DebugWindowModel::SetName(const std::string& text) { name_ = Held(text, kVarNameBytes); }
void DebugWindowModel::SetLabel(const std::string& text) { label_ = Held(text, kLabelBytes); }

void DebugWindowModel::SetValue(const std::string& text) {
  value_.clear();
  // The cut to 11 characters comes before the filter, so dropped characters count too: "12 345 678
  // 901" leaves "12345678". A typed minus sign is dropped.
  for (char c : text.substr(0, kVarValueBytes))
    if (c >= '0' && c <= '9') value_ += c;
}

void DebugWindowModel::Command(int id) {
  switch (id) {
    case kIdShowVar: ShowVariable(); break;
    case kIdChangeVar: ChangeVariable(); break;
    case kIdJump: Jump(); break;
    case kIdVarList: target_.show_variables(*target_.variables); break;
    case kIdSceneList: target_.show_scenes(*target_.unlocked_scenes); break;
    case kIdCancel: done_ = true; break;
    default: break;
  }
}

void DebugWindowModel::ShowVariable() {
  if (name_.empty()) return Error("変数名を入力してください");
  const ScriptVar* var = target_.variables->Find(ScriptVar::kNumber, name_);
  if (!var) return Error("変数がありません");
  // Set directly and not through SetValue, which would strip the sign of a negative number.
  value_ = std::to_string(var->Number);
}

void DebugWindowModel::ChangeVariable() {
  if (name_.empty()) return Error("変数名を入力してください");
  if (value_.empty()) return Error("数値を入力してください");
  if (!target_.variables->Find(ScriptVar::kNumber, name_)) {
    // Declining leaves the table unchanged. Agreeing adds the variable at 0, and the assignment
    // below then gives it the entered number.
    if (!boxes_.ask("変数がありません。新たに現在の数値で追加しますか？", "エラー")) return;
    target_.variables->SetNumber(name_, 0);
  }
  target_.variables->SetNumber(name_, ParseValue(value_));
  boxes_.tell("変更しました", "変数");
}

void DebugWindowModel::Jump() {
  if (label_.empty()) return Error("ラベル名を入力してください");
  bool found = false;
  try {
    found = target_.has_label(label_);
  } catch (const TextScript::ScriptError2&) {
    found = false;  // a label the scenario cannot name is not there
  }
  if (!found) return Error("指定したラベルがありません");
  // This only files the request. Setting the done flag afterwards closes the window so that the
  // game can go on and reach the jump; the error paths above leave it open for another try.
  target_.request_jump(label_);
  done_ = true;
}
