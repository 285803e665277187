// The marker editor's keys: the shape cycle with its default names and
// colours, the colour pads on the encoder, name editing, and ENTER.
#include <gtest/gtest.h>

#include <string>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"
#include "userdata/ud_status_services.h"

namespace {

class MarkerEditor : public FeScreen {
 protected:
  void Make()
  {
    MakeBackupObjects();
    ctx_.constDB = reinterpret_cast<ConstDB *>(QMXPage_ConstPageID);
    ctx_.markerDisplay = 2;
    ctx_.status = FE_ST_DIALOG;
    ctx_.prevStatus = FE_ST_PLAN;
    ctx_.dialog.id = 26;
    fe_MarkerInfoInit();
    ASSERT_EQ(QMX_SUCCESS, fe_InitMarkerAddInfo());
  }
  void Key(int32_t move)
  {
    ctx_.dialog.moveDir = move;
    ASSERT_EQ(QMX_SUCCESS, fe_MarkerMoveOptEvent(&ctx_, 0));
  }
  static std::string Name() { return std::string(MarkerAttr.name, 8); }

  FrontEndDB ctx_{};
};

enum { kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kEncoderBack = 5, kEncoderOn = 6 };

TEST_F(MarkerEditor, FirstMarkerIsHomeThenShapesCycleWithTheirDefaultNames)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewMarkerEvent(&ctx_, 100, 200));
  EXPECT_EQ(MK_SHAPE_HOME, MarkerAttr.shape);
  EXPECT_EQ(MK_HOME_COLOUR, MarkerAttr.colour);
  EXPECT_EQ("HOME    ", Name());
  ASSERT_EQ(QMX_SUCCESS, fe_ConfirmNewMarker(&ctx_));
  EXPECT_EQ(0, ctx_.dialog.id);
  EXPECT_EQ(FE_ST_PLAN, ctx_.status);
  EXPECT_EQ(1, fe_HomeMarkerExists());

  // The next marker takes the last shape and colour; up runs the cycle
  // 0 1 3 2 5 4 6 7, down goes back; HOME gives its name and colour 13.
  MarkerAttr.lastColour = 9;
  ctx_.status = FE_ST_DIALOG;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewMarkerEvent(&ctx_, 300, 200));
  EXPECT_EQ(1, MarkerAttr.shape);
  EXPECT_EQ("MARK0001", Name());
  std::string shapes;
  for (int i = 0; i < 8; ++i) {
    Key(kUp);
    shapes += std::to_string(MarkerAttr.shape);
  }
  EXPECT_EQ("32546701", shapes);
  Key(kDown);
  EXPECT_EQ(MK_SHAPE_HOME, MarkerAttr.shape);
  EXPECT_EQ("HOME    ", Name());
  EXPECT_EQ(MK_HOME_COLOUR, MarkerAttr.colour);
  Key(kUp);
  EXPECT_EQ("MARK0001", Name());
  EXPECT_EQ(9, MarkerAttr.colour);
  // The encoder steps through the pads (9 1 10 4 ...); a changed colour
  // stays through shape changes.
  Key(kEncoderOn);
  EXPECT_EQ(1, MarkerAttr.colour);
  Key(kEncoderBack);
  Key(kEncoderBack);
  EXPECT_EQ(7, MarkerAttr.colour);
  Key(kDown);
  EXPECT_EQ(7, MarkerAttr.colour);
  EXPECT_EQ(0x04000012u, (ctx_.dialog.moveDir = 7, fe_MarkerMoveOptEvent(&ctx_, 0)));
}

TEST_F(MarkerEditor, NameEditingAndADuplicateNameKeepTheEditorOpen)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  int32_t placed = 0;
  ASSERT_EQ(QMX_SUCCESS, mk_PlaceMarker(&ctx_, MeterPos{1, 1}, "A       ", 1, 3, &placed));
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewMarkerEvent(&ctx_, 5, 5));
  EXPECT_EQ(MK_SHAPE_HOME, MarkerAttr.shape);
  Key(kUp);
  EXPECT_EQ("MARK0002", Name());
  // Right enters the name; the first up replaces it by "A".
  Key(kRight);
  EXPECT_EQ(6, ctx_.dialog.word4);
  EXPECT_EQ(0, ctx_.dialog.word5);
  Key(kUp);
  EXPECT_EQ("A       ", Name());
  // Now "A" is taken: ENTER raises alarm 16 and nothing is placed.
  ASSERT_EQ(QMX_SUCCESS, fe_ConfirmNewMarker(&ctx_));
  EXPECT_TRUE(fe_IsAlarmRaised(MK_ALARM_ALREADY_PRESENT));
  EXPECT_EQ(26, ctx_.dialog.id);
  // The second character stepped up from a blank gives "AA".
  Key(kRight);
  Key(kUp);
  EXPECT_EQ("AA      ", Name());
  Key(kLeft);
  Key(kLeft);
  EXPECT_EQ(5, ctx_.dialog.word4);  // back on the shape control
  ASSERT_EQ(QMX_SUCCESS, fe_ConfirmNewMarker(&ctx_));
  EXPECT_EQ(0, ctx_.dialog.id);
  int32_t count = 0, home = 0;
  ASSERT_EQ(QMX_SUCCESS, mk_CountMarkers(&count, &home));
  EXPECT_EQ(2, count);
  EXPECT_EQ(0, home);
}

}  // namespace
