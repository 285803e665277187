// The front end's context record.
#include "frontend/task/fe_context.h"

#include "frontend/fe_services.h"

FrontEndDB FrontEndDBase;
NewestGPListRec NewestGPList;

FrontEndDB *fe_GetFrontendDB(void) { return &FrontEndDBase; }
