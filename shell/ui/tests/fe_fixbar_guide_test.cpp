// The fix lost over the go-to-port dialog and the port guide: the engine's
// no-fix alarm goes through the event coding and the dialog status, the fix
// bar opens, and the dialog's windows go and come back through the
// dialog's own steps, on top of the bar, with the dialog where it was.
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <iterator>
#include <string>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_windows.h"
#include "frontend/status/fe_coding.h"
#include "imaging/reader/tests/jpeg_fixture.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "portguide/guide/krm_details.h"
#include "portguide/guide/tests/krm_guide_fixture.h"
#include "portguide/krm_guide_control.h"
#include "portguide/krm_services.h"
#include "portguide/photos/pg_photos.h"
#include "portguide/pilot/pg_pilot.h"
#include "portguide/pilot/tests/pg_pilot_fixture.h"
#include "shell/controller/fe_loop.h"
#include "shell/ui/fe_event_coding.h"
#include "shell/ui/fe_fixbar.h"

namespace {

class FixBarOverTheGuide : public GuideTest {
 protected:
  void SetUp() override
  {
    GuideTest::SetUp();
    ASSERT_EQ(QMX_SUCCESS, krm_InitHTMLToolkit());
    ASSERT_EQ(QMX_SUCCESS, InitializeIIToolkit());
    fe_StatusBarInit(ctx_);
    ctx_->navWinId = 1;
    ctx_->route.secondDataPage = 1;
    ctx_->inputStatus = ctx_->prevInputStatus = 2;
    ctx_->fixState = ctx_->prevFixState = 4;
  }
  void TearDown() override
  {
    if (ctx_->dialog.id == 36) krm_LeaveEvent(ctx_, 1);
    fe_CloseFixBarWindow();
    GuideTest::TearDown();
    fe_RemAlarm(68);
    fe_RemAlarm(30);
    ShutdownIIT();
  }
  // The queues the fix's transition sends on (the chart request, the
  // engine's commands, the backups).
  void Queues()
  {
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 10));
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15));
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(RTM_MGT, "RTM_MGT"));
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5));
    for (int s : {PCAS_FL, FZ_STR, TCL_SEM}) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(s, "S", 1));
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeGraphicItems());
  }
  // PORTO GRANDE with its pilot book and three fuel docks.
  void LoadGuide()
  {
    krmcard::Guide g;
    krmcard::Port port{"PORTO GRANDE", 0, 0, {{"FUEL", {"DIESEL"}}}, {}, {}};
    for (int32_t k = 0; k < 3; ++k) port.objects.push_back({21, 300 * k, 200, "Fuel dock " + std::to_string(k + 1)});
    port.pages = {"\\A\\1.htm"};
    tree.write(std::string(kChartDir) + "/PB/A/1.htm",
               pilotbook::Page(pilotbook::Section("Porto Grande harbour", "end porto grande", 12) +
                               pilotbook::Section("Porto Grande approaches", "end porto grande", 12)));
    g.ports.push_back(port);
    Load(g);
  }
  void Photos()
  {
    const std::string made = jpegs_.Write("p.jpg", 640, 480);
    std::ifstream in(made, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int i = 1; i <= 2; i++) {
      tree.write("/mnt/CF/PHOTOS/" + std::to_string(i) + ".jpg", bytes);
      ASSERT_EQ(1, krm_AddPortPhoto("\\PHOTOS\\", i, 90.0 * i));
    }
  }
  // The windows on the screen, bottom first.
  static std::vector<WidgetHandle *> Shown()
  {
    std::vector<WidgetHandle *> all;
    for (WidgetHandle *h = scrfull.shown; h != nullptr; h = h->next)
      if (h->cls == WidgetClass::Window) all.push_back(h);
    return all;
  }
  // The engine's no-fix alarm through the event coding and the status
  // machines, as the front end's loop hands it on.
  void LoseTheFix()
  {
    AlarmMsg m{};
    m.type = 1;
    m.code = 0x2001;
    m.group = 0x2000;
    m.state = 1;
    const int32_t event = fe_EventCoding(FE_QUEUE_ALARM, &m, ctx_);
    ASSERT_EQ(ME_FIX_STATUS, event);
    ASSERT_FALSE(qmx_IsFatal(fe_SUB_EventProcessing(event, ctx_)));
    ASSERT_EQ(6, ctx_->fixState);
    ASSERT_EQ(1, ctx_->fixBarShown);
  }
  // The fix back: the bar closes, ready for the next loss.
  void Recover()
  {
    ctx_->fixState = ctx_->prevFixState = 4;
    ctx_->fixLost = 0;
    ASSERT_EQ(QMX_SUCCESS, fe_FixStatusBarUpdate(ctx_));
    ASSERT_EQ(0, ctx_->fixBarShown);
    fe_RemAlarm(30);
  }
  // The fix lost with a dialog of the guide up: the dialog is the same,
  // every window it had on the screen is there again, and the one on top,
  // which the keys act on, is above the bar.
  void ExpectTheDialogKeptOverTheBar(const char *what)
  {
    SCOPED_TRACE(what);
    const int32_t dialog = ctx_->dialog.id;
    std::vector<WidgetHandle *> before;
    for (WidgetHandle *h : Shown())
      if (std::find(base_.begin(), base_.end(), h) == base_.end()) before.push_back(h);
    ASSERT_FALSE(before.empty());
    LoseTheFix();
    const std::vector<WidgetHandle *> after = Shown();
    EXPECT_EQ(dialog, ctx_->dialog.id);
    EXPECT_EQ(FE_ST_DIALOG, ctx_->status);
    const auto at = [&](WidgetHandle *h) { return std::find(after.begin(), after.end(), h) - after.begin(); };
    for (WidgetHandle *h : before) ASSERT_LT(at(h), static_cast<ptrdiff_t>(after.size())) << "a window is gone";
    const ptrdiff_t top = at(before.back());
    EXPECT_GT(top, at(&FixStatusBarWD.handle)) << "the dialog's window under the bar";
  }

  JpegFolder jpegs_;
  std::vector<WidgetHandle *> base_;  // the windows up before the guide opened
};

