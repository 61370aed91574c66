/*
 * Checks how error records are made, cut to 255 bytes, thrown and cleared, and how debug text and
 * message boxes reach replaceable handlers. The record tests go through Raise or RaiseError; the
 * last two install a handler that captures what arrives and remove it afterwards.
 */
#include "base/exception_handle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug_out.h"
#include "platform/message_box.h"

namespace {

// Format fills out with e's source and line and the formatted text. The message goes in as an
// argument of "%s", so a percent sign in it stays as written.
ExceptionHandle Raise(const std::string& message) {
  ExceptionHandle e("main", 42);
  ExceptionHandle out;
  e.Format(out, 0, nullptr, "%s", message.c_str());
  return out;
}

TEST(ExceptionHandle, MessageOf255ArrivesWholeAndLongerIsCut) {
  std::string exact(255, 'a');
  try {
    throw Raise(exact);
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(std::string(e.Message), exact);
    EXPECT_STREQ(e.Source, "main");
    EXPECT_EQ(e.Line, 42);
  }
  EXPECT_EQ(std::string(Raise(std::string(300, 'b')).Message), std::string(255, 'b'));
}

TEST(ExceptionHandle, CutNeverSplitsADoubleByteCharacter) {
  // 254 ASCII bytes then a two-byte character: it does not fit and is dropped whole.
  std::string text(254, 'x');
  // 254 + 2 = 256 is one over the limit; a cut by bytes alone would keep 0x95, a lead byte without
  // its partner.
  text += "\x95\x5C";
  EXPECT_EQ(std::string(Raise(text).Message), std::string(254, 'x'));
}

TEST(ExceptionHandle, PercentInScriptTextIsNotFormattedTwice) {
  EXPECT_STREQ(Raise("100%d %s done").Message, "100%d %s done");
}

TEST(ExceptionHandle, RaiseErrorThrowsTheRecordAsFormatMakesIt) {
  try {
    RaiseError("act", 224, kRecordQuit, "%s %d", "MakeACT:", 7);
    // Reached only if RaiseError returns, which it must not.
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_STREQ(e.Source, "act");
    EXPECT_EQ(e.Line, 224);
    EXPECT_EQ(e.Type, kRecordQuit);
    EXPECT_EQ(e.Ptr, nullptr);
    EXPECT_STREQ(e.Message, "MakeACT: 7");
  }
  try {
    RaiseError("main", 1, kRecordError, "%s", std::string(300, 'c').c_str());
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(std::string(e.Message), std::string(255, 'c'));
    EXPECT_EQ(e.Type, kRecordError);
  }
}

TEST(ExceptionHandle, ClearEmptiesSourceAndMessage) {
  ExceptionHandle e = Raise("boom");
  e.Clear();
  EXPECT_STREQ(e.Source, "");
  EXPECT_STREQ(e.Message, "");
}

TEST(DebugPrint, GoesToTheSink) {
  std::vector<std::string> lines;
  plat::SetDebugSink([&](std::string_view s) { lines.emplace_back(s); });
  DebugPrint("Load Start (number=%d)\n", 7);
  // Taken out before lines goes out of scope, since the sink holds a reference to it.
  plat::SetDebugSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Load Start (number=7)\n");
}

TEST(MessageBoxF, ShowsAnOkBoxWithFormattedText) {
  plat::MessageBoxRequest seen;
  plat::SetMessageBoxHandler([&](const plat::MessageBoxRequest& r) {
    seen = r;
    return plat::BoxResult::Ok;
  });
  MessageBoxF("Error", "File not found '%s'", "x.rsp");
  plat::SetMessageBoxHandler({});
  EXPECT_EQ(seen.caption, "Error");
  EXPECT_EQ(seen.text, "File not found 'x.rsp'");
  EXPECT_EQ(seen.buttons, plat::BoxButtons::Ok);
  EXPECT_EQ(seen.icon, plat::BoxIcon::None);
}

}  // namespace
