// Least forms of the fishfinder's dialog handlers (replaced when the
// fishfinder is built).
#include "fishfinder/ff_dialog_services.h"

#include "fishfinder/ff_popups.h"
#include "fishfinder/menu/ff_menu.h"
#include "menus/menubar/mm_dialog.h"

// Answers the fishfinder menus' dialog events without changing any setting. Handlers that leave a
// window pass the context to mm_LeaveOneLevel and return its status, while cursor and ENTER
// handlers report success and do nothing else. Handlers with a take argument join both behaviours.
// Window creation is handed on to the first-start pop-ups.
QMX_Status ff_AbortUprLwrLimitWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseVersionInfoWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_AlarmWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_OtherWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
// A nonzero take returns success without calling mm_LeaveOneLevel, so ENTER does not leave the
// level here; take 0, the exit key, does. The four handlers below follow the same rule.
QMX_Status ff_AlarmSubWinSelectOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetAlarmValueWinSelectOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetTempAlarmWinSelectOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetKeelOffsetWinSelectOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SimulationWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
// Success tells the dispatch that the event was dealt with, although the context is not even
// looked at.
QMX_Status ff_UprLwrLimitWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_UpdateUprLwrLimitWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_AlarmWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OtherWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OtherWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_FishSymbolMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_FishAlamWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_AlarmSubWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_WaterTypeWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetAlarmValueWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetTempAlarmWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetKeelOffsetWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SimulationWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
// The status of ff_CreateFirstStartPopUps is passed on unchanged, so a failure there reaches
// whoever creates the setup windows.
QMX_Status ff_CreateFishFinderSubWindow(void) { return ff_CreateFirstStartPopUps(); }
// The depth-limit window: nothing opens yet.
QMX_Status ff_OpenUprLwrLimitWin(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
