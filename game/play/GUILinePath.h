#pragma once
// The trace line of a swipe: straight pieces from letter centre to letter centre, and a last piece
// from the last picked letter to the finger. Points are in the wheel's letter-layer coordinates:
// letter points have z = 0, the finger point z = 1.
//
// During a swipe anchorPointsList holds the k picked letters' points in picking order followed by
// the finger point, so the point at count - 2 is always the last picked letter.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class LineRenderer;
}

namespace game {

class GUILinePath : public engine::SingleInstance<GUILinePath> {
 public:
  static constexpr int kRestOrder = 2;    // the pieces' drawing order, below the wheel letters
  static constexpr int kGuideOrder = 12;  // during the first guide, just below the raised letters

  // One renderer per straight piece; at least as many as the longest letter set.
  std::vector<engine::LineRenderer*> LineSegment;
  std::vector<engine::Vec3> anchorPointsList;
  // The single renderer used when useLineSegment is false.
  engine::LineRenderer* lineRenderer = nullptr;
  int layerOrder = 0;
  bool useLineSegment = true;

  void Start() override;
  void OnEnable() override;

  void addAnchorPoint(engine::Vec3 point, bool isMousePosition);
  void updateLastAnchorPoint(engine::Vec3 point);
  void removeAnchorPoint(bool atLastIndex);
  void cleanAllAnchorPoints();
  void Reset();
  void SetLineColor();
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);
  // While enabled: a guide other than the first-play ones cuts the swipe short.
  void ResetOnGuide(const std::string& type);

 private:
  void Redraw();
  void SetPieceOrder(int order);
};

}  // namespace game
