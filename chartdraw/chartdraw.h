// Chart drawing and object information: what the rest of the plotter may use.
#pragma once

#include "chartdraw/drch_tasks.h"
#include "chartdraw/drch_request.h"
#include "chartdraw/drch_chartarea.h"
#include "chartdraw/drch_fastzoom.h"
#include "chartdraw/drch_progress.h"
#include "chartdraw/drch_split.h"
#include "chartdraw/drch_state.h"
#include "chartdraw/drch_tides.h"
#include "chartdraw/fnt_fonts.h"
#include "chartdraw/pl_area.h"
#include "chartdraw/pl_geometry.h"
#include "chartdraw/pl_layers.h"
#include "chartdraw/plt_constdb.h"
#include "chartdraw/plu_utils.h"
#include "chartdraw/xp_chart_texts.h"
