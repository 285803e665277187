// The tide and current values the tide code computes for a port of the
// port database, kept here so that the chart drawing, below the tide code,
// can take them.
#pragma once

#include <cstdint>

// One tide result: kind 0 high water, 1 low water, 2 height at or above
// zero, 3 below zero, 6 no event; time (HHMMSS at the interface, local
// seconds inside the bridge); height in metres.
struct TideValue {
  uint8_t kind;
  int32_t time;
  double height;
};

// One current result: kinds 0-3 events, 4 flood, 5 ebb, 6 undetermined,
// 8 no value; direction in degrees (minutes of arc inside the bridge);
// speed in knots.
struct CurrentValue {
  uint8_t kind;
  int32_t time;
  double direction;
  double speed;
};
