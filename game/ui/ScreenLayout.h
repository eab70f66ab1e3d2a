#pragma once
// The reference layout every screen is authored on, and the bottom-bar formula the main view and
// the play view share: on a screen narrower than the reference (ratio r < 1) the bar below the
// grid takes a fixed share of what the top bar (and an ad banner) leave; the banner slightly
// overlaps the bar's lower edge.

namespace game::layout {

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;
inline constexpr float kTopBarHeight = 140;
inline constexpr float kBottomBarHeight = 858;  // the main view's bottom bar, which is the wheel's area
inline constexpr float kBottomShare = 0.5494506f;
inline constexpr float kBannerOverlap = 32.5f;

// The bottom bar's height at screen ratio `ratio` (< 1) with `banner` pixels kept free below it.
inline constexpr float BottomBarHeight(float ratio, float banner = 0) {
  return (ratio * kReferenceHeight - kTopBarHeight - banner) * kBottomShare;
}

}  // namespace game::layout
