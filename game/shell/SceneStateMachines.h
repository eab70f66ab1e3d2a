#pragma once
// The six screen kinds' state machines and what the toolbar and the back key mean on each:
//   home            back quits (not within 0.6 s of a switch); invite does nothing
//   chapter select  back goes home; appears at once instead of 0.1 s after the switch
//   level select    back goes to chapter select
//   play            back goes home; dictionary, bonus words, hint, shuffle, reward video
//   level complete  back does nothing; dictionary
//   shop            back does nothing (no switch presents it)

#include "game/shell/UISceneStateMachine.h"

namespace game {

class HomeStateMachine : public UISceneStateMachine, public IInvite, public IBack {
 public:
  explicit HomeStateMachine(IViewControllerDelegate* controller) : UISceneStateMachine(SceneType::Home, controller) {}
  void OnInviteBtnTap() override {}
  void OnBackBtnTap() override;
};

class ChapterStateMachine : public UISceneStateMachine, public IBack {
 public:
  explicit ChapterStateMachine(IViewControllerDelegate* controller)
      : UISceneStateMachine(SceneType::ChapterSelect, controller) {}
  // The chapter screen runs its own delay before it fades in.
  void Next() override;
  void OnBackBtnTap() override;
};

class LevelStateMachine : public UISceneStateMachine, public IBack {
 public:
  explicit LevelStateMachine(IViewControllerDelegate* controller)
      : UISceneStateMachine(SceneType::LevelSelect, controller) {}
  void OnBackBtnTap() override;
};

class PlayStateMachine : public UISceneStateMachine,
                         public IBack,
                         public IDic,
                         public IHint,
                         public IBonusWords,
                         public IShuffle,
                         public IVideo {
 public:
  explicit PlayStateMachine(IViewControllerDelegate* controller)
      : UISceneStateMachine(SceneType::GamePlay, controller) {}
  void OnBackBtnTap() override;
  void OnDictionaryBtnTap() override;
  void OnHintBtnTap() override;
  void OnBonusWordBtnTap() override;
  void OnShuffleBtnTap() override;
  void OnVideoBtnTap() override;
};

class CompleteGameStateMachine : public UISceneStateMachine, public IDic, public IBack {
 public:
  explicit CompleteGameStateMachine(IViewControllerDelegate* controller)
      : UISceneStateMachine(SceneType::GameComplete, controller) {}
  void OnDictionaryBtnTap() override;
  void OnBackBtnTap() override {}
};

class IAPStateMachine : public UISceneStateMachine, public IBack {
 public:
  IAPStateMachine() : UISceneStateMachine(SceneType::IAP, nullptr) {}
  void OnBackBtnTap() override {}
};

}  // namespace game
