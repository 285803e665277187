// The front end's side of the engine callbacks: errors and alarms of the
// sonar, the boat's speed, and the depth and water temperature written into
// the navigation pages while the fishfinder is their source.
//
// The shell hands them to the engine through its table of calls up.
#include <cstdio>
#include <cstring>

#include "backend/engine/be_answer.h"
#include "backend/engine/be_nmea_page.h"
#include "fishfinder/ff_engine_callbacks.h"
#include "fishfinder/ff_page.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/tasks/qmx_queue.h"

namespace {

constexpr uint32_t kValid = 0x80000000u, kInvalid = 0x10000831u;

// The I/O thread never touches the front end's tables: what it raises
// travels on the ALARM queue and is handled in the front-end task.
uint32_t PostToFrontEnd(uint32_t code, uint32_t value)
{
  AlarmMsg m{};
  m.code = code;
  m.data[0] = value;
  return Send_Alarm(m, 1);
}

uint32_t DepthUnit(void)
{
  const FrontEndDB *ctx = fe_GetFrontendDB();
  if (ctx == nullptr) return 1;
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const uint32_t unit = hdr->constDB != nullptr ? fe_PCONST_GetDepthUnit(hdr->constDB) : 1;
  return unit >= 1 && unit <= 3 ? unit : 1;
}

// Writes into both pages (back-end page locked first) when the fishfinder is
// the source of `group`, then sends the kind-3 answer that `answer` fills
// from the back-end page.
template <typename Write, typename Answer>
uint32_t ToNavigationPages(int group, Write write, Answer answer)
{
  QMX_Page *bk = &QMX_Pages_Table[QMX_PAGE_BKEND], *out = &QMX_Pages_Table[QMX_PAGE_NMEA_OUTPUT];
  if (bk->data == nullptr || out->data == nullptr) return kValid;  // no navigation pages in this program
  Handle_Error(qmx_LockPage(bk));
  Handle_Error(qmx_LockPage(out));
  uint32_t flags = 0;
  const QMX_Status st = Retrieve_Events_WithOption(group, 2, QMX_EVENT_ALL, &flags, 0);
  if (qmx_IsFatal(st)) {
    qmx_UnlockPage(bk);
    qmx_UnlockPage(out);
    Handle_Error(st);
  }
  NmeaDB *bkDb = &static_cast<NmeaPoolPage *>(bk->data)->db;
  if (st == QMX_SUCCESS) {
    write(bkDb);
    write(&static_cast<NmeaPoolPage *>(out->data)->db);
  }
  BackEndDataMsg m{};
  m.type = 1;
  m.kind = BE_KIND_SENSOR;
  answer(bkDb, &m.body.sensor);
  Handle_Error(qmx_UnlockPage(bk));
  Handle_Error(qmx_UnlockPage(out));
  Handle_Error(Frontend_Queues_Send(QMX_QUEUE_ANSWER, &m));
  return kValid;
}

}  // namespace

uint32_t feFFError(int32_t code, const char *text)
{
  if (code == 4) {
    // Inside FFI_Init, in the front-end task.
    Handle_Error(ff_DropFishfinder(fe_GetFrontendDB()));
  } else if (code == 5) {
    PostToFrontEnd(FF_ALARM_SONAR_LOST, 0);
  }
  std::fprintf(stderr, "ffFFError: %d - %s\n", code, text != nullptr ? text : "");
  return kValid;
}

uint32_t feFFAlarm(int32_t kind)
{
  static const uint32_t kAlarms[3] = {95, 96, 97};  // fish, shallow water, deep water
  if (kind < 0 || kind > 2) return kValid;
  PostToFrontEnd(FF_ALARM_RAISE, kAlarms[kind]);
  return kValid;
}

QMX_Status feSendMergeFF(void)
{
  struct {
    uint32_t type;
    uint8_t payload[4];
  } notice = {1, {255, 0, 0, 0}};
  return Frontend_Queues_Send(QMX_QUEUE_FFMERGE, &notice);
}

uint32_t feGetBoatSpeed(float *speed)
{
  const FrontEndDB *ctx = fe_GetFrontendDB();
  const double knots = ctx != nullptr ? fe_CtxNav(ctx)->live.sog : 0.0;
  *speed = static_cast<float>(nv_NMilesKilometers(knots, 0) / 3.6);
  return kValid;
}

uint32_t feSetDepthNMEADB(float depth)
{
  const uint32_t unit = DepthUnit();
  return ToNavigationPages(
      DEPTHSOURCE_EVT,
      [&](NmeaDB *db) {
        double metres = depth;
        if (unit == 2)
          metres = nv_FeetMeters(depth, 1);
        else if (unit == 3)
          metres = nv_FathomsMeters(depth, 1);
        db->depthTrans.metres = metres;
        db->depthTrans.feet = nv_FeetMeters(metres, 0);
        db->depthTrans.fathoms = nv_FathomsMeters(metres, 0);
        db->depthTransStatus = depth < 0 ? kInvalid : kValid;
      },
      [&](const NmeaDB *bk, SensorBody *body) {
        body->waterTemp = static_cast<double>(bk->waterTemp);
        body->depthTrans = static_cast<double>(bk->depthTrans.metres);
        body->waterTempFlag = bk->waterTempStatus == kValid ? 1 : 0;
        body->depthTransFlag = depth >= 0 ? 1 : 0;
      });
}

uint32_t feSetTempNMEADB(float temperature)
{
  const bool valid = temperature > -200.0f;
  return ToNavigationPages(
      TEMPSOURCE_EVT,
      [&](NmeaDB *db) {
        db->waterTemp = static_cast<double>(temperature);
        db->waterTempStatus = valid ? kValid : kInvalid;
      },
      [&](const NmeaDB *bk, SensorBody *body) {
        body->waterTemp = static_cast<double>(temperature);
        body->depthTrans = static_cast<double>(bk->depthTrans.metres);
        body->waterTempFlag = valid ? 1 : 0;
        body->depthTransFlag = bk->depthTransStatus == kValid ? 1 : 0;
      });
}
