// What the front end calls of routes, marks and tracks at start
// and in its main loop.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_page.h"

struct FrontEndDB;
struct ConstDB;

// ---- flash layer and restore ------------------------------------
QMX_Status sys_FlashInit(void);
// Restores the selected stores (bits: 1 route, 2 marks, 4 tracks, 8
// settings, 16 automatic track) from the flash blocks. The settings half
// copies a stored record of the right size into page 11 and checks it
// (fd_CheckRestoredConstDB).
QMX_Status bkm_FlashRestore(uint32_t what);

// ---- marks and go-to lists -------------------------
void fe_ClearMarkerInfoTable(void);
void fe_ClearMarkerAddInfo(void);
QMX_Status fe_SetTheUserSelectedColorToMarker(FrontEndDB *ctx);
QMX_Status fe_RestoreMrkGotoList(FrontEndDB *ctx);
QMX_Status fd_GotoWpCheckTimeOut(FrontEndDB *ctx);

// ---- tracks -----------------------------
void fe_ClearTrackPointInfo(void);
QMX_Status fe_InitializeTrackVolatile(FrontEndDB *ctx);
QMX_Status fe_InitializeTrack(FrontEndDB *ctx);
QMX_Status gm_InitTrackNewest(FrontEndDB *ctx);
QMX_Status fe_RestoreTrkGotoList(FrontEndDB *ctx);
QMX_Status fe_InitTrackCount(FrontEndDB *ctx);
QMX_Status fe_InitializeAutoTrackPage(void);
QMX_Status fe_DisplayAutoTrack(FrontEndDB *ctx);
QMX_Status fe_SetTrackLabel(FrontEndDB *ctx);

// ---- following, sharing, services, anchor --
QMX_Status fe_ChangeTargetWaypoint(FrontEndDB *ctx, int32_t a, int32_t b);
// The leg of the route being followed: its previous point and its target
// (either pointer may be none); QMX_NOTHING without a target or when the
// target has no previous point.
QMX_Status rtm_GetTargetLeg(MeterPos *from, MeterPos *to);

// ---- card files ------------------------------------------------------
// Writes the current route (card directory 3), markers (4) or track (5)
// into the card file at path.
QMX_Status fe_StoreCurrentToCard(FrontEndDB *ctx, int32_t dir, const char *path);
QMX_Status fe_ChangeTargetWpInPrevRoute(FrontEndDB *ctx, int32_t a, int32_t b);
QMX_Status fe_SetSyncRouteFile(FrontEndDB *ctx);
QMX_Status fe_RouteTransferManagement(FrontEndDB *ctx);
QMX_Status fe_GNBlinkSelectedIcon(FrontEndDB *ctx);
QMX_Status fe_AnchorInfo_PeriodicCheck(FrontEndDB *ctx);
