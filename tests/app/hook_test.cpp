// Hooks: the default while unfilled, the filler once filled, the default back
// on an empty filler, and a copy that keeps the filler it was made with.
#include "app/hook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

int32_t Twice(int32_t n) { return 2 * n; }

TEST(Hook, RunsItsDefaultUntilFilledAndAgainAfterAnEmptyFiller) {
  Hook<int32_t(int32_t)> answer{Answer<-1>};
  EXPECT_FALSE(answer.filled());
  EXPECT_EQ(answer(5), -1);
  answer = Twice;
  EXPECT_TRUE(answer.filled());
  EXPECT_EQ(answer(5), 10);
  answer = nullptr;
  EXPECT_FALSE(answer.filled());
  EXPECT_EQ(answer(5), -1);

  Hook<void(const std::string&)> nothing{DoNothing};
  nothing("ignored");  // the default does nothing and does not throw
  std::string seen;
  nothing = [&](const std::string& text) { seen = text; };
  nothing("seen");
  EXPECT_EQ(seen, "seen");
}

TEST(Hook, ACopyKeepsItsFillerWhenTheOriginalIsRefilled) {
  Hook<int32_t(int32_t)> hook{Answer<0>};
  Hook<int32_t(int32_t)> unfilled_copy = hook;
  hook = Twice;
  Hook<int32_t(int32_t)> filled_copy = hook;
  hook = [filled_copy](int32_t n) { return filled_copy(n) + 1; };  // the wrapping the test fixtures use
  EXPECT_EQ(hook(3), 7);
  EXPECT_EQ(filled_copy(3), 6);
  EXPECT_EQ(unfilled_copy(3), 0);
}

TEST(Hook, UnfilledNamesKeepsTheOrderGiven) {
  EXPECT_EQ(UnfilledNames({{"a", false}, {"b", true}, {"c", false}}), (std::vector<const char*>{"a", "c"}));
  EXPECT_TRUE(UnfilledNames({{"a", true}}).empty());
}

}  // namespace
