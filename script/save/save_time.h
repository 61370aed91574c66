// The local time a save file records, in the field order of its 16-byte
// time stamp, and a replaceable source of it for tests.
#pragma once
#include <cstdint>
#include <functional>

struct SaveTime {
  uint16_t Year = 0;
  uint16_t Month = 0;      // 1-12
  uint16_t DayOfWeek = 0;  // 0 = Sunday
  uint16_t Day = 0;
  uint16_t Hour = 0;
  uint16_t Minute = 0;
  uint16_t Second = 0;
  uint16_t Milliseconds = 0;

  bool operator==(const SaveTime&) const = default;
};

// The current local time, or what the test source returns.
SaveTime LocalSaveTime();
// Replaces the time source; an empty function restores the real clock.
void SetSaveTimeSource(std::function<SaveTime()> source);
