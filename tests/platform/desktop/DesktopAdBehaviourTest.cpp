// The desktop ad services' behaviour from the settings file's "ads" object.
#include <gtest/gtest.h>

#include "platform/desktop/DesktopAdBehaviour.h"

namespace {

using platform::AdForce;
using platform::DesktopAdBehaviour;

TEST(DesktopAdBehaviour, SettingsOverTheDefaultsAndOutcomesOnlyTestModeMayForce) {
  // Empty text is not an error: it yields the complete set of defaults.
  const DesktopAdBehaviour normal = DesktopAdBehaviour::FromJson("", false);
  EXPECT_DOUBLE_EQ(normal.videoSeconds, 15);
  EXPECT_DOUBLE_EQ(normal.closeDelaySeconds, 3);
  EXPECT_DOUBLE_EQ(normal.first.fillRate, 1);
  EXPECT_DOUBLE_EQ(normal.second.fillRate, 1);
  EXPECT_DOUBLE_EQ(normal.fallback.fillRate, 1);
  EXPECT_EQ(normal.force, AdForce::None);

  // The settings are laid over the defaults field by field, so a network object that names one
  // field leaves its others alone. A fill rate of 0 is a valid value and is not taken as missing.
  const DesktopAdBehaviour set = DesktopAdBehaviour::FromJson(
      R"({"first_network": {"fill_rate": 0.25, "load_seconds": 4}, "second_network": {"fill_rate": 0},
          "video_seconds": 30, "close_delay_seconds": 5, "fallback_video": {"load_seconds": 0.5}})",
      false);
  EXPECT_DOUBLE_EQ(set.first.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(set.first.loadSeconds, 4);
  EXPECT_DOUBLE_EQ(set.second.fillRate, 0);
  EXPECT_DOUBLE_EQ(set.second.loadSeconds, 1.5) << "not given: the default";
  EXPECT_DOUBLE_EQ(set.fallback.loadSeconds, 0.5);
  EXPECT_DOUBLE_EQ(set.videoSeconds, 30);
  EXPECT_DOUBLE_EQ(set.closeDelaySeconds, 5);

  // A bad field is dropped on its own: 3 is above the range for a fill rate, and a string is no
  // number of seconds.
  const DesktopAdBehaviour bad =
      DesktopAdBehaviour::FromJson(R"({"first_network": {"fill_rate": 3}, "video_seconds": "long"})", false);
  EXPECT_DOUBLE_EQ(bad.first.fillRate, 1) << "out of range keeps the default";
  EXPECT_DOUBLE_EQ(bad.videoSeconds, 15);
  EXPECT_EQ(DesktopAdBehaviour::FromJson("[1, 2]", false).videoSeconds, 15) << "not an object";

  struct Case {
    const char* what;
    const char* json;
    bool testMode;
    AdForce expected;
  };
  // "force" is obeyed with test mode off as well, while "test_outcome" counts just when test mode
  // is on and then wins if both are given. A name that is not known gives None instead of failing.
  const Case cases[] = {
      {"a forced failure to fill", R"({"force": "no_fill"})", false, AdForce::NoFill},
      {"a forced failure to show", R"({"force": "show_failure"})", false, AdForce::ShowFailure},
      {"a finished video outside test mode", R"({"test_outcome": "finish"})", false, AdForce::None},
      {"a finished video in test mode", R"({"test_outcome": "finish"})", true, AdForce::Finish},
      {"a skipped video in test mode", R"({"test_outcome": "skip"})", true, AdForce::Skip},
      {"test mode's outcome over the forced failure", R"({"force": "no_fill", "test_outcome": "skip"})", true,
       AdForce::Skip},
      {"an unknown outcome", R"({"force": "explode"})", true, AdForce::None},
  };
  // The label is printed on failure, since the JSON text alone would not tell which rule broke.
  for (const auto& c : cases) EXPECT_EQ(DesktopAdBehaviour::FromJson(c.json, c.testMode).force, c.expected) << c.what;
}

}  // namespace
