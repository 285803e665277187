// The knob direction of every dialog, the EBL/VRM flags and the rejoin
// record of manual steering. (Manual steering itself is the controller's:
// shell/ui/fe_manual_steering.h.)
//
//   fe_PDLOGWID_SetType(&ctx->dialog.id, 166);   // dialog open, knob direction set
//   en_GetEncoderDir();                          // 1 vertical, 0 horizontal
#pragma once

#include <cstdint>

#include "frontend/task/fe_types.h"
#include "frontend/task/fe_ctx.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/navmaths/nv_position.h"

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

// "Ignore the next ENTER release" in navigation status.
void fe_EnableEblVrmFlag(void);
int32_t fe_GetEblVrmFlag(void);
void fe_ClearEblVrmFlag(void);

// The start point of manual steering recorded (the route follow's).
QMX_Status fe_SetStartPoint(FrontEndDB *ctx);
// No usable target for the rejoin: nothing to insert (not an error).
constexpr QMX_Status FE_NO_REJOIN = FE_NOTHING_TO_DO;

// The rejoin record.
struct FollowStatusRec {
  int32_t start;   // sequential index of the point before the left leg, -1 none
  int32_t target;  // -1 not fixed yet
  MeterPos leave;
  MeterPos rejoin;
};
extern FollowStatusRec FollowStatus;
