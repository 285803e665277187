// The fishfinder block of the settings record (192 bytes at record offset
// 0x3EC, field offsets FFDB_ in frontend/settings/fe_constdb.h): the
// operations that store and apply one setting,
// and the switch of the depth and water-temperature sources between the
// NMEA instruments and the fishfinder.
//
// The block codes its own flags 0 on, 1 off, unlike the rest of the record;
// depth values are in the record's depth unit (1 metres, 2 feet, 3 fathoms).
//
//   ff_SetChartSpeed(ctx, 1);             // stored, and sent to the engine
//   ff_CheckForDepthTempSources(ctx);     // sources follow the engine's state
#pragma once

#include <cstdint>

#include "frontend/settings/fe_ff_block.h"
#include "kernel/utilities/qmx_status.h"

struct ConstDB;
struct FrontEndDB;

// The block's record and its option-list tag bytes are the settings
// record's (frontend/settings/fe_ff_block.h).

// A field of the block (offset FFDB_...) of the context's record.
int32_t ff_GetField(const FrontEndDB *ctx, uint32_t field);
void ff_SetField(FrontEndDB *ctx, uint32_t field, int32_t value);
double ff_GetDouble(const FrontEndDB *ctx, uint32_t field);
void ff_SetDouble(FrontEndDB *ctx, uint32_t field, double value);

// Store and apply one choice; a choice out of range changes nothing. Always
// success, whatever the engine answers.
QMX_Status ff_SetDisplayMode(FrontEndDB *ctx, int32_t mode);  // 0..4
QMX_Status ff_SetChartSpeed(FrontEndDB *ctx, int32_t speed);  // 0..3
QMX_Status ff_SetWaterType(FrontEndDB *ctx, int32_t type);    // 0 fresh, 1 salt
// The engine's display layout of a stored display mode (0..4).
int32_t ff_EngineDisplayMode(int32_t mode);

// Both sources go to the fishfinder while it is usable, else to the NMEA
// instruments (their values in the navigation pages then marked as never
// received). The status of the last step.
QMX_Status ff_CheckForDepthTempSources(FrontEndDB *ctx);

// The keel offset of the record's depth unit in whole millimetres, toward 0.
int32_t ff_KeelOffsetMillimetres(double offset, uint32_t depthUnit);
