// The route-sharing file: writer, checker, reader and the exchange step of
// the front-end loop.
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/keys/fe_steering.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_path.h"
#include "kernel/tasks/qmx_event.h"
#include "userdata/cardfiles/bkm_card.h"
#include "userdata/records/mtf_record.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/routes/rt_share.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_status_services.h"

namespace {

constexpr int kRouteBackupWait = 103;  // ticks
constexpr int32_t kAlarmCrossTrack = 56;
constexpr int32_t kAlarmUpdating = 48;
constexpr int32_t kPresences = 25;
constexpr int32_t kTargetAt = 12;  // in the route image's header
constexpr int32_t kFollowAt = 14;

// The upload of a changed file to the other plotters runs on a worker: it
// takes the ftp time plus up to ten seconds for the acknowledgement, which
// the keys and the chart must never wait for. Its result is taken on a
// later pass of the exchange step.
enum { kUpdateIdle, kUpdateRunning, kUpdateDone };
// The daemon's count of uploads that reached no plotter, as last seen.
uint32_t gMissedSeen = 0;
std::atomic<int> gUpdateState{kUpdateIdle};
std::atomic<uint32_t> gUpdateCode{0};
// A failing upload is tried again on every pass: said when it starts to
// fail and when an upload goes through again.
bool gUpdateFailingSaid = false;

void StartUpdate(void)
{
  gUpdateState = kUpdateRunning;
  // Detached: a plotter switched off meanwhile does not wait for it.
  std::thread([] {
    gUpdateCode = ud_UpdateSyncFile(RT_SHARE_PATH);
    gUpdateState = kUpdateDone;
  }).detach();
}

uint32_t Get32(const uint8_t *p)
{
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

void Put32(uint8_t *p, uint32_t v)
{
  for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(v >> (8 * i));
}

uint32_t OwnAddress(void)
{
  uint32_t a = 0;
  return ud_OwnAddress(&a) == 0 ? a : 0;
}

// Writes the bytes as the file at path, making its folder when needed. The
// bytes go into a temporary file renamed over path once whole: an upload
// that has the old file open keeps reading the old bytes, and nobody ever
// opens a file cut short.
QMX_Status WriteFile(const char *path, const uint8_t *bytes, int32_t length)
{
  if (std::strncmp(path, RT_SHARE_FOLDER, std::strlen(RT_SHARE_FOLDER)) == 0 && !pc_isdir(RT_SHARE_FOLDER)) {
    pc_mkdir("/home");
    pc_mkdir("/home/vkl");
    pc_mkdir(RT_SHARE_FOLDER);
  }
  const std::string temp = std::string(path) + ".new";
  int fd = po_open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    std::printf("\n Error in opening the input file ");
    std::fflush(stdout);
    return RT_SHARE_WRITE_FAILED;
  }
  bool ok = po_write(fd, bytes, length) == length;
  if (po_close(fd) != 0) ok = false;
  if (ok) ok = std::rename(sys_HostPath(temp.c_str()).c_str(), sys_HostPath(path).c_str()) == 0;
  if (!ok) {
    pc_unlink(temp.c_str());
    std::printf("\n Error in writing the file %s ", path);
    std::fflush(stdout);
  }
  return ok ? (QMX_Status)QMX_SUCCESS : RT_SHARE_WRITE_FAILED;
}

// A route image that reads back whole. Its target is not checked here: one
// outside the route gives no target when the route is applied.
bool RouteImageOk(const uint8_t *data, int32_t n)
{
  if (n < (int32_t)sizeof(MtfRMHeader)) return false;
  if (bkm_CheckBuffer(1, data, n) != QMX_SUCCESS) return false;
  MtfRMHeader h;
  std::memcpy(&h, data, sizeof h);
  return n == (int32_t)(sizeof h + h.points * sizeof(MtfPoint));
}

// Windows for a route without a target: the no-route windows, unless a
// sailing page is shown and kept for it.
QMX_Status NoTargetWindows(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  if ((wins->navWinId == FE_PAGE_SAILING || wins->navWinId == FE_PAGE_NAVIGATION) &&
      fe_PCONST_GetWindowStatus(fe_CtxHeader(ctx)->constDB, FE_PAGE_TRIP) == 1)
    return QMX_SUCCESS;
  return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NO_ROUTE_PAGES, 0);
}

