// The text area (class 4): a framed rectangle into which the application
// prints strings at positions it chooses and which it clears wholly or in
// parts. It keeps no text: a redraw of the area loses what was printed.
#pragma once

#include "gui/widgets/wdg_drawarea.h"

struct TextAreaInitRecord {
  WidgetInit head;
  uint16_t frame6, frame5, frame4, frame3;
  uint16_t clearColour;
  uint16_t drawColour;
};

struct TextAreaObject {
  ControlCore core;
  int32_t curX, curY;
  int32_t fontType;
  uint8_t fontZoomX, fontZoomY;
  int32_t fontExtra;
  uint8_t fillPatternType, fillPatternIndex, fillZoomX, fillZoomY;  // kept, not used
  uint8_t gMode;
  int32_t transpOn;
  uint16_t transpColour;  // kept, not used
  uint16_t frameColour6, frameColour5, frameColour4, frameColour3;
  uint16_t clearColour;
  uint16_t drawColour;
};

extern const WidgetClassDef TextAreaClass;
QMX_Status wgl_DrawOnTextArea(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
