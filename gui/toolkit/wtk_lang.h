// Language and code string tables; the font, pattern and bitmap tables.
//
// All user-visible text of the windows comes from static tables of
// LangStrings (one length byte, then that many characters, no terminator),
// packed back to back and addressed by 1-based ids: one table per language
// (11 languages of 840 strings) and one language-independent code table.
// Widgets keep ids and fetch the text of the active language each time they
// draw, so switching the language and redrawing translates every window.
//
//   const uint8_t *s = cl_GetLangString(2);   // "WARNING !" in English
//   if (s) gr_PrintLangString(gc, s);          // s[0] characters from s + 1
#pragma once

#include <cstdint>

#include "gui/toolkit/wtk_core.h"

// One registered table.
struct LangArea {
  int32_t count;
  const uint8_t *strings;  // the first LangString
};

enum { WTK_LANG_SLOTS = 15, WTK_LANG_STRINGS = 840, WTK_LANGUAGES = 11, WTK_CODE_STRINGS = 91 };

extern LangArea LangAreas[WTK_LANG_SLOTS];
extern uint8_t NumLangs;
extern uint8_t ActLangNum;
extern LangArea *ActLang;  // none before the first registration
extern LangArea CodeArea;

// The product's tables, registered by the front end at start in this order
// (the language number is the slot).
extern const uint8_t *const EnglishTable;
extern const uint8_t *const FrenchTable;
extern const uint8_t *const SpanishTable;
extern const uint8_t *const GermanTable;
extern const uint8_t *const ItalianTable;
extern const uint8_t *const DanishTable;
extern const uint8_t *const DutchTable;
extern const uint8_t *const NorwegianTable;
extern const uint8_t *const FinnishTable;
extern const uint8_t *const SwedishTable;
extern const uint8_t *const PortugueseTable;  // its texts are Greek
extern const uint8_t *const CodeTable;
extern const uint8_t *const LanguageTables[WTK_LANGUAGES];

// The string of 1-based `id` in the active language; none when no language
// is active or id is outside 1..count. Linear in id.
const uint8_t *cl_GetLangString(int32_t id);
const uint8_t *cl_GetCodeString(int32_t id);
uint8_t cl_LangStringLen(const uint8_t *s);
uint8_t cl_CodeStringLen(const uint8_t *s);
// The string of `id` in a table of `count` strings (none when out of range).
const uint8_t *cl_FindString(const uint8_t *table, int32_t count, int32_t id);

// Makes language n active. A language that was never registered is refused
// with WTK_ERR_INDEX and the active language stays.
QMX_Status cl_SetLanguage(int32_t n);
int32_t cl_GetLanguage(void);
int32_t cl_GetInstalledLangs(void);
// Registers a table in the next slot; a 16th is refused with WTK_ERR_INDEX.
QMX_Status cl_AddLanguage(const uint8_t *table, int32_t count);
QMX_Status cl_SetCodePointer(const uint8_t *table, int32_t count);
void cl_LangReset(void);
void cl_CodeReset(void);
void cl_Reset(void);

// ---- Registrations (System events and plain calls) --------------------------------------

struct AddFontRecord {
  int32_t slot;
  const FontDescriptor *font;
};
struct AddBitmapRecord {
  int32_t slot;  // taken modulo 256, must be below 100
  const uint8_t *data;
  int32_t width, height;
  int32_t bytesPerBitmap, bytesPerRow;
};
struct AddPatternRecord {
  int32_t slot;  // taken modulo 256, must be below 50
  const uint8_t *data;
  int32_t width, height;
  int32_t bytesPerPattern;
};
struct LangTableRecord {
  const uint8_t *table;
  int32_t count;
};

// Font slot above 69: GR_ERR_FONT_SLOT. Bitmap slot 100 and above:
// GR_ERR_BITMAP_SLOT; pattern slot 50 and above: WTK_ERR_INDEX. The bitmap's
// colour depth is left as the graphics library holds it.
QMX_Status win_AddFont(int32_t slot, const FontDescriptor *font);
QMX_Status win_AddBitmap(int32_t slot, const uint8_t *data, int32_t width, int32_t height, int32_t bytesPerBitmap,
                         int32_t bytesPerRow);
QMX_Status win_AddPattern(int32_t slot, const uint8_t *data, int32_t width, int32_t height, int32_t bytesPerPattern);

QMX_Status win_SystemAddFont(WidgetHandle *, void *in, void *, ScreenContext *);
QMX_Status win_SystemAddGBitmapTable(WidgetHandle *, void *in, void *, ScreenContext *);
// The first registered language becomes the active one.
QMX_Status win_SystemAddLangTable(WidgetHandle *, void *in, void *, ScreenContext *);
QMX_Status win_SystemAddPatternTable(WidgetHandle *, void *in, void *, ScreenContext *);
QMX_Status win_SystemSetCodeTable(WidgetHandle *, void *in, void *, ScreenContext *);
