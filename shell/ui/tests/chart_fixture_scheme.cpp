// In this program the chart drawing's fixtures draw each display mode in the
// front end's scheme colours, as the plotter does.
#include "chartdraw/presentation/tests/pl_scheme.h"
#include "frontend/settings/fe_scheme.h"

namespace {

const bool kSchemeSet = (pltest::gSetScheme = fe_SetSchemeColours, true);

}  // namespace
