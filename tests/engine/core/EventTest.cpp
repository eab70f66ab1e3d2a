#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Recorder {
  std::vector<std::string>* out;
  std::string name;
  void OnPing() { out->push_back(name); }
  void OnValue(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(Event, HandlerListRules) {
  struct Case {
    const char* what;
    std::vector<std::string> (*run)();
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"raising an empty event does nothing",
       [] {
         engine::Event<> e;
         e.Raise();
         return std::vector<std::string>{};
       },
       {}},
      {"handlers run in the order added",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"}, b{&out, "b"};
         engine::Event<> e;
         e.Add(&a, &Recorder::OnPing);
         e.Add(&b, &Recorder::OnPing);
         e.Raise();
         return out;
       },
       {"a", "b"}},
      {"the same pair twice runs twice",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"};
         engine::Event<> e;
         e.Add(&a, &Recorder::OnPing);
         e.Add(&a, &Recorder::OnPing);
         e.Raise();
         return out;
       },
       {"a", "a"}},
      {"remove takes out the last equal entry",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"}, b{&out, "b"};
         engine::Event<> e;
         e.Add(&a, &Recorder::OnPing);
         e.Add(&b, &Recorder::OnPing);
         e.Add(&a, &Recorder::OnPing);
         e.Remove(&a, &Recorder::OnPing);
         e.Raise();
         return out;
       },
       {"a", "b"}},
      {"removing an absent pair changes nothing",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"}, b{&out, "b"};
         engine::Event<int> e;
         e.Add(&a, &Recorder::OnValue);
         e.Remove(&b, &Recorder::OnValue);
         e.Raise(7);
         return out;
       },
       {"a7"}},
      {"same object, other method is another pair",
       [] {
         std::vector<std::string> out;
         struct Two {
           std::vector<std::string>* o;
           void X() { o->push_back("x"); }
           void Y() { o->push_back("y"); }
         } t{&out};
         engine::Event<> e;
         e.Add(&t, &Two::X);
         e.Add(&t, &Two::Y);
         e.Remove(&t, &Two::X);
         e.Raise();
         return out;
       },
       {"y"}},
      {"a handler added during a raise runs from the next raise",
       [] {
         std::vector<std::string> out;
         engine::Event<> e;
         e.Add([&] {
           out.push_back("first");
           e.Add([&] { out.push_back("late"); });
         });
         e.Raise();
         out.push_back("|");
         e.Raise();
         return out;
       },
       {"first", "|", "first", "late"}},
      {"a handler removed during a raise still runs in that raise",
       [] {
         std::vector<std::string> out;
         engine::Event<> e;
         engine::Event<>::Id second = 0;
         e.Add([&] {
           out.push_back("first");
           e.Remove(second);
         });
         second = e.Add([&] { out.push_back("second"); });
         e.Raise();
         out.push_back("|");
         e.Raise();
         return out;
       },
       {"first", "second", "|", "first"}},
      {"nested raises complete before the outer raise goes on",
       [] {
         std::vector<std::string> out;
         engine::Event<> outer, inner;
         inner.Add([&] { out.push_back("inner"); });
         outer.Add([&] {
           out.push_back("outer1");
           inner.Raise();
         });
         outer.Add([&] { out.push_back("outer2"); });
         outer.Raise();
         return out;
       },
       {"outer1", "inner", "outer2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(Event, CallableIdsAreDistinct) {
  engine::Event<> e;
  int n = 0;
  auto a = e.Add([&] { n += 1; });
  auto b = e.Add([&] { n += 10; });
  EXPECT_NE(a, b);
  e.Remove(a);
  e.Raise();
  EXPECT_EQ(n, 10);
  EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
