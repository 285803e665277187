// The scheme colours of the chart: land (brown), drying areas (green),
// shallow water (cyan) and the lightest depth band (light cyan), RGB565,
// chosen by the display mode.
#pragma once

#include <cstdint>

// Declared in frontend/fe_services.h, where the chart drawing finds them.
#include "frontend/fe_services.h"

// Display mode 1 (with the international or the US presentation), 2 the
// dark scheme, 3 and any other value the day scheme.
void fe_SetSchemeColours(int32_t displayMode, int32_t presentationUS);
