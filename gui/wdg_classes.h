// The widget classes' definitions, for the toolkit's class table.
#pragma once

#include "gui/wdg_drawarea.h"
#include "gui/wdg_simple.h"
#include "gui/wdg_textfield.h"
#include "gui/wdg_updfield.h"
#include "gui/wdg_progbar.h"
#include "gui/wdg_choicelist.h"
#include "gui/wdg_textarea.h"
#include "gui/wdg_textlist.h"
#include "gui/wdg_menulist.h"
