#pragma once
// The free-coins video page's template ("GuideView/Prefabs/FreeCoinsRewardVideoPanel"), shown on
// the guide layer by GuideViewController::ShowRewardVideoPanel: a dimmed backdrop that fades in and
// out, a card with the video badge, the message, the reward with its coin, the Watch button and
// the close button. Flying coins start around the reward's coin.

namespace scenes {

void RegisterFreeCoinsPrefab();

}  // namespace scenes
