// The front end's start: the 22-step start sequence, which sets up every
// feature, and the network start with the starter handshake.
#include "shell/controller/fe_start.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/settings/fe_init.h"

#include <arpa/inet.h>
#include <sys/ipc.h>
#include <sys/sem.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chart/ports/sx_context.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "frontend/settings/fe_backlight.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/defaults/fe_colour_config.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/settings/fe_main.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "shell/ui/fe_shutdown.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/chartscreen/fe_windows.h"
#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_core.h"
#include "gui/toolkit/wtk_lang.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "kernel/kernel.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "menus/mm_services.h"
#include "portguide/krm_services.h"
#include "network/vkld/vkl_client.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/ui/fe_fixbar.h"
#include "tides/tca_services.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_frontend_calls.h"

static_assert(ToolkitEvent::Init == 35, "toolkit event 35 creates every window");

namespace {

uint32_t gHandshakeTicks = FE_HANDSHAKE_TICKS;

// The photo list of the chart presentation: the front end only
// keeps its address.
int32_t gPhotoList[2];

// The view answer that the base map gives for its first view at 4096 NM
// around (0, 0): "no view", fatal by its value. At start it is taken as a
// warning (see fe_TaskInitialize, step 18).
constexpr QMX_Status kNoFirstView = 0x810Fu;

// Runs one step: its fatal status goes to Handle_Error.
QMX_Status Step(QMX_Status st)
{
  Handle_Error(st);
  return st;
}

// System V semaphore `key` (one semaphore, mode 0600): opened or made.
// The starter creates the sets; the plotter only opens them, so a plotter
// started without a starter leaves no IPC object behind.
int OpenSem(key_t key) { return semget(key, 1, 0); }

int PostSem(int id)
{
  sembuf op = {0, 1, 0};
  return semop(id, &op, 1);
}

// Waits for the semaphore at most `ticks` ticks, polling each tick.
bool WaitSem(int id, uint32_t ticks)
{
  sembuf op = {0, -1, IPC_NOWAIT};
  uint32_t start = Qmx_Retrieve_Clock();
  for (;;) {
    if (semop(id, &op, 1) == 0) return true;
    if (errno != EAGAIN && errno != EINTR) return false;
    if (Qmx_Retrieve_Clock() - start >= ticks) return false;
    Qmx_Sleep(1);
  }
}

}  // namespace

void fe_SetHandshakeTicks(uint32_t ticks) { gHandshakeTicks = ticks != 0 ? ticks : FE_HANDSHAKE_TICKS; }

// ---- Network start -------------------------------------------------------------------

QMX_Status fe_InitNETUserID_Task(FrontEndDB *ctx)
{
  uint32_t own = fe_GetPlotterIPAddress(ctx->constDB);
  uint32_t first = fe_GetPlotterFirstIPAddress(), last = fe_GetPlotterLastIPAddress();
  if (own == 0 || first == 0 || last == 0) return QMX_SUCCESS;

  const uint32_t range = SetIPAddressRange(htonl(first), htonl(last));
  if (range != 0) vklTADisplayErrorCode(range);
  // Without the daemon both calls fail alike: the reason is said once.
  const uint32_t code = SetIPAddress(htonl(own));
  if (code != 0 && code != range) vklTADisplayErrorCode(code);

  // Start handshake with the daemon starter, bounded: without an
  // answer the front end goes on without network.
  int one = OpenSem(1), two = OpenSem(2);
  if (one >= 0 && two >= 0) {
    PostSem(one);
    if (WaitSem(two, gHandshakeTicks)) {
      PostSem(one);
    } else {
      // Take the post back unless a late starter took it: a post left in a
      // set that nobody serves would answer the next starter's first wait.
      sembuf undo = {0, -1, IPC_NOWAIT};
      semop(one, &undo, 1);
      std::fputs("Network starter did not answer; going on without network\n", stderr);
    }
  } else {
    std::fputs("Network starter not running; going on without network\n", stderr);
  }

  QMX_Status st = fe_SetSyncRouteFile(ctx);
  return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
}

// ---- The start sequence ----------------------------------------------------------------

