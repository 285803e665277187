// Switching off with the PWR key (the countdown window and the shutdown
// sequence) and leaving for the other navigation program.
#include "shell/ui/fe_shutdown.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chartdraw/task/drch_request.h"
#include "fishfinder/ff_page.h"
#include "fishfinder/ff_services.h"
#include "frontend/settings/fe_backlight.h"
#include "frontend/settings/fe_backup_generations.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/status/fe_status_services.h"
#include "gui/gui.h"
#include "imaging/reader/iit_files.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "kernel/kernel.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_card.h"
#include "kernel/devices/sys_path.h"
#include "kernel/devices/sys_stop.h"
#include "userdata/memory/rtm_chart_services.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/tracks/trk_track.h"

// Runs the power-off countdown and the steps that follow it, and also the exit that hands over to
// another program. wm_SHUTDOWN_KeyProcess advances the count from repeated events of a held key,
// while fe_ShutdownDisplay counts in a blocking loop. The key's count and
// wm_SHUTDOWN_OnStopRequest both end in ShutdownSequence; fe_ExitQNB shares its drawing stop and
// its backup wait but ends the process instead. ShutDownDescr is the state they share: its open
// field also decides whether a new value is drawn on the screen.
ShutDownDescrRec ShutDownDescr = {0, 1, 0, FE_SHUTDOWN_STEP_TICKS, -1, -1};
ToolkitWindow ShutDownWD;
// Starts at 30 * 103 = 3090 ticks and is read at each wait, so a change applies from the next wait
// on.
uint32_t FeFinalBackupWait = FE_FINAL_BACKUP_WAIT;

