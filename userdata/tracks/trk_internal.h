// Inside track recording and drawing: the pages, the fix data of the
// context, and the steps the recording, the drawing and the automatic
// track share.
#pragma once

#include <cstdint>

#include "userdata/tracks/trk_track.h"
#include "frontend/task/fe_ctx.h"

// The track page (10), the side tables (12) and the automatic track (13).
RTMPage *tk_Page(void);
ExtraPage *tk_Extra(void);
AutoTrackPage *tk_Auto(void);
// The track page's recursive lock.
QMX_Status tk_Lock(void);
void tk_Unlock(void);

// What one fix gives the track.
struct TkFix {
  MeterPos ship;
  double date, time;   // DDMMYY, HHMMSS
  int32_t timeValid;   // 1 when both are known
  double cog, sog;     // degrees, knots
  double variation;    // magnetic variation, degrees
  double depth;        // metres, -1.0 none
  int32_t depthValid;  // 2 valid
  double temperature;  // degrees, -1000.0 none
  int32_t temperatureValid;
  double windDirection;  // true, degrees; -1000.0 none
  double windSpeed;      // -1.0 none
  int32_t windValid;
};
void tk_ReadFix(const FrontEndDB *ctx, TkFix *fix);
// The fix date and time as the store keeps them.
void tk_FixDateTime(const TkFix &fix, RTMDate *date, RTMTime *time);
// Fix state 4 or 5: a usable position.
bool tk_UsableFix(const FrontEndDB *ctx);
// The standard window page is open.
bool tk_StdWinOpen(const FrontEndDB *ctx);

// The drawing colour of the current track (RGB565).
extern uint16_t TkCurrentColour;
// The sea colour (the chart window's transparent colour).
uint16_t tk_SeaColour(const FrontEndDB *ctx);
// The colour of segment k (index 13 when its index is no pad's colour)
// becomes the current colour.
QMX_Status tk_SetSegmentColor(int32_t segment);

// The drawing steps of the tracks; nothing is drawn below overlay stage 18.
bool tk_CanDraw(void);
QMX_Status tk_DisplayBeginIcon(FrontEndDB *ctx, const MeterPos *position, int32_t firstTrack);
// Kind 0: a leg to the point, which becomes the anchor; kind 1: decimated.
QMX_Status tk_DisplayLeg(FrontEndDB *ctx, const MeterPos *position, int32_t kind);
QMX_Status tk_CutBeginTail(FrontEndDB *ctx, const MeterPos *position, int32_t segmentDropped);
// The drawing of a store outcome: new legs, erased dropped legs.
QMX_Status tk_HandleGraphics(FrontEndDB *ctx, QMX_Status outcome, int32_t count1, const MeterPos *new1, int32_t count2,
                             const MeterPos *dropped2);

// The store's output pairs of one call.
struct TkStoreOut {
  int32_t count1 = 0, count2 = 0;
  MeterPos new1[RTM_DRAWN_MAX];
  MeterPos dropped2[RTM_DROPPED_MAX];
};
// The start, append (or, unfiltered, fix) call of the tracking mode; the
// date and time may be none.
QMX_Status tk_ModeStart(const FrontEndDB *ctx, const MeterPos &at, const RTMDate *d, const RTMTime *t, TkStoreOut *o);
QMX_Status tk_ModeAppend(const FrontEndDB *ctx, const MeterPos &at, const RTMDate *d, const RTMTime *t, bool unfiltered,
                         TkStoreOut *o);
// The side tables after a FIFO drop (under the track page's lock).
QMX_Status tk_ShiftSideTables(FrontEndDB *ctx, int32_t dropped, bool segmentDropped);
// "TRK" and five digits into TrackInfo `index`, the first number from
// `first` on that no earlier track uses.
void tk_NameNewTrack(int32_t index, int32_t first);
// Starts a new track at the ship and draws its begin symbol.
QMX_Status tk_StartTracking(FrontEndDB *ctx);
// The newest-goto list of the track list loses a track; later ones move
// down by one.
void tk_DropFromNewestGoto(FrontEndDB *ctx, int32_t track);
// Draws every completed track (all but an open last one) in its colour:
// a second drawing erases them.
QMX_Status tk_DrawCompletedTracks(FrontEndDB *ctx);
