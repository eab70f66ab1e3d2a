// The trace line: its point list through adds, updates and removals, the pieces it draws, and its
// drawing order during the first guides.
#include <gtest/gtest.h>

#include <vector>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/play/GUILinePath.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"

namespace {

using engine::Vec3;
using game::GUILinePath;

// Sets up a hub, a guide relay and a line with five pieces, without a full game screen. Tests act
// through hub and relay events and read the line's points and pieces directly.
class GUILinePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hub = engine::View::Create("Hub")->AddComponent<game::GameEventController>();
    engine::View::Create("Relay")->AddComponent<game::GUIEventHandler>();
    // Records the indices the line reports when a letter is taken back, so that a test can check
    // both the values and how often they are sent.
    hub->onRemoveSelectWordAtIndex.Add([this](std::int32_t i) { removedIndices.push_back(i); });
    engine::View* lineView = engine::View::Create("Line");
    line = lineView->AddComponent<GUILinePath>();
    // Five pieces can draw up to six points, since each piece joins two neighbours.
    for (int i = 0; i < 5; ++i) {
      auto* piece = engine::View::Create("Piece", lineView)->AddComponent<engine::LineRenderer>();
      line->LineSegment.push_back(piece);
    }
    world.Step();  // starts: subscribed to the hub
  }
  std::vector<std::vector<Vec3>> Pieces() const {
    std::vector<std::vector<Vec3>> out;
    for (auto* p : line->LineSegment) out.push_back(p->positions());
    return out;
  }
  engine::World world;
  game::GameEventController* hub = nullptr;
  GUILinePath* line = nullptr;
  std::vector<std::int32_t> removedIndices;
};

// A, B and C stand for letter positions, F1 and F2 for finger positions. The flag passed to
// AddAnchorPoint is true for the finger and false for a letter.
const Vec3 A{10, 0, 0}, B{0, 10, 0}, C{-10, 0, 0}, F1{1, 1, 1}, F2{2, 2, 1};

// The rows build on one another: each starts from the list the row before it left, so reordering
// or dropping one changes what the later rows should expect. A letter goes in before the finger's
// point, a finger move replaces the last point, and RemoveAnchorPoint(true) takes off the last
// point itself.
TEST_F(GUILinePathTest, PointsFollowTheSwipeWithTheFingerLast) {
  struct Step {
    const char* what;
    std::function<void(game::GameEventController*)> action;
    std::vector<Vec3> points;
    int pieces;
  } steps[] = {
      {"finger down", [](auto* h) { h->AddAnchorPoint(F1, true); }, {F1}, 0},
      {"letter A", [](auto* h) { h->AddAnchorPoint(A, false); }, {A, F1}, 1},
      {"letter B", [](auto* h) { h->AddAnchorPoint(B, false); }, {A, B, F1}, 2},
      {"finger moves", [](auto* h) { h->UpdateLastAnchorPoint(F2); }, {A, B, F2}, 2},
      {"letter C", [](auto* h) { h->AddAnchorPoint(C, false); }, {A, B, C, F2}, 3},
      {"back one", [](auto* h) { h->RemoveAnchorPoint(false); }, {A, B, F2}, 2},
      {"last point off", [](auto* h) { h->RemoveAnchorPoint(true); }, {A, B}, 1},
      {"finger up", [](auto* h) { h->FingerLeftScreen(); }, {}, 0},
      {"removal on empty", [](auto* h) { h->RemoveAnchorPoint(false); }, {}, 0},
      {"update on empty", [](auto* h) { h->UpdateLastAnchorPoint(F1); }, {}, 0},
      {"letter first", [](auto* h) { h->AddAnchorPoint(A, false); }, {A}, 0},
      {"single point removed", [](auto* h) { h->RemoveAnchorPoint(false); }, {}, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.action(hub);
    EXPECT_EQ(line->anchorPointsList, s.points);
    const auto pieces = Pieces();
    // Piece i joins points i and i + 1, so n points need n - 1 pieces. For {A, B, C, F2} the
    // pieces are A to B, B to C and C to F2, and the remaining two must be empty so that no old
    // stroke stays visible.
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
      if (i < s.pieces)
        EXPECT_EQ(pieces[static_cast<std::size_t>(i)], (std::vector<Vec3>{s.points[static_cast<std::size_t>(i)],
                                                                          s.points[static_cast<std::size_t>(i) + 1]}));
      else
        EXPECT_TRUE(pieces[static_cast<std::size_t>(i)].empty()) << "piece " << i;
    }
  }
  // Going back dropped the last picked letter (index count - 2) from the picked list first.
  EXPECT_EQ(removedIndices, std::vector<std::int32_t>{2});
}

TEST_F(GUILinePathTest, WithoutPiecesOneRendererTakesEveryPoint) {
  line->useLineSegment = false;
  line->lineRenderer = line->GetView()->AddComponent<engine::LineRenderer>();
  hub->AddAnchorPoint(F1, true);
  // A single point makes no line, so the renderer stays empty until the first letter joins the
  // finger.
  EXPECT_TRUE(line->lineRenderer->positions().empty());
  hub->AddAnchorPoint(A, false);
  hub->AddAnchorPoint(B, false);
  EXPECT_EQ(line->lineRenderer->positions(), (std::vector<Vec3>{A, B, F1}));
  line->Reset();
  EXPECT_TRUE(line->lineRenderer->positions().empty());
}

TEST_F(GUILinePathTest, PopupsAndOtherGuidesClearTheTraceWhileItIsOn) {
  hub->AddAnchorPoint(F1, true);
  hub->AddAnchorPoint(A, false);
  // This guide leaves the trace alone, so both points survive. The next guide clears them.
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame2");
  EXPECT_EQ(line->anchorPointsList.size(), 2u);
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstMeetStarWord");
  EXPECT_TRUE(line->anchorPointsList.empty());
  hub->AddAnchorPoint(F1, true);
  game::GameEventController::Instance()->PopupViewOnScreen();
  EXPECT_TRUE(line->anchorPointsList.empty());
  // Switched off, it no longer listens.
  hub->AddAnchorPoint(F1, true);
  line->GetView()->SetActive(false);
  game::GameEventController::Instance()->PopupViewOnScreen();
  // The one point added before switching off is still there: neither the switch itself nor the
  // unheard popup event removed it.
  EXPECT_EQ(line->anchorPointsList.size(), 1u);
}

// Raising and lowering hang on different guide names: FirstEnterGame1 appearing lifts the pieces
// to 12, while FirstEnterGame2 appearing does not.
TEST_F(GUILinePathTest, TheFirstGuideRaisesThePiecesJustBelowTheLetters) {
  auto orders = [this] {
    std::vector<int> out;
    for (auto* p : line->LineSegment) out.push_back(p->sortingOrder());
    return out;
  };
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame2");
  EXPECT_EQ(orders(), std::vector<int>(5, 0));
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1");
  EXPECT_EQ(orders(), std::vector<int>(5, 12));
  // Dismissing an empty guide name must not lower the pieces.
  game::GUIEventHandler::Instance()->GuideViewDismiss("");
  EXPECT_EQ(orders(), std::vector<int>(5, 12));
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame2");
  // The pieces come down to 2, not to the 0 they had before the first guide.
  EXPECT_EQ(orders(), std::vector<int>(5, 2));
}

}  // namespace