namespace {

// Returns from the calling function on a fatal status; any other status, warnings included, is
// dropped and the next step runs.
#define SD_TRY(call)                \
  do {                              \
    const QMX_Status s_ = (call);   \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

constexpr int32_t kScreenW = 480, kScreenH = 234;
constexpr int32_t kWinW = 64, kWinH = 40, kBorder = 4;
constexpr int32_t kFont = 5;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000;

// Two 16-bit pixels share a word: 64 * 40 / 2 = 1280 words.
uint32_t winPixels[kWinW * kWinH / 2];
const WinInit kWinInit = {0, 0, kWinW, kWinH, 2, 0,
                          0, 0, 0,     0,     0, {kPaper, 0xFFFF, 0xFFFF, 0x0000, 0x39E7, 0x8412, 0x0000, 0x8412}};
DrawAreaInitRecord areaInit = {{kBorder, kBorder, kWinW - 2 * kBorder, kWinH - 2 * kBorder, 0, kPaper, kInk},
                               kPaper,
                               kPaper,
                               kPaper,
                               kPaper,
                               kPaper,
                               kInk};
WidgetHandle areaHandle;
DrawAreaObject areaObject;
const WindowInfo ShutDownWI = {
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    winPixels,
    &kWinInit,
    {nullptr, nullptr, nullptr, &areaInit},
    {nullptr, nullptr, nullptr, &areaHandle},
    {nullptr, nullptr, nullptr, &areaObject},
};
// Set after a successful creation, so a fatal creation is tried again at the next use.
bool made = false;

QMX_Status MakeWindow(void)
{
  if (made) return QMX_SUCCESS;
  ShutDownWD = ToolkitWindow{};
  SD_TRY(WN_WinCreate(&ShutDownWD, &ShutDownWI));
  made = true;
  return QMX_SUCCESS;
}

// The countdown value into the window (drawn on the screen when shown).
QMX_Status ShowValue(void)
{
  // Clears and prints into the window; the screen clip is passed while open is set, otherwise
  // nullptr, so the value can be prepared before the window appears.
  SD_TRY(MakeWindow());
  ToolkitWindow *w = &ShutDownWD;
  SD_TRY(WN_DAClearAll(w, 0, ShutDownDescr.open ? &scrfull : nullptr));
  // Room for the longest 32-bit value: "-2147483648" has 11 characters, plus the terminator.
  char text[12];
  std::snprintf(text, sizeof text, "%d", ShutDownDescr.countdown);
  const int32_t width = static_cast<int32_t>(std::strlen(text)) * gr_GetFontWidth(kFont);
  const FontRecord f = {kFont, 1, 1, 0};
  // Centres the text inside the border: the area is 56 wide, so a text 8 wide would start at (56 -
  // 8) / 2 = 24.
  const PointRecord at = {(kWinW - 2 * kBorder - width) / 2, (kWinH - 2 * kBorder - gr_GetFontHeight(kFont)) / 2};
  const ColorRecord ink = {WDA_DRAW, kInk};
  SD_TRY(WN_DASetColor(w, 0, &ink, nullptr));
  const TranspRecord on = {1, kPaper}, off = {0, kPaper};
  SD_TRY(WN_DASetTransparency(w, 0, &on));
  SD_TRY(WN_DAPrintString(w, 0, &f, &at, text, ShutDownDescr.open ? &scrfull : nullptr));
  return WN_DASetTransparency(w, 0, &off);
}

QMX_Status OpenWindow(void)
{
  SD_TRY(MakeWindow());
  // A negative coordinate means centred on that axis: x = (480 - 64) / 2 = 208, y = (234 - 40) / 2
  // = 97.
  const int32_t x = ShutDownDescr.x >= 0 ? ShutDownDescr.x : (kScreenW - kWinW) / 2;
  const int32_t y = ShutDownDescr.y >= 0 ? ShutDownDescr.y : (kScreenH - kWinH) / 2;
  return WN_WinOpen(&ShutDownWD, x, y, &scrfull);
}

QMX_Status CloseWindow(void)
{
  // Cleared first, so the countdown counts as closed even when the window was not made or its
  // closing fails.
  ShutDownDescr.open = 0;
  if (!made) return QMX_SUCCESS;
  return WN_WinClose(&ShutDownWD, -1, -1, &scrfull);
}

// Opens the countdown at 1. The backlight window the same key's press
// opened goes: the countdown would stand over it.
QMX_Status StartCountdown(void)
{
  if (wm_LCDSET_IsOpen()) SD_TRY(wm_LCDSET_Close());
  ShutDownDescr.countdown = 1;
  ShutDownDescr.open = 1;
  ShutDownDescr.stepTick = Qmx_Retrieve_Clock();
  const int32_t open = ShutDownDescr.open;
  ShutDownDescr.open = 0;  // the value goes in without drawing
  // A fatal status here returns with open still 0, so the next event of the held key starts the
  // countdown afresh.
  SD_TRY(ShowValue());
  ShutDownDescr.open = open;
  return OpenWindow();
}

// The stop request {'S'} to the drawing task, without waiting.
void StopDrawing(void)
{
  DrwMessage stop{};
  stop.type = 1;
  stop.data.command = DRCH_CMD_STOP;
  Send_To_Queue(QMX_QUEUE_DRAWCH, &stop, 0);
}

// Sets SHUT_MGT bit 1 and waits for the backup task's done bit 2. The wait
// is long enough for a final backup on a slow medium, so a write is never
// cut; past it the halt goes on with a line saying so.
QMX_Status AwaitFinalBackup(void)
{
  // Mask 3 is bit 1 | bit 2 and QMX_EVENT_ALL wants both: bit 1 is set here, so the wait really
  // hangs on the backup task's bit 2.
  SD_TRY(Set_Event(SHUT_MGT, 1));
  uint32_t flags = 0;
  const QMX_Status st =
      Retrieve_Events_WithOption(SHUT_MGT, 3, QMX_EVENT_ALL, &flags, static_cast<int>(FeFinalBackupWait));
  SD_TRY(st);
  // A wait that ran out is not fatal: it is reported here, and callers using SD_TRY go on to the
  // halt or the program switch.
  if (st != QMX_SUCCESS) std::fprintf(stderr, "plotter: the final flash backup did not finish in time\n");
  return st;
}

// Gives 0 for an empty page and also when the lock is not obtained. The lock is released before
// returning, so the caller may go on to steps that take it.
int16_t CountOf(int32_t pageIndex)
{
  int16_t count = 0;
  QMX_Page *page = &QMX_Pages_Table[pageIndex];
  if (qmx_LockPage(page) != QMX_SUCCESS) return 0;
  rtm_GetCountOfLine(static_cast<const RTMPage *>(page->data), &count);
  qmx_UnlockPage(page);
  return count;
}

QMX_Status ShutdownSequence(FrontEndDB *ctx)
{
  Qmx_Sleep(25);
  sys_LCD_Clear();
  // The drawing task is only asked to stop, not waited for; the sleep after it gives it time
  // before the pages and files it may use are dealt with.
  StopDrawing();
  Qmx_Sleep(103);
  ConstDB *db = ctx->constDB;
  // Only track status 2 has its track broken off, and it then becomes 4. This comes before the
  // backup, so the stored track already holds the break.
  if (fe_PCONST_GetTrackStat(db) == 2) {
    QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_TRACKS];
    SD_TRY(qmx_LockPage(page));
    rtm_TRAK_BreakTracking(static_cast<RTMPage *>(page->data));
    qmx_UnlockPage(page);
    fe_PCONST_SetTrackStat(db, 4);
  }
  SD_TRY(ShutdownIIT());
  SD_TRY(fe_InitializeAutoTrackPage());
  SD_TRY(wm_SHUTDOWN_Backup_RUT_TRK_MRK(ctx));
  // The order matters: flag first, then the snapshot, then the request for the final backup. A
  // flag set later would come after the snapshot had been taken.
  fe_PCONST_SetNormalShutdownFlag(db, 1);
  fe_SnapshotConstDB();
  SD_TRY(AwaitFinalBackup());
  wm_ShutdownFF();
  if (sys_Removable_Card_Presence() == 1) {
    // With a card present, the open chart and image files are closed before sync and the closing
    // of the file system beneath them.
    cha_CloseChartFile();
    iitForceFileClose();
    sync();
    pc_system_close(0);
  }
  // No return statement follows, so this call must not come back.
  sys_SystemHalt();
}

}  // namespace

