/*
 * Checks when delayed calls and coroutines run, and how game time and calendar time count. A new
 * world starts at frame 0 and time 0 and steps 1/60 s a frame, so each delay translates into an
 * exact frame number. Timed notes the frame of every event, and FrameOf looks it up afterwards.
 * The time scale and the wall clock source are shared by the whole process, so tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"

namespace {

class Timed : public engine::Component {
 public:
  std::vector<std::pair<std::string, std::int64_t>> fired;  // name, frame
  void Mark(const std::string& what) { fired.emplace_back(what, engine::Time::frameCount()); }

  engine::Routine Steps() {
    Mark("begin");
    co_await engine::NextFrame{};
    Mark("next");
    co_await engine::WaitForSeconds{0.5f};
    Mark("half");
    co_await Nested();
    Mark("after-nested");
  }
  // Holds the routine that awaits it until a test sets the flag, which separates waiting on a
  // condition from waiting on time.
  engine::Routine Nested() {
    co_await engine::WaitUntil{[this] { return flag; }};
    Mark("nested");
  }
  bool flag = false;
};

std::int64_t FrameOf(const Timed& t, const std::string& name) {
  for (auto& [n, f] : t.fired)
    if (n == name) return f;
  // Frames here are never negative, so -1 stands for an event that did not happen.
  return -1;
}

TEST(DelayedCalls, FireOnTheRightFrameAndCancelByName) {
  engine::World world;
  auto* v = world.CreateRoot("v");
  auto* t = v->AddComponent<Timed>();
  world.Step();  // frame 1, time 1/60
  t->Invoke("SwitchToCompleteGameScene", 0.5f, [t] { t->Mark("switch"); });
  t->Invoke("other", 0.25f, [t] { t->Mark("other"); });
  t->Invoke("cancelled", 0.1f, [t] { t->Mark("cancelled"); });
  EXPECT_TRUE(t->IsInvoking("cancelled"));
  t->CancelInvoke("cancelled");
  EXPECT_FALSE(t->IsInvoking("cancelled"));
  EXPECT_TRUE(t->IsInvoking("other"));
  world.RunFrames(40);
  // A quarter second is 15 frames, counted from frame 1 where Invoke was called.
  EXPECT_EQ(FrameOf(*t, "other"), 1 + 15);
  EXPECT_EQ(FrameOf(*t, "switch"), 1 + 30);
  EXPECT_EQ(FrameOf(*t, "cancelled"), -1);
  EXPECT_FALSE(t->IsInvoking());
}

TEST(DelayedCalls, RegisteredByNameRepeatingAndDieWithOwner) {
  engine::World world;
  auto* v = world.CreateRoot("v");
  auto* t = v->AddComponent<Timed>();
  int ticks = 0;
  t->RegisterInvoke("showProgress", [&] { ++ticks; });
  t->InvokeRepeating("showProgress", 0.1f, 0.1f);
  // The ticks fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s. Stopping halfway to the next keeps
  // rounding from changing the count.
  world.RunFor(0.55);
  EXPECT_EQ(ticks, 5);
  engine::Log::StartCapture();
  // No callback was registered under this name, so the call logs an error.
  t->Invoke("missing", 0.1f);
  EXPECT_TRUE(engine::Log::Contains("missing", engine::LogLevel::Error));
  engine::Log::StopCapture();
  v->Destroy();
  world.Step();
  const int before = ticks;
  world.RunFor(0.5);
  EXPECT_EQ(ticks, before) << "delayed calls die with their owner";
}

TEST(Routines, WaitsNestingAndStop) {
  engine::World world;
  auto* v = world.CreateRoot("v");
  auto* t = v->AddComponent<Timed>();
  world.Step();  // frame 1
  t->StartCoroutine(t->Steps());
  EXPECT_EQ(FrameOf(*t, "begin"), 1) << "a routine runs to its first wait at once";
  world.Step();
  EXPECT_EQ(FrameOf(*t, "next"), 2);
  world.RunFrames(40);
  // The wait began in frame 2, and half a second is 30 frames more. The 40 frames end at frame 42,
  // so the flag set next is seen in 43.
  EXPECT_EQ(FrameOf(*t, "half"), 2 + 30);
  EXPECT_EQ(FrameOf(*t, "nested"), -1);
  t->flag = true;
  world.Step();
  EXPECT_EQ(FrameOf(*t, "nested"), 43);
  EXPECT_EQ(FrameOf(*t, "after-nested"), 43) << "the parent goes on in the frame its child ends";
  EXPECT_EQ(t->RunningCoroutines(), 0u);

  t->fired.clear();
  t->flag = false;
  t->StartCoroutine(t->Steps());
  // The routine has already run to its first wait, so "begin" is marked but "next" must never
  // come, even once the view is active again.
  v->SetActive(false);
  EXPECT_EQ(t->RunningCoroutines(), 0u) << "deactivating the view stops its routines";
  v->SetActive(true);
  world.RunFrames(60);
  EXPECT_EQ(FrameOf(*t, "next"), -1);

  t->StartCoroutine(t->Steps());
  t->StopAllCoroutines();
  world.RunFrames(5);
  EXPECT_EQ(FrameOf(*t, "next"), -1);
}

TEST(Routines, DestroyedOwnerStopsRoutine) {
  engine::World world;
  auto* v = world.CreateRoot("v");
  auto* t = v->AddComponent<Timed>();
  bool after = false;
  struct Runner {
    static engine::Routine Run(bool* flag) {
      co_await engine::WaitForSeconds{0.2f};
      *flag = true;
    }
  };
  t->StartCoroutine(Runner::Run(&after));
  // The wait of 0.2 s would end well within the 0.5 s run below if the routine were still alive.
  v->Destroy();
  world.RunFor(0.5);
  EXPECT_FALSE(after);
}

TEST(Time, ScaleAndUnscaledTime) {
  engine::World world;
  world.RunFrames(60);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-9);
  engine::Time::SetTimeScale(0.5f);
  // At half scale these 60 frames add 0.5 s to the scaled time but a full second to the unscaled
  // one.
  world.RunFrames(60);
  EXPECT_NEAR(engine::Time::time(), 1.5, 1e-9);
  EXPECT_NEAR(engine::Time::unscaledTime(), 2.0, 1e-9);
  EXPECT_EQ(engine::Time::frameCount(), 120);
  engine::Time::SetTimeScale(1);
}

TEST(Time, CalendarTicks) {
  const auto d = engine::DateTime::FromParts(2026, 12, 23, 17, 5, 9, 250);
  EXPECT_EQ(d.Year(), 2026);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 23);
  EXPECT_EQ(d.Hour(), 17);
  EXPECT_EQ(d.Minute(), 5);
  EXPECT_EQ(d.Second(), 9);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.DayOfWeek(), engine::DayOfWeek::Wednesday);
  // 2026 has 365 days and eight follow December 23, so 365 - 8 = 357.
  EXPECT_EQ(d.DayOfYear(), 357);
  // Ticks of 100 ns since 0001-01-01, as the platform the game came from counts them.
  EXPECT_EQ(engine::DateTime::FromParts(1970, 1, 1).Ticks, 621355968000000000LL);
  // 2024 is a leap year, so the day after February 29 is in March.
  EXPECT_EQ(engine::DateTime::FromParts(2024, 2, 29).AddDays(1).Month(), 3);
  engine::WallClock::SetSource([] { return engine::DateTime::FromParts(2030, 1, 2, 3, 4, 5); });
  EXPECT_EQ(engine::DateTime::Now().Year(), 2030);
  engine::WallClock::UseSystem();
  EXPECT_GE(engine::DateTime::Now().Year(), 2024);
}

}  // namespace
