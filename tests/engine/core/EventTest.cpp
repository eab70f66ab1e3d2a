/*
 * Tests the engine's Event, its Connection and Connections handles, and Signal, which only its
 * owner can raise. Handlers append to a log or add to a counter, and the result shows which
 * entries ran and in what order. The tables run each case on a fresh event. Two ways of removal
 * are set against each other: Remove looks for an equal object and method pair, while a Connection
 * stands for one particular entry. Other tests change or destroy the event while it is being
 * raised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

// Writes its name to a log it does not own, so the log must outlive it. Several recorders share
// one log, which makes their order visible.
struct Recorder {
  std::vector<std::string>* out;
  std::string name;
  void OnPing() { out->push_back(name); }
  void OnValue(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(Event, HandlerListRules) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas capture nothing, so each case builds its own event and
    // log and cannot affect another.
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
         // The list is a, b, a. Taking the last equal entry leaves a, b; taking the first would
         // leave b, a.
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
         // Only a was added, so b with the same method matches nothing: both the object and the
         // method must be equal.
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
         // The object is the same for both entries, so only the method tells them apart and Y has
         // to stay.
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
           // Each raise adds one more "late". The second raise runs the one added by the first,
           // and the one it adds itself would wait for a third.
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
         // Declared before the first handler, which captures it by reference, and filled in below
         // before the raise.
         engine::Connection second;
         e.Add([&] {
           out.push_back("first");
           // The entry leaves the event at once, yet the raise in progress still calls it; the
           // change shows in the raise after the bar.
           second.Disconnect();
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
           // The inner raise runs its handlers before it returns, so "inner" lands between the two
           // outer entries.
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

TEST(Event, CallableConnectionsAreDistinct) {
  engine::Event<> e;
  int n = 0;
  auto a = e.Add([&] { n += 1; });
  auto b = e.Add([&] { n += 10; });
  // The two handlers add different amounts, so the sum names the one that ran: 10 is the second
  // alone, 1 would be the first and 11 both.
  a.Disconnect();
  EXPECT_FALSE(a.Connected());
  EXPECT_TRUE(b.Connected());
  e.Raise();
  EXPECT_EQ(n, 10);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, AConnectionTakesOutExactlyItsOwnEntry) {
  struct Case {
    const char* what;
    std::vector<std::string> (*run)();
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the first of two equal pairs goes, the later one stays",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"}, b{&out, "b"};
         engine::Event<> e;
         auto first = e.Add(&a, &Recorder::OnPing);
         e.Add(&b, &Recorder::OnPing);
         e.Add(&a, &Recorder::OnPing);
         // Takes the first entry of a, b, a and leaves b, a. Remove with the same pair would have
         // taken the last and left a, b.
         first.Disconnect();
         e.Raise();
         return out;
       },
       {"b", "a"}},
      {"disconnecting twice takes out one entry only",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"};
         engine::Event<int> e;
         auto c = e.Add(&a, &Recorder::OnValue);
         e.Add(&a, &Recorder::OnValue);
         c.Disconnect();
         // The second call finds its entry gone and must not fall back on the equal one, which
         // still answers with "a1".
         c.Disconnect();
         e.Raise(1);
         return out;
       },
       {"a1"}},
      {"a copy of a connection names the same entry",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"};
         engine::Event<> e;
         auto c = e.Add(&a, &Recorder::OnPing);
         e.Add(&a, &Recorder::OnPing);
         auto copy = c;
         c.Disconnect();
         // The copy refers to the entry c has already taken out, so the other equal entry stays.
         copy.Disconnect();
         e.Raise();
         return out;
       },
       {"a"}},
      {"Remove by pair after a connection took its entry takes the other",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"};
         engine::Event<> e;
         e.Add(&a, &Recorder::OnPing);
         auto last = e.Add(&a, &Recorder::OnPing);
         last.Disconnect();
         // The second entry is already gone, so the search by pair finds the first one and the
         // event ends up empty.
         e.Remove(&a, &Recorder::OnPing);
         e.Raise();
         return out;
       },
       {}},
      {"a connection whose entry Remove took does nothing",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"}, b{&out, "b"};
         engine::Event<> e;
         auto c = e.Add(&a, &Recorder::OnPing);
         e.Remove(&a, &Recorder::OnPing);
         e.Add(&b, &Recorder::OnPing);
         e.Add(&a, &Recorder::OnPing);
         // The pair was added again after Remove, but that is a new entry. The old handle does not
         // match it, so a still runs.
         c.Disconnect();
         e.Raise();
         return out;
       },
       {"b", "a"}},
      {"Remove by pair never takes a callable",
       [] {
         std::vector<std::string> out;
         Recorder a{&out, "a"};
         engine::Event<> e;
         e.Add([&out] { out.push_back("callable"); });
         // A callable has no object and method to compare, so only its connection can take it out.
         e.Remove(&a, &Recorder::OnPing);
         e.Raise();
         return out;
       },
       {"callable"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(Event, DisconnectingAfterTheEventIsGoneIsSafe) {
  engine::Connection c;
  EXPECT_FALSE(c.Connected());
  c.Disconnect();  // an empty handle
  {
    // The inner scope destroys the event while c lives on outside it.
    engine::Event<int> e;
    c = e.Add([](int) {});
    EXPECT_TRUE(c.Connected());
  }
  EXPECT_FALSE(c.Connected());
  // The handle must notice that its event is gone and do nothing.
  c.Disconnect();
}

TEST(Event, AHandlerMayDestroyTheEventItRunsFrom) {
  auto owner = std::make_unique<engine::Event<>>();
  std::vector<std::string> out;
  owner->Add([&] {
    out.push_back("first");
    // Destroys the event in the middle of its own Raise. The second handler still runs, so what
    // Raise walks through must outlive the event. The log and owner are locals of the test and
    // stay valid.
    owner.reset();
  });
  owner->Add([&] { out.push_back("second"); });
  owner->Raise();
  EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(owner, nullptr);
}

TEST(Event, ConnectionsDropTogether) {
  engine::Event<> e;
  int n = 0;
  // The returned connection is dropped at once and the handler stays, so a plain Connection does
  // not disconnect when it is destroyed.
  e.Add([&] { n += 100; });
  {
    engine::Connections bag;
    bag.Keep(e.Add([&] { n += 1; }));
    bag.Keep(e.Add([&] { n += 10; }));
    EXPECT_EQ(bag.Size(), 2u);
    e.Raise();
    // All three handlers ran once: 100 + 1 + 10.
    EXPECT_EQ(n, 111);
  }
  e.Raise();
  // The bag took its two entries out at the end of the scope, so this raise adds only 100 to 111.
  EXPECT_EQ(n, 211);
  EXPECT_EQ(e.Count(), 1u);
}

// Only the owner may raise a signal; others subscribe through the same calls as an event.
struct Bell {
  // The first argument names the owner, the type allowed to call Raise; the rest are what handlers
  // receive.
  engine::Signal<Bell, int> rung;
  void Ring(int times) { rung.Raise(times); }
};
template <typename S>
concept RaisableFromOutside = requires(S s) {
  // Tried from outside the owner: a Raise that cannot be called here makes the concept false
  // instead of stopping the build, so the refusal itself can be checked.
  s.Raise(1);
};
static_assert(!RaisableFromOutside<engine::Signal<Bell, int>>);
// Shows that the concept can be true, so the refusal above comes from Signal and not from a badly
// formed test.
static_assert(RaisableFromOutside<engine::Event<int>>);

TEST(Signal, OthersSubscribeTheOwnerRaises) {
  Bell bell;
  std::vector<std::string> out;
  Recorder a{&out, "a"};
  auto c = bell.rung.Add(&a, &Recorder::OnValue);
  bell.rung.Add(&a, &Recorder::OnValue);
  EXPECT_TRUE(bell.rung.Contains(&a, &Recorder::OnValue));
  bell.Ring(2);
  c.Disconnect();
  bell.Ring(3);
  bell.rung.Remove(&a, &Recorder::OnValue);
  bell.Ring(4);
  // Two equal entries hear 2, one is left for 3 after the disconnect, and none for 4 after the
  // removal by pair.
  EXPECT_EQ(out, (std::vector<std::string>{"a2", "a2", "a3"}));
  EXPECT_TRUE(bell.rung.Empty());
}

}  // namespace
