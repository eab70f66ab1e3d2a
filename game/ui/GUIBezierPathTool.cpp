/*
 * Joins the anchors with cubic Bezier segments: a first pass finds a bisector point per anchor, a
 * second derives two control points per segment from them and samples the curve.
 */
#include "game/ui/GUIBezierPathTool.h"

namespace game {
namespace {
engine::Vec3 Mid(engine::Vec3 a, engine::Vec3 b) { return (a + b) * 0.5f; }
}  // namespace

std::vector<engine::Vec3> GUIBezierPathTool::bezierPathForPoints(const std::vector<engine::Vec3>& points,
                                                                 int segmentCnt) {
  std::vector<engine::Vec3> out;
  const std::size_t m = points.size();
  if (m < 2 || segmentCnt <= 0) return out;
  // Bisector points: where the control points lean, weighted by the neighbouring distances.
  std::vector<engine::Vec3> bi(m);
  for (std::size_t i = 0; i < m; ++i) {
    const engine::Vec3 p = points[i];
    // Neighbours wrap round, so the end anchors get a bisector too; it has no effect, because
    // their control points are replaced below.
    const engine::Vec3 next = points[(i + 1) % m];
    const engine::Vec3 prev = points[(i + m - 1) % m];
    const float dn = engine::Vec3::Distance(p, next);
    const float dp = engine::Vec3::Distance(p, prev);
    // The longer neighbouring segment gets the longer handle; 0.5 avoids 0 / 0 when all three
    // points coincide.
    const float t = dn + dp > 0 ? dn / (dn + dp) : 0.5f;
    bi[i] = engine::Vec3::Lerp(Mid(p, next), Mid(p, prev), t);
  }
  out.reserve((m - 1) * static_cast<std::size_t>(segmentCnt));
  for (std::size_t i = 0; i + 1 < m; ++i) {
    const engine::Vec3 p = points[i], q = points[i + 1];
    const engine::Vec3 mid = Mid(p, q);
    // With both factors at 1 this is p + mid - bi[i], which puts the handles on either side of an
    // anchor on one line, so the joint has no corner.
    engine::Vec3 c1 = (p - bi[i]) * kCtrlPointToLine + engine::Vec3::Lerp(bi[i], mid, kCtrlPointToNearPoint);
    engine::Vec3 c2 = (q - bi[i + 1]) * kCtrlPointToLine + engine::Vec3::Lerp(bi[i + 1], mid, kCtrlPointToNearPoint);
    if (i == 0) c1 = p;
    if (i + 2 == m) c2 = q;
    // Starting at 1 keeps a shared anchor from appearing twice.
    for (int j = 1; j <= segmentCnt; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(segmentCnt);
      const float u = 1 - t;
      out.push_back(p * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + q * (t * t * t));
    }
  }
  return out;
}

}  // namespace game
