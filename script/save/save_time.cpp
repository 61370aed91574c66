// Local time from the real-time clock, or from a test's source.
#include "script/save/save_time.h"

#include <ctime>
#include <utility>

namespace {
// Supplies the time stamp for saves: a function set through SetSaveTimeSource takes precedence,
// otherwise the system clock is converted to local time. The function is held in a function-local
// static, built on first use.
std::function<SaveTime()>& Source() {
  static std::function<SaveTime()> source;
  return source;
}
}  // namespace

SaveTime LocalSaveTime() {
  if (Source()) return Source()();
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  SaveTime t;
  // The C library counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
  t.Year = static_cast<uint16_t>(local.tm_year + 1900);
  t.Month = static_cast<uint16_t>(local.tm_mon + 1);
  t.DayOfWeek = static_cast<uint16_t>(local.tm_wday);
  t.Day = static_cast<uint16_t>(local.tm_mday);
  t.Hour = static_cast<uint16_t>(local.tm_hour);
  t.Minute = static_cast<uint16_t>(local.tm_min);
  t.Second = static_cast<uint16_t>(local.tm_sec < 60 ? local.tm_sec : 59);  // a leap second reads 59
  // Whole milliseconds, rounded down: 999999999 ns gives 999, so the field stays below 1000.
  t.Milliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);
  return t;
}

void SetSaveTimeSource(std::function<SaveTime()> source) { Source() = std::move(source); }
