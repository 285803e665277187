// The front end's view request and the chart-screen pieces the chart
// context glue draws on: declared with the other entries the chart files use
// in frontend/fe_services.h.
#pragma once

#include "frontend/fe_services.h"
