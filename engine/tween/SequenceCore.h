#pragma once
// A sequence: tweens and callbacks placed on one timeline, played as one tween. Engine-internal.
//
// Nested tweens read their start values when the timeline first reaches them, so tweens appended
// one after another on the same property chain up. Once the sequence runs it can no longer change.

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // or, when null, a callback
    TweenCallback callback;
    bool passed = false;  // callbacks: the timeline is past it
    bool done = false;    // tweens: played to their end, nothing to do going forwards
  };

  SequenceCore();

  // Placement. Each logs a warning and does nothing when the sequence already runs or the tween
  // cannot be nested (running, killed, already nested, or this very sequence).
  void Append(const std::shared_ptr<TweenCore>& tween);
  void Join(const std::shared_ptr<TweenCore>& tween);
  void Insert(double at, const std::shared_ptr<TweenCore>& tween);
  void Prepend(const std::shared_ptr<TweenCore>& tween);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  void InsertCallback(double at, TweenCallback callback);
  void AppendCallback(TweenCallback callback) { InsertCallback(duration, std::move(callback)); }
  void PrependCallback(TweenCallback callback);

  const std::vector<Item>& Items() const { return items_; }

  bool Alive() const override;
  void CollectLinks(std::vector<Link>& out) const override;
  bool HasTarget(const void* t) const override;
  void Release() override;
  void MarkKilled() override;

 protected:
  bool Startup() override;
  void Apply(double loopPosition, int loopIndex, bool callbacks) override;
  void RewindForNextLoop() override;
  double RunningQuietFor() const override;

 private:
  bool Editable(const char* what) const;
  bool Nestable(const std::shared_ptr<TweenCore>& tween, const char* what);
  void Place(double at, const std::shared_ptr<TweenCore>& tween, bool first);
  void Shift(double seconds);
  void MoveTimeline(double to, bool callbacks);

  std::vector<Item> items_;  // by start time; equal times keep the order they were added in
  double lastTweenAt_ = 0;   // where Join puts the next tween
  double timeline_ = 0;
  std::size_t cursor_ = 0;  // items before it are behind the timeline for good, going forwards
  // Every view the nested tweens live on, gathered at the start: checked once each per frame
  // however many tweens share a view.
  std::vector<Link> links_;
  bool linksReady_ = false;
};

}  // namespace engine::detail
