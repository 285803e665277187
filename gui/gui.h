// Graphics and window toolkit: what the rest of the plotter may use.
#pragma once

#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_screen.h"
#include "gui/graphics/gr_line.h"
#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "gui/graphics/gr_polyfill.h"
#include "gui/toolkit/wtk_core.h"
#include "gui/toolkit/wtk_screen.h"
#include "gui/lang/wtk_lang.h"
#include "gui/toolkit/wtk_window.h"
#include "gui/toolkit/wtk_control.h"
#include "gui/widgets/wdg_common.h"
#include "gui/widgets/wdg_classes.h"
#include "gui/toolkit/wn_api.h"
