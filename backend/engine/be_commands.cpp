// The twelve commands of the COMMAND queue. Parameters come from another
// task: a command whose parameters lie outside what the engine's tables
// and computations can take is ignored with BE_CMD_IGNORED.
#include <cmath>

#include "backend/engine/be_engine.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"

namespace {

// Shared through SetBDLReqFlag and GetBDLReqFlag; in these commands Cmd_SensorRequest sets it to 1
// for request 1.
uint32_t BDLReqFlag = 0;

// The index counts 32-bit words, not doubles: three doubles in a row are read at i = 0, 2 and 4.
double Double(const uint32_t *p, int i) { return ut_DoubleFromWords(p[i], p[i + 1]); }

bool Switch(uint32_t w) { return w == 0 || w == 1; }

// The limit itself passes; NaN and infinities fail whatever the limit.
bool Within(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

bool MercatorPoint(int32_t x, int32_t y)
{
  return x >= -NV_MERC_X_MAX && x <= NV_MERC_X_MAX && y >= -NV_MERC_Y_MAX && y <= NV_MERC_Y_MAX;
}

QMX_Page *BackEndPage() { return &QMX_Pages_Table[QMX_PAGE_BKEND]; }

// Commands 8-10: a change of the sensor-box pool of page 6 under its lock,
// then the output task is told that a sensor-box command is pending.
template <typename Change>
QMX_Status ChangeSensorPool(Change change)
{
  Handle_Error(qmx_LockPage(BackEndPage()));
  change(&((NmeaPoolPage *)BackEndPage()->data)->sensorPool);
  Handle_Error(qmx_UnlockPage(BackEndPage()));
  // Raised after the unlock, so a task that wakes on it does not find the page still held by this
  // one.
  Handle_Error(Set_Event(NMEA_EV, 0x200));
  return QMX_SUCCESS;
}

}  // namespace

void SetBDLReqFlag(uint32_t flag) { BDLReqFlag = flag; }
uint32_t GetBDLReqFlag(void) { return BDLReqFlag; }

// A repeated start-up changes nothing here. For a shut-down engine, Process_FrontEnd_Cmds has
// already restored the earlier state before this runs.
QMX_Status Cmd_StartUp(const uint32_t *, NavEngineContext *c)
{
  if (c->state == BE_STATE_NOT_STARTED) {
    c->state = BE_STATE_RUNNING;
    c->previousState = BE_STATE_NOT_STARTED;
  }
  return QMX_SUCCESS;
}

QMX_Status Cmd_Nmea_Io_Enable(const uint32_t *p, NavEngineContext *c)
{
  if (!Switch(p[0])) return BE_CMD_IGNORED;
  // Process_FrontEnd_Cmds compares the two states afterwards and suspends or resumes the NMEA
  // tasks only when they differ. Switching off while running leaves RUNNING against IO_SUSPENDED;
  // a second switch-off leaves them equal, so the tasks are not touched again.
  c->previousState = c->state;
  if (p[0] == 0 && c->state == BE_STATE_RUNNING)
    c->state = BE_STATE_IO_SUSPENDED;
  else if (p[0] == 1 && c->state == BE_STATE_IO_SUSPENDED)
    c->state = BE_STATE_RUNNING;
  return QMX_SUCCESS;
}

QMX_Status Cmd_Gps_Trim(const uint32_t *p, NavEngineContext *c)
{
  const double lat = Double(p, 0), lon = Double(p, 2), var = Double(p, 4);
  const int32_t hours = (int32_t)p[6];
  // Minutes and seconds are signed bytes: a negative offset signs all three
  // parts (-3:30:00 is -3, -30, 0).
  const int8_t minutes = (int8_t)(p[7] & 0xFF), seconds = (int8_t)((p[7] >> 8) & 0xFF);
  // Everything is checked before the first store, so the trim changes as a whole or not at all. A
  // low byte of 0xE2 in p[7] arrives here as -30 minutes and passes.
  if (!Within(lat, 90.0) || !Within(lon, 180.0) || !Within(var, 180.0) || hours < -24 || hours > 24 || minutes < -59 ||
      minutes > 59 || seconds < -59 || seconds > 59)
    return BE_CMD_IGNORED;
  c->trim.latOffset = lat;
  c->trim.lonOffset = lon;
  c->trim.magVar = var;
  c->trim.timeHours = hours;
  c->trim.timeMinutes = minutes;
  c->trim.timeSeconds = seconds;
  return QMX_SUCCESS;
}

QMX_Status Cmd_Manual_Mode(const uint32_t *p, NavEngineContext *c)
{
  const double bearing = Double(p, 1);
  const int32_t x = (int32_t)p[3], y = (int32_t)p[4];
  if (!Switch(p[0])) return BE_CMD_IGNORED;
  // Bearing and origin matter only when switching on; a switch-off is accepted with any values in
  // those words, and they are stored too.
  if (p[0] == 1 && (!Within(bearing, 360.0) || !MercatorPoint(x, y))) return BE_CMD_IGNORED;
  c->manual.on = p[0];
  c->manual.bearing = bearing;
  c->manual.originX = x;
  c->manual.originY = y;
  c->manual.phase = BE_PHASE_NEW;
  return QMX_SUCCESS;
}

QMX_Status Cmd_Follow_Mode(const uint32_t *p, NavEngineContext *c)
{
  const int32_t px = (int32_t)p[2], py = (int32_t)p[3], tx = (int32_t)p[4], ty = (int32_t)p[5];
  if (!Switch(p[0])) return BE_CMD_IGNORED;
  if (p[0] == 1 && (!MercatorPoint(px, py) || !MercatorPoint(tx, ty))) return BE_CMD_IGNORED;
  c->follow.mode = p[0];
  // The low 16 bits are taken as signed, so 0xFFFF becomes -1, the index InitContext starts with.
  c->follow.targetIndex = (int16_t)(p[1] & 0xFFFF);
  c->follow.prevX = px;
  c->follow.prevY = py;
  c->follow.targetX = tx;
  c->follow.targetY = ty;
  c->follow.phase = BE_PHASE_NEW;
  return QMX_SUCCESS;
}

QMX_Status Cmd_MagVar_Mode(const uint32_t *p, NavEngineContext *c)
{
  if (p[0] > 2) return BE_CMD_IGNORED;
  c->trim.varMode = p[0];
  return QMX_SUCCESS;
}

QMX_Status Cmd_Data_Request(const uint32_t *p, NavEngineContext *c)
{
  const uint32_t kind = p[0], seconds = p[1], on = p[2];
  // The kind is checked before it indexes the request table. The limit on seconds, 41698711, keeps
  // the product with 103 from wrapping to a short period.
  if (kind >= BE_KIND_COUNT || !Switch(on) || seconds > UINT32_MAX / 103) return BE_CMD_IGNORED;
  c->request[kind].on = on;
  c->request[kind].period = seconds * 103;
  if (kind == BE_KIND_SATELLITES) c->satellites.nextGroup = 0;
  return QMX_SUCCESS;
}

QMX_Status Cmd_Set_Alarm(const uint32_t *p, NavEngineContext *c)
{
  // The high byte of the low word picks the table and the low byte the entry: 0x8003 is user alarm
  // 3.
  const uint32_t code = p[0], on = p[1], group = code & 0xFF00, index = code & 0xFF;
  const double low = Double(p, 2), high = Double(p, 4);
  if (group == 0x4000) {
    if (index >= BE_NAV_ALARMS || !Switch(on)) return BE_CMD_IGNORED;
    c->navAlarm[index].code = code;
    c->navAlarm[index].on = on;
  } else if (group == 0x8000) {
    // A NaN limit would make every comparison with it false; infinite limits are accepted.
    if (index >= BE_USER_ALARMS || !Switch(on) || std::isnan(low) || std::isnan(high)) return BE_CMD_IGNORED;
    UserAlarmEntry *e = &c->userAlarm[index];
    e->code = code;
    e->on = on;
    e->low = low;
    e->high = high;
    e->shown = 0;
  }
  return QMX_SUCCESS;
}

QMX_Status Cmd_SensorInit(const uint32_t *p, NavEngineContext *)
{
  return ChangeSensorPool([p](SensorBoxPool *pool) { sb_SetSesorFrequency(pool, (int32_t)p[0], (int32_t)p[1]); });
}

QMX_Status Cmd_SetAltimeter(const uint32_t *p, NavEngineContext *)
{
  return ChangeSensorPool([p](SensorBoxPool *pool) { sb_SetHDAFields(pool, (int32_t)p[0], 0); });
}

QMX_Status Cmd_SensorRequest(const uint32_t *p, NavEngineContext *)
{
  const uint32_t n = p[0];
  // Checked before the page is locked, so an ignored request neither touches the pool nor raises
  // the event.
  if (n >= SB_REQUESTS) return BE_CMD_IGNORED;
  return ChangeSensorPool([n](SensorBoxPool *pool) {
    sb_SetSensorRequest(pool, (int32_t)n);
    // Request 1 also resets the barometer log, under the same lock as the request, so no other
    // holder of the lock sees the new request beside the old log.
    if (n == 1) {
      sb_ResetBarometerLogData(pool);
      SetBDLReqFlag(1);
    }
  });
}

QMX_Status Cmd_ShutDown(const uint32_t *p, NavEngineContext *c)
{
  // The doubled wait must stay a wait in ticks, not the "block" value.
  if (p[0] > 0x3FFFFFFF) return BE_CMD_IGNORED;
  // A repeated shutdown must not get through: it would store SHUT_DOWN as the previous state, and
  // the next command would then restore that instead of waking the engine.
  if (c->state != BE_STATE_SHUT_DOWN) {
    // The largest accepted value gives 0x7FFFFFFE, still positive as an int. The wait lasts until
    // another command wakes the engine and puts BE_COMMAND_WAIT back.
    c->commandWait = 2 * p[0];
    c->previousState = c->state;
    c->state = BE_STATE_SHUT_DOWN;
  }
  return QMX_SUCCESS;
}

// Process_FrontEnd_Cmds indexes this table with the message id after checking it against
// BE_CMD_COUNT, so the order of the entries must follow the command ids.
const BackEndCommandFunc CommandFuncTable[BE_CMD_COUNT] = {
    Cmd_StartUp,      Cmd_Nmea_Io_Enable, Cmd_Gps_Trim,   Cmd_Manual_Mode,  Cmd_Follow_Mode,   Cmd_MagVar_Mode,
    Cmd_Data_Request, Cmd_Set_Alarm,      Cmd_SensorInit, Cmd_SetAltimeter, Cmd_SensorRequest, Cmd_ShutDown,
};
