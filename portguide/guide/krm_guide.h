// The port guide: the full-screen windows opened on ENTER on a picked port
// when the chart's port-guide companion is loaded. A header with the port's
// name and telephone number, a menu bar of four items (ports, photos, pilot
// book, services information) and below it the current item's window.
//
// Dialog ids: 31 the menu bar, 32 the port list, 33 the photo index, 34 the
// pilot-book menu, 35 the service category icons, 36 the photo viewer, 37
// the pilot-book index, 38 the pilot-book page, 39 the service types, 40
// the service details. Everything runs in the front-end task.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum : int32_t {
  KRM_ITEM_PORTS = 0,
  KRM_ITEM_PHOTOS = 1,
  KRM_ITEM_PILOTS = 2,
  KRM_ITEM_INFO = 3,
  KRM_PORT_NAME = 40,
  KRM_LIST_PORTS = 201,  // the port and up to 200 secondary ports
  KRM_LIST_ROWS = 5,
};

// ---- Shared state, header and menu bar ----------------------------------------------------

struct KrmPortInfo {
  int32_t code;  // site code in the port database
  char name[KRM_PORT_NAME];
};

extern int32_t MenuLocation;  // 0-3, the current item
extern int32_t SubMenu;       // 1 when the current item's window has content

int32_t krm_GetMenuLocation(void);
void krm_GetPortInfo(KrmPortInfo *out);
// Draws one label of the menu bar: cut to its short length when not
// selected; selected on white with a red frame when focused, white when not.
QMX_Status fe_KRMIIISetMenuItem(int32_t index, int32_t selected, int32_t focused);
// Lays the menu out for the current item and redraws it (only the current
// label when `previous` is the current item).
QMX_Status krm_UpdateKRMIIIMenu(FrontEndDB *ctx, int32_t previous);
// The picked port into the guide's port, and the header drawn.
QMX_Status fe_KRMIIILoadPortInfo(FrontEndDB *ctx);
// The guide's one-line message window with a language string at (x, y).
QMX_Status krm_OpenMsgWindow(int32_t textId, int32_t x, int32_t y);
QMX_Status krm_CloseMsgWindow(void);
// The x positions of the labels and their short lengths (tests).
void krm_MenuLayout(int32_t x[4], int32_t minLen[4]);

// ---- The guide's windows ----------------------------------------------------------------

// Their opening, the moves along the menu and their leaving are in
// portguide/krm_guide_control.h.
// 1 while the guide's windows are open (tests, status bar).
int32_t krm_GuideIsOpen(void);
void krm_SetGuideOpen(int32_t open);
// Makes the header and the menu bar (not shown yet).
QMX_Status krm_MakeGuideBars(void);

// ---- The port list ------------------------------------------------------------------------

struct SubPortsInfo {
  int32_t selected;               // index in the list of the highlighted row
  int32_t count;                  // 1-201
  int32_t codes[KRM_LIST_PORTS];  // the main port first, then its secondary ports
  int32_t page;                   // 1-based, 5 rows a page
};
extern SubPortsInfo KrmSubPorts;

QMX_Status krm_GetPortCodes(FrontEndDB *ctx);
QMX_Status krm_OpenKRMIIIPort(FrontEndDB *ctx);
QMX_Status krm_CloseKRMIIIPorts(void);
QMX_Status krm_KRMIIIPortProcessEvent(FrontEndDB *ctx);
QMX_Status krm_KRMIIIPortMoveOptEvent(FrontEndDB *ctx);
QMX_Status krm_GotoKRMIIIPort(FrontEndDB *ctx);
QMX_Status krm_CloseKRMIIIMenu(FrontEndDB *ctx);
QMX_Status krm_KRMIIIPortProcessLeave(FrontEndDB *ctx, int32_t move);

// ---- The photo index and the pilot book ----------------------------------------------------

// Their windows, built when the guide opens and opened, closed and entered
// from its menu, are in portguide/photos/pg_photos.h and
// portguide/pilot/pg_pilot.h.

// ---- The service information ---------------------------------------------------------------

QMX_Status krm_OpenInfoWindows(FrontEndDB *ctx);
QMX_Status krm_CloseInfoWindows(void);
QMX_Status krm_InfoProcessEnterEvent(FrontEndDB *ctx);
QMX_Status krm_InfoCloseforNoFix(void);
QMX_Status krm_InfoOpenforNoFix(void);
int32_t krm_GetIconCount(void);
int32_t krm_IsServicesPresent(void);