QMX_Status fe_TaskInitialize(FrontEndDB *ctx)
{
  QMX_Status st;
  // 1.
  Step(sys_FlashInit());
  Step(cha_InitChartFile());
  Step(fd_ConfigureKeyboard());

  // 2. The 16-colour table.
  static const uint32_t kCol16[16] = {0x0000, 0x8000, 0x5488, 0xF784, 0x000E, 0x8010, 0x87DF, 0xDEDB,
                                      0x8412, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x39E7, 0xFFFF};
  Step(gf_SetBmpCorresponceTable(kCol16, 16));

  // 3. Header.
  uint32_t now = Qmx_Retrieve_Clock();
  ctx->status = FE_ST_WELCOME;
  ctx->prevStatus = FE_ST_WELCOME;
  ctx->initTick = now;
  ctx->event = ME_NONE;
  ctx->photoInfo = gPhotoList;
  fe_SUB_InitSatellitesList(&ctx->satellites[0]);
  fe_SUB_InitSatellitesList(&ctx->satellites[1]);
  for (int32_t &c : ctx->dataWinCounters) c = 0;
  ctx->tick1 = now;
  ctx->tick2 = now;
  Step(fe_Init_RedrawStatus());
  fe_InitializeKeyboardInfo(&ctx->keys);
  ctx->tick3 = Qmx_Retrieve_Clock();

  // 4. View and route-edit state.
  ctx->cursorDir = 1;
  ctx->cursorStep = 1;
  for (int32_t &w : ctx->viewWords) w = 0;
  ctx->viewSetWord = 1;
  Step(fe_InitializeTrackVolatile(ctx));
  ctx->zoomRequest = 1;
  ctx->scrAmp = FeScrAmp{1, 0.0, 0, 0};
  ctx->gn.searchFrom = 1;
  ctx->gn.blink = 2;
  ctx->gotoKind = 1;
  ctx->outlineMode = 1;
  ctx->displaySizeChange = 1;
  ctx->manualCursor = 1;
  ctx->fullChartDisplay = 2;
  ctx->routeEditState = 1;
  ctx->prevRouteEditState = 1;
  ctx->spotState = 1;
  ctx->gotoRequest = 0;
  ctx->returnWinId = FE_PAGE_NONE;
  ctx->navWinId = FE_PAGE_NONE;
  ctx->dialog = FeDialog{0, 0, 0, 1, 0, 0};

  // 5.
  Step(fe_StatusBarInit(ctx));
  ctx->followMode = 1;
  rt_InitRouteFields(ctx);
  Step(fe_InitInputAndFixStatus(ctx));
  BackEndDataBody zero{};
  for (BackEndDataBody &b : ctx->nav.last) b = zero;
  for (int32_t &v : ctx->nav.lastValid) v = 0;
  ctx->nav.xte = 0.0;
  ctx->nav.xteValid = 0;
  ctx->nav.range = 0.125;
  ctx->nav.rangeSet = 0;

  // 6. Port-database contexts.
  QMX_Status a = Step(sx_ResetSXTable(&ctx->sxDraw));
  QMX_Status b = Step(sx_ResetSXTable(&ctx->sxSearch));
  if (a == QMX_SUCCESS && b == QMX_SUCCESS) {
    ctx->portDbPresent = 1;
    ctx->tcDbPresent = 1;
    ctx->portsWithFlags = 1;
    ctx->portsWithItems = 1;
    ctx->serrindexChart = -1;
    // The automatic-backup stamp starts at the initialisation tick.
    ctx->autoBackupStamp = ctx->initTick;
    ctx->chartBoundary = 1;
    fe_SUB_InitNewestGPList(&NewestGPList);
    Step(tca_InitGraph());
    ctx->stdWinDisplay = 0;
    Step(fe_InitSelectionInfo(ctx));
    ctx->splitWinId[0] = FE_PAGE_NONE;
    ctx->splitWinId[1] = FE_PAGE_NONE;
    ctx->planWinId = FE_PAGE_NONE;
    ctx->route.secondDataPage = FE_PAGE_NONE;
    ctx->activeHalf = 0;
  }

  // 7. Settings and user data.
  Step(fd_InitConstantMemory(ctx));
  Step(bkm_FlashRestore(31));
  ConstDB *db = ctx->constDB;

  // 8. Forced settings.
  // (The over-zoom status is read by the view choice.)
  Step(fe_SetGpsSource((int32_t)fe_PCONST_GetOtherGpsMode(db)));
  cdb_SetU32(db, CDB_TRIP_RUNNING, 0);
  if (fe_PCONST_GetNetWorkAutoManual(db) == 3) Step(mm_InitIPAddressFields(ctx));
  Step(fd_IsRDVPresent(ctx));
  Step(fe_SetTheUserSelectedColorToMarker(ctx));
  fe_PCONST_OverzoomOFF(db);
  fe_PCONST_SetSelectedAnchorAlarmTag(db, 0);
  fe_PCONST_SetFstAnchorAlarmTag(db, 0);

  // 9.
  uint32_t detail = fe_PCONST_GetChartDetail(db);
  if (detail == 2 || (detail == 3 && fe_PCONST_GetCDUserTick(db, 12) != 0)) ctx->chartBoundary = 2;
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(db);
  if (fe_PROTMODE_GetRotationOn(rot) == 2) fe_PROTMODE_SetUserRange(rot, 0.5);

  // 10.
  Step(fe_RestoreMrkGotoList(ctx));
  Step(fe_InitTagsData(ctx));
  ctx->chartDetail = (int32_t)fe_PCONST_GetChartDetail(db);
  ctx->depthContour = fe_PCONST_GetDepthContour(db);
  ctx->markerDisplay = fe_PCONST_GetMarkersDispOn(db) == 2 ? 2 : 1;

  // 11. Cursor and ship at the start position.
  MeterPos start = fe_PCONST_GetStartPos(db);
  fe_SUB_InitPointingDevice(&ctx->cursor, start.x, start.y, 2);
  fe_SUB_InitPointingDevice(&ctx->ship, start.x, start.y, 2);

  // 12. Track status.
  uint32_t track = fe_PCONST_GetTrackStat(db);
  if (track == 1)
    cdb_SetU32(db, CDB_TRACK_STATUS, 3);
  else if (track == 2)
    cdb_SetU32(db, CDB_TRACK_STATUS, 4);
  Step(fe_InitializeTrack(ctx));

  // 13. Card layer.
  Step(cfa_Init());
  ctx->cardInitialised = 1;

  // 14. Windows and languages.
  Step(wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr));
  uint32_t language = fe_PCONST_GetLanguage(db);
  Step(fe_CreateAllTables(language));
  st = cl_SetLanguage((int32_t)language);
  Step(st);
  Step(xp_SetLanguage(language));

  // 15.
  Step(fe_InitializeGraphicItems());
  // The navigation pages' records start afresh with their windows.
  Step(fe_InitAllNavWindows(nullptr));
  Step(fe_InitSelectionInfo(ctx));
  Step(fe_SetTrackLabel(ctx));
  Step(fe_InitRotContext(ctx));
  Step(fe_InitWindData(ctx));
  Step(wm_SLNXL_InitData(ctx));
  Step(COL_SetObjectsColorConfig(db));
  Step(LCD_Initialize());

  // 16.
  Step(fe_PrintRevisionString());

  // 17.
  Step(gm_InitTrackNewest(ctx));
  Step(fe_RestoreTrkGotoList(ctx));
  Step(fe_InitTrackCount(ctx));
  fe_PCONST_GetNewestGotoPortList(db, &NewestGPList);

  // 18. The view. The base map answers its first view (4096 NM around
  // (0, 0)) with 0x810F, fatal by value; taken as a warning here, so the
  // start goes on with the base map loaded and the range of step 5 (the
  // chart view choice chooses the view later).
  double range = ctx->nav.range;
  st = cha_InitView(FE_INIT_VIEW_SIDE, FE_INIT_VIEW_SIDE, &range);
  if (st != kNoFirstView) Step(st);
  if (st == QMX_SUCCESS) ctx->nav.range = fe_RoundActualRange(range);
  ctx->nav.rangeSet = 1;

  // 19.
  Step(InitializeIIToolkit());
  Step(fe_setChartAreaDim(fe_PCONST_GetOldEyes(db), 1));
  fe_UpdateRotCharVar((int32_t)fe_PCONST_GetOldEyes(db));
  Step(krm_InitHTMLToolkit());

  // 20. The last shutdown.
  if (fe_PCONST_GetNormalShutdownFlag(db) == 1) {
    Step(fe_InitializeAutoTrackPage());
    fe_PCONST_SetNormalShutdownFlag(db, 0);
  } else {
    Step(fe_DisplayAutoTrack(ctx));
    uint32_t t = fe_PCONST_GetTrackStat(db);
    if (t == 2 || t == 4) Step(fe_FlashBackup(FE_BKP_TRACK_CYCLE_START));
  }

  // 21.
  Step(fe_SetTideCurrentCyclicTime());

  // 22.
  return Step(fe_InitNETUserID_Task(ctx));
}
