// Chart drawing and object information: what the rest of the plotter may use.
#pragma once

#include "chartdraw/drch_tasks.h"
#include "chartdraw/fnt_fonts.h"
#include "chartdraw/pl_area.h"
#include "chartdraw/pl_collect.h"
#include "chartdraw/pl_geometry.h"
#include "chartdraw/pl_icons.h"
#include "chartdraw/pl_layers.h"
#include "chartdraw/pl_lines.h"
#include "chartdraw/pl_point_rules.h"
#include "chartdraw/pl_points.h"
#include "chartdraw/pl_soundings.h"
#include "chartdraw/plt_constdb.h"
#include "chartdraw/plu_utils.h"
#include "chartdraw/xp_chart_texts.h"
#include "chartdraw/xp_draw_helpers.h"
#include "chartdraw/xp_lang_tables.h"
