// The menus' hooks in the front end's model: the data windows' palette,
// the depth graph, the bearing lines and the range ring, the man-overboard
// shape, the AIS targets on the chart, the pick under the cursor, the
// over-zoom label, the range and calibration windows; and an AIS target
// as the automatic zoom's answer.
//
//   mm_ConnectFrontend();   // by the shell at start, before any task runs
#pragma once

void mm_ConnectFrontend(void);
