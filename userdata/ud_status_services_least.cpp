// Least forms of what the status machines use here (replaced when this part
// is built).
#include "userdata/ud_status_services.h"

#include "menus/mm_dialog.h"

QMX_Status fd_GotoPortReleasedOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessTrackInfoLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fe_TrackInfoSelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GotoPortClear(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_TrackInfoMoveOptEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
