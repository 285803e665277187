// The demo tour (UI status 5): started from the warning window, a step on
// every idle pass of the front-end loop, ended by any key or a card change.
#pragma once

#include <cstdint>

#include "chart/maps/ch2_mapdir.h"
#include "frontend/task/fe_ctx.h"
#include "kernel/navmaths/nv_position.h"
#include "gui/gui.h"

// The tour: mode (1 charts, 2 ports), the places (the level-0 map
// directory), first and last index, the current place (-1 none yet; the
// port's site code in the port tour), the
// clock of the last step, the wide-view flag.
struct FeDemo {
  int32_t mode;
  MapDirectory *dir;
  int32_t first, last;
  int32_t current;
  uint32_t stepClock;
  int32_t wide;
  uint32_t shownClock;  // when the last step's chart reached the screen (0 not yet)
};
FeDemo *fe_GetDemo(void);
// Whether the next step is due at clock `now`: the chart of the last step
// is on the screen (drawn and shown) and has been for a moment (1.5 s).
// A steady stream of navigation data must neither stop the tour nor make it
// go on before the chart was seen. While a services grid is walked: whether
// its next service is due.
bool fe_DemoStepDue(uint32_t now);
// The front-end loop's receive wait while the tour is on: while a services
// grid is walked, no longer than until its next service is due (at least
// one tick), else `wait`.
uint32_t fe_DemoReceiveWait(uint32_t now, uint32_t wait);
extern ToolkitWindow wnDemo;

// The tour started, one step of it, and its end.
QMX_Status fe_DemoInit(FrontEndDB *ctx);
QMX_Status fe_ProcessDemoEvent(FrontEndDB *ctx);
QMX_Status fe_ProcessDemoExit(FrontEndDB *ctx);
// Goes to the next place.
QMX_Status fe_SUB_GlobalView(FrontEndDB *ctx);
// Looks for a reason to end the tour: the context's event becomes 20
// (leave) for a key or a card change, else stays the message's event.
QMX_Status fe_SUB_CheckExit(FrontEndDB *ctx);
// The port tour: the next port of the merged port index that the port
// database knows by name (its site code, 0 none) and its icon position;
// the services grid hidden.
int32_t fe_SUB_DemoNextPort(FrontEndDB *ctx, MeterPos *target);
QMX_Status fe_SUB_ClosePortService(void);
extern int32_t gPortIdx;
extern char GPortName[100];
extern int32_t OpenPortServFlag;  // 1 while the tour shows a services grid
extern uint32_t TimeCount;        // clock of the next service
// The range a directory entry is shown at, and the next place whose range
// is at most 4 (then 8, 16, ... up to 4096).
double fe_SUB_DemoEntryRange(const MapHeader *map);
// The places of a tour: in port mode (2) the ports of the merged index
// (first 0, last the number of ports), else the map directory's entries
// from entry 2 on (last the count - 1). False, so no tour, when the last
// index is 2 or less.
bool fe_SUB_DemoPlaces(int32_t mode, int32_t entries, int32_t ports, int32_t *first, int32_t *last);
int32_t fe_SUB_DemoNextPlace(FeDemo *demo);
