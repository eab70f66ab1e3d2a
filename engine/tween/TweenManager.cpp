#include "engine/tween/TweenManager.h"

// Placeholder until the tween engine lands: no tweens run.
namespace engine {
void TweenManager::Update(float, float) {}
void TweenManager::KillAll(bool) {}
std::size_t TweenManager::ActiveCount() { return 0; }
}  // namespace engine
