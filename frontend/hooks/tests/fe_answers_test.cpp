// The model's questions: the answers added run in order on the asker's
// empty answer, and the model takes what the features answer (the route's
// points and target, a target to zoom on) for the automatic zoom without
// knowing which feature answered.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/chartscreen/fe_screen.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_route_fields.h"

namespace {

constexpr QMX_Status kFatal = 0x04000077u;

int32_t gRoutePoints = 0;
int32_t gTargets = 0;
bool gTargetSet = false;

QMX_Status RoutePoints(FrontEndDB *, int32_t, void *answer)
{
  *static_cast<int32_t *>(answer) += gRoutePoints;
  return QMX_SUCCESS;
}
QMX_Status Targets(FrontEndDB *, int32_t, void *answer)
{
  *static_cast<int32_t *>(answer) += gTargets;
  return QMX_SUCCESS;
}
QMX_Status Fails(FrontEndDB *, int32_t, void *) { return kFatal; }
QMX_Status RouteTarget(FrontEndDB *, int32_t, void *answer)
{
  if (gTargetSet) static_cast<FeRouteTarget *>(answer)->set = 1;
  return QMX_SUCCESS;
}

// Each test starts with no answer and leaves the program's lists as it
// found them.
class FrontEndAnswers : public ::testing::Test {
 protected:
  void SetUp() override
  {
    fe_HookSetAside();
    gRoutePoints = gTargets = 0;
    gTargetSet = false;
    ctx_ = std::make_unique<FrontEndDB>();
  }
  void TearDown() override { fe_HookRestore(); }
  std::unique_ptr<FrontEndDB> ctx_;
};

TEST_F(FrontEndAnswers, AnswersAddToTheAskersEmptyAnswerInOrderAndAFatalOneStops)
{
  // The scope set aside with the hooks leaves no answer, the program's
  // own included.
  for (int32_t q = 0; q < FE_ASK_COUNT; ++q) EXPECT_EQ(0, fe_AnswerCount(static_cast<FeQuestion>(q)));
  int32_t answer = 0;
  EXPECT_EQ(QMX_SUCCESS, fe_Ask(FE_ASK_ROUTE_POINTS, ctx_.get(), 0, &answer)) << "no answer: success";
  EXPECT_EQ(0, answer);

  gRoutePoints = 3;
  gTargets = 2;
  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_ROUTE_POINTS, RoutePoints));
  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_ROUTE_POINTS, Targets));
  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_ROUTE_POINTS, RoutePoints)) << "added once";
  EXPECT_EQ(2, fe_AnswerCount(FE_ASK_ROUTE_POINTS));
  EXPECT_EQ(QMX_SUCCESS, fe_Ask(FE_ASK_ROUTE_POINTS, ctx_.get(), 0, &answer));
  EXPECT_EQ(5, answer);

  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_ZOOM_TARGET, Fails));
  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_ZOOM_TARGET, Targets));
  answer = 0;
  EXPECT_EQ(kFatal, fe_Ask(FE_ASK_ZOOM_TARGET, ctx_.get(), 0, &answer));
  EXPECT_EQ(0, answer) << "the run stops at the fatal answer";

  EXPECT_EQ(FE_ERR_HOOKS, fe_AnswerAdd(FE_ASK_COUNT, Targets));
  EXPECT_EQ(FE_ERR_HOOKS, fe_Ask(static_cast<FeQuestion>(-1), ctx_.get(), 0, &answer));
  EXPECT_EQ(0, fe_AnswerCount(FE_ASK_COUNT));
}

// The automatic zoom is on with a route of points or a target to keep in
// view, and follows the route's target once there is one.
TEST_F(FrontEndAnswers, TheAutomaticZoomTakesTheRouteAndTheTargetsAnswered)
{
  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_ROUTE_POINTS, RoutePoints));
  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_ZOOM_TARGET, Targets));
  ASSERT_EQ(QMX_SUCCESS, fe_AnswerAdd(FE_ASK_ROUTE_TARGET, RouteTarget));
  struct Case {
    int32_t points, targets;
    int32_t autoZoom;
  };
  for (const Case c : {Case{0, 0, 0}, Case{2, 0, 1}, Case{0, 1, 1}, Case{2, 1, 1}}) {
    gRoutePoints = c.points;
    gTargets = c.targets;
    ctx_->autoZoom = -1;
    ASSERT_EQ(QMX_SUCCESS, fe_EnableAutoZoom(ctx_.get()));
    EXPECT_EQ(c.autoZoom, ctx_->autoZoom) << c.points << " points, " << c.targets << " targets";
  }

  ctx_->fixState = 4;
  ctx_->autoZoom = 1;
  ctx_->scrAmp.state = 4;
  EXPECT_EQ(4, fe_GetCurrentNavMode(ctx_.get())) << "no target: the ship's view";
  gTargetSet = true;
  EXPECT_EQ(1, fe_GetCurrentNavMode(ctx_.get())) << "the route's target: the automatic zoom's view";
}

}  // namespace
