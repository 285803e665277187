// The backup generations of the route, the track and the markers on the
// card: the first generation ("RUTBCK01"), the second ("RUTBCK02") and the
// temporary file ("RUTBCKTP"), and their twins "TRK" and "MRK".
#pragma once

#include "frontend/task/fe_ctx.h"
#include "kernel/utilities/qmx_status.h"

// Rotation: the first generation becomes the second, then the temporary
// file becomes the first (or, without one, the current data is written into
// the first). A failed rename is printed and ends the rotation, the card's
// files left as they were.
QMX_Status fe_RecallBackupRoute(FrontEndDB *ctx);
QMX_Status fe_RecallBackupTrack(FrontEndDB *ctx);
QMX_Status fe_RecallBackupMarker(FrontEndDB *ctx);
// Writes the current route, track or markers into the temporary file of the
// open dialog (13 route, 15 track, 17 markers); nothing with another dialog.
QMX_Status fe_CurrentRTMBackup(FrontEndDB *ctx);
