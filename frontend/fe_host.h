// The calls the front end's model makes up to the features above it: the
// fishfinder's window, state and first-start answers, the user data's
// route count, card store and anchor watch, the menus' data windows,
// search under the cursor, over-zoom label, bearing line, range ring and
// AIS placings, and the tide windows' objects. The front end owns this
// table; the shell fills it at start (shell/startup/sh_hosts.h), before
// any task runs.
//
// A slot left empty (a test that runs the front end without a feature)
// takes what the front end alone does, as said at each slot.
//
//   static const FeHost host = {.routePointCount = fe_GetRoutePointCount};
//   fe_SetHost(&host);   // used in place: the table must outlive its use
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_status.h"

struct FrontEndDB;

struct FeHost {
  // The data windows beside the chart take the palette of a display mode.
  // Empty: no data windows, success.
  QMX_Status (*dataWindowsPalette)(uint32_t displayMode);
  // Not 0 while the fishfinder's engine is in a critical error. Empty: 0.
  int32_t (*fishfinderInError)(void);
  // Makes the fishfinder's page window once at start. Empty: no window,
  // success.
  QMX_Status (*createFishfinderWindow)(void);
  // The fishfinder's answers to its first-start questions, and its default
  // display mode. Empty: nothing asked, success.
  QMX_Status (*fishfinderSimulationAnswer)(FrontEndDB *ctx, int32_t confirmed);
  QMX_Status (*fishfinderRestoreAnswer)(FrontEndDB *ctx, int32_t confirmed);
  QMX_Status (*fishfinderDefaultDisplayMode)(FrontEndDB *ctx);
  // Makes the tide and current windows' objects at start. Empty: success.
  QMX_Status (*initTideObjects)(void);
  // *count := the points of the current route. Empty: 0, success.
  QMX_Status (*routePointCount)(int32_t *count);
  // Stores the route, tracks and marks on the card in folder `dir` under
  // `path`. Empty: no user data to store, success.
  QMX_Status (*storeToCard)(FrontEndDB *ctx, int32_t dir, const char *path);
  // The anchor watch takes the ship's position as its new centre. Empty:
  // no anchor watch, success.
  QMX_Status (*anchorNewPosition)(FrontEndDB *ctx);
  // The chart items (ports, marks, route points) under the screen point.
  // Empty: none found, success.
  QMX_Status (*searchItems)(FrontEndDB *ctx, int32_t x, int32_t y);
  // The over-zoom label follows the view. Empty: no label, success.
  QMX_Status (*overZoomStatus)(FrontEndDB *ctx);
  // The bearing line and the range ring follow the ship. Empty: neither
  // shown, success.
  QMX_Status (*eblUpdate)(FrontEndDB *ctx);
  QMX_Status (*vrmUpdate)(FrontEndDB *ctx);
  // The AIS targets placed on the last picture are forgotten before a
  // redraw. Empty: none placed.
  void (*forgetAisPlaced)(void);
  // A course, speed or heading value smoothed by the filter of the data
  // windows (`factor` the settings' filter value, `type` its kind). Empty:
  // the new value as it is.
  double (*filterValue)(double newValue, double oldValue, int32_t factor, int32_t type);
  // A depth added to the depth graph page. Empty: no graph.
  void (*addDepthToGraph)(double depth);
};

// Sets the table the front end calls through (null: every slot empty). The
// table is used in place, not copied, and may be set again while tasks run.
void fe_SetHost(const FeHost *host);
// The table in use; never null (an empty one when none was set).
const FeHost *fe_GetHost(void);

// Each calls its slot, or does what the slot says when it is empty.
QMX_Status fe_HostDataWindowsPalette(uint32_t displayMode);
int32_t fe_HostFishfinderInError(void);
QMX_Status fe_HostCreateFishfinderWindow(void);
QMX_Status fe_HostFishfinderSimulationAnswer(FrontEndDB *ctx, int32_t confirmed);
QMX_Status fe_HostFishfinderRestoreAnswer(FrontEndDB *ctx, int32_t confirmed);
QMX_Status fe_HostFishfinderDefaultDisplayMode(FrontEndDB *ctx);
QMX_Status fe_HostInitTideObjects(void);
QMX_Status fe_HostRoutePointCount(int32_t *count);
QMX_Status fe_HostStoreToCard(FrontEndDB *ctx, int32_t dir, const char *path);
QMX_Status fe_HostAnchorNewPosition(FrontEndDB *ctx);
QMX_Status fe_HostSearchItems(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_HostOverZoomStatus(FrontEndDB *ctx);
QMX_Status fe_HostEblUpdate(FrontEndDB *ctx);
QMX_Status fe_HostVrmUpdate(FrontEndDB *ctx);
void fe_HostForgetAisPlaced(void);
double fe_HostFilterValue(double newValue, double oldValue, int32_t factor, int32_t type);
void fe_HostAddDepthToGraph(double depth);
