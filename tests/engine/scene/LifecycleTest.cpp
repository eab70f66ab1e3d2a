/*
 * Pins down the order in which the engine calls a component's lifecycle methods and how views are
 * found, placed and re-parented. Probe components append each call to a shared list, and the tests
 * compare that list with the exact sequence expected. Awake, OnEnable and OnDisable run inside the
 * call that causes them, while Start and Update wait for world.Step(), and destruction and scene
 * swaps wait for the end of that frame. Further tests cover single instances, event subscriptions
 * tied to a component's scope, and rect math.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"

namespace {

// Filled by Probe and Listener alike. It outlives each test's world, so tests clear it at the
// start and again before each stretch they want to look at alone.
std::vector<std::string> calls;

class Probe : public engine::Component {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  void Awake() override { calls.push_back(name + ":Awake"); }
  void OnEnable() override { calls.push_back(name + ":OnEnable"); }
  void Start() override { calls.push_back(name + ":Start"); }
  void Update() override { calls.push_back(name + ":Update"); }
  void OnDisable() override { calls.push_back(name + ":OnDisable"); }
  void OnDestroy() override { calls.push_back(name + ":OnDestroy"); }
  void OnApplicationPause(bool p) override { calls.push_back(name + (p ? ":Pause" : ":Resume")); }
  std::string name;
};

using V = std::vector<std::string>;

TEST(Lifecycle, OrderOnAnActiveView) {
  calls.clear();
  engine::World world;
  auto* v = world.CreateRoot("root");
  v->AddComponent<Probe>("p");
  EXPECT_EQ(calls, (V{"p:Awake", "p:OnEnable"}));
  // The first frame runs Start and then Update; the second runs Update alone.
  world.Step();
  world.Step();
  EXPECT_EQ(calls, (V{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update"}));
  calls.clear();
  v->SetActive(false);
  // A frame with the view inactive adds nothing to the list, and showing the view again brings
  // OnEnable but no second Start.
  world.Step();
  v->SetActive(true);
  world.Step();
  EXPECT_EQ(calls, (V{"p:OnDisable", "p:OnEnable", "p:Update"}));
  calls.clear();
  v->Destroy();
  EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
  // A destroyed view still gets this frame's Update; OnDisable and OnDestroy follow, and only then
  // can the view no longer be found.
  world.Step();
  EXPECT_EQ(calls, (V{"p:Update", "p:OnDisable", "p:OnDestroy"}));
  EXPECT_EQ(world.Find("root"), nullptr);
}

TEST(Lifecycle, ComponentOnInactiveViewWaits) {
  calls.clear();
  engine::World world;
  auto* parent = world.CreateRoot("parent");
  auto* child = engine::View::Create("child", parent);
  // Hiding the parent leaves the child's own flag set: ActiveSelf stays true while
  // ActiveInHierarchy turns false, and the latter decides whether components wake.
  parent->SetActive(false);
  child->AddComponent<Probe>("c");
  world.Step();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(calls, (V{"c:Awake", "c:OnEnable"}));
  world.Step();
  EXPECT_EQ(calls, (V{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));
}

TEST(Lifecycle, DisabledComponentAndNeverAwokenDestroy) {
  calls.clear();
  engine::World world;
  auto* v = world.CreateRoot("v");
  auto* p = v->AddComponent<Probe>("p");
  // AddComponent has already run Awake and OnEnable, so disabling now gives OnDisable at once, and
  // the frame brings neither Start nor Update.
  p->SetEnabled(false);
  world.Step();
  EXPECT_EQ(calls, (V{"p:Awake", "p:OnEnable", "p:OnDisable"}));
  calls.clear();
  auto* hidden = world.CreateRoot("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Probe>("h");
  hidden->Destroy();
  world.Step();
  EXPECT_TRUE(calls.empty()) << "a component that never woke gets no OnDestroy";
}

TEST(Lifecycle, ParentsBeforeChildrenAndPause) {
  calls.clear();
  engine::World world;
  auto* a = world.CreateRoot("a");
  auto* b = engine::View::Create("b", a);
  a->SetActive(false);
  a->AddComponent<Probe>("a");
  b->AddComponent<Probe>("b");
  // Waking goes view by view from the top: a gets both Awake and OnEnable before b gets its Awake.
  a->SetActive(true);
  EXPECT_EQ(calls, (V{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  calls.clear();
  // Pause and resume reach the components inside SetPaused, with no frame in between.
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_EQ(calls, (V{"a:Pause", "b:Pause", "a:Resume", "b:Resume"}));
}

// Frames with nothing new skip the search for components to start; whatever makes one ready later
// (enabled, its view shown, added) must still get it started on the next frame.
class Switcher : public engine::Component {
 public:
  // The switcher counts its own updates. It is the first component added, so its change in a frame
  // comes before the other components' updates in that frame.
  void Update() override {
    ++frames;
    if (frames == 3) toEnable->SetEnabled(true);
    if (frames == 6) toShow->SetActive(true);
    if (frames == 9) toShow->Parent()->AddComponent<Probe>("added");
  }
  int frames = 0;
  engine::Component* toEnable = nullptr;
  engine::View* toShow = nullptr;
};

TEST(Lifecycle, ComponentsMadeReadyAfterQuietFramesStartOnTheNextFrame) {
  calls.clear();
  engine::World world;
  auto* root = world.CreateRoot("root");
  auto* switcher = root->AddComponent<Switcher>();
  auto* off = root->AddComponent<Probe>("off");
  off->SetEnabled(false);
  auto* hidden = engine::View::Create("hidden", root);
  hidden->SetActive(false);
  hidden->AddComponent<Probe>("shown");
  switcher->toEnable = off;
  switcher->toShow = hidden;
  world.RunFrames(2);
  calls.clear();
  // In frame 3 the component is only enabled, as frames pick what to start before the updates run;
  // Start and the first Update come in frame 4.
  world.RunFrames(2);  // frames 3 and 4; frame 3 enables one
  EXPECT_EQ(calls, (V{"off:OnEnable", "off:Start", "off:Update"}));
  calls.clear();
  // Frame 5 gives off:Update. Frame 6 wakes the shown component inside SetActive and then updates
  // off. Frame 7 starts the shown one before the updates of both.
  world.RunFrames(3);  // frames 5 to 7; frame 6 shows a view
  EXPECT_EQ(calls, (V{"off:Update", "shown:Awake", "shown:OnEnable", "off:Update", "shown:Start", "off:Update",
                      "shown:Update"}));
  calls.clear();
  // The component added in frame 9 sits on the root, yet in frame 10 it updates after the one on
  // the child view, so updates follow the order of adding here, not the tree.
  world.RunFrames(3);  // frames 8 to 10; frame 9 adds one
  EXPECT_EQ(calls, (V{"off:Update", "shown:Update", "added:Awake", "added:OnEnable", "off:Update", "shown:Update",
                      "added:Start", "off:Update", "shown:Update", "added:Update"}));
}

class Solo : public engine::SingleInstance<Solo> {};

// The newest instance takes over. Once it is destroyed, Instance() is null and does not fall back
// to the first, which is still alive.
TEST(Lifecycle, SingleInstanceReplacedAndCleared) {
  engine::World world;
  auto* first = world.CreateRoot("one")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), first);
  auto* secondView = world.CreateRoot("two");
  auto* second = secondView->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), second);
  secondView->Destroy();
  world.Step();
  EXPECT_EQ(Solo::Instance(), nullptr);
}

TEST(Lifecycle, SceneLoadKeepsPersistentRoots) {
  calls.clear();
  engine::World world;
  world.RegisterScene("Scene/loading", [](engine::World& w) { w.CreateRoot("Loading")->AddComponent<Probe>("l"); });
  world.RegisterScene("Scene/main", [](engine::World& w) { w.CreateRoot("Main")->AddComponent<Probe>("m"); });
  world.LoadSceneNow("Scene/loading");
  // Made while the loading scene is active, this root would go with that scene but for
  // DontDestroyOnLoad.
  auto* keep = world.CreateRoot("Singletons");
  keep->AddComponent<Probe>("s");
  keep->DontDestroyOnLoad();
  world.Step();
  calls.clear();
  world.LoadScene("Scene/main");
  EXPECT_NE(world.Find("Loading"), nullptr) << "the swap happens at the end of the frame";
  world.Step();
  EXPECT_EQ(world.Find("Loading"), nullptr);
  EXPECT_NE(world.Find("Main"), nullptr);
  EXPECT_NE(world.Find("Singletons"), nullptr);
  EXPECT_EQ(world.ActiveSceneName(), "Scene/main");
  // The old scene gets a last Update, then it is torn down before the new one is built. The new
  // component has woken but not started, and the persistent one sees nothing of the swap.
  const V expected{"l:Update", "s:Update", "l:OnDisable", "l:OnDestroy", "m:Awake", "m:OnEnable"};
  EXPECT_EQ(calls, expected);
}

// A listener that hears one event while enabled and another for its whole life.
engine::Event<> whileOn, always;
// ForLife and WhileEnabled each take the subscription that Add returns and end it with their
// scope, so the class never unsubscribes by hand. The events are globals that outlive the world,
// which makes a leftover subscription show up in their counts.
class Listener : public engine::Component {
 public:
  void Awake() override { ForLife(always.Add(this, &Listener::HeardAlways)); }
  void OnEnable() override { WhileEnabled(whileOn.Add(this, &Listener::HeardWhileOn)); }
  void OnDisable() override {
    // Still subscribed while OnDisable runs: it may raise a last notice to itself.
    whileOn.Raise();
  }
  void HeardWhileOn() { calls.push_back("whileOn"); }
  void HeardAlways() { calls.push_back("always"); }
};

TEST(Lifecycle, ComponentSubscriptionsEndWithTheirScope) {
  struct Case {
    const char* what;
    void (*end)(engine::World&, engine::View*, Listener*);
    V heardAfter;  // raising both events once after the end
    std::size_t whileOnLeft, alwaysLeft;
  };
  const Case cases[] = {
      {"disabling the component",
       [](engine::World&, engine::View*, Listener* l) { l->SetEnabled(false); },
       {"always"},
       0,
       1},
      {"deactivating its view",
       [](engine::World&, engine::View* v, Listener*) { v->SetActive(false); },
       {"always"},
       0,
       1},
      {"destroying its view",
       [](engine::World& w, engine::View* v, Listener*) {
         v->Destroy();
         w.Step();
       },
       {},
       0,
       0},
  };
  for (const auto& c : cases) {
    calls.clear();
    {
      // The world lives in this inner block so that its destructor has run before the events are
      // checked for being empty.
      engine::World world;
      auto* v = world.CreateRoot("v");
      auto* l = v->AddComponent<Listener>();
      whileOn.Raise();
      always.Raise();
      EXPECT_EQ(calls, (V{"whileOn", "always"})) << c.what;
      calls.clear();
      c.end(world, v, l);
      // The single entry comes from the Raise inside OnDisable, which shows that the subscription
      // ends after OnDisable, not before it.
      EXPECT_EQ(calls, (V{"whileOn"})) << c.what << ": OnDisable still hears";
      calls.clear();
      whileOn.Raise();
      always.Raise();
      EXPECT_EQ(calls, c.heardAfter) << c.what;
      EXPECT_EQ(whileOn.Count(), c.whileOnLeft) << c.what;
      EXPECT_EQ(always.Count(), c.alwaysLeft) << c.what;
      // Picks the cases where the component survived: disabled or hidden, it keeps its lifelong
      // subscription. After a destroy, l and v must not be touched.
      if (c.whileOnLeft == 0 && c.alwaysLeft == 1) {
        // Enabled again, it subscribes once more (not twice).
        if (!l->enabled()) l->SetEnabled(true);
        // Together with the line above this undoes either ending, whichever of the two the case
        // used.
        v->SetActive(true);
        calls.clear();
        whileOn.Raise();
        EXPECT_EQ(calls, (V{"whileOn"})) << c.what;
      }
    }
    // The world going away ends what was left.
    EXPECT_TRUE(whileOn.Empty()) << c.what;
    EXPECT_TRUE(always.Empty()) << c.what;
  }
}

TEST(Views, FindByPathAndTagAndRectMath) {
  engine::World world;
  auto* canvas = world.CreateRoot("Canvas");
  canvas->Stretch();  // a root canvas covers the screen (1080 x 1920 here)
  EXPECT_EQ(canvas->Size(), (engine::Vec2{1080, 1920}));
  auto* panel = engine::View::Create("Panel", canvas);
  auto* button = engine::View::Create("Button", panel);
  button->SetTag("CoinTarget");
  EXPECT_EQ(world.Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(canvas->Find("Panel/Button"), button);
  EXPECT_EQ(world.Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(world.FindWithTag("CoinTarget"), button);
  EXPECT_EQ(button->Path(), "Canvas/Panel/Button");

  // Panel stretched over the canvas with 40 px insets; button anchored to its top-right corner.
  panel->Stretch(40, 40, 40, 40);
  // The insets come off both sides: 1080 - 80 = 1000 and 1920 - 80 = 1840.
  EXPECT_EQ(panel->Size(), (engine::Vec2{1000, 1840}));
  button->SetAnchors({1, 1}, {1, 1});
  button->SetPivot({1, 1});
  button->SetSizeDelta({200, 100});
  button->SetAnchoredPosition({-10, -20});
  // The panel's top-right corner is at (1040, 1880), and the offset gives (1030, 1860). Position
  // is that of the pivot, so the button's size plays no part.
  EXPECT_EQ(button->Position(), (engine::Vec3{1080 - 40 - 10, 1920 - 40 - 20, 0}));
  // Scaling the panel about its centre moves the button with it.
  panel->SetLocalScale({0.5f, 0.5f, 1});
  const engine::Vec3 p = button->Position();
  // From the panel's centre (540, 960) the button was (490, 900) away; half of that puts it at
  // (785, 1410).
  EXPECT_FLOAT_EQ(p.x, 540 + (500 - 10) * 0.5f);
  EXPECT_FLOAT_EQ(p.y, 960 + (920 - 20) * 0.5f);
  // World <-> local round trip and setting a world position.
  engine::Vec2 local = button->WorldToLocal({600, 1200});
  engine::Vec2 back = button->LocalToWorld(local);
  EXPECT_NEAR(back.x, 600, 1e-3);
  EXPECT_NEAR(back.y, 1200, 1e-3);
  // The parent is scaled by a half, so the setter has to convert the world point into the panel's
  // space to land there.
  button->SetPosition({300, 400, 0});
  EXPECT_NEAR(button->Position().x, 300, 1e-3);
  EXPECT_NEAR(button->Position().y, 400, 1e-3);
  // Re-parenting with the world position kept.
  button->SetParent(canvas, true);
  EXPECT_NEAR(button->Position().x, 300, 1e-3);
  EXPECT_EQ(world.Find("Canvas/Button"), button);
}

}  // namespace