QMX_Status ApplyRoute(FrontEndDB *ctx, const uint8_t *data, int32_t n)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  RT_TRY(ud_EblStop(ctx));
  RT_TRY(fe_DisableAutoZoom(ctx));
  RT_TRY(fe_RouteManagement(ctx, 2, 1, nullptr));
  RT_TRY(bkm_RecallFromBuffer(1, data, n));
  follow->route.RouteRangeRecalc = 1;
  RT_TRY(fd_ResetRouteAttrib(ctx));
  RT_TRY(fe_RestoreRouteStatus(ctx, 1));
  int16_t index = (int16_t)(data[kTargetAt] | data[kTargetAt + 1] << 8);
  const int32_t fileFollow = data[kFollowAt];
  const int32_t count = rt_PointCount();
  if (index < 1 || count == 0 || fileFollow == 1 || index >= count) {
    follow->route.RouteTarget = nullptr;
    follow->followMode = 1;
  } else {
    follow->route.RouteTarget = rt_Point(index);
    follow->followMode = fe_HasFix(ctx) ? 2 : 3;
  }
  RT_TRY(fe_EnableAutoZoom(ctx));
  RT_TRY(rt_DrawFrom(ctx, 0));
  RT_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_ROUTE_PAGES, 0));
  RT_TRY(fe_UpdateBackendRoute(follow->route.RouteTarget, follow->followMode));
  if (follow->followMode == 1) RT_TRY(NoTargetWindows(ctx));
  return fe_FlashBackup(FE_BKP_ROUTE);
}

}  // namespace

void fe_SetRouteChanged(void) { RouteChanged = 1; }

int32_t fe_RouteUpdateWait(int32_t ms)
{
  for (int32_t waited = 0; gUpdateState == kUpdateRunning && waited < ms; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return gUpdateState == kUpdateRunning ? 1 : 0;
}
void fe_SetRouteUnChanged(void) { RouteChanged = 0; }
int32_t fe_IsRouteChanged(void) { return RouteChanged; }

QMX_Status fe_EncodeRouteEBLData(FrontEndDB *ctx, uint8_t *out, int32_t type, int32_t subType, int32_t *size)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const int32_t room = *size;
  *size = 0;
  if (out == nullptr || room < RT_SHARE_RECORD_HEAD) return RT_SHARE_WRITE_FAILED;
  out[0] = (uint8_t)type;
  out[1] = (uint8_t)subType;
  int32_t n = 0;
  if (type == RT_SHARE_ROUTE && subType == RT_SHARE_DATA) {
    if (QMX_Pages_Table[QMX_PAGE_ROUTE].data == nullptr) return RT_ERR_BAD_LEG;
    RT_LOCK(lock);
    n = room - RT_SHARE_RECORD_HEAD;
    QMX_Status st = bkm_StoreIntoBuffer(1, out + RT_SHARE_RECORD_HEAD, &n);
    if (st != QMX_SUCCESS) return st;
    const RTMShapePoint *target = follow->route.RouteTarget;
    const int16_t index = target != nullptr ? (int16_t)rt_IndexOf(target) : 0;
    uint8_t *header = out + RT_SHARE_RECORD_HEAD;
    header[kTargetAt] = (uint8_t)index;
    header[kTargetAt + 1] = (uint8_t)((uint16_t)index >> 8);
    header[kFollowAt] = (uint8_t)(target != nullptr ? follow->followMode : 1);
  } else if (type == RT_SHARE_EBL && subType == RT_SHARE_DATA) {
    n = RT_SHARE_EBL_DATA;
    if (room < RT_SHARE_RECORD_HEAD + n) return RT_SHARE_WRITE_FAILED;
    uint8_t *d = out + RT_SHARE_RECORD_HEAD;
    Put32(d, (uint32_t)ptrs->ship.x);
    Put32(d + 4, (uint32_t)ptrs->ship.y);
    Put32(d + 8, (uint32_t)(int32_t)ud_EblBearing(1));  // whole degrees, truncated
  }
  Put32(out + 2, (uint32_t)n);
  *size = RT_SHARE_RECORD_HEAD + n;
  return QMX_SUCCESS;
}

