// Alarms and messages: raising and withdrawing alarms of the alarm table,
// the alarm manager that decides which raised alarm is on screen, times it
// out, draws the message window and drives the buzzer.
//
// Everything runs in the front-end task; the table is not locked. Other
// tasks reach it only through ALARM queue messages.
//
//   fe_SetAlarmToShow(FE_ALARM_NO_WIND);   // pending
//   fe_AlarmManager(fe);                   // shown in the message window, beeping
//   fe_RemAlarm(FE_ALARM_NO_WIND);         // beep stopped; the next pass closes it
#pragma once

#include <cstdint>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/task/fe_ctx.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/tasks/qmx_queue.h"

// Raises alarm id (ids outside 1-114 are ignored). Alarm 1 clears the alarm
// on screen. A modal warning (kinds 2-5) is ignored while another modal
// warning is on screen. Raising an alarm that is on screen restarts its
// display time.
QMX_Status fe_SetAlarmToShow(int32_t id);
// Withdraws alarm id: the repeating beep stops first when it is on screen;
// the next manager pass closes the window.
QMX_Status fe_RemAlarm(int32_t id);
// The alarm on screen when it is a modal warning (kinds 2-5), else 1.
int32_t fe_GetShownModalWarning(void);
// The alarm on screen when it is a timed warning (kinds 6, 7), else 1.
int32_t fe_GetShownTimedWarning(void);
// True while alarm id is pending or shown.
bool fe_IsAlarmRaised(int32_t id);

// One manager pass: display times, the choice of the next alarm, the window
// and the buzzer. Run on every pass of the front-end loop.
QMX_Status fe_AlarmManager(FrontEndDB *frontEnd);

// What a manager pass decided.
enum : int32_t {
  FE_ALARM_DO_NOTHING = 0,
  FE_ALARM_DO_OPEN = 1,
  FE_ALARM_DO_REPLACE = 2,
  FE_ALARM_DO_CLOSE = 3,
};
// The decision of one pass with the table's bookkeeping, without drawing:
// the alarm on screen before the pass is written to *previous. With
// `holdMessages` a notice that does not beep, raised meanwhile, is not
// opened: a timed message (kind 6), a fishfinder notice (kind 7) or the
// expired magnetic model (105, which any key closes). It waits, its
// display time not running, for a pass without the hold. With
// `onStartupPage` a notice about the start-up page itself (the simulator
// refused its script) is not held.
int32_t fe_AlarmDecide(int32_t *previous, bool holdMessages = false, bool onStartupPage = false);

// Buzzer modes.
enum : int32_t { FE_BEEP_REPEATING = 0, FE_BEEP_SINGLE = 1 };
// on 1 starts the beep of the mode; any other value stops it and closes the
// buzzer device. Returns 0 or the device's error code (printed).
int32_t fe_BuzzerAlarmSet(int32_t mode, int32_t on);
// True for the alarms that beep until they close.
bool fe_AlarmBeeps(int32_t id);
