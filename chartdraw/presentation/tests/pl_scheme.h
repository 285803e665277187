// The scheme the drawing tests' fixtures draw a display mode in. Left empty
// (the chart drawing's own tests) the drawing keeps the colours of its empty
// table of calls up, one land, drying and shallow colour for every mode; a
// program that draws with the front end's scheme sets it before its tests
// run:
//
//   const bool kSchemeSet = (pltest::gSetScheme = fe_SetSchemeColours, true);
#pragma once

#include <cstdint>

namespace pltest {

inline void (*gSetScheme)(int32_t displayMode, int32_t presentationUS) = nullptr;

// The colours of a display mode (international presentation), where the
// program has a scheme.
inline void SetScheme(int32_t displayMode)
{
  if (gSetScheme != nullptr) gSetScheme(displayMode, 0);
}

}  // namespace pltest
