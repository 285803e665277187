// Least form of the colours, display mode and backlight
// (the alarm and window module replaces this file).
#include "frontend/fe_colours.h"

#include "frontend/fe_constdb.h"
#include "gui/wtk_lang.h"

static uint16_t gTransparent = 0xFFFE;

QMX_Status fe_ResetObjectsColorConfig(ConstDB *db)
{
  static const uint16_t kColours[] = {0xFFFE, 0x0000, 0x0000, 0x8000, 0xF800, 0xF800, 0xF800,
                                      0x0400, 0x000E, 0xF81F, 0xF81F, 0xF81F, 0x000E, 0x000E};
  uint32_t offset = CDB_SEA_COLOR;
  for (uint16_t c : kColours) {
    cdb_SetU16(db, offset, c);
    offset += 2;
  }
  gTransparent = fe_PCONST_GetSeaColor(db);
  return QMX_SUCCESS;
}

uint16_t fe_GetTransparentColor(void) { return gTransparent; }
QMX_Status COL_SetObjectsColorConfig(ConstDB *) { return QMX_SUCCESS; }

// The language tables and the code table (no fonts).
QMX_Status fe_CreateAllTables(uint32_t)
{
  if (cl_GetInstalledLangs() == 0) {
    for (const uint8_t *table : LanguageTables) {
      QMX_Status st = cl_AddLanguage(table, WTK_LANG_STRINGS);
      if (qmx_IsFatal(st)) return st;
    }
  }
  return cl_SetCodePointer(CodeTable, 100);
}

QMX_Status LCD_Initialize(void) { return QMX_SUCCESS; }
QMX_Status wm_LCDSET_KeyProcess(const FeKeyEvent *, int8_t, FrontEndDB *, int32_t *) { return FE_NOT_MINE; }
QMX_Status wm_LCDSET_Timeout(FrontEndDB *) { return QMX_SUCCESS; }
