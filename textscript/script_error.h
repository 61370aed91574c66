// The script language's two error records, their message texts, and the
// helpers that turn them into the engine's error record.
#pragma once
#include <cstdint>

namespace TextScript {

// An error code with a line; only ever passed on (its texts are ScriptErrorText).
struct ScriptError {
  int32_t Line = 0;
  int32_t Code = 0;
};

// An error with a line and its formatted text (at most 1023 bytes, cut on a
// character boundary).
struct ScriptError2 {
  int32_t Line = 0;
  char Text[1024] = {};

  ScriptError2() = default;
  ScriptError2(int32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));

  // The same text at another line (errors are rethrown at the statement's line).
  ScriptError2 AtLine(int32_t line) const;
};

extern const char* const ScriptErrorText[16];
// The table's text for code; codes outside the table read as code 0.
const char* ScriptErrorMessage(int32_t code);

}  // namespace TextScript

// Texts of the script language's own errors.
inline constexpr char kBadCommandName[] = "コマンド名が違います。";
inline constexpr char kBadFormat[] = "書式が違います";
inline constexpr char kLabelNotFound[] = "ラベルが見つかりません。[%s]";
inline constexpr char kNoPageBreakBeforeLabel[] = "ラベルの直前にページ区切りがありません";
inline constexpr char kRjpNeedsThree[] = "RJP: ジャンプ先を３つ指定してください。";
inline constexpr char kNumberRequired[] = "数値を指定してください。";
inline constexpr char kNoPageToResume[] = "再開できるページが見つかりません";
inline constexpr char kGroupAllocFailed[] = "ScriptStateGroup::Alloc : メモリが足りません。";
inline constexpr char kResetNameOneLetter[] = "変数名は１文字にして下さい";
// A token that does not fit the 1023-byte token buffer.
inline constexpr char kTokenTooLong[] = "トークンが長すぎます。";

// Writes "<file>(<line>): <kind> Error: <text>" to the debug output and throws
// the ExceptionHandle (file, line, text) that carries it; kind is "Compile"
// or "Runtime".
[[noreturn]] void RaiseScriptError(const char* kind, const char* file, int32_t line, const char* text);

// Throws ExceptionHandle (file, line, text) with the text formatted through "%s".
[[noreturn]] void ThrowScriptText(const char* file, int32_t line, const char* text);
