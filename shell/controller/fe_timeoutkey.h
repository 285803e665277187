// The key time-out: long presses and automatic selections, checked on
// every pass of the front-end loop (CLR, ENTER, GOTO and PAGE held, the sort
// bars of the mark and track lists). A press held long enough runs the
// machine of the current status with the event it stands for.
//
//   QMX_Status st = fe_TimeoutKey(ctx);   // once a pass of the loop
//   if (qmx_IsFatal(st)) return st;
#pragma once

#include "frontend/task/fe_context.h"

// Success, or the first fatal status of a machine it ran.
QMX_Status fe_TimeoutKey(FrontEndDB *ctx);
