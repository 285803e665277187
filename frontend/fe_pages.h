// The page on screen (the warning window is page 31, the chart page 1) and
// the page shown before it.
#pragma once

#include <cstdint>

struct FrontEndDB;

void fe_SetCurrentPage(FrontEndDB *ctx, int32_t page);
int32_t fe_GetCurrentPage(const FrontEndDB *ctx);
void fe_SetPreviousPage(FrontEndDB *ctx, int32_t page);
int32_t fe_GetPreviousPage(const FrontEndDB *ctx);