// Takes effect at the next opening; a window already open stays where it is.
QMX_Status wm_SHUTDOWN_SetPos(int32_t x, int32_t y)
{
  ShutDownDescr.x = x;
  ShutDownDescr.y = y;
  return QMX_SUCCESS;
}

// Needs repeated events while the key is down, as no timer runs here. With a press at tick 1000,
// an event at 1102 is still too early, one at 1103 opens the countdown at 1, and one at 1206
// brings it to 0 and starts the shutdown. The signed difference keeps the hold test right when the
// tick counter wraps.
QMX_Status wm_SHUTDOWN_KeyProcess(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event)
{
  const uint32_t now = Qmx_Retrieve_Clock();
  const bool held =
      key->index == KI_PWR && key->state == 1 &&
      static_cast<int32_t>(now - static_cast<uint32_t>(key->pressTick)) > static_cast<int32_t>(FE_SHUTDOWN_HOLD_TICKS);
  // A release or another key cancels an open countdown; with none open, the key goes on down the
  // chain.
  if (!held) return ShutDownDescr.open ? CloseWindow() : FE_NOT_MINE;
  *event = ME_NONE;
  if (!ShutDownDescr.open) return StartCountdown();
  if (now - ShutDownDescr.stepTick < ShutDownDescr.interval) return QMX_SUCCESS;
  --ShutDownDescr.countdown;
  ShutDownDescr.stepTick = now;
  SD_TRY(ShowValue());
  if (ShutDownDescr.countdown > 0) return QMX_SUCCESS;
  return ShutdownSequence(ctx);
}

