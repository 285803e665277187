// The port's photos in the running front end: the names of the index, its
// pages and moves, and the viewer fitted and one-to-one, with its caption,
// wrap-around, panning, the JPEG 2000 stand-in for a missing JPEG and
// alarm 68 for a photo that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chartdraw/presentation/pl_collect.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "imaging/reader/tests/jpeg_fixture.h"
#include "imaging/tests/jp2_test_files.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "portguide/krm_status_services.h"
#include "portguide/photos/pg_photos.h"

namespace {

class Photos : public FeScreen {
 protected:
  void SetUp() override
  {
    FeScreen::SetUp();
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    tree.write("/dev/hda", "");
    ASSERT_EQ(QMX_SUCCESS, cfa_Init());
    ASSERT_EQ(InitializeIIToolkit(), QMX_SUCCESS);
    ctx_ = fe_GetFrontendDB();
    saved_ = *ctx_;
    PPInfo.count = 0;
  }
  void TearDown() override
  {
    if (ctx_->dialog.id == 36) krm_ProcLeaveEvOnPhoto(ctx_, &ctx_->dialog);
    krm_ClosePhIdxMenu();
    fe_RemAlarm(68);
    ShutdownIIT();
    *ctx_ = saved_;
    FeScreen::TearDown();
  }
  // A JPEG photo of the card (its name without extension).
  void Jpeg(const std::string &name, int width, int height, size_t keep = 0)
  {
    const std::string made = jpegs_.Write("p.jpg", width, height);
    std::ifstream in(made, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (keep > 0) bytes.resize(keep);  // a truncated file
    tree.write("/mnt/CF" + name + ".jpg", bytes);
  }
  void Jp2(const std::string &name, int width, int height)
  {
    jp2_test::Spec s{width, height, 3, 8, 0, true};
    s.smooth = true;
    const std::vector<uint8_t> b = jp2_test::Encode(s);
    tree.write("/mnt/CF" + name + ".jp2", std::string(b.begin(), b.end()));
  }
  void Index()
  {
    ASSERT_EQ(QMX_SUCCESS, krm_OpenPhIdxMenu());
    ctx_->dialog.id = 31;
    ctx_->dialog.moveDir = 2;
    ASSERT_EQ(QMX_SUCCESS, krm_SetFocusOnPHIdxsMenu(ctx_, &ctx_->dialog));
  }
  void Move(int32_t direction)
  {
    ctx_->dialog.moveDir = direction;
    ASSERT_FALSE(qmx_IsFatal(krm_MoveOptEvent(ctx_, 0)));
  }
  QMX_Status Enter() { return krm_SelectEvent(ctx_); }

  JpegFolder jpegs_;
  FrontEndDB *ctx_ = nullptr;
  FrontEndDB saved_{};
};

TEST_F(Photos, IndexNamesAreBoundedAndDistinct)
{
  EXPECT_EQ(1, krm_AddPortPhoto("\\photos\\a\\", 123, 10.0));
  EXPECT_STREQ("/PHOTOS/A/123", PPInfo.names[0]);
  EXPECT_EQ(0, krm_AddPortPhoto("\\PHOTOS\\A\\", 123, 20.0));             // the same image
  EXPECT_EQ(0, krm_AddPortPhoto(std::string(200, 'x').c_str(), 1, 0.0));  // longer than a name slot
  EXPECT_EQ(1, krm_AddPortPhoto(std::string(120, 'x').c_str(), 1234567, 0.0));
  for (int i = 0; i < 120; i++) krm_AddPortPhoto("\\p\\", i, 0.0);
  EXPECT_EQ(100, PPInfo.count);  // the table holds 100
  EXPECT_EQ(0, krm_AddPortPhoto("\\q\\", 1, 0.0));
  // Without a photo companion the port has no photos.
  EXPECT_FALSE(qmx_IsFatal(Init_KRM3_Photo_Menu(ctx_)));
  EXPECT_EQ(0, krm_IsPhotosExist());
  ASSERT_EQ(QMX_SUCCESS, krm_OpenPhIdxMenu());
  EXPECT_EQ(1, krm_PhotoIndexState()->message);
}

TEST_F(Photos, IndexPagesAndMoves)
{
  const PhotoIndexState *s = krm_PhotoIndexState();
  struct Step {
    int32_t move, current, page, thumb, dialog;
  };
  const struct {
    int32_t photos, enter;
    std::vector<Step> steps;
  } cases[] = {
      // 7 photos entered upwards: rows 6 and 7, thumb at the end; up twice: page 1.
      {7, 1, {{0, 7, 2, 2, 33}, {1, 6, 2, 2, 33}, {1, 5, 1, 0, 33}, {1, 4, 1, 0, 33}}},
      // 5 photos: no scroll bar; down on the fifth row: the guide's menu and page 1.
      {5,
       2,
       {{0, 1, 1, 0, 33}, {2, 2, 1, 0, 33}, {2, 3, 1, 0, 33}, {2, 4, 1, 0, 33}, {2, 5, 1, 0, 33}, {2, 0, 1, 0, 31}}},
      // Up from photo 1: back to the guide's menu.
      {12, 2, {{2, 2, 1, 0, 33}, {1, 1, 1, 0, 33}, {1, 1, 1, 0, 31}}},
      // 12 photos, down over the pages.
      {12,
       2,
       {{2, 2, 1, 0, 33}, {2, 3, 1, 0, 33}, {2, 4, 1, 0, 33}, {2, 5, 1, 0, 33}, {2, 6, 2, 5, 33}, {2, 7, 2, 5, 33}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.photos);
    PPInfo.count = 0;
    for (int i = 0; i < c.photos; i++) krm_AddPortPhoto("\\P\\", i, 0.0);
    ASSERT_EQ(QMX_SUCCESS, krm_OpenPhIdxMenu());
    EXPECT_EQ(c.photos > 5 ? 1 : 0, s->scrollOn);
    ctx_->dialog.id = 31;
    ctx_->dialog.moveDir = c.enter;
    ASSERT_EQ(QMX_SUCCESS, krm_SetFocusOnPHIdxsMenu(ctx_, &ctx_->dialog));
    EXPECT_EQ(33, ctx_->dialog.id);
    for (const Step &st : c.steps) {
      if (st.move != 0) Move(st.move);
      EXPECT_EQ(st.dialog, ctx_->dialog.id) << "move " << st.move;
      if (st.dialog == 33) {
        EXPECT_EQ(st.current, s->current) << "move " << st.move;
      }
      EXPECT_EQ(st.page, s->page) << "move " << st.move;
      if (c.photos > 5) {
        EXPECT_EQ(st.thumb, s->thumb) << "move " << st.move;
      }
    }
    if (c.photos == 7) Save(PLOTTER_TEST_PICTURES "/photos-index.png");
    ASSERT_EQ(QMX_SUCCESS, krm_ClosePhIdxMenu());
  }
}

TEST_F(Photos, CaptionByDirection)
{
  const struct {
    double direction;
    const char *caption;
  } cases[] = {{10, "Looking From:S"},    {22.5, "Looking From:SW"}, {200, "Looking From:N"}, {247.5, "Looking From:E"},
               {337.5, "Looking From:S"}, {360, "Looking From:S"},   {400, "Looking From:"},  {-1, "Looking From:"}};
  for (const auto &c : cases) {
    char text[40];
    krm_LookingFrom(c.direction, text, sizeof text);
    EXPECT_STREQ(c.caption, text) << c.direction;
  }
}

TEST_F(Photos, ViewerFromTheIndex)
{
  // Four photos: a JPEG 1000 wide, one only as JPEG 2000, a small one, a truncated one.
  Jpeg("/PH/1", 1000, 600);
  Jp2("/PH/2", 640, 480);
  Jpeg("/PH/3", 200, 100);
  Jpeg("/PH/4", 800, 600, 300);
  for (int i = 1; i <= 4; i++) krm_AddPortPhoto("\\ph\\", i, i * 90.0);
  Index();
  const PhotoViewerState *v = krm_PhotoViewerState();
  ASSERT_EQ(QMX_SUCCESS, Enter());
  ASSERT_EQ(36, ctx_->dialog.id);
  EXPECT_EQ(33, ctx_->dialog.subState);
  EXPECT_EQ(1, v->mode);
  EXPECT_EQ(1000, v->info.width);
  EXPECT_STREQ("Looking From:W", v->caption);  // 90 degrees
  Save(PLOTTER_TEST_PICTURES "/photo-fitted.png");

  // One-to-one of the 1000-pixel photo: its centre, then right in steps of 10 up to 520.
  Move(5);
  EXPECT_EQ(2, v->mode);
  EXPECT_EQ(260, v->srcX);
  const int32_t reads = v->reads;
  for (int i = 0; i < 30; i++) Move(4);
  EXPECT_EQ(520, v->srcX);
  Move(3);
  EXPECT_EQ(510, v->srcX);
  EXPECT_EQ(reads, v->reads);  // the pans copy from the photo read once
  Save(PLOTTER_TEST_PICTURES "/photo-1to1.png");
  Move(6);
  EXPECT_EQ(1, v->mode);

  // Down: the second photo, read from its ".jp2".
  Move(2);
  EXPECT_EQ(2, krm_PhotoIndexState()->current);
  EXPECT_NE(std::string::npos, std::string(v->path).find("/PH/2.jp2"));
  EXPECT_EQ(640, v->info.width);
  // A one-to-one photo smaller than the window is centred.
  Move(2);
  EXPECT_EQ(3, krm_PhotoIndexState()->current);
  Move(5);
  EXPECT_EQ(0, v->srcX);
  EXPECT_EQ(0xFFFF, Fb(10, 120));        // paper left of the photo
  EXPECT_NE(0xFFFF, Fb(240, 20 + 107));  // the photo in the middle
  Move(6);
  // The truncated fourth: alarm 68, the third stays.
  Move(2);
  EXPECT_TRUE(fe_IsAlarmRaised(68));
  EXPECT_EQ(3, krm_PhotoIndexState()->current);
  Save(PLOTTER_TEST_PICTURES "/photo-unreadable.png");
  // Wrap-around: up from the first is the last, down from the last the first.
  fe_RemAlarm(68);
  Move(1);
  Move(1);
  EXPECT_EQ(1, krm_PhotoIndexState()->current);
  Move(1);  // photo 4 cannot be read: the selection stays on 1
  EXPECT_EQ(1, krm_PhotoIndexState()->current);
  PPInfo.count = 3;
  Move(3);
  EXPECT_EQ(3, krm_PhotoIndexState()->current);
  Move(4);
  EXPECT_EQ(1, krm_PhotoIndexState()->current);

  ASSERT_EQ(QMX_SUCCESS, krm_LeaveEvent(ctx_, 0));
  EXPECT_EQ(31, ctx_->dialog.id);
  EXPECT_EQ(0, v->mode);
  EXPECT_EQ(1, krm_PhotoIndexState()->shown);
}

TEST_F(Photos, AStepOntoAnUnreadablePhotoRaisesTheAlarmAndTheNextStepGoesBeyondIt)
{
  Jpeg("/PH/1", 300, 200);
  Jpeg("/PH/2", 800, 600, 300);  // truncated
  Jpeg("/PH/3", 200, 100);
  Jpeg("/PH/4", 800, 600, 300);  // truncated
  for (int i = 1; i <= 4; i++) krm_AddPortPhoto("\\ph\\", i, i * 90.0);
  Index();
  const PhotoViewerState *v = krm_PhotoViewerState();
  ASSERT_EQ(QMX_SUCCESS, Enter());
  ASSERT_EQ(1, v->mode);
  // Down and right both walk forward, up and left back; each step onto an
  // unreadable photo shows the alarm and keeps the photo on show selected.
  const struct {
    int32_t move;
    bool alarm;
    int32_t current;
    const char *path;
  } steps[] = {
      {2, true, 1, "/PH/1."}, {2, false, 3, "/PH/3."}, {4, true, 3, "/PH/3."}, {4, false, 1, "/PH/1."},
      {1, true, 1, "/PH/1."}, {3, false, 3, "/PH/3."}, {3, true, 3, "/PH/3."}, {1, false, 1, "/PH/1."},
  };
  for (const auto &s : steps) {
    SCOPED_TRACE(testing::Message() << "move " << s.move << " to " << s.current);
    fe_RemAlarm(68);
    Move(s.move);
    EXPECT_EQ(s.alarm, fe_IsAlarmRaised(68));
    EXPECT_EQ(s.current, krm_PhotoIndexState()->current);
    EXPECT_NE(std::string::npos, std::string(v->path).find(s.path));
    if (s.move == 2 && !s.alarm) Save(PLOTTER_TEST_PICTURES "/photo-unreadable-next.png");
  }
  // A step back after a failed step forward starts from the photo shown.
  fe_RemAlarm(68);
  Move(2);
  EXPECT_TRUE(fe_IsAlarmRaised(68));
  fe_RemAlarm(68);
  Move(1);
  EXPECT_TRUE(fe_IsAlarmRaised(68)) << "photo 4, before photo 1, cannot be read either";
  Move(1);
  EXPECT_EQ(3, krm_PhotoIndexState()->current);
}

TEST_F(Photos, ViewerFromAChartMarker)
{
  Jpeg("/PH/9", 640, 480);
  PhotoInfo &p = pl_PhotoInfoArray[0][0];
  p = PhotoInfo{};
  std::snprintf(p.path, sizeof p.path, "/PH/9");
  std::snprintf(p.name[0], sizeof p.name[0], "PORTO NUOVO");
  std::snprintf(p.name[1], sizeof p.name[1], "MOLO NORD");
  p.orientation = 10;
  ctx_->fzSlot = 0;
  ctx_->pickedPhoto = 0;
  ctx_->dialog.id = 36;
  ctx_->status = FE_ST_DIALOG;
  ASSERT_EQ(QMX_SUCCESS, krm_OpenPhoto(ctx_));
  EXPECT_EQ(36, ctx_->dialog.id);
  EXPECT_EQ(0, ctx_->dialog.subState);
  EXPECT_EQ(2, krm_PhotoViewerState()->names);
  EXPECT_STREQ("Looking From:S", krm_PhotoViewerState()->caption);
  Save(PLOTTER_TEST_PICTURES "/photo-from-chart.png");
  const std::string before = krm_PhotoViewerState()->path;
  for (int d : {1, 2, 3, 4}) Move(d);  // the cursor keys of the fitted view do nothing
  EXPECT_EQ(before, krm_PhotoViewerState()->path);
  EXPECT_EQ(1, krm_PhotoViewerState()->mode);
  ASSERT_EQ(QMX_SUCCESS, krm_LeaveEvent(ctx_, 0));
  EXPECT_EQ(0, ctx_->dialog.id);
  EXPECT_EQ(FE_ST_PLAN, ctx_->status);

  // A marker naming a path off the card is not read: alarm 68.
  std::snprintf(p.path, sizeof p.path, "/../../etc/x");
  ctx_->dialog.id = 36;
  EXPECT_EQ(0x18000105u, krm_OpenPhoto(ctx_));
  EXPECT_TRUE(fe_IsAlarmRaised(68));
}

}  // namespace
