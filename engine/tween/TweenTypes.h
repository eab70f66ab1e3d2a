#pragma once
// Small types shared by the tween handles and the tween engine.

#include <functional>

namespace engine {

// How a tween with several loops starts each new one: from the beginning, back and forth, or
// from where the last loop ended (the change adds up).
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation reaches its angle: the short way round, literally (more than a full turn if
// asked), or by turning the given number of degrees from where it is.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd, WorldAxisAdd };

using TweenCallback = std::function<void()>;

}  // namespace engine
