// The key coders: the common chain (the modal and exit warnings' keys, the
// chart objects' keys) and the coder of each UI status. (The key time-out,
// which runs the machines, is the controller's: fe_timeoutkey.h.)
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "frontend/task/fe_context.h"

// 1 while a modal warning is on screen.
int32_t fe_IsModalWarningShown(void);
// Key coders of the common chain: answers to the modal warnings (kinds
// 2-5) and the keys that close the other warnings. FE_NOT_MINE when the key
// is not theirs; the event to produce is written to *event.
QMX_Status fe_KeyCodingForModalWarning(const FeKeyEvent *key, FrontEndDB *frontEnd, int32_t *event);
QMX_Status fe_KeyCodingForExitWarning(const FeKeyEvent *key, FrontEndDB *frontEnd, int32_t *event);
// The modal and exit warnings' keys, first link of every status coder.
QMX_Status fe_SUB_KeyCommonCoding(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
// The object-information boxes in the plan status: the list and the details
// take the keys while they are open; the joystick's ENTER opens the list.
QMX_Status cdt_GOI_KeyProcess(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
// Zoom request 2 (ZOOM-) or 3 (ZOOM+); event 27 once the land is drawn.
QMX_Status fe_SUB_KeyChangeRange(int32_t key, FrontEndDB *ctx, int32_t *event);
// The route-deletion warning (alarm 5) of a long CLR, when the route holds
// points and no route edit is running.
QMX_Status fe_SUB_SetDeleteRouteMW(FrontEndDB *ctx);

// Status key coders: success, FE_NOT_MINE or a fatal status; the event they
// set stands in every case.
typedef QMX_Status (*FeKeyCoder)(const FeKeyEvent *key, const FeKbdMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_KeyCodOnEntryStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnShutDownStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnStartupStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnDemoStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnTutorialStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnPlanStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnNavStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnDialogStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnMobStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_KeyCodOnCalibStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *);