// A fatal status of one item returns at once, so the items after it are not attempted.
QMX_Status wm_SHUTDOWN_Backup_RUT_TRK_MRK(FrontEndDB *ctx)
{
  // Each page is counted under its lock and stored after: the store waits
  // for the backup task, which needs the same lock.
  if (CountOf(QMX_PAGE_ROUTE) > 0) {
    SD_TRY(cfa_GetDataListFile(1));
    SD_TRY(fe_RecallBackupRoute(ctx));
  }
  // Starts as empty, so the tracks are stored only if the check reports 0.
  int32_t empty = 1;
  SD_TRY(fe_CheckTrackPresence(&empty));
  if (empty == 0) {
    SD_TRY(cfa_GetDataListFile(2));
    SD_TRY(fe_RecallBackupTrack(ctx));
  }
  if (CountOf(QMX_PAGE_MARKS) > 0) {
    SD_TRY(cfa_GetDataListFile(3));
    SD_TRY(fe_RecallBackupMarker(ctx));
  }
  return QMX_SUCCESS;
}

QMX_Status wm_SHUTDOWN_OnStopRequest(FrontEndDB *ctx)
{
  if (!sys_StopRequested()) return QMX_SUCCESS;
  std::fprintf(stderr, "plotter: stop asked; storing the route, the tracks and the marks first\n");
  if (ShutDownDescr.open) SD_TRY(CloseWindow());
  return ShutdownSequence(ctx);
}

// Blocks for the whole countdown, sleeping a tick at a time, then stops the drawing and closes the
// window. It neither stores nor halts.
QMX_Status fe_ShutdownDisplay(FrontEndDB *ctx)
{
  SD_TRY(StartCountdown());
  while (ShutDownDescr.countdown > 0) {
    while (Qmx_Retrieve_Clock() - ShutDownDescr.stepTick < ShutDownDescr.interval) Qmx_Sleep(1);
    --ShutDownDescr.countdown;
    ShutDownDescr.stepTick = Qmx_Retrieve_Clock();
    SD_TRY(ShowValue());
    if (ShutDownDescr.countdown > 0) fe_PCONST_SetNormalShutdownFlag(ctx->constDB, 1);
  }
  StopDrawing();
  Qmx_Sleep(103);
  return CloseWindow();
}

QMX_Status fe_ExitQNB(FrontEndDB *)
{
  // No halt on this path: the final backup is written and the other
  // program started before the process ends.
  Qmx_Sleep(25);
  StopDrawing();
  LCD_SetBackLight(0);
  QMX_Page *route = &QMX_Pages_Table[QMX_PAGE_ROUTE];
  // A route of 0 or 1 points is replaced by an empty one, while 2 points or more are kept. This
  // comes before the final backup is requested.
  if (CountOf(QMX_PAGE_ROUTE) < 2) {
    SD_TRY(qmx_LockPage(route));
    RTMPage *page = static_cast<RTMPage *>(route->data);
    QMX_Status st = rtm_InitPage(page, 60 + 44 * route->capacity);
    if (!qmx_IsFatal(st)) st = rtm_InitLine(page, RTM_KIND_ROUTE);
    qmx_UnlockPage(route);
    // Checked after the unlock, so a fatal status does not leave the page locked.
    SD_TRY(st);
  }
  fe_SnapshotConstDB();
  SD_TRY(AwaitFinalBackup());
  char program[512];
  if (sys_ResolvePath(FE_OTHER_PROGRAM, program, sizeof program) != 0) return FE_ERR_OTHER_PROGRAM;
  // Pending output goes out before the fork, ahead of anything the other program prints.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    char *argv[] = {program, nullptr};
    execv(program, argv);
    // Reached only when execv fails. _exit keeps the child from running the parent's exit
    // handlers, and the nonzero status tells the parent about the failure.
    _exit(127);
  }
  int status = 0;
  // Waits until the started program ends. Anything but a normal exit with status 0, a signal
  // included, counts as not run, and this process goes on.
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "plotter: %s could not be run\n", FE_OTHER_PROGRAM);
    return FE_ERR_OTHER_PROGRAM;
  }
  sync();
  std::fprintf(stderr, "plotter: left for the other navigation program; ending the process (status 0)\n");
  // _exit does not flush the stdio buffers, so this has to come first.
  std::fflush(nullptr);
  _exit(0);
}
