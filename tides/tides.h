// Tides and currents: the fixed-point prediction engine and its interface.
//
// The predictions of a station come in the user's local time, by its port
// code over a port-database context (tc_portcode.h), or straight from the
// station's service data (tc_interface.h):
//
//   SerrindexContext *sx = ...;                  // bound to a port database
//   tc_SetLocalTimeOffset(sx, 20000);            // local time is UTC + 2:00:00
//   ut_DateTime midnight;
//   ut_mkdatetime(&midnight, 150619, 0);         // 15 June 2019, 00:00
//   TideValue day[96];                           // step 5 (of 3 minutes): every 15 minutes
//   QMX_Status st = tc_GetTidesByPortCode(sx, code, midnight, 24, 5, day);
//   TideValue events[5];                         // the day's high and low waters
//   if (!tc_IsFatal(st)) st = tc_DailyTidesByPortCode(sx, code, 150619, events);
//
// A status of 0x0001xxxx (a bad date, no data for the station) is a soft
// refusal: tc_IsFatal tells it from a failure of the layers below.
//
// The predictions of a station come in the user's local time, by its port
// code over a port-database context (tc_portcode.h), or straight from the
// station's service data (tc_interface.h):
//
//   SerrindexContext *sx = ...;                  // bound to a port database
//   tc_SetLocalTimeOffset(sx, 20000);            // local time is UTC + 2:00:00
//   ut_DateTime midnight;
//   ut_mkdatetime(&midnight, 150619, 0);         // 15 June 2019, 00:00
//   TideValue day[96];                           // step 5 (of 3 minutes): every 15 minutes
//   QMX_Status st = tc_GetTidesByPortCode(sx, code, midnight, 24, 5, day);
//   TideValue events[5];                         // the day's high and low waters
//   if (!tc_IsFatal(st)) st = tc_DailyTidesByPortCode(sx, code, 150619, events);
//
// A status of 0x0001xxxx (a bad date, no data for the station) is a soft
// refusal: tc_IsFatal tells it from a failure of the layers below.
#pragma once

#include "tides/prediction/tc_fixed.h"
#include "tides/prediction/tc_constituents.h"
#include "tides/prediction/tc_tide.h"
#include "tides/prediction/tc_secondary.h"
#include "tides/prediction/tc_current.h"
#include "tides/prediction/tc_sunmoon.h"
#include "tides/prediction/tc_bridge.h"
#include "tides/stations/tc_station.h"
#include "tides/stations/tc_ba_station.h"
#include "tides/prediction/tc_ba_core.h"
#include "tides/stations/tc_ba_tide.h"
#include "tides/stations/tc_ba_stream.h"
#include "tides/stations/tc_noaa.h"
#include "tides/stations/tc_interface.h"
#include "tides/stations/tc_portcode.h"
