// The text list (class 7): up to 40 items, language strings or bitmaps, in
// a fixed grid of rows and columns with one current item that the arrow
// keys move and the user confirms or abandons.
#pragma once

#include "gui/widgets/wdg_common.h"

enum { WTX_MAX_ITEMS = 40 };

// Attribute bits.
enum : uint32_t {
  WTX_INDENT = 0x40000u,  // items indented by one space of the font
  WTX_GRID_MASK = 0xC00000u,
  WTX_GRID_LINES = 0x400000u,       // lines between the cells
  WTX_NO_GAP = 0x800000u,           // no one-pixel gap between the cells
  WTX_BOX_HIGHLIGHT = 0x80000000u,  // filled box; otherwise the cell is inverted
  WTX_RAISED = 0xC0000000u,         // both bits: items printed two pixels higher
};

struct TextListInitRecord {
  WidgetInit head;
  int32_t font;
  int32_t word1, word2;  // kept, not read
  uint8_t fillPatternType, fillPatternIndex, extra1, extra2;
  int32_t itemCount;  // at most 40
  int32_t rows, columns;
  int32_t stringCellWidth, stringCellHeight, bitmapCellWidth, bitmapCellHeight;
  uint8_t bitmapType;
  uint8_t itemKinds[WTX_MAX_ITEMS];  // 0 language string, else bitmap
  int32_t itemIds[WTX_MAX_ITEMS];
  uint16_t lineColour, highlightColour, highlightTextColour;
};

struct TextListObject {
  ControlCore core;
  int32_t selected;
  int32_t fontType;
  int32_t word1, word2;
  uint8_t fillPatternType, fillPatternIndex, extra1, extra2;
  int32_t itemCount;
  int32_t confirmedItem;
  int32_t drawnItem;
  int32_t currentItem;
  int32_t columns, rows;
  int32_t stringCellWidth, stringCellHeight, bitmapCellWidth, bitmapCellHeight;
  uint8_t itemKinds[WTX_MAX_ITEMS];
  uint8_t bitmapType;
  int32_t itemIds[WTX_MAX_ITEMS];
  const uint8_t *itemStrings[WTX_MAX_ITEMS];
  uint16_t lineColour, highlightColour, highlightTextColour;
};

extern const WidgetClassDef TextListClass;
QMX_Status wgl_DrawOnTextList(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