QMX_Status fe_EncodeRouteFile(FrontEndDB *ctx, const char *path)
{
  if (path == nullptr) return QMX_SUCCESS;
  static uint8_t file[RT_SHARE_MAX];
  file[4] = 0;
  const uint32_t own = OwnAddress();
  std::memcpy(file + 5, &own, 4);  // network order as it lies in memory
  uint32_t events = 0;
  Retrieve_Events_WithOption(RTM_MGT, 1, QMX_EVENT_ANY, &events, kRouteBackupWait);
  if (QMX_Pages_Table[QMX_PAGE_ROUTE].data == nullptr) return RT_ERR_BAD_LEG;
  int32_t at = 9;
  int32_t size = RT_SHARE_MAX - at;
  QMX_Status st;
  {
    RT_LOCK(lock);
    st = fe_EncodeRouteEBLData(ctx, file + at, RT_SHARE_ROUTE, rt_PointCount() == 0 ? RT_SHARE_CLEAR : RT_SHARE_DATA,
                               &size);
  }
  if (st != QMX_SUCCESS) return st;
  at += size;
  size = RT_SHARE_MAX - at;
  st = fe_EncodeRouteEBLData(ctx, file + at, RT_SHARE_EBL, ud_EblStatusOf(1) != 0 ? RT_SHARE_DATA : RT_SHARE_CLEAR,
                             &size);
  if (st != QMX_SUCCESS) return st;
  at += size;
  Put32(file, (uint32_t)at);
  return WriteFile(path, file, at);
}

QMX_Status fe_SetSyncRouteFile(FrontEndDB *ctx)
{
  QMX_Status st = fe_EncodeRouteFile(ctx, RT_SHARE_PATH);
  if (st != QMX_SUCCESS) {
    // The change is published on a later pass.
    RouteChanged = 1;
    return qmx_IsFatal(st) ? (QMX_Status)QMX_SUCCESS : st;
  }
  // Without the network daemon the client says so itself, once.
  (void)ud_SetSyncFile(RT_SHARE_PATH);
  return QMX_SUCCESS;
}

