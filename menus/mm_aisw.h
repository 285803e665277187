// A window built from small tables of language labels, code-string labels,
// draw areas, lines and text fields (the AIS windows, the network windows):
// its storage, its creation and two small drawing helpers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gui/gui.h"

enum { AISW_LANG = 24, AISW_TEXT = 4, AISW_AREAS = 3, AISW_LINES = 2, AISW_FIELDS = 2 };

// One widget: lower-left corner in the window (y upward), size, font, the
// string id of a label (fields: length), colours (fields: decimals in c0).
struct AiswItem {
  int32_t x, y, w, h;
  int32_t font;
  int32_t id;
  uint16_t c0 = 0xFFFF, c1 = 0x0000;
};

struct AiswSpec {
  int32_t x, y, w, h;
  int32_t titleId, titleFont;
  std::initializer_list<AiswItem> lang, text, areas, lines, fields;
};

struct AisWindow {
  explicit AisWindow(const AiswSpec &s);
  int32_t x, y, w, h, titleId, titleFont;
  int32_t nLang = 0, nText = 0, nAreas = 0, nLines = 0, nFields = 0;
  AiswItem lang[AISW_LANG]{}, text[AISW_TEXT]{}, areas[AISW_AREAS]{}, lines[AISW_LINES]{}, fields[AISW_FIELDS]{};
  std::vector<uint32_t> pixels;
  WinInit init{};
  LabelInitRecord langInit[AISW_LANG]{}, textInit[AISW_TEXT]{};
  DrawAreaInitRecord areaInit[AISW_AREAS]{};
  LineInitRecord lineInit[AISW_LINES]{};
  TextFieldInitRecord fieldInit[AISW_FIELDS]{};
  WidgetHandle langH[AISW_LANG]{}, textH[AISW_TEXT]{}, areaH[AISW_AREAS]{}, lineH[AISW_LINES]{}, fieldH[AISW_FIELDS]{};
  LabelObject langO[AISW_LANG]{}, textO[AISW_TEXT]{};
  DrawAreaObject areaO[AISW_AREAS]{};
  LineObject lineO[AISW_LINES]{};
  TextFieldObject fieldO[AISW_FIELDS]{};
  WindowInfo info{};
  ToolkitWindow win{};
  int32_t created = 0;
  int32_t open = 0;
};

// Creates the window once; opens it at its place; closes it when open.
QMX_Status aisw_Create(AisWindow *w);
QMX_Status aisw_Open(AisWindow *w);
QMX_Status aisw_Close(AisWindow *w);
// Prints text in draw area `area` at (x, y) with the font and colour,
// transparently.
QMX_Status aisw_Print(AisWindow *w, int32_t area, int32_t font, int32_t x, int32_t y, uint16_t colour,
                      const char *text);
// Fills a rectangle of draw area `area` in a colour.
QMX_Status aisw_Fill(AisWindow *w, int32_t area, const RectRecord &r, uint16_t colour);
