// Language and code string registers; font, pattern and bitmap registration.
#include "gui/toolkit/wtk_lang.h"

// Keeps the registered string tables, one per language plus one for language-independent codes,
// and finds strings in them by walking from length byte to length byte. Languages fill LangAreas
// from slot 0 upward, and cl_SetLanguage points ActLang at a filled slot, which is where language
// look-ups then read. Tables are held by address and not copied, so they must stay in place while
// registered. The win_System handlers check that an event record is present and hand its fields to
// the plain registration calls.
LangArea LangAreas[WTK_LANG_SLOTS];
uint8_t NumLangs;
uint8_t ActLangNum;
LangArea *ActLang;
LangArea CodeArea;

// ---- Look-up ---------------------------------------------------------------------------

const uint8_t *cl_FindString(const uint8_t *table, int32_t count, int32_t id)
{
  if (!table || id < 1 || id > count) return nullptr;
  const uint8_t *s = table;
  // A string takes its length byte plus its characters, so s[0] + 1 steps to the next one: after
  // strings of 3 and 5 characters, id 3 starts 4 + 6 = 10 bytes in. The walk relies on count being
  // no larger than the number of strings in the table.
  for (int32_t i = 1; i < id; ++i) s += s[0] + 1;
  return s;
}

const uint8_t *cl_GetLangString(int32_t id)
{
  if (!ActLang) return nullptr;
  return cl_FindString(ActLang->strings, ActLang->count, id);
}

const uint8_t *cl_GetCodeString(int32_t id) { return cl_FindString(CodeArea.strings, CodeArea.count, id); }

uint8_t cl_LangStringLen(const uint8_t *s) { return s ? s[0] : 0; }
uint8_t cl_CodeStringLen(const uint8_t *s) { return s ? s[0] : 0; }

// ---- Registers ---------------------------------------------------------------------------

QMX_Status cl_SetLanguage(int32_t n)
{
  // Cut to 8 bits, -1 becomes 255 and fails the single comparison, as cl_AddLanguage stops
  // NumLangs at 15.
  const uint8_t lang = static_cast<uint8_t>(n);
  if (lang >= NumLangs) return WTK_ERR_INDEX;
  ActLangNum = lang;
  ActLang = &LangAreas[lang];
  return QMX_SUCCESS;
}

int32_t cl_GetLanguage(void) { return ActLangNum; }
int32_t cl_GetInstalledLangs(void) { return NumLangs; }

QMX_Status cl_AddLanguage(const uint8_t *table, int32_t count)
{
  if (NumLangs >= WTK_LANG_SLOTS) return WTK_ERR_INDEX;
  LangAreas[NumLangs] = {count, table};
  ++NumLangs;
  return QMX_SUCCESS;
}

QMX_Status cl_SetCodePointer(const uint8_t *table, int32_t count)
{
  CodeArea = {count, table};
  return QMX_SUCCESS;
}

void cl_LangReset(void)
{
  for (LangArea &a : LangAreas) a = {0, nullptr};
  NumLangs = 0;
  ActLangNum = 0;
  // With no active language, cl_GetLangString returns null until a language is set again.
  ActLang = nullptr;
}

void cl_CodeReset(void) { CodeArea = {0, nullptr}; }

void cl_Reset(void)
{
  cl_LangReset();
  cl_CodeReset();
}

// ---- Resource tables ---------------------------------------------------------------------

QMX_Status win_AddFont(int32_t slot, const FontDescriptor *font) { return gr_AddFont(font, slot); }

QMX_Status win_AddBitmap(int32_t slot, const uint8_t *data, int32_t width, int32_t height, int32_t bytesPerBitmap,
                         int32_t bytesPerRow)
{
  // The low 8 bits are never negative, so one comparison bounds the index: 260 becomes slot 4, and
  // -1 becomes 255 and is refused.
  const int32_t n = slot & 0xFF;
  if (n >= GR_BITMAP_SLOTS) return GR_ERR_BITMAP_SLOT;
  BitmapDescriptor &b = BitmapInfo[n];
  b.data = data;
  b.width = width;
  b.height = height;
  b.bytesPerImage = bytesPerBitmap;
  b.bytesPerRow = bytesPerRow;
  return QMX_SUCCESS;
}

QMX_Status win_AddPattern(int32_t slot, const uint8_t *data, int32_t width, int32_t height, int32_t bytesPerPattern)
{
  const int32_t n = slot & 0xFF;
  if (n >= GR_PATTERN_SLOTS) return WTK_ERR_INDEX;
  return gr_InitPattern(data, n, width, height, bytesPerPattern);
}

// ---- System events -------------------------------------------------------------------------

QMX_Status win_SystemAddFont(WidgetHandle *, void *in, void *, ScreenContext *)
{
  const AddFontRecord *r = static_cast<const AddFontRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  return win_AddFont(r->slot, r->font);
}

QMX_Status win_SystemAddGBitmapTable(WidgetHandle *, void *in, void *, ScreenContext *)
{
  const AddBitmapRecord *r = static_cast<const AddBitmapRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  return win_AddBitmap(r->slot, r->data, r->width, r->height, r->bytesPerBitmap, r->bytesPerRow);
}

QMX_Status win_SystemAddPatternTable(WidgetHandle *, void *in, void *, ScreenContext *)
{
  const AddPatternRecord *r = static_cast<const AddPatternRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  return win_AddPattern(r->slot, r->data, r->width, r->height, r->bytesPerPattern);
}

QMX_Status win_SystemAddLangTable(WidgetHandle *, void *in, void *, ScreenContext *)
{
  const LangTableRecord *r = static_cast<const LangTableRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  QMX_Status s = cl_AddLanguage(r->table, r->count);
  if (s != QMX_SUCCESS) return s;
  // The count is 1 only just after slot 0 was filled, so later tables leave the user's choice
  // alone.
  if (NumLangs == 1) return cl_SetLanguage(0);
  return QMX_SUCCESS;
}

QMX_Status win_SystemSetCodeTable(WidgetHandle *, void *in, void *, ScreenContext *)
{
  const LangTableRecord *r = static_cast<const LangTableRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  return cl_SetCodePointer(r->table, r->count);
}
