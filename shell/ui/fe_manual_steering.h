// Manual steering with the knob: its key coder, knob acceleration, the
// EBL/VRM window of the page, the route and no-route pages, the switch to
// manual steering and back to following the route with its rejoin.
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/task/fe_context.h"
#include "kernel/navmaths/nv_position.h"

struct RTMPage;  // the route page of the route/track memory

// Knob acceleration: the step multiplied by the factor for a knob press at
// `now` (ticks); resets with fe_SUB_ResetKnob.
int32_t fe_SUB_AccelerateKnob(int32_t step, uint32_t now);
void fe_SUB_ResetKnob(void);
// Takes the encoder steps waiting in the key queue and adds them to *step;
// the first other key message is handed back to the queue untouched.
QMX_Status fe_SUB_DrainKnobSteps(int32_t *step);

// The manual steering key coder (tried before the status key coders); the
// key message gives the knob step.
QMX_Status fe_ManualModeCoding(const FeKeyEvent *key, const FeKbdMsg *msg, FrontEndDB *ctx, int32_t *event);

// The EBL/VRM window shown for the current page, or closed; after every
// page change.
QMX_Status MNMOD_OpenWindows(FrontEndDB *ctx);
QMX_Status MNMOD_CloseWindows(void);

// Reopen the navigation page for the new route state.
QMX_Status fe_SwitchToRouteWindows(FrontEndDB *ctx);
QMX_Status fe_SwitchToNoRouteWindows(FrontEndDB *ctx);

// Manual steering: started (the bearing line turned by `degrees`), its
// start point recorded, ended with the rejoin of the followed route.
QMX_Status fe_SwitchToManualMode(FrontEndDB *ctx, int32_t degrees);
QMX_Status fe_SwitchToFollowMode(FrontEndDB *ctx);
// The knob's move direction in a dialog (the menus' move kinds).
QMX_Status en_MOVE_SetDir(FrontEndDB *ctx, int32_t direction);

// The rejoin on a route page: the leave and rejoin positions inserted in
// front of the target (index `target`) as the record says; *inserted gets
// the number of points inserted. Alarm 21 when the route is full.
QMX_Status fe_SUB_RejoinRoute(FrontEndDB *ctx, RTMPage *route, int32_t target, int32_t *inserted);
// 1 in *out when the leg between the two ends (a route point, or the given
// position for index -1) is at most 0.1 nautical miles.
QMX_Status fe_SUB_CheckNullLeg(RTMPage *route, int32_t a, const MeterPos *pa, int32_t b, const MeterPos *pb,
                               int32_t *out);
// Length in nautical miles of the route from point `from` to point `to`.
QMX_Status fe_SUB_CalcsSubRouteLength(RTMPage *route, int32_t from, int32_t to, double *out);
