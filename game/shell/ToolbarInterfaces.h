#pragma once
// What a toolbar tap or the back key means on the presented screen: each screen's state machine
// implements the one-operation interfaces that make sense there, and the toolbar asks for them.
// Pop-up pages implement IPopupView so the pop-up stack can close them; screens' view controllers
// implement IViewControllerDelegate so the scene switch can show and hide them.

#include "game/ui/GUIShadowViewController.h"  // ICloseView, the dimmed backdrop's close

namespace game {

class IBack {
 public:
  virtual ~IBack() = default;
  virtual void OnBackBtnTap() = 0;
};

class IInvite {
 public:
  virtual ~IInvite() = default;
  virtual void OnInviteBtnTap() = 0;
};

class IShuffle {
 public:
  virtual ~IShuffle() = default;
  virtual void OnShuffleBtnTap() = 0;
};

class IVideo {
 public:
  virtual ~IVideo() = default;
  virtual void OnVideoBtnTap() = 0;
};

class IHint {
 public:
  virtual ~IHint() = default;
  virtual void OnHintBtnTap() = 0;
};

class IDic {
 public:
  virtual ~IDic() = default;
  virtual void OnDictionaryBtnTap() = 0;
};

class IBonusWords {
 public:
  virtual ~IBonusWords() = default;
  virtual void OnBonusWordBtnTap() = 0;
};

// A page on the pop-up stack; the stack calls CloseView when the page is taken off the top.
class IPopupView {
 public:
  virtual ~IPopupView() = default;
  virtual void CloseView() = 0;
};

// A screen's view controller: fades its screen in or out when the scene switch asks.
class IViewControllerDelegate {
 public:
  virtual ~IViewControllerDelegate() = default;
  virtual void ViewWillAppear() = 0;
  virtual void ViewWillDisappear() = 0;
};

}  // namespace game
