// What ENTER does to the data when it answers a question of the message
// window: automatic zoom switched on, the route or every mark deleted, a
// card file overwritten or deleted, a card file recalled over the route,
// tracks or marks in memory. The question is already dismissed.
#pragma once

#include "frontend/task/fe_context.h"
#include "kernel/utilities/qmx_status.h"

// "Autozoom?": automatic zoom on.
QMX_Status fe_AnswerAutozoom(FrontEndDB *ctx);
// "Delete Route?": the cross-track alarm withdrawn, the route deleted and
// the windows of the status made to follow.
QMX_Status fe_AnswerDeleteRoute(FrontEndDB *ctx);
// "Delete All Markers ?": the picked mark let go, every mark deleted.
QMX_Status fe_AnswerDeleteAllMarkers(FrontEndDB *ctx);
// "Overwrite?": the name of the store dialog stored over its card file.
QMX_Status fe_AnswerOverwrite(FrontEndDB *ctx);
// "Delete File?" over a recall list: the selected card file deleted and the
// menu closed.
QMX_Status fe_AnswerDeleteFile(FrontEndDB *ctx);
// The recall over the route, tracks or marks in memory: what memory holds is
// written to the card's temporary backup, the selected file recalled, then
// the backup generations of the kind turned.
QMX_Status fe_AnswerRecallOver(FrontEndDB *ctx);
