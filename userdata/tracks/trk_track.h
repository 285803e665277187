// Track recording and drawing, the automatic track and the anchor watch:
// everything runs in the front-end task.
//
// The user track is the FIFO track line of page 10; its side tables
// (TrackInfo by segment, TrackPointInfo by sequential point) lie on page
// 12 and are read and written only under the track page's lock. Each fix
// offers the ship position to the store through the filter of the tracking
// mode; the side tables move with every FIFO drop, so TrackPointInfo i
// always describes point i and TrackInfo k track k.
//
// Track status (settings record): 1 never started, 2 tracking, 3 stopped,
// 4 start pending (waiting for a usable fix).
//
//   fe_ToggleTracking(ctx);     // start (or stop)
//   fe_ContinueTracking(ctx);   // on every fix
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_side_tables.h"
#include "userdata/windows/palette_pads.h"
#include "userdata/memory/rtm_track.h"
#include "frontend/task/fe_ctx.h"

// Number of tracks (segments) in the track page.
extern int16_t TrackCount;
// Set to 1 whenever a track or its information changed.
extern int32_t TkNewValueFlag;
// Idle stretch of the current track: start (seconds since 1970) of the
// present slow stretch, its span so far, and the idle time accumulated.
struct TkIdleTime {
  uint32_t start, span, accumulated;
};
extern TkIdleTime SegmentIdleTime;
// Clock ticks of the last automatic-track backup or clear.
extern uint32_t AutoTrkLastBackupTime;
// Clock ticks of the last anchoring.
extern uint32_t BaseTime;

// Values of a cleared TrackPointInfo field.
constexpr uint32_t TK_NO_TIME = 0xFFFFFFFFu;
constexpr uint32_t TK_NO_DEPTH = 0xFFFFu;
constexpr int16_t TK_NO_TEMPERATURE = 30000;
constexpr uint16_t TK_NO_VALUE = 0xFFFFu;
// Default colour index of a segment whose stored index is not in the pad.
constexpr int16_t TK_FALLBACK_COLOUR = 13;
// Automatic track: 92700 ticks between flash backups.
constexpr uint32_t TK_AUTO_BACKUP_TICKS = 92700;

// ---- Recording ----------------------------------------------------------------
// The tracking step of a fix (the automatic track while not tracking and the
// standard window page is open).
QMX_Status fe_ContinueTracking(FrontEndDB *ctx);
// Start, stop or cancel a pending start.
QMX_Status fe_ToggleTracking(FrontEndDB *ctx);
// Starts a pending track once a usable fix arrived (track status 4 only).
QMX_Status fe_ActivateTrackPending(FrontEndDB *ctx);
// Loads the filter of the tracking mode into the store.
QMX_Status fe_ActivateTrackingMode(FrontEndDB *ctx);
// Creates the track header on an empty page, then loads the filter.
QMX_Status fe_InitializeTrack(FrontEndDB *ctx);
// Recomputes TrackCount and the side-table point count from the page.
QMX_Status fe_InitTrackCount(FrontEndDB *ctx);
// Resets the drawing state.
QMX_Status fe_InitializeTrackVolatile(FrontEndDB *ctx);
// After a card recall: the track count taken from the page and the track
// status brought in line with it. Recording (2, or 4 waiting) with a usable
// fix goes on (status 2): in the recalled open segment, or in a new track
// when the recalled one is closed. A stopped status (3) closes a recalled
// open segment. The tracks are drawn.
QMX_Status fe_ConsistenceTrackStat(FrontEndDB *ctx);
// Clears every side-table record of the tracks.
void fe_InitializeTkPntInfo(void);
void fe_ClearTrackPointInfo(void);
// First TrackInfo and first TrackPointInfo of a side-table page.
TrackInfo *fe_GetTrackInfoPtr(ExtraPage *page);
TrackPointInfo *fe_GetTrackPointInfoPtr(ExtraPage *page);
// A cleared TrackInfo (name kept) and TrackPointInfo.
void fe_ClearTrackInfo(TrackInfo *info);
void fe_ClearTrackPoint(TrackPointInfo *info);

// ---- Drawing ------------------------------------------------------------------
// All tracks and, while tracking, the rubber band (overlay stage 18).
QMX_Status fe_DisplayTrack(FrontEndDB *ctx);
// 1 erases the rubber band, 2 redraws it to the ship.
QMX_Status fe_DrawTrackRubberBand(FrontEndDB *ctx, int32_t action);
// The chart redraw wiped the rubber band.
void fe_DisableTrackRubberBand(FrontEndDB *ctx);
// One leg between two chart pixels in XOR (used by the automatic track).
QMX_Status fe_Draw_AutoTrackLeg(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, int32_t pattern);
// Begin tail reset to a pixel.
void fe_AutoTrk_InitBeginTail(FrontEndDB *ctx, int32_t x, int32_t y);
// Mercator metres to chart pixels (a point outside the view still converts).
QMX_Status fe_TrackToPixel(const MeterPos *position, int32_t *x, int32_t *y);

// ---- Automatic track ---------------------------------------------------------
QMX_Status fe_Acquire_AutoTrackpoint(FrontEndDB *ctx);
QMX_Status fe_StoreAutoTrackPoint(FrontEndDB *ctx);
QMX_Status fe_DisplayAutoTrack(FrontEndDB *ctx);
QMX_Status fe_InitializeAutoTrackPage(void);
// Appends the ring as one new user track (before a card store).
QMX_Status fe_Add_AutoTrackPoints(FrontEndDB *ctx);
// Seconds since 1970 of DDMMYY and HHMMSS doubles; -1 when they do not
// convert.
int32_t fe_ConverDateAndTimeInSecs(double date, double time);
// 1 when the automatic track holds points.
int32_t fe_Check_AutoTrackPresence(void);

// ---- Anchor watch --------------------------------------------------------------
// Choice 0 off, 1 15 m, 2 30 m, 3 50 m (others keep the radius); reanchor
// non-zero anchors at the ship for a choice other than 0.
QMX_Status fe_AnchorInfo_SetDistance(FrontEndDB *ctx, int32_t choice, int32_t reanchor);
QMX_Status fe_AnchorInfo_AsgNewPosition(FrontEndDB *ctx);
QMX_Status fe_AnchorInfo_PeriodicCheck(FrontEndDB *ctx);

// ---- Deleting -----------------------------------------------------------------
// After ENTER on "Delete Track?" (dialog 45: the selected track) or "Delete
// Group of Tracks?" (dialog 82: all tracks).
QMX_Status fe_ProcessDeleteTrack(FrontEndDB *ctx);
// Track `track`; mode 0 the selected track, 1 the current one (closed
// first).
QMX_Status fe_DeleteSingleTrack(FrontEndDB *ctx, int32_t mode, int32_t track);
// Every track; recording goes on in a new track when it was on.
QMX_Status fe_DeleteTrack(FrontEndDB *ctx);
