// Graphics and window toolkit: what the rest of the plotter may use.
#pragma once

#include "gui/gr_context.h"
#include "gui/gr_screen.h"
#include "gui/gr_line.h"
#include "gui/gr_figure.h"
#include "gui/gr_text.h"
#include "gui/gr_polyfill.h"
#include "gui/wtk_core.h"
#include "gui/wtk_screen.h"
#include "gui/wtk_lang.h"
#include "gui/wtk_window.h"
#include "gui/wtk_control.h"
#include "gui/wdg_common.h"
#include "gui/wdg_classes.h"
#include "gui/wn_api.h"
