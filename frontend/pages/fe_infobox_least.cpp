// Which information box has the keys, until the front end's go-to-info
// handling keeps it.
#include "frontend/settings/fe_objinfo_settings.h"

int32_t WhichTBox = 0;
