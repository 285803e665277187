// The front end's context record by name, for the code that passes it on or
// reads it through its sub-records (fe_ctx_*.h) without the whole record
// (fe_context.h, the model's).
//
//   FrontEndDB *ctx = fe_GetFrontendDB();
//   if (fe_CtxHeader(ctx)->status == FE_ST_NAVIGATION) ...
#pragma once

struct FrontEndDB;

// The address of the one context record, FrontEndDBase.
FrontEndDB *fe_GetFrontendDB(void);
