// The page on screen and the one before it.
#include "frontend/fe_pages.h"

namespace {
int32_t currentPage = 1;
int32_t previousPage = 1;
}  // namespace

void fe_SetCurrentPage(FrontEndDB *, int32_t page) { currentPage = page; }
int32_t fe_GetCurrentPage(const FrontEndDB *) { return currentPage; }
void fe_SetPreviousPage(FrontEndDB *, int32_t page) { previousPage = page; }
int32_t fe_GetPreviousPage(const FrontEndDB *) { return previousPage; }