TEST_F(FixBarOverTheGuide, PilotBookAndServiceInformation)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Queues();
  LoadGuide();
  base_ = Shown();
  Open();
  Move(4);
  Move(4);
  ASSERT_EQ(KRM_ITEM_PILOTS, krm_GetMenuLocation());
  ASSERT_EQ(1, krm_PilotWindowState()->open);
  ExpectTheDialogKeptOverTheBar("menu on the pilot book");
  Picture("fix-bar-guide-pilots.png");
  EXPECT_EQ(1, krm_PilotWindowState()->open);
  Recover();
  Move(2);
  ASSERT_EQ(FE_DLG_GUIDE_PILOT_MENU, ctx_->dialog.id);
  ExpectTheDialogKeptOverTheBar("in the pilot book");
  Recover();
  Move(1);
  Move(4);
  ASSERT_EQ(KRM_ITEM_INFO, krm_GetMenuLocation());
  ExpectTheDialogKeptOverTheBar("menu on the service information");
  Recover();
  Move(2);
  Move(2);
  ASSERT_EQ(FE_DLG_GUIDE_TYPES, ctx_->dialog.id);
  ExpectTheDialogKeptOverTheBar("in the service types");
  Recover();
  Enter();
  ASSERT_EQ(FE_DLG_GUIDE_DETAILS, ctx_->dialog.id);
  ASSERT_EQ(3, krm_GetTotalDetailServices());
  ExpectTheDialogKeptOverTheBar("in the details");
  Picture("fix-bar-guide-details.png");
  Leave(0);
  EXPECT_EQ(FE_DLG_GUIDE_TYPES, ctx_->dialog.id);
}

// Over the photo viewer the bar brings the viewer's help strip along its
// bottom edge.
TEST_F(FixBarOverTheGuide, PhotoViewerGetsItsHelpStrip)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Queues();
  LoadGuide();
  base_ = Shown();
  Open();
  Photos();
  Move(4);
  Move(2);
  ASSERT_EQ(FE_DLG_GUIDE_PHOTO_INDEX, ctx_->dialog.id);
  Enter();
  ASSERT_EQ(FE_DLG_GUIDE_PHOTO, ctx_->dialog.id);
  ASSERT_LT(Count(0, H - 30, W, 30, 0xFFFF), (W - 2) * (30 - 2)) << "the photo down to the bottom";
  LoseTheFix();
  Picture("fix-bar-guide-photo.png");
  EXPECT_EQ(FE_DLG_GUIDE_PHOTO, ctx_->dialog.id);
  EXPECT_EQ(1, krm_PhotoViewerState()->mode);
  EXPECT_GE(Count(0, H - 30, W, 30, 0xFFFF), (W - 2) * (30 - 2) * 3 / 4) << "the help strip";
  EXPECT_GT(Count(4, H - 26, W - 8, 22, 0x0000), 100) << "the help strip's text, inside its frame";
  Leave(0);
  EXPECT_EQ(FE_DLG_GUIDE_MENU, ctx_->dialog.id);
}

}  // namespace
