// Manual steering with the knob (bearing line and range marker in
// navigation status, the rejoin of the followed route when it ends) and
// the knob direction of every dialog.
//
//   fe_PDLOGWID_SetType(&ctx->dialog.id, 166);   // dialog open, knob direction set
//   en_GetEncoderDir();                          // 1 vertical, 0 horizontal
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/navmaths/nv_position.h"

struct RTMPage;  // the route page of the route/track memory

enum : int32_t { FE_DIALOG_IDS = 179 };
constexpr QMX_Status FE_BAD_DIALOG = 0x04000094u;
constexpr QMX_Status FE_BAD_MOVE = 0x0400000Fu;

// One dialog's knob: the press toggles the direction (change 1) or the
// direction is fixed (0); direction at opening and after other keys
// (1 vertical, 0 horizontal).
struct EncDialogEntry {
  int32_t change;
  uint8_t atOpening;
  uint8_t afterKeys;
};
// The entry of a dialog id (null above 178).
const EncDialogEntry *en_DIALOG_Entry(int32_t id);

// The knob direction: 1 vertical (up/down moves), 0 horizontal.
int32_t en_GetEncoderDir(void);
void en_SetEncoderDir(int32_t dir);
// The direction at opening of dialog `id`; 0x04000094 above 178.
QMX_Status en_DIALOG_SetDir(int32_t id);
// Stores the dialog id in *word, then sets the knob direction for it.
QMX_Status fe_PDLOGWID_SetType(int32_t *word, int32_t id);
// Sets the change flag of a dialog; 0x04000094 above 178.
QMX_Status en_DIALOG_SetChange(int32_t id, int32_t flag);
// (en_MOVE_SetDir(ctx, kind): menus/mm_status_services.h.)

// "Ignore the next ENTER release" in navigation status.
void fe_EnableEblVrmFlag(void);
int32_t fe_GetEblVrmFlag(void);
void fe_ClearEblVrmFlag(void);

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
QMX_Status fe_SetStartPoint(FrontEndDB *ctx);
QMX_Status fe_SwitchToFollowMode(FrontEndDB *ctx);
// No usable target for the rejoin: nothing to insert (not an error).
constexpr QMX_Status FE_NO_REJOIN = 0x140000A4u;

// The rejoin record.
struct FollowStatusRec {
  int32_t start;   // sequential index of the point before the left leg, -1 none
  int32_t target;  // -1 not fixed yet
  MeterPos leave;
  MeterPos rejoin;
};
extern FollowStatusRec FollowStatus;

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
