// The items of the Navigation, Units&Lang., 3D Display, Other and AIS setup
// pages: what a step of each value window does, ENTER and CLEAR in them,
// the page choices set from the settings; the dialogs they open (distance
// units, local time, welcome text) and the position calibration.
//
// The handlers the dialog dispatch calls are in mm_handlers.h; this header
// holds what the pages, the front end and the tests call directly.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct ConstDB;
struct FrontEndDB;
struct MmDataWin;

// ---- Units&Lang. ---------------------------------------------------------------------------

// The General page row of the last stepped item (0 time, 1 distance, 2
// depth, 3 temperature, 4 bearing, 5 language).
extern int32_t NewIndex;
// The depth unit before the last step of the depth-unit list (1 metres, 2
// feet, 3 fathoms).
extern int32_t PrevUnits;

enum : int32_t { MM_DEPTH_METRES = 1, MM_DEPTH_FEET = 2, MM_DEPTH_FATHOMS = 3 };
// The largest depth of each unit after a conversion.
constexpr double MM_MAX_METRES = 300.0, MM_MAX_FEET = 1000.0, MM_MAX_FATHOMS = 160.0;

// A depth in unit `from` in the current depth unit of the settings,
// rounded (half up) and limited; metres to fathoms is neither rounded nor
// limited. Another current unit gives the value as it is.
double mm_UpdateDepthValues(const FrontEndDB *ctx, double value, int32_t from);
// The same conversion from `from` to `to`, limited but keeping the
// fraction, for the depths the settings keep as doubles.
double mm_ConvertDepth(double value, int32_t from, int32_t to);
// A keel offset in depth unit `unit` as whole millimetres.
int32_t mm_KeelOffsetMillimetres(double offset, int32_t unit);
// The depth-unit change after a step of the depth-unit list: every stored
// depth of the chart display and the fishfinder in unit `to` (from
// PrevUnits).
QMX_Status mm_ChangeDepthUnit(FrontEndDB *ctx, int32_t to);

// The language of tag position `position` (En Fr Es De It Dk Sv Nl Su No
// Gr) into the settings and the chart's object descriptions; another
// position: 0x04000012, nothing changed.
QMX_Status mm_SetLanguage(ConstDB *db, int32_t position);
// Every window relabelled in the settings' language.
QMX_Status mm_LangChangeOnWin(ConstDB *db);
// The tide and current windows' fields whose glyphs depend on the font set.
QMX_Status mm_ResetUpdateFields(void);
// A step of the language select bar (dialog 125) and what follows it.
QMX_Status mm_ChangeLanguage(FrontEndDB *ctx);

QMX_Status mm_InitGeneralSetupWindow(FrontEndDB *ctx);

// ---- Navigation and 3D Display -------------------------------------------------------------

QMX_Status mm_InitNavigSetupWindow(FrontEndDB *ctx);
// The anchor-alarm choices relabelled for the distance unit (feet or
// metres), the radius kept.
QMX_Status mm_ChangeAnchorAlarmCL(FrontEndDB *ctx);
QMX_Status mm_Init3DWindow(FrontEndDB *ctx);
QMX_Status mm_SetWin3dWindowSetupChoice(FrontEndDB *ctx, int32_t element, int32_t row);

// ---- Other and AIS -------------------------------------------------------------------------

QMX_Status mm_InitOthersWindow(FrontEndDB *ctx);
QMX_Status mm_InitAISWindow(FrontEndDB *ctx);
// The depth (group DEPTHSOURCE_EVT) or water-temperature (TEMPSOURCE_EVT)
// source: 0 NMEA, 1 fishfinder.
QMX_Status mm_SetDepthSource(FrontEndDB *ctx, int32_t element);
QMX_Status mm_SetTempSource(FrontEndDB *ctx, int32_t element);
// The Input row's value window opened (1) with the source window of its
// current row, or closed (0) with both source windows.
QMX_Status mm_OthersInputOpened(FrontEndDB *ctx, int32_t open);

// ---- Distance units, time reference, welcome text ------------------------------------------

QMX_Status mm_ShowDistanceUnit(FrontEndDB *ctx);
// Element 1 "GMT" or 0 "Local..." of the time item.
QMX_Status mm_TimeRefSet(FrontEndDB *ctx, int32_t element);
// The local offset one step of 30 minutes up (1) or down (2), kept within
// +-12:00:00; other moves change nothing.
double mm_StepLocalOffset(double offset, int32_t move);
QMX_Status mm_InitWelcomeMsg(FrontEndDB *ctx);
QMX_Status mm_ChangeWelcomeMsg(int32_t code);
QMX_Status wm_WELMSG_GetStatus(void);

// ---- Position calibration ------------------------------------------------------------------

// The largest ship-to-cursor distance calibration accepts, NM.
constexpr double MM_CALIB_MAX_NM = 2.0;
constexpr QMX_Status MM_CALIB_REFUSED = 0x14000098u;
QMX_Status mm_CalibrationSet(FrontEndDB *ctx, int32_t off);
QMX_Status mm_SetCalibrationOff(FrontEndDB *ctx);
QMX_Status mm_CalibStatusTransition(FrontEndDB *ctx);
QMX_Status mm_ActivateCalibWindow(FrontEndDB *ctx);
// The ship-to-cursor distance last shown, NM.
extern double mmCalibDistance;

// The calibration window; the local-time and welcome-text dialogs' windows.
extern MmDataWin CalibWD;
