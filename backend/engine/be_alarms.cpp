// The arrival alarms, the limit alarms set by the user and the AIS
// presence of the navigation engine, and the front end's copy of the AIS
// target table.
#include "backend/ais/ais_table.h"
#include "backend/engine/be_engine.h"
#include "kernel/tasks/qmx_queue.h"

namespace {

// Packs the two limits as doubles split over two words each: the low limit in data[0] and data[1],
// the high one in data[2] and data[3]. `state` is 1 to raise the alarm and 0 to clear it.
QMX_Status SendUserAlarm(const UserAlarmEntry *e, uint32_t state)
{
  AlarmMsg alarm = {};
  alarm.code = e->code;
  ut_DoubleToWords(e->low, &alarm.data[0], &alarm.data[1]);
  ut_DoubleToWords(e->high, &alarm.data[2], &alarm.data[3]);
  return Send_Alarm(alarm, state);
}

// Reads the value under the lock of page 7. The status returned is that of the lock or the unlock,
// so a fatal one means the page could not be used.
QMX_Status CrossTrackError(double *xte)
{
  QMX_Page *page7 = &QMX_Pages_Table[QMX_PAGE_NAVDATA];
  QMX_Status st = qmx_LockPage(page7);
  if (qmx_IsFatal(st)) return st;
  ND_GetXte((const NavDataBkendDB *)page7->data, xte);
  return qmx_UnlockPage(page7);
}

}  // namespace

// Sends on a change only: `shown` remembers the last state reported, so an alarm that stays on is
// sent once and not on every call.
QMX_Status Nav_Alarm_Manager(NavAlarmEntry *e)
{
  if (e->on != 0 && e->on != 1) return BE_ERR_BAD_SWITCH;
  if (e->on == e->shown) return QMX_SUCCESS;
  e->shown = e->on;
  AlarmMsg alarm = {};
  alarm.code = e->code;
  // The cast through 16 bits keeps a negative index from spreading into the upper half of the
  // word: -1 goes out as 0x0000FFFF.
  alarm.data[0] = (uint32_t)(uint16_t)e->targetIndex;
  alarm.data[1] = (uint32_t)e->prevX;
  alarm.data[2] = (uint32_t)e->prevY;
  alarm.data[3] = (uint32_t)e->targetX;
  alarm.data[4] = (uint32_t)e->targetY;
  return Send_Alarm(alarm, e->on);
}

// Handles entries `first` to `last`, both included. A fatal status or a bad switch ends the loop,
// so the entries after it are not looked at in that call.
QMX_Status User_Alarm_Manager(UserAlarmEntry *table, int first, int last)
{
  for (int i = first; i <= last; i++) {
    UserAlarmEntry *e = &table[i];
    QMX_Status st = QMX_SUCCESS;
    // An alarm switched off while it is shown is cleared once; `shown` then stays 0 and later
    // calls send nothing.
    if (e->on == 0) {
      if (e->shown) {
        e->shown = 0;
        st = SendUserAlarm(e, 0);
      }
    } else if (e->on == 1) {
      double value = 0.0;
      if (e->code == BE_ALARM_XTE_LIMIT) {
        st = CrossTrackError(&value);
        if (qmx_IsFatal(st)) return st;
      }
      // Only codes 0x8000 to 0x80FF can be outside their limits. The limits themselves count as
      // inside: with low 0 and high 0.5, a value of 0.5 raises nothing and 0.51 does.
      const bool outside = (e->code & 0xFF00) == 0x8000 && (value < e->low || value > e->high);
      if (outside && !e->shown) {
        e->shown = 1;
        st = SendUserAlarm(e, 1);
      } else if (!outside && e->shown) {
        e->shown = 0;
        st = SendUserAlarm(e, 0);
      }
    } else {
      return BE_ERR_BAD_SWITCH;
    }
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

// Recomputes the AIS request switch from the table on each call: one target in use is enough to
// set it, and it falls back to 0 when none is left.
QMX_Status AisManager(QMX_Page *page6, NavEngineContext *c)
{
  QMX_Status st = qmx_LockPage(page6);
  if (qmx_IsFatal(st)) return st;
  const AISPOOL *pool = &((const NmeaPoolPage *)page6->data)->aisPool;
  c->request[BE_KIND_AIS].on = 0;
  for (int i = 0; i < NUM_TARGETS; i++) {
    if (pool->target[i].info.inUse == 1) {
      c->request[BE_KIND_AIS].on = 1;
      break;
    }
  }
  return qmx_UnlockPage(page6);
}

// Copies the whole table while page 6 is locked, so the caller can work on its copy without
// holding the lock. When locking fails, `destination` is left untouched.
QMX_Status AisReadData(AISPOOL *destination)
{
  QMX_Page *page6 = &QMX_Pages_Table[QMX_PAGE_BKEND];
  QMX_Status st = qmx_LockPage(page6);
  if (qmx_IsFatal(st)) return st;
  ais_CopyData(&((const NmeaPoolPage *)page6->data)->aisPool, destination);
  return qmx_UnlockPage(page6);
}
