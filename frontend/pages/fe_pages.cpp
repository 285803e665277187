// The page on screen is the current data window of the context; the page
// to come back to is its return window.
#include "frontend/pages/fe_pages.h"
#include "frontend/task/fe_context.h"

void fe_SetCurrentPage(FrontEndDB *ctx, int32_t page) { ctx->navWinId = page; }
int32_t fe_GetCurrentPage(const FrontEndDB *ctx) { return ctx->navWinId; }
void fe_SetPreviousPage(FrontEndDB *ctx, int32_t page) { ctx->returnWinId = page; }
int32_t fe_GetPreviousPage(const FrontEndDB *ctx) { return ctx->returnWinId; }
