// The front end's context record.
#include "frontend/task/fe_context.h"

FrontEndDB FrontEndDBase;
NewestGPListRec NewestGPList;

FrontEndDB *fe_GetFrontendDB(void) { return &FrontEndDBase; }
