// What the chart drawing asks of the subsystems above it, as one table of
// functions that the shell fills at start (shell/startup/sh_upcalls.cpp). The
// chart drawing includes nothing above the chart; it calls up only through
// this table. A slot left empty (a test or tool that draws charts alone)
// gives the answer written beside it, the front end's own answer before any
// setting is read.
//
//   DrchUpcalls upcalls{};
//   upcalls.landColour = my_LandColour;   // the rest stays empty
//   drch_SetUpcalls(&upcalls);               // the table must outlive its use
//
// The records below are the chart drawing's, and the front end's settings
// code fills the first of them.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "gui/graphics/gr_image_records.h"
#include "kernel/utilities/qmx_status.h"
#include "kernel/utilities/ut_upcall_table.h"
#include "kernel/utilities/ut_calendar.h"

struct GrContext;
struct MapContext;
struct SerrindexContext;
struct WidgetHandle;
struct TideValue;
struct CurrentValue;

// The presentation settings of the object legends.
struct PLTKLayerInfo {
  int32_t photoMode;      // 1 no photos, 2 photos over land, 3 photos everywhere
  uint8_t depthContour;   // display depth units
  uint8_t safetyContour;  // display depth units, 0 none
  int32_t depthUnit;      // 1 metres, 2 feet, 3 fathoms
  int32_t displayMode;    // 2 the dark scheme
};

// The contour interval chosen by the view range.
enum : int32_t { DRCH_CONTOUR_AUTO = 255 };

struct DrchUpcalls {
  // The scheme colours of the chart, RGB565, chosen by the display mode:
  // land (brown), drying areas (green), shallow water (cyan) and the
  // lightest depth band (light cyan). Empty: 0x8400, 0x0400, 0x0410, 0x07FF.
  uint16_t (*landColour)(void);
  uint16_t (*dryingColour)(void);
  uint16_t (*shallowColour)(void);
  uint16_t (*lightDepthColour)(void);

  // Fills the legends' settings from the settings record. Empty: what the
  // front end gives with no settings record (photo mode 1, contour 255, no
  // safety contour, metres, display mode 3).
  QMX_Status (*fillLayerInfo)(PLTKLayerInfo *info);
  // The depth unit of the settings record: 1 metres, 2 feet, 3 fathoms.
  // Empty: 1.
  uint32_t (*depthUnit)(void);
  // The current chart code ("PLANI" with no chart open, "CHART" with
  // charts). Empty: "PLANI".
  const char *(*chartCode)(void);
  // Leaves an object-information window back to the plan status. Empty:
  // nothing to go back to, success.
  QMX_Status (*backToPlan)(void);
  // The chart area shown on the display (the merged chart window's, else
  // the chart layout window's), the one the pop-ups are placed against.
  // Empty: none (nullptr).
  WidgetHandle *(*shownChartArea)(void);

  // Draws the dynamic depth contours of the terrain datasets into gc
  // (interval in whole metres, or DRCH_CONTOUR_AUTO by the range). Empty:
  // not called.
  QMX_Status (*drawContours)(const MapContext *map, GrContext *gc, uint16_t colour, int32_t interval);

  // Reads the photo file at path, the source rectangle scaled into the
  // destination rectangle of image, under the image toolkit's lock: below
  // 0 when it failed. Empty: -1 (no reader).
  int32_t (*readImage)(const char *path, itlImage *image, const itlRect *source, const itlRect *destination);

  // The tide and current values of a port by its code (the context bound
  // to the chart's port database): a day at 5-minute steps from when, and
  // the day's events. A status whose upper half is 0x0001 is a soft refusal
  // (no value), any other fatal one stops the drawing. Empty: no value
  // (DRCH_UPCALL_NO_VALUE) for the four, success with nothing done for the
  // time offset (signed HHMMSS).
  QMX_Status (*setTimeOffset)(SerrindexContext *ctx, int32_t offsetHhmmss);
  QMX_Status (*tidesByPortCode)(SerrindexContext *ctx, int32_t code, ut_DateTime when, int32_t spanHours, uint32_t step,
                                TideValue *out);
  QMX_Status (*dailyTidesByPortCode)(SerrindexContext *ctx, int32_t code, int32_t date, TideValue out[5]);
  QMX_Status (*currentsByPortCode)(SerrindexContext *ctx, int32_t code, ut_DateTime when, int32_t spanHours,
                                   uint32_t step, CurrentValue *out);
  QMX_Status (*dailyCurrentsByPortCode)(SerrindexContext *ctx, int32_t code, int32_t date, CurrentValue out[11]);
};

// The soft answer of an empty tide or current slot: no value.
constexpr QMX_Status DRCH_UPCALL_NO_VALUE = 0x00010001u;

// The scheme colours through the table, the empty slots' colours without.
uint16_t drch_LandColour(void);
uint16_t drch_DryingColour(void);
uint16_t drch_ShallowColour(void);
uint16_t drch_LightDepthColour(void);

// Sets the table the chart drawing calls through (nullptr: every slot
// empty). The table is used in place, not copied, and may be set again
// while tasks run.
void drch_SetUpcalls(const DrchUpcalls *upcalls);
// The table in use; never nullptr (an empty one when none was set).
const DrchUpcalls *drch_GetUpcalls(void);

// Which information box has the keys: 0 none, 1 the object list, 2 the
// details. The object information sets it; the front end's keys read it.
extern int32_t WhichTBox;

// The locks the chart drawing shares with the front end (error-checking
// mutexes that exist from the start of the program). pltkFEDrchMutex
// serialises every presentation call between the drawing task and the front
// end; gSplitMutex guards the background-sharing state of the split screen
// (taken after gCntDrchMutex).
extern pthread_mutex_t pltkFEDrchMutex;
extern pthread_mutex_t gSplitMutex;
