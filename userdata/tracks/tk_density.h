// Track density: how densely track points are taken (mode 2 automatic,
// mode 1 every so many miles, mode 3 every so many minutes and seconds),
// chosen on the bar below the track list, and the occupation read-out.
//
// The distance field holds five characters "DD.dd" (the point at
// position 2) in the distance unit of the settings; the time field "MM:SS"
// (the separator at position 2). Values are kept as whole numbers: the
// distance in hundredths, the time as minutes x 100 + seconds.
//
//   int32_t v = 5;                       // 0.05 NM
//   tk_DensityDistDown(&v, 4, 1);        // 0.04
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// The smallest distance of the field: 0.06 in kilometres (unit 4), else 0.03.
int32_t tk_DensityDistMinimum(uint32_t unit);
// Up on position pos: the digit increased (at most 99.99), then a value
// below the minimum replaced by the minimum.
void tk_DensityDistUp(int32_t *value, int32_t pos, uint32_t unit);
// Down on position pos: 1 when the digit was decreased, 0 when the value
// would fall below the minimum (nothing changed).
int32_t tk_DensityDistDown(int32_t *value, int32_t pos, uint32_t unit);
// Up or down on a digit of the time field (00:00 to 99:59).
void tk_DensityTimeStep(int32_t *value, int32_t pos, int32_t up);
// The stored distance interval (nautical miles) as the field shows it in
// the unit, and the field back to nautical miles (hundredths kept).
int32_t tk_DensityDistToField(double miles, uint32_t unit);
double tk_DensityFieldToMiles(int32_t value, uint32_t unit);
// Seconds to the time field's value and back.
int32_t tk_DensityTimeToField(int32_t seconds);
int32_t tk_DensityFieldToSeconds(int32_t value);
// "DD.dd" and "MM:SS" (at least 8 bytes).
void tk_DensityDistText(int32_t value, char *out);
void tk_DensityTimeText(int32_t value, char *out);

// ---- The bar --------------------------------------------------------------------
// The mode whose item last had the focus (1 distance, 2 automatic, 3 time).
extern int32_t ItemSelected;
// which -1: the item of the mode in force shown selected (frame drawn
// unless frame is 0); 1, 2, 3: the focus frame on distance, automatic, time.
QMX_Status mm_SetSelectionOnTrackDensityBar(FrontEndDB *ctx, int32_t which, int32_t frame);
// The keys go to the item of the mode in force (dialog 91, 51 or 50).
QMX_Status mm_SetFocusOnTrackDensityBar(FrontEndDB *ctx, int32_t dialog);
// Number of tracks and share of the track store in use, shown on the bar.
QMX_Status mm_UpdateTrackOccupation(FrontEndDB *ctx);
// The bar's edit state, for tests: the field being edited (0 none, 1
// distance, 3 time), its value, the cursor position and whether the help
// line is shown.
struct TkDensityEdit {
  int32_t field;
  int32_t value;
  int32_t cursor;
  int32_t help;
};
TkDensityEdit tk_DensityEditState(void);
