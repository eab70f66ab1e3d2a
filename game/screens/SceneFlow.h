#pragma once
// The screens' calls into the scene flow and the main view controller, in one place: scene
// switches, the shared background layer, and the main view controller's pages and launch pop-ups.
// Each call does nothing (with a log line) while its receiver does not exist, as in a test that
// builds one screen alone.

#include "game/shell/SceneType.h"

namespace game::flow {

void SwitchToHomeScene();
void SwitchToPlayGameScene();
void SwitchToCompleteGameScene();
void SwitchToSelectChapterScene();
void SwitchToSelectLevelScene();
void ShowBackgroundCanvas();
void HideBackgroundCanvas();
void IsLevelCompletedSetToFalse();
// A switch asked for now would be refused: within the lock after the last switch, or while a found
// word flies. A tap that wants a switch waits for this to end instead of being lost.
bool SwitchLocked();
bool Presenting(SceneType type);

void OpenMainDictionary();
void OpenBonusWordDictionary();
void ShowBonusWordBtn();
// Schedules the main view controller's launch pop-up check once, delay seconds from now.
void ScheduleTryShowPopupViewOnLaunch(float delay);
bool isPopupViewAboutToShow();

}  // namespace game::flow
