// The front end's controller: its start (fe_start.h), its loop with the
// periodic jobs (fe_loop.h) and the key time-out (fe_timeoutkey.h), the UI
// status machines (fe_status_machines.h) and their transitions
// (fe_transitions.h), the chart events (fe_chart_event.h), the source and
// fix status (fe_fix_status.h) and the demo tour (fe_demo.h). What it shows
// and hears below the machines, the event coding, the key coders and the
// pages and windows it owns, is shell/ui/fe_ui.h.
//
// The event hub: how a message becomes what the user sees.
//
//   queues        Frontend_Queues_Receive (kernel/tasks/qmx_queue.h) waits on
//     |           the front end's queues: KBD (keys and encoder), ANSWER (the
//     |           navigation engine), MERGE (the chart is drawn), ALARM, ...
//     v
//   coder         fe_EventCoding (shell/ui/fe_event_coding.h) turns one message into one
//     |           MotorEvent (frontend/task/fe_types.h). Keys go through
//     |           KeyCoding: the shutdown, backlight and chart-object coders
//     |           first, then the key coder of the current status
//     |           (shell/ui/fe_keycoders.cpp), which may also leave a
//     |           request in the context (a range, a cursor step, a dialog id).
//     v
//   event         fe_SUB_EventProcessing (shell/controller/fe_loop.h) stores the
//     |           event in ctx->event and loops until it is consumed and no
//     |           redraw is pending (shell/controller/fe_loop.cpp).
//     v
//   machine       PLMOD_ProcessEvent (fe_status_machines.h) runs the machine of
//                 ctx->status (MOTOR_ProcessOn...Status in shell/controller/
//                 mt_*.cpp), which acts, may change the status through the transitions
//                 (fe_transitions.h) and sets ctx->event back to ME_NONE, or
//                 to the next event it wants run.
//
// One example, ZOOM+ on the chart in the navigation status:
//
//   KBD message {type 1, code 0}              keyboard task, kb_task.cpp
//   -> KeyCoding -> fe_KeyCodOnNavStatus      KI_ZOOM_IN pressed
//   -> fe_SUB_KeyChangeRange                  zoom request in the context;
//                                             event ME_RANGE (ME_NONE while
//                                             the chart is still drawing)
//   -> PLMOD_ProcessEvent -> MOTOR_ProcessOnNavStatus
//   -> fe_ProcessZoomRange                    the range halved, and the view
//      -> fe_ZoomUpDownRequest                chosen for it
//   -> fe_Redraw                              a DRAWCH request to the drawing
//                                             task; its MERGE notice later
//                                             shows the new picture.
#pragma once

#include "frontend/task/fe_types.h"
#include "shell/controller/fe_loop.h"
#include "shell/ui/fe_event_coding.h"
#include "shell/controller/fe_status_machines.h"
