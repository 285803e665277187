// The texts of the start screen (software revision, the user's welcome
// message, the banner) and the full-screen warning window with the
// navigation disclaimer.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

#include "frontend/task/fe_ctx.h"

// The model information file; bytes 32-45 hold the revision, padded with
// spaces.
#define FE_MODEL_INFO_FILE "/mnt/NAND/T5R_info"
enum { FE_REVISION_OFFSET = 32, FE_REVISION_BYTES = 14 };

// "Rev. " and the revision without its padding, or "Rev. NOT FOUND" when
// the file is missing or short. `text` holds at least 24 bytes.
void fe_GetRevisionText(char *text);

// The user's welcome message under the revision.
QMX_Status fe_PrintWelcomeMsg(FrontEndDB *ctx);
// Hides the revision and the welcome text.
QMX_Status fe_CloseWelcomeStrings(void);
// The banner text area; unless bare it prints "Welcome" "on" "board!".
QMX_Status fe_PrintBannerMsg(FrontEndDB *ctx, int32_t bare);
