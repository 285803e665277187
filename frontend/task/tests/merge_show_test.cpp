// The merged chart picture: the overlays alone before the drawing task has
// published a chart, then over the published chart where they are
// transparent; and the settings changes that ask for a backup themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "chartdraw/task/drch_chartarea.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "frontend/task/tests/fe_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

// Two front end services are tested against real kernel objects: the merging of the overlays with
// the published chart, and the backup requests that some settings changes send. For the merge,
// Fill paints the source pictures in known colours and Count tells from the result which source
// each pixel came from. Both helpers cover whole rows of pitch * 2 pixels, as the pitch counts
// units of two 16-bit pixels.
size_t Count(const GrContext &gc, uint16_t colour)
{
  const uint16_t *p = reinterpret_cast<const uint16_t *>(gc.pixels);
  return (size_t)std::count(p, p + (size_t)gc.pitch * 2 * gc.height, colour);
}

void Fill(GrContext &gc, uint16_t colour)
{
  uint16_t *p = reinterpret_cast<uint16_t *>(gc.pixels);
  std::fill(p, p + (size_t)gc.pitch * 2 * gc.height, colour);
}

}  // namespace

TEST(MergeShow, OverlaysAloneThenOverThePublishedChart)
{
  // The namespace must come before FrontEndWorld, whose constructor creates the queues, semaphores
  // and mutexes.
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  ASSERT_EQ(QMX_SUCCESS, fe_Init_RedrawStatus());
  ASSERT_EQ(QMX_SUCCESS, gr_InitGC(&PublicChartAreaGC, DRCH_AREA_SIZE, DRCH_AREA_SIZE, PublicChartAreaVS));
  const uint16_t transparent = fe_GetTransparentColor(), chart = 0x1234, mark = 0xF800;
  Fill(ChartAreaGC, transparent);
  // One overlay pixel at the bottom-left corner of the merged area.
  reinterpret_cast<uint16_t *>(ChartAreaGC.pixels)[(size_t)(ChartAreaGC.height - 1) * ChartAreaGC.pitch * 2] = mark;
  Fill(PublicChartAreaGC, chart);
  const size_t area = 480 * 234;

  // The public picture is already filled, so finding only the transparent colour around the mark
  // proves that the status, not the content, decides whether the chart is used.
  drch_SetPublicChartAreaStatus(0);
  ASSERT_FALSE(qmx_IsFatal(MergeShow()));
  EXPECT_EQ(1u, Count(MergedChRotAreaGC, mark));
  EXPECT_EQ(area - 1, Count(MergedChRotAreaGC, transparent));

  drch_SetPublicChartAreaStatus(DRCH_PUBLIC_FRESH);
  ASSERT_FALSE(qmx_IsFatal(MergeShow()));
  EXPECT_EQ(1u, Count(MergedChRotAreaGC, mark));
  EXPECT_EQ(area - 1, Count(MergedChRotAreaGC, chart));
  // A timeout of 0 cannot wait, so this succeeds only if MergeShow released the semaphore.
  EXPECT_EQ(QMX_SUCCESS, Obtain_Semaphore(PCAS_FL, 0)) << "the picture lock is given back";
}

TEST(SettingsBackup, TrackStatusAndNewestPortsAskForASettingsBackup)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  // Bits are set beforehand so that the clearing done by the backup request can be seen.
  ASSERT_EQ(QMX_SUCCESS, Set_Event(RTM_MGT, 7));
  fe_PCONST_SetTrackStat(w.db, 2);
  EXPECT_EQ(2u, fe_PCONST_GetTrackStat(w.db));
  EXPECT_EQ(0u, QMX_Event_Groups_Table[RTM_MGT].flags) << "a request clears the stored bits";
  NewestGPListRec list{};
  list.count = 1;
  list.entry[0].x = 100;
  std::strcpy(list.entry[0].name, "GENOA");
  // The last argument decides about the backup: 0 only stores the list, 1 also sends a request.
  // With the one from the track status that makes two.
  fe_PCONST_SetNewestGotoPortList(w.db, &list, 0);
  fe_PCONST_SetNewestGotoPortList(w.db, &list, 1);
  NewestGPListRec back{};
  fe_PCONST_GetNewestGotoPortList(w.db, &back);
  EXPECT_EQ(0, std::memcmp(&list, &back, sizeof list));

  BackupRequest r;
  int requests = 0;
  while (Receive_From_Queue(QMX_QUEUE_BACKUP, &r, 0) == QMX_SUCCESS) {
    EXPECT_EQ(1u, r.type);
    EXPECT_EQ((uint32_t)FE_BKP_SETTINGS, r.kind);
    ++requests;
  }
  EXPECT_EQ(2, requests) << "the track status and the flagged port list";
  ConstDB snapshot;
  fe_GetConstDBSnapshot(&snapshot);
  EXPECT_EQ(0, std::memcmp(snapshot.bytes, w.db->bytes, CONSTDB_SIZE)) << "the backup gets the record as it is";
}
