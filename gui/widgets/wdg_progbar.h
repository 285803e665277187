// The progress bar (class 12): an integer value between two limits shown as
// a bar growing from one side of the rectangle, stepped with the cursor
// keys (wrapping around at the limits) and confirmed or abandoned.
#pragma once

#include "gui/widgets/wdg_common.h"

// Attribute bits 11-13: the side the bar grows from.
enum : uint32_t {
  WPB_DIR_MASK = 0x3800u,
  WPB_FROM_LEFT = 0x800u,
  WPB_FROM_RIGHT = 0x1000u,
  WPB_FROM_BOTTOM = 0x1800u,
  WPB_FROM_TOP = 0x2000u,
};

struct ProgBarInitRecord {
  WidgetInit head;
  uint8_t fillPatternType, fillPatternIndex;
  uint8_t extra1, extra2;  // kept, not used
  int32_t maxValue;
  int32_t minValue;
  int32_t step;
  uint16_t borderColour;
};

struct ProgBarObject {
  ControlCore core;
  uint8_t fillPatternType, fillPatternIndex;
  uint8_t extra1, extra2;
  int32_t maxValue;
  int32_t minValue;
  double pixelScale;  // pixels per value unit
  int32_t step;
  int32_t confirmedValue;  // KbdAbort goes back to it
  int32_t drawnValue;
  int32_t value;
  uint16_t borderColour;
};

extern const WidgetClassDef ProgBarClass;
QMX_Status wgl_DrawOnProgBar(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
