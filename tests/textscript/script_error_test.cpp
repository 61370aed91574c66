/*
 * Checks how ScriptError2 formats and shortens its text, and which message belongs to a numeric
 * error code.
 */
#include "textscript/script_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScriptError2, LongTextKeepsItsFirst1023BytesOnACharacterBoundary) {
  std::string label(1000, 'L');
  TextScript::ScriptError2 error(12, kLabelNotFound, label.c_str());
  std::string text = error.Text;
  EXPECT_EQ(error.Line, 12);
  // "ラベルが見つかりません。[" is 25 bytes; 1023 - 25 - 1000 leaves none for "]".
  EXPECT_EQ(text, "ラベルが見つかりません。[" + label.substr(0, 998));
  EXPECT_EQ(text.size(), 1023u);

  std::string kanji;
  for (int i = 0; i < 600; ++i) kanji += "字";  // two bytes each
  TextScript::ScriptError2 cut(1, "%s", kanji.c_str());
  // 600 characters need 1200 bytes. The 1023rd byte would be the first half of character 512, so
  // it is dropped as well.
  EXPECT_EQ(std::string(cut.Text).size(), 1022u);  // 511 whole characters
}

TEST(ScriptError, CodesNameTheirTexts) {
  EXPECT_STREQ(TextScript::ScriptErrorMessage(4), "0004: ラベルが定義されていません");
  EXPECT_STREQ(TextScript::ScriptErrorMessage(15), "0015: 文字列以外で全角文字が使われています");
  // Code 16, one past the last text checked above, falls back to the 0000 entry.
  EXPECT_STREQ(TextScript::ScriptErrorMessage(16), "0000: None");
}

}  // namespace
