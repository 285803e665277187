// One event through the processing: the redraw requests are taken, the
// boundary request in the standard window only cleared, and the periodic
// jobs refresh the chart window and back up the settings when due.
#include <gtest/gtest.h>

#include "chartdraw/task/drch_request.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/task/tests/fe_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "shell/controller/fe_loop.h"

TEST(EventProcessing, RequestsAreTakenAndThePeriodicJobsRun)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  FrontEndDB &ctx = w.ctx;
  ASSERT_EQ(QMX_SUCCESS, fe_Init_RedrawStatus());
  ctx.redrawRequest = 1 | 2 | 4 | 8 | 16;
  ctx.trackRedraw = 1;
  ctx.boundaryRedraw = 1;
  ctx.stdWinDisplay = 1;
  ctx.autoBackupStamp = Qmx_Retrieve_Clock();
  REDRAW_SetLockRefreshFlag(0);
  REDRAW_SetLandDrawn(1);
  fe_SetMergeRequired(1);
  uint32_t refreshes = fe_GetLayoutRefreshCount();

  EXPECT_FALSE(qmx_IsFatal(fe_SUB_EventProcessing(ME_NEW_DATA, &ctx)));
  EXPECT_EQ(ME_NONE, ctx.event);
  EXPECT_EQ(0, ctx.redrawRequest);
  EXPECT_EQ(0, ctx.trackRedraw);
  EXPECT_EQ(0, ctx.boundaryRedraw) << "only cleared in the standard window";
  // The redraw asked the drawing task for a new chart: nothing is shown
  // until it reports the chart drawn.
  DrwMessage request;
  EXPECT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_DRAWCH, &request, 0));
  EXPECT_EQ('A', request.data.command);
  EXPECT_EQ(0, REDRAW_IsLandDrawn());
  EXPECT_EQ(refreshes, fe_GetLayoutRefreshCount());
  REDRAW_SetLandDrawn(1);
  EXPECT_FALSE(qmx_IsFatal(fe_SUB_CommonProcessing(&ctx)));
  EXPECT_EQ(refreshes + 1, fe_GetLayoutRefreshCount());
  EXPECT_EQ(0, fe_GetMergeRequired());
  BackupRequest r;
  EXPECT_EQ(QMX_NOTHING, Receive_From_Queue(QMX_QUEUE_BACKUP, &r, 0)) << "not due yet";

  // A locked refresh waits; an old stamp brings the settings backup.
  REDRAW_SetLockRefreshFlag(1);
  fe_SetMergeRequired(1);
  ctx.autoBackupStamp = Qmx_Retrieve_Clock() - FE_AUTO_BACKUP_TICKS - 1;
  EXPECT_FALSE(qmx_IsFatal(fe_SUB_CommonProcessing(&ctx)));
  EXPECT_EQ(refreshes + 1, fe_GetLayoutRefreshCount());
  EXPECT_EQ(1, fe_GetMergeRequired());
  ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_BACKUP, &r, 0));
  EXPECT_EQ((uint32_t)FE_BKP_SETTINGS, r.kind);
  EXPECT_LE(Qmx_Retrieve_Clock() - ctx.autoBackupStamp, 1u) << "the stamp is renewed";
}
