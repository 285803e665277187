// The text field (class 13), the toolkit's only editable widget.
//
// The user edits one character position at a time: left and right move the
// edit cursor over the stops of the field's kind, up and down change the
// character under it, kept digit by digit within the field's limits; then
// the user confirms or aborts. The application sets the field from a value
// or a text and reads the text back on confirmation.
#pragma once

#include "gui/widgets/wdg_common.h"

enum { WTF_TEXT_SIZE = 16, WTF_MAX_LENGTH = 15, WTF_MAX_NUMERIC_LENGTH = 9 };

// Kinds of field. The value of SetTextFromVal by kind: Integer an int32_t;
// Text a const char *; Date an int32_t DDMMYY; Latitude and Longitude a
// double in degrees (negative south and west); ClockTime and MinSec a
// double HHMMSS; Bearing and Decimal a double.
namespace TextFieldKind {
enum : uint8_t {
  Integer = 0,    // zero-padded digits, 1-9 positions
  Text = 1,       // any characters, 1-15 positions
  Latitude = 2,   // DD°MM.mmm'N
  Longitude = 3,  // DDD°MM.mmm'E
  Bearing = 4,    // DDD, DDD.D or DDD.DD
  Decimal = 5,    // zero-padded digits with decimals, 1-9 positions
  ClockTime = 6,  // HH:MM in half hours
  Date = 7,       // DD/MM/YY, or DD Mmm YY with month names
  Decimal2 = 8,   // as Decimal
  MinSec = 9,     // MM'SS"
};
}

// Input of SetLimitValues and WN_TFSetLimitValue: the upper limit first.
struct LimitRecord {
  double upper;
  double lower;
};

struct TextFieldInitRecord {
  WidgetInit head;
  int32_t font;
  int32_t word1, word2;  // kept, not read
  int32_t monthNamesId;  // Date: language-string id of January; 0 numeric months
  uint8_t kind;
  int32_t length;
  int32_t decimals;
  uint16_t cursorColour, cursorTextColour;
};

struct TextFieldObject {
  ControlCore core;
  int32_t selected;  // 1: cursor shown, cursor keys taken
  uint8_t kind;
  int32_t font;
  int32_t word1, word2;
  int32_t length;
  int32_t cursor;
  int32_t drawnCursor;
  int32_t decimals;
  int32_t monthNamesId;
  char text[WTF_TEXT_SIZE];
  char savedText[WTF_TEXT_SIZE];  // KbdAbort goes back to it
  uint16_t cursorColour, cursorTextColour;
  int32_t cursorRise, cursorDrop;
  double lowerLimit, upperLimit;  // Latitude/Longitude: south/west and north/east
  const char *charSet;            // pairs of characters, each an inclusive range
};

extern const WidgetClassDef TextFieldClass;
QMX_Status wgl_DrawOnTextField(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen);
