// The front end's context record FrontEndDB and its one
// instance FrontEndDBase, first argument of nearly every front-end call.
//
// Only the front-end task FR_END writes it; other tasks read parts of it
// through fe_GetFrontendDB(). The record never leaves the process, so it
// keeps the host's natural layout; the order of the groups and the initial
// values are those (set by fe_TaskInitialize).
//
// The record is made of one sub-record per concern, in the order of the
// groups, each in its own header (fe_ctx_*.h). A feature includes only the
// sub-records it reads and reaches each through its accessor, fe_CtxNav(ctx)
// for the navigation data and so on; this header, which joins them, is the
// model's and the shell's. A module that needs a further word of its own
// adds it at the end of the sub-record that belongs to it.
//
//   FrontEndDB *fe = fe_GetFrontendDB();
//   if (fe->status == FE_ST_NAVIGATION) ...
#pragma once

#include "frontend/task/fe_ctx.h"
#include "frontend/task/fe_types.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_view.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_backup.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_targets.h"
#include "frontend/task/fe_ctx_screen.h"
#include "frontend/task/fe_ctx_flags.h"
#include "frontend/task/fe_ctx_anchor.h"
#include "frontend/task/fe_ctx_satellites.h"
#include "frontend/task/fe_ctx_photos.h"
#include "frontend/task/fe_ctx_goto_ports.h"
#include "frontend/task/fe_ctx_tide_display.h"
#include "frontend/task/fe_ctx_keys.h"
#include "frontend/task/fe_ctx_ticks.h"

// The whole record: its sub-records in the order of the groups.
struct FrontEndDB : FeCtxHeader,
                    FeCtxPointers,
                    FeCtxView,
                    FeCtxRouteEdit,
                    FeCtxWindows,
                    FeCtxFollow,
                    FeCtxFix,
                    FeCtxNav,
                    FeCtxPortDb,
                    FeCtxBackup,
                    FeCtxRedraw,
                    FeCtxChart,
                    FeCtxTargets,
                    FeCtxScreen,
                    FeCtxFlags,
                    FeCtxAnchor,
                    FeCtxSatellites,
                    FeCtxPhotos,
                    FeCtxGotoPorts,
                    FeCtxTideDisplay,
                    FeCtxKeys,
                    FeCtxTicks {};

// The one context record (zero at program start).
extern FrontEndDB FrontEndDBase;
