// The depth graph's sample ring the sensor intake feeds.
//
//   fe_AddValESGraph(depth);
#pragma once

#include <cstdint>

// Appends a depth (metres, -1 none) to the depth graph.
void fe_AddValESGraph(double depth);
