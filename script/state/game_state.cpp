// The mode globals, the load slot and the speed tables.
#include "script/state/game_state.h"

#include <cassert>
#include <iterator>

#include "app/settings.h"

// Holds the mode globals of a run and converts the menu's speed indexes to working values. A
// setter stores the checked index in MessageWait or MessageSkip and the table value beside it; the
// getters search the table for that value instead of reading the index back.
int32_t SkipMode = 0;
int32_t AutoMode = 0;
int32_t TextShown = 0;
int32_t PendingPicture = 0;
GameInterpreter* RunningInterpreter = nullptr;
int32_t StartPage = -1;
int32_t SkipPrologue = 0;
int32_t PendingLoadSlot = 0;
int32_t SettingsChanged = 0;
int32_t MessageWaitPercent = 100;
int32_t MessageSkipMs = 600;

namespace {
constexpr int32_t kTextSpeeds[] = {0, 50, 200, 400};
constexpr int32_t kSkipSpeeds[] = {0, 1, 100, 600, 1000};
constexpr int32_t kDefaultTextIndex = 2;
constexpr int32_t kDefaultSkipIndex = 3;

template <size_t N>
int32_t IndexOr(int32_t index, const int32_t (&)[N], int32_t fallback) {
  return index >= 0 && index < static_cast<int32_t>(N) ? index : fallback;
}

// A value outside the table gives the fallback: the initial MessageWaitPercent of 100 is not
// listed, so GetTextSpeed returns 2 until a speed is set.
template <size_t N>
int32_t IndexOf(int32_t value, const int32_t (&table)[N], int32_t fallback) {
  for (size_t i = 0; i < N; ++i)
    if (table[i] == value) return static_cast<int32_t>(i);
  return fallback;
}
}  // namespace

void SetPendingLoadSlot(int32_t index) {
  assert(index >= 0 && index <= 98);
  PendingLoadSlot = index;
}

int32_t GetPendingLoadSlot() { return PendingLoadSlot; }

void SetTextSpeed(int32_t index) {
  // The index is checked before it is used on the table: 7 becomes 2, which gives 200 percent.
  MessageWait = IndexOr(index, kTextSpeeds, kDefaultTextIndex);
  MessageWaitPercent = kTextSpeeds[MessageWait];
}

void SetSkipSpeed(int32_t index) {
  MessageSkip = IndexOr(index, kSkipSpeeds, kDefaultSkipIndex);
  MessageSkipMs = kSkipSpeeds[MessageSkip];
}

int32_t GetTextSpeed() { return IndexOf(MessageWaitPercent, kTextSpeeds, kDefaultTextIndex); }
int32_t GetSkipSpeed() { return IndexOf(MessageSkipMs, kSkipSpeeds, kDefaultSkipIndex); }

bool FastDisplay() { return CurrentSettings.DisplaySpeed == 1; }
