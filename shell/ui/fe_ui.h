// What the front end's controller shows and hears, below its status
// machines (shell/controller/fe_event_hub.h): the coding of every message
// into one event, the key coders, and the pages and windows the controller
// owns. Nothing here runs a machine or changes the UI status; the machines
// call these and decide.
//
//   fe_coding.h            a message of a front-end queue made one event
//                          (fe_EventCoding), the alarm coders and the
//                          navigation data coders of each status
//   fe_keycoders.h         the key coder of each status and the common
//                          chain (modal and exit warnings, chart objects)
//   fe_alarm_handlers.h    the alarm events handled at once
//   fe_page_open.h         the display page opened and closed, the fix bar
//                          fitted to it, the depth graph page
//   fe_standard_display.h  the display configuration of page 35
//   fe_view3d_page.h       the 3D page, the split screens, the standard window
//   fe_plan_windows.h      the data windows of the plan status
//   fe_selection_window.h  the page selection window of the "Win" item
//   fe_steering.h          manual steering with the knob and its pages
//   fe_fixbar.h            the fix status bar above the chart
//   fe_shutdown.h          the shutdown window and the exit
//
// A key becomes an event, and the machine of the status opens the page it
// asks for:
//
//   int32_t event = fe_EventCoding(queue, &message, ctx);   // PAGE: ME_NEXT_PAGE
//   ctx->navWinId = FE_PAGE_TRIP;                          // the page wanted
//   QMX_Status st = fe_OpenCurrentNavWindow(ctx);           // or the next one on
//   ...
//   st = fe_CloseCurrentNavWindow(ctx);                     // the chart alone
#pragma once

#include "shell/ui/fe_event_coding.h"
#include "shell/ui/fe_keycoders.h"
#include "shell/ui/fe_page_open.h"
