// The script language's error records and their reporting.
#include "textscript/script_error.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/exception_handle.h"

namespace TextScript {

// Gives script errors their text and sends them out as the engine's exception. A numeric code is
// looked up in this table by index, while ScriptError2 formats its own text; RaiseScriptError then
// logs either kind and throws through ThrowScriptText. The parser logs its own errors and calls
// ThrowScriptText directly.
const char* const ScriptErrorText[16] = {
    "0000: None",
    "0001: 不明なコマンドです",
    "0002: 文字列の書き方に間違いがあります",
    "0003: ラベルはすでに定義されています",
    "0004: ラベルが定義されていません",
    "0005: 使われている変数は存在しません",
    "0006: パラメータの指定に間違いがあります",
    "0007: 対応する IF コマンドがありません",
    "0008: 対応する WHILE / SWITCH コマンドがありません",
    "0009: 計算式に間違いがあります",
    "0010: 音楽番号が範囲を超えています",
    "0011: CG番号が範囲を超えています",
    "0012: CGデータがロードされていません",
    "0013: スプライトが作成されていません",
    "0014: メニューが見つかりません",
    "0015: 文字列以外で全角文字が使われています",
};

const char* ScriptErrorMessage(int32_t code) {
  return ScriptErrorText[code >= 0 && code < 16 ? code : 0];
}

// Formats twice: the first pass only measures, and it uses up args, so the second needs the copy.
// A failed measurement (negative length) leaves the text empty.
ScriptError2::ScriptError2(int32_t line, const char* format, ...) : Line(line) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  CopyCp932Bounded(Text, sizeof Text, text.c_str());
}

ScriptError2 ScriptError2::AtLine(int32_t line) const {
  ScriptError2 copy = *this;
  copy.Line = line;
  return copy;
}

}  // namespace TextScript

void ThrowScriptText(const char* file, int32_t line, const char* text) {
  RaiseError(file, line, kRecordError, "%s", text);
}

void RaiseScriptError(const char* kind, const char* file, int32_t line, const char* text) {
  DebugPrint("%s(%d): %s Error: %s\n", file, line, kind, text);
  ThrowScriptText(file, line, text);
}
