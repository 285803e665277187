// The update field (class 11): one value the application refreshes as data
// arrive, formatted by the field's format number, replacing the old text on
// the screen by XOR printing (no background fill), and a row of dashes, the
// bad value, when the value is missing or does not fit.
#pragma once

#include "gui/widgets/wdg_common.h"

enum { WUF_TEXT_SIZE = 16, WUF_MAX_TEXT = 15, WUF_FORMATS = 27 };

// Format byte: bits 0-5 the format, bits 6-7 the padding (1: zeros, else
// spaces).
enum : uint8_t { WUF_FORMAT_MASK = 0x3F, WUF_PAD_MASK = 0xC0, WUF_PAD_ZEROS = 0x40 };

// The value of UpdateField and ChangeFormat, read by format: `i` for the
// formats 0, 1, 12, 14, 15, 16, 19, 20, 25 and 26, `text` for format 8,
// `d` for every other format.
union UpdValue {
  int32_t i;
  double d;
  const char *text;
};
struct ChangeFormatRecord {
  UpdValue value;
  uint8_t format;
};

struct UpdFieldInitRecord {
  WidgetInit head;
  int32_t font;
  int32_t word1, word2;  // kept, not read
  uint8_t format;
  int32_t stringBase;  // language-string id added to the value; January for format 12
  int32_t width;       // integer digits of the numeric formats
  int32_t decimals;    // format 2
};

struct UpdFieldObject {
  ControlCore core;
  uint8_t format;
  int32_t font;
  int32_t word1, word2;
  int32_t width;
  int32_t decimals;
  int32_t stringBase;
  int32_t badValue;  // 1 while the bad value is shown
  char text[WUF_TEXT_SIZE];
  char shownText[WUF_TEXT_SIZE];
  int32_t altFont;  // -1 none
};

// The text of a value in a format (at most 15 characters): success,
// WTK_VALUE_CLIPPED with the bad value, WTK_ERR_DATE (text untouched) or
// WTK_ERR_LAYOUT for formats 27-63.
QMX_Status wuf_Format(const UpdFieldObject *o, uint8_t format, const UpdValue *value, char *text);
// The bad-value text of a format (at most 15 characters).
void wuf_BadValueText(const UpdFieldObject *o, uint8_t format, char *text);

extern const WidgetClassDef UpdFieldClass;
QMX_Status wgl_DrawOnUpdField(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
