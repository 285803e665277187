// The heading and speed smoothing of the fix intake.
//
//   cog = fe_FilterValue(newCog, cog, filterValue, 2);  // heading
#pragma once

#include <cstdint>

// Type 2 filters a heading (result in [0, 360)), type 3 a speed; factor 0
// or any other type gives the new value (a heading reduced to [0, 360)).
double fe_FilterValue(double newValue, double oldValue, int32_t factor, int32_t type);
