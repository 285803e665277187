// The records that describe a value field of a data window: an angle or a
// speed with the field it goes in and the labels of its units. The data
// windows show them (menus/datawindows/mm_datawin.h); the user data's
// windows fill them too. Plain records; nothing above the graphics.
//
//   WuSpeedDescr d = {win, 6.5, 1, 0, 19, 21, 20, 4, WU_LABEL_TEXT};
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

// Label kinds: a code-table label (2) or a language label (3).
enum : int32_t { WU_LABEL_TEXT = 2, WU_LABEL_LANG = 3 };
// Status of an unknown unit or mode: a warning, the field left as it was.
constexpr QMX_Status WU_UNKNOWN_UNIT = 0x14000012u;

struct WuAngleDescr {
  ToolkitWindow *window;
  double angle;       // degrees true
  double variation;   // degrees, east positive
  int32_t angleMode;  // 1 magnetic, 2 true
  int32_t fieldIndex;
  int32_t magLabelId;   // usually 711 "M"
  int32_t trueLabelId;  // usually 712 "T"
  int32_t labelIndex;   // -1 none
  int32_t labelKind;
};

struct WuSpeedDescr {
  ToolkitWindow *window;
  double speed;       // knots
  int32_t speedUnit;  // 1 kn, 2 mph, 3 km/h
  int32_t fieldIndex;
  int32_t knotsLabelId;  // usually 19 "kts"
  int32_t mphLabelId;    // usually 21 "mph"
  int32_t kmhLabelId;    // usually 20 "km/h"
  int32_t labelIndex;
  int32_t labelKind;
};
