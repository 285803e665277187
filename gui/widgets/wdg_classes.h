// The widget classes' definitions, for the toolkit's class table.
#pragma once

#include "gui/widgets/wdg_drawarea.h"
#include "gui/widgets/wdg_simple.h"
#include "gui/widgets/wdg_textfield.h"
#include "gui/widgets/wdg_updfield.h"
#include "gui/widgets/wdg_progbar.h"
#include "gui/widgets/wdg_choicelist.h"
#include "gui/widgets/wdg_textarea.h"
#include "gui/widgets/wdg_textlist.h"
#include "gui/widgets/wdg_menulist.h"
