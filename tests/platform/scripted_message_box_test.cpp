#include "platform/headless/scripted_message_box.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedMessageBox, AnswersInOrderThenDefaultsAndRecordsEveryBox) {
  plat::MessageBoxRequest quit{"\x8F\x49\x97\xB9", "q?", plat::BoxButtons::YesNo, plat::BoxIcon::Question, true};
  plat::MessageBoxRequest back{"c", "b?", plat::BoxButtons::YesNo, plat::BoxIcon::None, false};
  {
    plat::ScriptedMessageBox boxes;
    boxes.Queue(plat::BoxResult::Yes);
    boxes.Queue(plat::BoxResult::No);
    EXPECT_EQ(plat::ShowMessageBox(quit), plat::BoxResult::Yes);
    EXPECT_EQ(plat::ShowMessageBox(back), plat::BoxResult::No);
    // The queue is empty from here on: default_no is true for quit and false for back, hence No
    // and then Yes.
    EXPECT_EQ(plat::ShowMessageBox(quit), plat::BoxResult::No);   // default button
    EXPECT_EQ(plat::ShowMessageBox(back), plat::BoxResult::Yes);  // default button
    EXPECT_EQ(plat::ShowMessageBox({"Error", "x", plat::BoxButtons::Ok, plat::BoxIcon::Exclamation, false}),
              plat::BoxResult::Ok);
    ASSERT_EQ(boxes.Boxes().size(), 5u);
    EXPECT_EQ(boxes.Boxes()[0].caption, quit.caption);
    EXPECT_EQ(boxes.Boxes()[0].text, "q?");
    EXPECT_EQ(boxes.Boxes()[0].icon, plat::BoxIcon::Question);
    EXPECT_TRUE(boxes.Boxes()[0].default_no);
    EXPECT_EQ(boxes.Boxes()[4].buttons, plat::BoxButtons::Ok);
    EXPECT_EQ(boxes.Boxes()[4].icon, plat::BoxIcon::Exclamation);
  }
  // Once the responder is gone, boxes fall back to stderr again.
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat::ShowMessageBox(back), plat::BoxResult::Yes);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("b?"), std::string::npos);
}

}  // namespace
