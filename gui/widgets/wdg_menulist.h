// The menu list (class 15), found only in window frames: a grid of
// selectable items (language texts, texts given by the application, or
// images) with one highlighted item moved by the cursor keys. One column
// with fewer rows than items scrolls vertically, one row with fewer columns
// than items horizontally; a single-cell list shows only the current item.
#pragma once

#include "gui/widgets/wdg_common.h"

enum { WML_MAX_ITEMS = 40, WML_MAX_COLUMNS = 20, WML_MAX_CELLS = 40, WML_PART_SIZE = 100 };

// Item kinds.
enum : int32_t { WML_ITEM_TEXT = 0, WML_ITEM_LANG = 1, WML_ITEM_IMAGE = 2 };
// Scroll modes.
enum : uint8_t { WML_SCROLL_NONE = 0, WML_SCROLL_VERTICAL = 1, WML_SCROLL_HORIZONTAL = 2 };
// Attribute bits.
enum : uint32_t {
  WML_GRID_MASK = 0xC00000u,
  WML_GRID_LINES = 0x400000u,
  WML_NO_GAP = 0x800000u,
  WML_BG_MASK = 0x3000000u,
  WML_BG_COLOUR = 0x2000000u,
  WML_BG_PATTERN = 0x1000000u,
  WML_FRAME_HIGHLIGHT = 0x20000000u,
};

struct MenuListInitRecord {
  WidgetInit head;
  int32_t fontType;
  uint8_t zoomX, zoomY;                   // kept, not applied
  int32_t extra;                          // kept, not used
  uint8_t bgPatternType, bgPatternIndex;  // index 8: no background fill with patterns
  int32_t itemCount;                      // 0-40
  int32_t columns;                        // 1-20
  int32_t rows;                           // rows x columns at most 40
  int32_t singleCell;
  int32_t columnWidths[WML_MAX_COLUMNS];
  int32_t bitmapWidth, bitmapHeight;
  int32_t itemKinds[WML_MAX_ITEMS];
  uint8_t bitmapType;
  int32_t itemIds[WML_MAX_ITEMS];
  int32_t cellMarginX;
  int32_t outerMarginY;
  int32_t textPadX, textPadY;
  int32_t columnPadding;
  int32_t rowSpacing;
  int32_t upperOffset, lowerOffset;
  int32_t autoSize;
  int32_t vAlign;   // 0 top, 1 centre, 2 or more bottom
  int32_t twoLine;  // 1: "//" splits a text into two lines
  int32_t lineGap;
  uint16_t gridColour, highlightColour, highlightTextColour;
};

struct MenuListObject {
  ControlCore core;
  int32_t selected;
  int32_t fontType;
  uint8_t zoomX, zoomY;
  int32_t extra;
  uint8_t bgPatternType, bgPatternIndex;
  int32_t itemCount;
  int32_t previousItem, currentItem;
  int32_t columns, rows;
  int32_t singleCell;
  int32_t transpOn;
  uint16_t transpColour;
  int32_t columnWidths[WML_MAX_COLUMNS];  // column padding included
  int32_t recordWidths[WML_MAX_COLUMNS];  // as described
  int32_t edgeRowHeight, middleRowHeight;
  int32_t cellX[WML_MAX_CELLS], cellY[WML_MAX_CELLS];  // relative to the widget
  int32_t cellHeight;
  int32_t bitmapWidth, bitmapHeight;
  uint8_t bitmapType;
  int32_t itemKinds[WML_MAX_ITEMS];
  int32_t itemIds[WML_MAX_ITEMS];
  const uint8_t *itemLang[WML_MAX_ITEMS];  // kind 1: the LangString
  const char *itemText[WML_MAX_ITEMS];     // kind 0: the application's text
  int32_t cellMarginX, outerMarginY, textPadX, textPadY, columnPadding, rowSpacing;
  int32_t upperOffset, lowerOffset;
  int32_t autoSize, vAlign, twoLine, lineGap;
  uint8_t scrollMode;
  int32_t firstVisible, lastVisible;
  int32_t previousSlot, currentSlot;
  uint16_t gridColour, highlightColour, highlightTextColour;
};

// Input of SetMenuItem: a text pointer makes the item a text of the
// application (kind 0); none makes it language string `langId` (kind 1).
struct MenuItemRecord {
  int32_t item;
  int32_t langId;
  const char *text;
};

extern const WidgetClassDef MenuListClass;
QMX_Status wgl_DrawOnMenuList(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
