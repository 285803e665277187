// The fishfinder page (page 29) in the front end: the window bound to the
// engine's image, its three data windows, the split-screen layouts, the
// copy of the image on every merge notice, the cursor keys, the restore of
// the stored settings into the engine, and what the front end does when the
// sonar fails.
//
//   wm_CreateFFWindow();            // once at start: engine, window, restore
//   wm_OpenFFWindow(ctx, 1);        // the page with its data windows
//   wm_UpdateFFWindow();            // front-end event 35: image to the screen
//   wm_CloseFFWindow();
#pragma once

#include <cstdint>

#include "fishfinder/ff_status_services.h"
#include "kernel/utilities/qmx_status.h"

struct AlarmMsg;
struct FrontEndDB;
struct MmDataWin;

// The page functions' answer while the engine is not initialised.
inline constexpr QMX_Status FF_NOT_INITIALISED = 0x14000291u;

// Codes of the ALARM messages by which the engine's threads reach the
// front-end task: the sonar was lost; alarm data[0] is to be raised.
enum : uint32_t { FF_ALARM_SONAR_LOST = 0x3000u, FF_ALARM_RAISE = 0x3001u };
// Their handling in the front-end task.
QMX_Status ff_EngineAlarmCoding(FrontEndDB *ctx, const AlarmMsg *message, int32_t *event);
// The fishfinder left out until the next start: sources back to the NMEA
// instruments, the page list rebuilt, a fishfinder page on screen closed.
QMX_Status ff_DropFishfinder(FrontEndDB *ctx);

// How the page starts the engine (FFI_Init); tests put a failing start in
// its place.
extern uint32_t (*wm_FFInit)(int32_t width, int32_t height, uint32_t mode, const char *device);
// The engine on the sonar line, the window and the restore (once at start).
// Without a sonar the page is not offered and no window is made.
QMX_Status wm_CreateFFWindow(void);
// The engine stopped at power-off.
void wm_ShutdownFF(void);
// The window laid out for the screen layout of `layout`; a positive
// rightMargin is taken as it is.
QMX_Status wm_ResizeFFWindow(FrontEndDB *layout, int32_t rightMargin);
// Width, height, x, y last applied.
void wm_GetFFGeometry(int32_t out[4]);

// The data windows: VMG/SOG, depth and temperature, mode labels and gain bar.
QMX_Status ff_ShowFishFinderView(int32_t show);
QMX_Status ff_OpenFishFinderView(FrontEndDB *ctx);
QMX_Status ff_CloseFishFinderView(void);
// which 0: the range-mode label; 1: the gain-mode label.
QMX_Status ff_UpdateModeInfo(FrontEndDB *ctx, int32_t which);
extern MmDataWin ModeInfoWindowWD, WindDepTempWD;

// [0] the data windows are shown, [1] the window is open.
extern int32_t gFFWindowStatus[2];
// The gain last drawn in the gain bar (-1 none).
extern int32_t PrevSens;
// A calibration notice was shown since power-on.
extern int32_t IsShown;

// The whole fishfinder block of the settings sent to the engine.
QMX_Status fe_sendRestoreFFsettings(void);
