// The calls the chart code makes up to the subsystems above it: the drawing
// task it restarts around a card change, the image files it closes, the
// alarms, the chart code and port databases of the front end, the lists of
// goto nearest and of the user data, and the chart area the map outlines
// are drawn on. The chart owns this table and includes nothing above it;
// the shell fills it at start (shell/startup/sh_upcalls.h), before any task
// runs.
//
// A slot left empty (a test or tool that runs the chart alone) takes what a
// chart alone does, as said at each slot.
//
//   static const ChaUpcalls upcalls = {.showAlarm = fe_SetAlarmToShow};
//   cha_SetUpcalls(&upcalls);   // used in place: the table must outlive its use
#pragma once

#include <cstdint>

#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_line.h"
#include "gui/toolkit/wtk_core.h"
#include "kernel/utilities/qmx_status.h"
#include "kernel/utilities/ut_upcall_table.h"

struct FrontEndDB;
struct RTMPage;
struct ResourceContext;

struct ChaUpcalls {
  // The drawing task's entry, stopped and started again around a card
  // change. Empty: no drawing task, nothing restarted.
  void *(*drawingTask)(void *argument);
  // Closes the image files the image reader holds. Empty: none held.
  int32_t (*closeImageFiles)(void);
  // Raises an alarm of the front end's table by its id. Empty: no alarm
  // shown, success.
  QMX_Status (*showAlarm)(int32_t id);
  // A chart text in the description language (ids 0-8 the built-in texts).
  // Empty: the chart's own text, ch2_GetResourceText.
  QMX_Status (*resourceText)(uint32_t id, const ResourceContext *rc, char *buffer, uint32_t *length);
  // The current chart code, "PLANI" or "CHART". Empty: not kept.
  QMX_Status (*setChartCode)(const char *text);
  // Sets up the port databases of a loaded chart in the front end's
  // contexts; chart -1 for none. Empty: success.
  QMX_Status (*initPortDatabase)(FrontEndDB *fe, int32_t chart);
  // Empties the services list of goto nearest before the charts load, and
  // builds its window after them. Empty: no list, success.
  QMX_Status (*initNearestServices)(void);
  QMX_Status (*createNearestWindow)(FrontEndDB *fe);
  // The point count of the route, marker or track line of a store page.
  // Empty: 0, success.
  QMX_Status (*lineCount)(const RTMPage *page, int16_t *count);
  // The chart layout window, and the chart area the map outlines are drawn
  // on. Empty: no window (a null address) and no area (nothing drawn).
  ToolkitWindow *chartLayoutWindow;
  GrContext *chartArea;
  // Turns chart-area points to the chart's rotation and display scale in
  // place (direction 1: straight chart to the rotated picture). Empty: the
  // points stay as they are, success.
  QMX_Status (*toChartRotation)(GrPoint *points, int32_t count, int32_t direction);
};

// Sets the table the chart calls through (null: every slot empty). The
// table is used in place, not copied, and may be set again while tasks run.
void cha_SetUpcalls(const ChaUpcalls *upcalls);
// The table in use; never null (an empty one when none was set).
const ChaUpcalls *cha_GetUpcalls(void);
