// The front end's commands to the navigation engine on COMMAND: the
// start-up messages, the data requests of each change of UI status, the
// satellites' rate, the cross-track alarm limit and the GPS source.
#include "backend/engine/be_engine.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_coding.h"
#include "frontend/task/fe_context.h"
#include "kernel/kernel.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/utilities/ut_double.h"

namespace {

// Parameters not given go out as zero, because the message starts zeroed, and a count above nine
// is cut to the nine words that are filled here.
QMX_Status SendCommand(uint32_t id, const uint32_t *p, int count)
{
  BackEndCommandMsg m{};
  m.type = 1;
  m.id = id;
  for (int i = 0; i < count && i < 9; ++i) m.p[i] = p[i];
  return Send_To_Queue(QMX_QUEUE_COMMAND, &m, -1);
}

void PutDouble(uint32_t *p, double v) { ut_DoubleToWords(v, &p[0], &p[1]); }

}  // namespace

QMX_Status fe_BackEndStartupMessages(FrontEndDB *ctx)
{
  const ConstDB *db = ctx->constDB;
  // One array serves both commands: each sends only p[0], which is 1.
  uint32_t p[9] = {1};
  QMX_Status st = SendCommand(BE_CMD_STARTUP, p, 1);
  // Only a fatal status ends the start-up sequence; a lesser one lets the next command go out.
  if (qmx_IsFatal(st)) return st;
  st = SendCommand(BE_CMD_NMEA_IO_ENABLE, p, 1);
  if (qmx_IsFatal(st)) return st;

  CDBCalib *calib = fe_PCONST_GetCalibDataPtr(const_cast<ConstDB *>(db));
  st = fe_SendGpsTrim(db, fe_PCALIB_GetCalibLatOfs(calib), fe_PCALIB_GetCalibLonOfs(calib));
  if (qmx_IsFatal(st)) return st;

  // Angle mode 2 sends 0 whatever the submode; otherwise submode 2 sends 2 and the rest send 1.
  uint32_t mode = fe_PCONST_GetAngleMode(db) == 2 ? 0 : cdb_GetU32(db, CDB_ANGLE_SUBMODE) == 2 ? 2 : 1;
  st = SendCommand(BE_CMD_MAGVAR_MODE, &mode, 1);
  if (qmx_IsFatal(st)) return st;
  return fe_SetXTEAlarmVal(fe_PXTDLMT_GetXTDLimValue(fe_PCONST_GetXTDLimPtr(const_cast<ConstDB *>(db))), 1);
}

QMX_Status fe_SendDataRequest(uint32_t kind, uint32_t period, uint32_t enable)
{
  uint32_t p[3] = {kind, period, enable};
  return SendCommand(BE_CMD_DATA_REQUEST, p, 3);
}

// Picks a request list by the pair of statuses. A change without a list sends nothing and returns
// success, so the requests made earlier stand.
QMX_Status fe_SelectBackEndDataMessages(int32_t from, int32_t to)
{
  struct Request {
    uint32_t kind, period, enable;
  };
  static const Request kWelcomeEntry[] = {{BE_KIND_FIX, 1, 1},        {BE_KIND_SIGNAL_QUALITY, 10, 1},
                                          {BE_KIND_SATELLITES, 1, 1}, {BE_KIND_TIME, 0, 1},
                                          {BE_KIND_SENSOR, 1, 1},     {BE_KIND_AIS, 5, 1}};
  static const Request kStartupPlan[] = {
      {BE_KIND_SATELLITES, 10, 1}, {BE_KIND_TRUE_REL_WIND, 1, 1}, {BE_KIND_VHW, 1, 1}};
  // The three rows of kStartupPlan plus the two navigation kinds, so a later change from plan to
  // navigation needs to add only kNavOn.
  static const Request kStartupNav[] = {{BE_KIND_SATELLITES, 10, 1},
                                        {BE_KIND_USUAL_NAV, 2, 1},
                                        {BE_KIND_SPECIAL_NAV, 2, 1},
                                        {BE_KIND_TRUE_REL_WIND, 1, 1},
                                        {BE_KIND_VHW, 1, 1}};
  static const Request kNavOn[] = {{BE_KIND_USUAL_NAV, 2, 1}, {BE_KIND_SPECIAL_NAV, 2, 1}};
  static const Request kNavOff[] = {{BE_KIND_USUAL_NAV, 0, 0}, {BE_KIND_SPECIAL_NAV, 0, 0}};
  const Request *list = nullptr;
  int count = 0;
  if (from == FE_ST_WELCOME && to == FE_ST_ENTRY)
    list = kWelcomeEntry, count = 6;
  else if (from == FE_ST_STARTUP && to == FE_ST_PLAN)
    list = kStartupPlan, count = 3;
  else if (from == FE_ST_STARTUP && to == FE_ST_NAVIGATION)
    list = kStartupNav, count = 5;
  else if (from == FE_ST_PLAN && (to == FE_ST_NAVIGATION || to == FE_ST_MOB))
    list = kNavOn, count = 2;
  else if (from == FE_ST_NAVIGATION && (to == FE_ST_PLAN || to == FE_ST_CALIBRATION))
    list = kNavOff, count = 2;
  // Stops at the first status other than success, stricter than the start-up; requests sent before
  // it are not taken back.
  for (int i = 0; i < count; ++i) {
    QMX_Status st = fe_SendDataRequest(list[i].kind, list[i].period, list[i].enable);
    if (st != QMX_SUCCESS) return st;  // the failure is reported, not hidden
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SelectSatellitesData(void) { return fe_SendDataRequest(BE_KIND_SATELLITES, 1, 1); }
// Goes back to period 10, the one both start-up lists give the satellites.
QMX_Status fe_UnSelectSatellitesData(void) { return fe_SendDataRequest(BE_KIND_SATELLITES, 10, 1); }

// The limit is sent as a band around zero: 0.5 puts -0.5 in p[2] and p[3], and 0.5 in p[4] and
// p[5].
QMX_Status fe_SetXTEAlarmVal(double limit, uint32_t onoff)
{
  uint32_t p[6] = {0x8002, onoff};
  PutDouble(&p[2], -limit);
  PutDouble(&p[4], limit);
  return SendCommand(BE_CMD_SET_ALARM, p, 6);
}

// Sources 1 and 2 both set the value 2, and source 3 sets 1; another source leaves the event group
// untouched and still returns success.
QMX_Status fe_SetGpsSource(int32_t source)
{
  uint32_t value;
  if (source == 1 || source == 2)
    value = 2;
  else if (source == 3)
    value = 1;
  else
    return QMX_SUCCESS;
  // Reset comes before set so that the value of the former source does not stay beside the new
  // one.
  Handle_Error(Reset_Events(GPS_SRC));
  Handle_Error(Set_Event(GPS_SRC, value));
  return QMX_SUCCESS;
}
