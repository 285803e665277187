// Chart drawing and object information: what the rest of the plotter may use.
#pragma once

#include "chartdraw/drch_tasks.h"
#include "chartdraw/xp_chart_texts.h"
#include "chartdraw/xp_draw_helpers.h"
#include "chartdraw/xp_lang_tables.h"
