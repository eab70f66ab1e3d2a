/*
 * Supplies monotonic seconds for frame timing and calendar dates for local wall time. A DateTime
 * is a single tick count; its date parts come from whole days through the two calendar
 * conversions, and its time parts from remainders. WallClock::Now asks the installed source, or
 * the system when there is none. A mutex guards that source, so it can be swapped from another
 * thread.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

double RealClock::Now() {
  using namespace std::chrono;
  // The steady clock doesn't jump when the system time is set. Its starting point is arbitrary, so
  // use differences between readings.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// Days from 0001-01-01 for a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Howard Hinnant's algorithm, shifted so that 0001-01-01 is day 0.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1, where plain division would give 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Counts days from 1 March, which puts the leap day at the end of the year: 1 March is 0 and 1
  // January is 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
  return daysSince1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

// The inverse of DaysFromCivil. Day 0 becomes z = 306, so era and yoe are 0, mp is 10, and the
// result is 1 January of year 1.
void CivilFromDays(std::int64_t days0001, int& y, int& m, int& d) {
  std::int64_t z = days0001 - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}
std::function<DateTime()>& Source() {
  static std::function<DateTime()> s;
  return s;
}

DateTime SystemLocalNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  double frac = duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
  // tm_gmtoff moves UTC to local time, daylight saving included; an offset of 3600 turns 12:00
  // into 13:00. The fraction is added separately as ticks.
  return DateTime{DateTime::TicksFromUnixSeconds(static_cast<double>(t) + static_cast<double>(local.tm_gmtoff)) +
                  static_cast<std::int64_t>(frac * DateTime::TicksPerSecond)};
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  std::int64_t days = DaysFromCivil(year, month, day);
  // Hours, minutes and seconds aren't range-checked but simply add up: hour 25 lands at 01:00 the
  // next day.
  std::int64_t secs = days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
  return DateTime{secs * TicksPerSecond + static_cast<std::int64_t>(millisecond) * 10'000};
}

std::int64_t DateTime::TicksFromUnixSeconds(double unixSeconds) {
  const std::int64_t epoch = 719162LL * TicksPerDay;
  return epoch + static_cast<std::int64_t>(unixSeconds * TicksPerSecond);
}

DateTime DateTime::Now() { return WallClock::Now(); }

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(Ticks / TicksPerDay, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(Ticks / TicksPerDay, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(Ticks / TicksPerDay, y, m, d);
  return d;
}
// For 13:45:30 the remainder of the day is 49530 s, which gives hour 13; the remainder of the
// hour, 2730 s, gives minute 45.
int DateTime::Hour() const { return static_cast<int>((Ticks % TicksPerDay) / (3600 * TicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>((Ticks % (3600 * TicksPerSecond)) / (60 * TicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>((Ticks % (60 * TicksPerSecond)) / TicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>((Ticks % TicksPerSecond) / 10'000); }
engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((Ticks / TicksPerDay + 1) % 7);
}
// Counts from 1, so 1 February gives 32.
int DateTime::DayOfYear() const {
  std::int64_t days = Ticks / TicksPerDay;
  return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

void WallClock::SetSource(std::function<DateTime()> source) {
  std::lock_guard lock(SourceMutex());
  Source() = std::move(source);
}
void WallClock::UseSystem() { SetSource(nullptr); }
DateTime WallClock::Now() {
  std::function<DateTime()> s;
  {
    std::lock_guard lock(SourceMutex());
    // Copied so that the source runs outside the lock and may itself call SetSource.
    s = Source();
  }
  return s ? s() : SystemLocalNow();
}

}  // namespace engine
