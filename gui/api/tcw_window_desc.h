// Full-screen and dialog windows described by small tables of widgets: the
// tide, current, Set Date and general-information windows. Positions are
// the lower-left corner in the window, y upward, as the toolkit takes them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gui/toolkit/wtk_window.h"
#include "gui/widgets/wdg_classes.h"

enum {
  TCW_LANG = 20,
  TCW_TEXT = 6,
  TCW_TEXTAREAS = 4,
  TCW_AREAS = 8,
  TCW_BITMAPS = 2,
  TCW_LINES = 28,
  TCW_RECTS = 16,
  TCW_FIELDS = 24,
  TCW_TEXTFIELDS = 1,
  TCW_BARS = 12,
};

// One widget. Labels: font and string id. Update fields: font, format,
// digits, decimals, string base. Bitmaps: bitmap type and picture in
// `id`/`format`. Rectangles: fill colour in `colour` (0 a frame only).
struct TcwItem {
  int32_t x, y, w, h;
  int32_t font = 0;
  int32_t id = 0;     // labels: string id; fields: format; bitmaps: type
  int32_t width = 0;  // fields: integer digits; bitmaps: picture
  int32_t decimals = 0;
  int32_t base = 0;          // fields: string base (month names)
  uint16_t colour = 0x0000;  // text or line colour; rectangles: the fill
  int32_t back = -1;         // text and draw areas, fields: background (-1 the window's)
};

struct TcwSpec {
  int32_t x, y, w, h;
  uint16_t background;
  std::initializer_list<TcwItem> lang, text, textAreas, areas, bitmaps, lines, rects, fields, textFields;
  std::initializer_list<TcwItem> bars = {};
};

struct TcaWindow {
  explicit TcaWindow(const TcwSpec &s);
  int32_t x, y, w, h;
  uint16_t background;
  int32_t n[13]{};      // per class (class - 2)
  int32_t dropped = 0;  // items the tables had no room for (a fault of the description)
  TcwItem lang[TCW_LANG]{}, text[TCW_TEXT]{}, textAreas[TCW_TEXTAREAS]{}, areas[TCW_AREAS]{}, bitmaps[TCW_BITMAPS]{},
      lines[TCW_LINES]{}, rects[TCW_RECTS]{}, fields[TCW_FIELDS]{}, textFields[TCW_TEXTFIELDS]{}, bars[TCW_BARS]{};
  std::vector<uint32_t> pixels;
  WinInit init{};
  LabelInitRecord langInit[TCW_LANG]{}, textInit[TCW_TEXT]{};
  TextAreaInitRecord textAreaInit[TCW_TEXTAREAS]{};
  DrawAreaInitRecord areaInit[TCW_AREAS]{};
  GBitmapInitRecord bitmapInit[TCW_BITMAPS]{};
  LineInitRecord lineInit[TCW_LINES]{};
  RectangleInitRecord rectInit[TCW_RECTS]{};
  UpdFieldInitRecord fieldInit[TCW_FIELDS]{};
  TextFieldInitRecord textFieldInit[TCW_TEXTFIELDS]{};
  ProgBarInitRecord barInit[TCW_BARS]{};
  WidgetHandle langH[TCW_LANG]{}, textH[TCW_TEXT]{}, textAreaH[TCW_TEXTAREAS]{}, areaH[TCW_AREAS]{},
      bitmapH[TCW_BITMAPS]{}, lineH[TCW_LINES]{}, rectH[TCW_RECTS]{}, fieldH[TCW_FIELDS]{},
      textFieldH[TCW_TEXTFIELDS]{}, barH[TCW_BARS]{};
  LabelObject langO[TCW_LANG]{}, textO[TCW_TEXT]{};
  TextAreaObject textAreaO[TCW_TEXTAREAS]{};
  DrawAreaObject areaO[TCW_AREAS]{};
  GBitmapObject bitmapO[TCW_BITMAPS]{};
  LineObject lineO[TCW_LINES]{};
  RectangleObject rectO[TCW_RECTS]{};
  UpdFieldObject fieldO[TCW_FIELDS]{};
  TextFieldObject textFieldO[TCW_TEXTFIELDS]{};
  ProgBarObject barO[TCW_BARS]{};
  WindowInfo info{};
  ToolkitWindow win{};
  int32_t created = 0;
};

// Creates the toolkit window once; the first fatal status is returned.
QMX_Status tcw_Create(TcaWindow *w);
