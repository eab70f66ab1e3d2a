#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

TEST(Ease, ShapesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float middle;
  };
  // Middle values worked out by hand from each curve's textbook formula.
  const Case cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
    EXPECT_EQ(engine::EaseValue(c.ease, 0), 0.f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.middle, 1e-5f);
    EXPECT_EQ(engine::EaseValue(c.ease, 1), 1.f);
    // Outside 0..1 the curve holds its ends.
    EXPECT_EQ(engine::EaseValue(c.ease, -0.5f), 0.f);
    EXPECT_EQ(engine::EaseValue(c.ease, 1.5f), 1.f);
  }
  EXPECT_EQ(engine::EaseName(Ease::OutBack), "OutBack");
}

TEST(Ease, ParametersShapeBackAndElastic) {
  // No overshoot turns Back into a plain cubic.
  EXPECT_NEAR(engine::EaseValue(Ease::InBack, 0.5f, 0), 0.125f, 1e-6f);
  // A bigger overshoot dips further.
  EXPECT_LT(engine::EaseValue(Ease::InBack, 0.3f, 3), engine::EaseValue(Ease::InBack, 0.3f));
  // A bigger amplitude swings further past the end.
  EXPECT_GT(engine::EaseValue(Ease::OutElastic, 0.1f, 2), engine::EaseValue(Ease::OutElastic, 0.1f));
  // Period 1: at 0.5 the wave is at its crest, 2^-5 above the end.
  EXPECT_NEAR(engine::EaseValue(Ease::OutElastic, 0.5f, 1, 1.f), 1.03125f, 1e-5f);
}

TEST(AnimationCurve, EvaluatesBetweenAndOutsideItsKeys) {
  const auto line = engine::AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 10);

  const auto s = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
  EXPECT_LT(s.Evaluate(0.1f), 0.1f);  // flat start
  EXPECT_GT(s.Evaluate(0.9f), 0.9f);  // flat end

  // Keys added out of order still sort; a hump through three keys.
  engine::AnimationCurve hump;
  hump.AddKey({1, 0});
  hump.AddKey({0, 0});
  hump.AddKey({0.5f, 2});
  EXPECT_EQ(hump.length(), 3u);
  EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 2);
  EXPECT_GT(hump.Evaluate(0.25f), 0);

  EXPECT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0);
}

}  // namespace
