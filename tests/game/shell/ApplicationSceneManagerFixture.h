#pragma once
// The real shell ("Scene/main" without the screens' own views) in a headless world: the game's
// content and state singletons of the play tests, the shell built by scenes::BuildShell, and five
// stand-in screens whose view controllers record when they are told to appear and disappear.
//
//   shelltest::Shell s;     // built; the first frame has not run yet
//   s.Step();               // the manager starts and presents home
//   s.manager()->SwitchToPlayGameScene();

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/WordDictionary.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationController.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIViewController.h"
#include "game/state/GUIDateTime.h"
#include "game/state/GameData.h"
#include "game/ui/ScaleControl.h"
#include "scenes/LoadingScene.h"
#include "scenes/ShellScene.h"
#include "tests/support/GameTestWorld.h"

namespace shelltest {

using game::SceneType;

// A screen's view controller stand-in: counts the calls and, like the real ones, hides its root
// when its fade-out would end.
class ScreenStub : public engine::Component, public game::IViewControllerDelegate {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  SceneType type = SceneType::Undefined;
  int appeared = 0, disappeared = 0;
  std::vector<double> appearTimes, disappearTimes;
  // Whether the screen being switched to was already active when this one was told to go.
  bool destinationActiveAtDisappear = false;
  engine::View* destinationRoot = nullptr;

  ScreenStub() {
    RegisterInvoke("HideRoot", [this] { GetView()->SetActive(false); });
  }
  void ViewWillAppear() override {
    ++appeared;
    appearTimes.push_back(engine::Time::time());
  }
  void ViewWillDisappear() override {
    ++disappeared;
    disappearTimes.push_back(engine::Time::time());
    destinationActiveAtDisappear = destinationRoot && destinationRoot->ActiveSelf();
    Invoke("HideRoot", kFadeSeconds);
  }
};

// A stand-in pop-up page: it puts itself on the stack when shown and hides when closed.
class TestPage : public engine::Component, public game::IPopupView {
 public:
  int closed = 0;
  void OnEnable() override {
    if (auto* c = game::UIViewController::Instance()) c->PushViewToPresendingStack(GetView());
  }
  void CloseView() override {
    ++closed;
    GetView()->SetActive(false);
  }
};

// Counts how often its view is shown (the toolbar cues are re-shown to play their motion).
class EnableCounter : public engine::Component {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

inline const char* ScreenName(SceneType t) { return game::SceneTypeName(t); }

class Shell {
 public:
  static constexpr std::array<SceneType, 5> kScreens = {SceneType::Home, SceneType::GamePlay, SceneType::GameComplete,
                                                        SceneType::LevelSelect, SceneType::ChapterSelect};

  explicit Shell(const testsupport::ServicesContent& content = {}) : g(content) {
    game::ShellServices::Reset();
    game::ScaleControl::Reset();
    engine::Input::Reset();
    engine::PointerEvents::Reset();
    engine::SilentAudio::Clear();
    engine::Time::SetTimeScale(1);
    game::ApplicationSceneManager::inGameFlag = false;
    game::ApplicationController::AboutToQuit = false;
    Build();
  }
  ~Shell() {
    game::ShellServices::Reset();
    game::ScaleControl::Reset();
    engine::Input::Reset();
  }

  void Build() {
    // The sounds the shell plays, so the silent audio backend can record them.
    for (const char* clip : {"gamewin", "refresh", "click", "coin", "coindone"})
      g.WriteAsset(std::string("AudioClip/") + clip + ".wav", "RIFF");
    g.BuildServices();
    day = game::GUIDateTime::Instance();
    canvas = scenes::MakeReferenceCanvas(g.World(), "MainCanvas");
    shell = scenes::BuildShell(canvas);
    for (std::size_t i = 0; i < kScreens.size(); ++i) {
      const SceneType type = kScreens[i];
      engine::View* root = engine::View::Create(ScreenName(type), canvas);
      root->SetActive(type == SceneType::Home);
      roots[i] = root;
      stubs[i] = root->AddComponent<ScreenStub>();
      stubs[i]->type = type;
      shell.SetScreen(type, root);
    }
    changes.clear();
    manager()->onPresentingSceneChange.Add([this](SceneType from, SceneType to) { changes.emplace_back(from, to); });
  }

  game::ApplicationSceneManager* manager() const { return shell.sceneManager; }
  game::UIViewController* controller() const { return shell.viewController; }
  game::ApplicationController* application() const { return shell.applicationController; }
  ScreenStub* stub(SceneType t) const { return stubs[static_cast<std::size_t>(game::SceneIndex(t))]; }
  engine::View* root(SceneType t) const { return roots[static_cast<std::size_t>(game::SceneIndex(t))]; }
  SceneType presented() const { return manager()->PresentingScene(); }

  void Step(int frames = 1) { g.Step(frames); }
  void RunFor(double seconds) { g.RunFor(seconds); }
  double Now() const { return engine::Time::time(); }
  // Past the switch lock and the back-key pause.
  void Settle() { RunFor(0.8); }

  // Switches and waits until the switch lock and the back-key pause are over.
  void GoTo(SceneType t) {
    auto* m = manager();
    testsupport::SwitchTo(*m, t);
    Settle();
  }

  void PressBack() {
    engine::Input::PressKey(engine::Key::Back);
    Step();
  }

  // A stand-in page in a holder of the shell, hidden until opened.
  TestPage* AddPage(engine::View* holder, const std::string& name) {
    engine::View* page = engine::View::Create(name, holder);
    page->Stretch();
    page->SetActive(false);
    page->AddComponent<engine::CanvasGroup>();
    return page->AddComponent<TestPage>();
  }

  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  game::GUIDateTime* day = nullptr;
  engine::View* canvas = nullptr;
  scenes::ShellViews shell;
  std::array<engine::View*, 5> roots{};
  std::array<ScreenStub*, 5> stubs{};
  std::vector<std::pair<SceneType, SceneType>> changes;
};

}  // namespace shelltest
