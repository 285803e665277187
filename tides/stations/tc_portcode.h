// The tide and current interface over the port database: predictions of a
// station named by its port code or its name, in the user's local date and
// time, with the engine's settings and scratch arrays in the caller's
// port-database context (one context per task; no locks, no heap).
//
//   SerrindexContext *ctx = ...;                 // bound to a port database
//   tc_SetLocalTimeOffset(ctx, 13000);           // +1:30:00
//   TideValue day[96];
//   ut_DateTime midnight;
//   ut_mkdatetime(&midnight, 150619, 0);
//   tc_GetTidesByPortCode(ctx, code, midnight, 24, 5, day);  // every 15 minutes
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"
#include "kernel/utilities/qmx_status.h"
#include "tides/stations/tc_interface.h"

// The interface's own refusals (0x0001xxxx: bad date, step 0, bad format
// and the like) lie below 0x10000000 but are soft outcomes; this tells the
// statuses that must stop the system (from the layers below) from them.
inline bool tc_IsFatal(QMX_Status s) { return qmx_IsFatal(s) && (s >> 16) != 0x0001u; }

// The scratch arrays of one call inside the context's tide area.
TcScratch *tc_ContextScratch(SerrindexContext *ctx);

// Signed HHMMSS offset (beyond 9999 hours: 0); always success.
QMX_Status tc_SetLocalTimeOffset(SerrindexContext *ctx, int32_t offset_hhmmss);
QMX_Status tc_SetMagneticVariation(SerrindexContext *ctx, double variation);
double tc_MagneticVariation(const SerrindexContext *ctx, double direction);

// Whether the port has tide (is_current 0) or current data: leaves the
// site filter at 11 and gives the context's local offset in seconds.
QMX_Status tc_GetTimeMeridian(SerrindexContext *ctx, int32_t code, int32_t is_current, int32_t *offset);

QMX_Status tc_GetTideByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, TideValue *out);
QMX_Status tc_GetTidesByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, int32_t span_hours,
                                 uint32_t step, TideValue *out);
QMX_Status tc_DailyTidesByPortCode(SerrindexContext *ctx, int32_t code, int32_t date, TideValue out[5]);
QMX_Status tc_GetCurrentByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, CurrentValue *out);
QMX_Status tc_GetCurrentsByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, int32_t span_hours,
                                    uint32_t step, CurrentValue *out);
QMX_Status tc_DailyCurrentsByPortCode(SerrindexContext *ctx, int32_t code, int32_t date, CurrentValue out[11]);

// The same for the first station (tide or current) whose name starts with
// the text; a failing name search returns its status.
QMX_Status tc_GetTideByPortName(SerrindexContext *ctx, const char *name, ut_DateTime when, TideValue *out);
QMX_Status tc_GetTidesByPortName(SerrindexContext *ctx, const char *name, ut_DateTime when, int32_t span_hours,
                                 uint32_t step, TideValue *out);
QMX_Status tc_DailyTidesByPortName(SerrindexContext *ctx, const char *name, int32_t date, TideValue out[5]);
QMX_Status tc_GetCurrentByPortName(SerrindexContext *ctx, const char *name, ut_DateTime when, CurrentValue *out);
QMX_Status tc_GetCurrentsByPortName(SerrindexContext *ctx, const char *name, ut_DateTime when, int32_t span_hours,
                                    uint32_t step, CurrentValue *out);
QMX_Status tc_DailyCurrentsByPortName(SerrindexContext *ctx, const char *name, int32_t date, CurrentValue out[11]);
