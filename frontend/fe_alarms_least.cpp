// Least form of the alarms (the alarm and window module replaces this file):
// the alarm table is a record of the alarms raised and withdrawn.
#include "frontend/fe_alarms.h"

#include <atomic>

namespace {

std::atomic<int32_t> gAlarm{0};
std::atomic<uint32_t> gAlarmCount{0};
std::atomic<int32_t> gRemoved{0};
std::atomic<uint64_t> gShown[2];  // bits of alarms 0-127 shown

void Mark(int32_t alarm, bool on)
{
  if (alarm < 0 || alarm >= 128) return;
  uint64_t bit = (uint64_t)1 << (alarm % 64);
  if (on) gShown[alarm / 64] |= bit;
  else gShown[alarm / 64] &= ~bit;
}

}  // namespace

QMX_Status fe_SetAlarmToShow(int32_t alarm)
{
  gAlarm = alarm;
  ++gAlarmCount;
  Mark(alarm, true);
  return QMX_SUCCESS;
}

QMX_Status fe_RemAlarm(int32_t alarm)
{
  gRemoved = alarm;
  Mark(alarm, false);
  return QMX_SUCCESS;
}

int32_t fe_GetAlarmToShow(void) { return gAlarm; }
uint32_t fe_GetAlarmCount(void) { return gAlarmCount; }
int32_t fe_GetLastRemovedAlarm(void) { return gRemoved; }
int32_t fe_IsAlarmShown(int32_t alarm)
{
  if (alarm < 0 || alarm >= 128) return 0;
  return (gShown[alarm / 64] >> (alarm % 64)) & 1 ? 1 : 0;
}

QMX_Status fe_AlarmManager(FrontEndDB *) { return QMX_SUCCESS; }

// The input and fix alarm managers: the input or fix status of the
// context follows the alarm's state, and the status machines are told
// (event 22).
QMX_Status fe_NoInputAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  ctx->prevInputStatus = ctx->inputStatus;
  ctx->inputStatus = state == 1 ? 3 : 2;
  *event = ME_FIX_STATUS;
  return QMX_SUCCESS;
}

static QMX_Status FixAlarm(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  ctx->prevFixState = ctx->fixState;
  ctx->fixState = state == 1 ? 6 : 4;
  *event = ME_FIX_STATUS;
  return QMX_SUCCESS;
}

QMX_Status fe_BadFixAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  return FixAlarm(ctx, state, event);
}
QMX_Status fe_NoFixAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  return FixAlarm(ctx, state, event);
}
QMX_Status fe_BadDatumAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  return FixAlarm(ctx, state, event);
}

QMX_Status fe_NavAlarmManagement(FrontEndDB *, const AlarmMsg *message, int32_t *event)
{
  *event = ME_ALARM;
  return message->state == 1 ? fe_SetAlarmToShow((int32_t)message->code)
                             : fe_RemAlarm((int32_t)message->code);
}
