// Chart drawing and object information: what the rest of the plotter may use.
//
// The chart picture is drawn by the drawing task (drch_tasks.h), which takes
// requests from the DRAWCH queue and posts a chart-drawn notice on the front
// end's MERGE queue when the picture is ready (drch_request.h):
//
//   DrwData m = {};
//   m.command = DRCH_CMD_DRAW;
//   drch_PutDouble(&m.zoomRange, 4.0);      // nautical miles
//   ...                                     // rotation, depths, user groups
//   Send_To_Queue(QMX_QUEUE_DRAWCH, &m, 0); // the picture comes later
//
// The presentation (pl_*.h) turns chart objects into symbols, lines and
// areas; the object information (xp_*.h) lists what lies under the cursor.
// What it needs of the subsystems above it, it asks through its table
// (drch_upcalls.h), which the shell fills at start; left empty, as in a
// program that draws charts alone, each slot gives a plain answer.
#pragma once

#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/task/drch_point.h"
#include "chartdraw/task/drch_tasks.h"
#include "chartdraw/task/drch_request.h"
#include "chartdraw/task/drch_chartarea.h"
#include "chartdraw/task/drch_draw.h"
#include "chartdraw/task/drch_fastzoom.h"
#include "chartdraw/task/drch_photo.h"
#include "chartdraw/task/drch_progress.h"
#include "chartdraw/task/drch_split.h"
#include "chartdraw/task/drch_state.h"
#include "chartdraw/task/drch_tides.h"
#include "chartdraw/fonts/fnt_fonts.h"
#include "chartdraw/presentation/pl_area.h"
#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/presentation/pl_icons.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/presentation/pl_lines.h"
#include "chartdraw/presentation/pl_point_rules.h"
#include "chartdraw/presentation/pl_points.h"
#include "chartdraw/presentation/pl_soundings.h"
#include "chartdraw/presentation/plt_constdb.h"
#include "chartdraw/presentation/plu_utils.h"
#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/objinfo/xp_draw_helpers.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"
