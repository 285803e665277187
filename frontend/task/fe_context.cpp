// The front end's context record.
#include "frontend/task/fe_context.h"

// The running front end's one context. It has static storage, so pointers to it or to its
// sub-records stay valid for the whole run.
FrontEndDB FrontEndDBase;
NewestGPListRec NewestGPList;

// Returns the address of the global itself, never null and never a copy, so all callers work on
// the same state.
FrontEndDB *fe_GetFrontendDB(void) { return &FrontEndDBase; }

// The sub-records of a context record.
FeCtxHeader *fe_CtxHeader(FrontEndDB *ctx) { return ctx; }
// The const overload is picked for a const context, so code that may only read it cannot gain
// write access through a sub-record.
const FeCtxHeader *fe_CtxHeader(const FrontEndDB *ctx) { return ctx; }

// Works by the implicit conversion from FrontEndDB to a base class. The compiler adds the offset
// of the base within the record, and a null pointer stays null.
FeCtxPointers *fe_CtxPointers(FrontEndDB *ctx) { return ctx; }
const FeCtxPointers *fe_CtxPointers(const FrontEndDB *ctx) { return ctx; }

FeCtxView *fe_CtxView(FrontEndDB *ctx) { return ctx; }
const FeCtxView *fe_CtxView(const FrontEndDB *ctx) { return ctx; }

FeCtxRouteEdit *fe_CtxRouteEdit(FrontEndDB *ctx) { return ctx; }
const FeCtxRouteEdit *fe_CtxRouteEdit(const FrontEndDB *ctx) { return ctx; }

// The result points into ctx, so a change made through it is a change to the context and nothing
// has to be copied back.
FeCtxWindows *fe_CtxWindows(FrontEndDB *ctx) { return ctx; }
const FeCtxWindows *fe_CtxWindows(const FrontEndDB *ctx) { return ctx; }

FeCtxFollow *fe_CtxFollow(FrontEndDB *ctx) { return ctx; }
const FeCtxFollow *fe_CtxFollow(const FrontEndDB *ctx) { return ctx; }

FeCtxFix *fe_CtxFix(FrontEndDB *ctx) { return ctx; }
const FeCtxFix *fe_CtxFix(const FrontEndDB *ctx) { return ctx; }

FeCtxNav *fe_CtxNav(FrontEndDB *ctx) { return ctx; }
const FeCtxNav *fe_CtxNav(const FrontEndDB *ctx) { return ctx; }

FeCtxPortDb *fe_CtxPortDb(FrontEndDB *ctx) { return ctx; }
const FeCtxPortDb *fe_CtxPortDb(const FrontEndDB *ctx) { return ctx; }

FeCtxBackup *fe_CtxBackup(FrontEndDB *ctx) { return ctx; }
const FeCtxBackup *fe_CtxBackup(const FrontEndDB *ctx) { return ctx; }

FeCtxRedraw *fe_CtxRedraw(FrontEndDB *ctx) { return ctx; }
const FeCtxRedraw *fe_CtxRedraw(const FrontEndDB *ctx) { return ctx; }

// Do not replace the conversion with a reinterpret_cast: it would keep the address of the whole
// record and miss the offset of a base that is not the first.
FeCtxChart *fe_CtxChart(FrontEndDB *ctx) { return ctx; }
const FeCtxChart *fe_CtxChart(const FrontEndDB *ctx) { return ctx; }

FeCtxTargets *fe_CtxTargets(FrontEndDB *ctx) { return ctx; }
const FeCtxTargets *fe_CtxTargets(const FrontEndDB *ctx) { return ctx; }

FeCtxScreen *fe_CtxScreen(FrontEndDB *ctx) { return ctx; }
const FeCtxScreen *fe_CtxScreen(const FrontEndDB *ctx) { return ctx; }

FeCtxFlags *fe_CtxFlags(FrontEndDB *ctx) { return ctx; }
const FeCtxFlags *fe_CtxFlags(const FrontEndDB *ctx) { return ctx; }

FeCtxAnchor *fe_CtxAnchor(FrontEndDB *ctx) { return ctx; }
const FeCtxAnchor *fe_CtxAnchor(const FrontEndDB *ctx) { return ctx; }

FeCtxSatellites *fe_CtxSatellites(FrontEndDB *ctx) { return ctx; }
const FeCtxSatellites *fe_CtxSatellites(const FrontEndDB *ctx) { return ctx; }

FeCtxPhotos *fe_CtxPhotos(FrontEndDB *ctx) { return ctx; }
const FeCtxPhotos *fe_CtxPhotos(const FrontEndDB *ctx) { return ctx; }

FeCtxGotoPorts *fe_CtxGotoPorts(FrontEndDB *ctx) { return ctx; }
const FeCtxGotoPorts *fe_CtxGotoPorts(const FrontEndDB *ctx) { return ctx; }

FeCtxTideDisplay *fe_CtxTideDisplay(FrontEndDB *ctx) { return ctx; }
const FeCtxTideDisplay *fe_CtxTideDisplay(const FrontEndDB *ctx) { return ctx; }

FeCtxKeys *fe_CtxKeys(FrontEndDB *ctx) { return ctx; }
const FeCtxKeys *fe_CtxKeys(const FrontEndDB *ctx) { return ctx; }

// A new sub-record needs such a pair too, and must be an accessible, unambiguous base of
// FrontEndDB, or the return does not compile.
FeCtxTicks *fe_CtxTicks(FrontEndDB *ctx) { return ctx; }
const FeCtxTicks *fe_CtxTicks(const FrontEndDB *ctx) { return ctx; }
