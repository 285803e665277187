// The choice list (class 14): up to 10 language strings of which one is
// current, in a column or a row with the current one highlighted, or only
// the current one shown. The arrow and select keys step through them.
#pragma once

#include "gui/widgets/wdg_common.h"

enum { WCL_MAX_ITEMS = 10 };

// Attribute bits 16-17: the layout.
enum : uint32_t { WCL_LAYOUT_MASK = 0x30000u, WCL_ROW = 0x10000u, WCL_COLUMN = 0x20000u, WCL_SINGLE = 0x30000u };

struct ChoiceListInitRecord {
  WidgetInit head;
  int32_t font;
  int32_t word1, word2;  // kept, not read
  uint8_t byte1;         // kept, not read
  int32_t itemCount;     // at most 10
  int32_t itemWidth, itemHeight, itemSpacing;
  int32_t itemIds[WCL_MAX_ITEMS];
  uint16_t frameColour, highlightColour, highlightTextColour;
};

struct ChoiceListObject {
  ControlCore core;
  uint8_t byte1;
  int32_t font;
  int32_t word1, word2;
  int32_t itemCount;
  int32_t currentItem, confirmedItem, drawnItem;
  int32_t itemWidth, itemHeight, itemSpacing;
  int32_t itemIds[WCL_MAX_ITEMS];
  const uint8_t *itemStrings[WCL_MAX_ITEMS];
  uint16_t frameColour, highlightColour, highlightTextColour;
  int32_t boxRise, boxDrop;
};

extern const WidgetClassDef ChoiceListClass;
QMX_Status wgl_DrawOnChoiceList(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
