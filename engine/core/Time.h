#pragma once
// Frame time and local wall time.
//
// The frame loop reads a Clock: the real monotonic clock in the app, a simulated one stepped by
// 1/60 s in tests. Local wall time (dates, hours, weekdays) comes from an injectable source too.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;  // seconds, monotonic
};

class RealClock final : public Clock {
 public:
  double Now() override;
};

class SimulatedClock final : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

// What the components read each frame. The world writes it at the start of every frame.
class Time {
 public:
  static float deltaTime() { return State().deltaTime; }
  static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
  static double time() { return State().time; }
  static double unscaledTime() { return State().unscaledTime; }
  static double realtimeSinceStartup() { return State().unscaledTime; }
  static float timeScale() { return State().timeScale; }
  static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
  static std::int64_t frameCount() { return State().frameCount; }

  struct Values {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double time = 0, unscaledTime = 0;
    std::int64_t frameCount = 0;
  };
  static Values& State() {
    static Values v;
    return v;
  }
  static void Reset() {
    State() = Values{};
    Shared().store(0, std::memory_order_relaxed);
  }
  // The game time of the last frame, readable from any thread (log lines written by worker
  // threads stamp it); the world publishes it once per frame.
  static double timeFromAnyThread() { return Shared().load(std::memory_order_relaxed); }
  static void PublishFrameTime() { Shared().store(State().time, std::memory_order_relaxed); }

 private:
  static std::atomic<double>& Shared() {
    static std::atomic<double> t{0};
    return t;
  }
};

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in the local time zone, with ticks of 100 ns since 0001-01-01.
struct DateTime {
  std::int64_t Ticks = 0;

  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

  static DateTime FromTicks(std::int64_t ticks) { return DateTime{ticks}; }
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  // Local now, from the wall clock source.
  static DateTime Now();
  // Unix seconds (UTC) to ticks, for the platform's real source.
  static std::int64_t TicksFromUnixSeconds(double unixSeconds);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  engine::DayOfWeek DayOfWeek() const;
  int DayOfYear() const;
  DateTime Date() const { return DateTime{Ticks - Ticks % TicksPerDay}; }
  DateTime AddSeconds(double s) const { return DateTime{Ticks + static_cast<std::int64_t>(s * TicksPerSecond)}; }
  DateTime AddDays(double d) const { return DateTime{Ticks + static_cast<std::int64_t>(d * TicksPerDay)}; }
  double TotalSecondsSince(DateTime earlier) const {
    return static_cast<double>(Ticks - earlier.Ticks) / TicksPerSecond;
  }
  auto operator<=>(const DateTime&) const = default;
};

// Where DateTime::Now() reads from. Default: the system's local time.
class WallClock {
 public:
  static void SetSource(std::function<DateTime()> source);
  static void UseSystem();
  static DateTime Now();
};

}  // namespace engine
