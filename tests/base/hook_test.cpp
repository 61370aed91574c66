// Hooks: the default while unfilled, the filler once filled, the default back
// on an empty filler, a copy that keeps the filler it was made with, and the
// walk that lists a wiring's unfilled hooks by their groups' and own names.
#include "base/hook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/hook_group.h"

namespace {

int32_t Twice(int32_t n) { return 2 * n; }

TEST(Hook, RunsItsDefaultUntilFilledAndAgainAfterAnEmptyFiller) {
  Hook<int32_t(int32_t)> answer{"answer", Answer<-1>};
  EXPECT_FALSE(answer.filled());
  EXPECT_EQ(answer(5), -1);
  answer = Twice;
  EXPECT_TRUE(answer.filled());
  EXPECT_EQ(answer(5), 10);
  answer = nullptr;
  EXPECT_FALSE(answer.filled());
  EXPECT_EQ(answer(5), -1);

  Hook<void(const std::string&)> nothing{"nothing", DoNothing};
  nothing("ignored");  // the default does nothing and does not throw
  std::string seen;
  nothing = [&](const std::string& text) { seen = text; };
  nothing("seen");
  EXPECT_EQ(seen, "seen");
}

TEST(Hook, ACopyKeepsItsFillerWhenTheOriginalIsRefilled) {
  Hook<int32_t(int32_t)> hook{"hook", Answer<0>};
  Hook<int32_t(int32_t)> unfilled_copy = hook;
  hook = Twice;
  Hook<int32_t(int32_t)> filled_copy = hook;
  hook = [filled_copy](int32_t n) { return filled_copy(n) + 1; };  // the wrapping the test fixtures use
  EXPECT_EQ(hook(3), 7);
  EXPECT_EQ(filled_copy(3), 6);
  EXPECT_EQ(unfilled_copy(3), 0);
}

// Groups as the program declares them: named groups of hooks, a set of
// named groups, and a group as wide as a walk takes.
struct Pair {
  static constexpr const char* kGroup = "pair";
  Hook<void()> First{"First", DoNothing};
  Hook<int32_t(int32_t)> Second{"Second", Answer<0>};
};
struct Ten {
  static constexpr const char* kGroup = "ten";
  Hook<void()> H0{"H0", DoNothing}, H1{"H1", DoNothing}, H2{"H2", DoNothing}, H3{"H3", DoNothing}, H4{"H4", DoNothing},
      H5{"H5", DoNothing}, H6{"H6", DoNothing}, H7{"H7", DoNothing}, H8{"H8", DoNothing}, H9{"H9", DoNothing};
};
struct Set {
  Pair pair;
  Ten ten;
};
struct Single {
  static constexpr const char* kGroup = "single";
  Hook<bool()> Only{"Only", Answer<true>};
};

TEST(Hook, UnfilledHooksListsEachGroupsHooksByNameInDeclarationOrder) {
  Set set;
  Single single;
  EXPECT_EQ(UnfilledHooks(set, single),
            (std::vector<std::string>{"pair.First", "pair.Second", "ten.H0", "ten.H1", "ten.H2", "ten.H3", "ten.H4",
                                      "ten.H5", "ten.H6", "ten.H7", "ten.H8", "ten.H9", "single.Only"}));
  set.pair.Second = Twice;
  set.ten.H0 = [] {};
  set.ten.H9 = [] {};
  single.Only = [] { return false; };
  EXPECT_EQ(UnfilledHooks(set, single), (std::vector<std::string>{"pair.First", "ten.H1", "ten.H2", "ten.H3", "ten.H4",
                                                                  "ten.H5", "ten.H6", "ten.H7", "ten.H8"}));
  set.pair.First = [] {};
  for (Hook<void()>* hook :
       {&set.ten.H1, &set.ten.H2, &set.ten.H3, &set.ten.H4, &set.ten.H5, &set.ten.H6, &set.ten.H7, &set.ten.H8})
    *hook = [] {};
  EXPECT_TRUE(UnfilledHooks(set, single).empty());
}

}  // namespace