QMX_Status fe_CheckRouteFile(const uint8_t *buffer, int32_t size)
{
  if (!rt_ShareFileShapeOk(buffer, size)) return RT_SHARE_BAD_RECORD;
  int32_t at = 5;
  for (int record = 0; record < 2; ++record) {
    int32_t type = 0, sub = 0, n = 0;
    if (!rt_ShareRecordHead(buffer + at, size - at, &type, &sub, &n)) return RT_SHARE_BAD_RECORD;
    int32_t used = RT_SHARE_RECORD_HEAD;
    if (type == RT_SHARE_ROUTE && sub == RT_SHARE_DATA) {
      if (!RouteImageOk(buffer + at + RT_SHARE_RECORD_HEAD, n)) return RT_SHARE_BAD_RECORD;
      used += n;
    } else if (type == RT_SHARE_EBL && sub == RT_SHARE_DATA) {
      if (n != RT_SHARE_EBL_DATA) return RT_SHARE_BAD_RECORD;
      used += n;
    }
    at += used;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_DecodeRouteEBLData(FrontEndDB *ctx, const uint8_t *record, int32_t *size)
{
  const int32_t room = *size;
  *size = 0;
  int32_t type = 0, sub = 0, n = 0;
  if (record == nullptr || !rt_ShareRecordHead(record, room, &type, &sub, &n)) return RT_SHARE_BAD_RECORD;
  const uint8_t *data = record + RT_SHARE_RECORD_HEAD;
  int32_t used = RT_SHARE_RECORD_HEAD;
  QMX_Status st = QMX_SUCCESS;
  if (type == RT_SHARE_ROUTE && sub == RT_SHARE_CLEAR) {
    RT_TRY(fe_DisableAutoZoom(ctx));
    RT_TRY(fe_RouteManagement(ctx, 2, 1, nullptr));
    RT_TRY(fe_FlashBackup(FE_BKP_ROUTE));
    st = fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NO_ROUTE_PAGES, 0);
    // With the route gone the runway page warns again of a missing target.
    ud_RunwayAlarmFlag(0);
  } else if (type == RT_SHARE_ROUTE && sub == RT_SHARE_DATA) {
    if (!RouteImageOk(data, n)) return RT_SHARE_BAD_RECORD;
    st = ApplyRoute(ctx, data, n);
    used += n;
  } else if (type == RT_SHARE_EBL && sub == RT_SHARE_CLEAR) {
    RT_TRY(ud_EblStop(ctx));
    st = fe_FlashBackup(FE_BKP_ROUTE);
  } else if (type == RT_SHARE_EBL && sub == RT_SHARE_DATA) {
    if (n != RT_SHARE_EBL_DATA) return RT_SHARE_BAD_RECORD;
    RT_TRY(ud_EblUpdateRemote(ctx, (int32_t)Get32(data), (int32_t)Get32(data + 4), (double)(int32_t)Get32(data + 8)));
    st = fe_FlashBackup(FE_BKP_ROUTE);
    used += n;
  }
  if (qmx_IsFatal(st)) return st;
  *size = used;
  return QMX_SUCCESS;
}

QMX_Status fe_RouteTransferManagement(FrontEndDB *ctx)
{
  if (fe_CtxHeader(ctx)->status != FE_ST_NAVIGATION || fe_CtxWindows(ctx)->dialog.id == FE_DLG_GOTO_WAYPOINT)
    return QMX_SUCCESS;
  // This plotter, as server, could not hand the route to a plotter: the
  // user is told when the daemon's count grows (a restarted daemon counts
  // from 0 again).
  uint32_t missed = 0;
  if (ud_MissedUploads(&missed) == 0) {
    const bool more = missed > gMissedSeen;
    gMissedSeen = missed;
    if (more) RT_TRY(fe_SetAlarmToShow(FE_ALARM_ROUTE_NOT_SENT));
  }
  // An upload on its way: its result, once there; nothing else meanwhile,
  // so that a file received in between does not undo the local change.
  if (gUpdateState == kUpdateRunning) return QMX_SUCCESS;
  if (gUpdateState == kUpdateDone) {
    gUpdateState = kUpdateIdle;
    const uint32_t code = gUpdateCode;
    if (code != 0) {
      if (!gUpdateFailingSaid) {
        std::printf("\n\r Error from UpdateSyncFile : %d\n\r", (int)code);
        std::fflush(stdout);
        gUpdateFailingSaid = true;
      }
      RouteChanged = 1;  // tried again on the next pass
    } else if (gUpdateFailingSaid) {
      std::printf("\n\r UpdateSyncFile succeeded again\n\r");
      std::fflush(stdout);
      gUpdateFailingSaid = false;
    }
    return QMX_SUCCESS;
  }
  if (RouteChanged == 1) {
    if (ud_Presences(kPresences) >= 2) {
      QMX_Status st = fe_EncodeRouteFile(ctx, RT_SHARE_PATH);
      if (st != QMX_SUCCESS) return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
      // A change made while the upload runs is sent after it.
      RouteChanged = 0;
      StartUpdate();
      return QMX_SUCCESS;
    }
    QMX_Status st = fe_SetSyncRouteFile(ctx);
    if (st == QMX_SUCCESS && RouteChanged == 1) RouteChanged = 0;
    return st;
  }

  static uint8_t buffer[RT_SHARE_MAX];
  uint32_t size = sizeof buffer;
  if (ud_AlignSyncFile(buffer, &size) != 0 || size == 0) return QMX_SUCCESS;
  RouteChanged = 0;
  QMX_Status st = fe_CheckRouteFile(buffer, (int32_t)size);
  if (st != QMX_SUCCESS) return st;

  RT_TRY(fe_RemAlarm(kAlarmCrossTrack));
  uint32_t sender = 0;
  std::memcpy(&sender, buffer + 1, 4);
  if (sender != OwnAddress()) RT_TRY(fe_SetAlarmToShow(kAlarmUpdating));
  int32_t at = 5;
  for (int record = 0; record < 2; ++record) {
    int32_t used = (int32_t)size - at;
    st = fe_DecodeRouteEBLData(ctx, buffer + at, &used);
    if (st != QMX_SUCCESS) {
      RouteChanged = 0;
      return st;
    }
    at += used;
  }
  static uint8_t own[RT_SHARE_MAX + 4];
  Put32(own, (uint32_t)at);
  std::memcpy(own + 4, buffer, (size_t)at);
  WriteFile(RT_SHARE_PATH, own, at + 4);
  RouteChanged = 0;
  return QMX_SUCCESS;
}
