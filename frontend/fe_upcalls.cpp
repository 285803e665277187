// The front end's table of calls up, and the answers of its empty slots.
#include "frontend/fe_upcalls.h"

#include "kernel/utilities/ut_upcall_table.h"
#include "frontend/task/fe_types.h"

namespace {

// Set at start, read by the front-end task and the tasks it serves.
constinit UtUpcallTable<FeUpcalls> gUpcalls;

constexpr FeUpcalls kEmptyAnswers = {
    .codeEvent = [](int32_t, const void *, FrontEndDB *) { return static_cast<int32_t>(ME_NONE); },
    .request = [](FrontEndDB *, int32_t, int32_t) -> QMX_Status { return QMX_SUCCESS; },
    .searchItems = [](FrontEndDB *, int32_t, int32_t) -> QMX_Status { return QMX_SUCCESS; },
    .cursorUnderRangeWindow = [](FrontEndDB *, int32_t, int32_t, int32_t) { return 0; },
    .rangeWindowY = [](int32_t *) { return 0; },
    .storeToCard = [](FrontEndDB *, int32_t, const char *) -> QMX_Status { return QMX_SUCCESS; },
    .formatLinePage = [](RTMPage *, uint32_t, uint32_t, uint16_t) -> QMX_Status { return QMX_SUCCESS; },
};

}  // namespace

void fe_SetUpcalls(const FeUpcalls *upcalls) { gUpcalls.Set(upcalls); }

const FeUpcalls *fe_GetUpcalls(void) { return gUpcalls.Get(); }

const FeUpcalls *fe_UpcallEmptyAnswers(void) { return &kEmptyAnswers; }
