// Registration of the string tables, fonts and bitmaps at start.
#include "frontend/settings/fe_tables.h"

#include "chartdraw/fonts/fnt_fonts.h"
#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_colours.h"
#include "gui/gui.h"

namespace {

// Feeds the window toolkit its start-up data: language strings, code strings, fonts, then bitmaps.
// Strings and fonts travel as records in toolkit events sent through SystemEvent, while bitmaps
// and their colour depths use direct calls. fe_CreateAllTables runs the whole sequence and calls
// fe_InstallAllFonts on the way, which can also be called alone to refill the same descriptors for
// another language.
typedef int32_t (*FontInit)(FontDescriptor *);

struct FontSlot {
  FontInit latin;
  FontInit alternative;  // glyphs of language 10, none when the Latin set serves
};

const FontSlot kFonts[FE_FONT_SLOTS] = {
    {fnt_INIT_Ostrandis03x05, nullptr},
    {fnt_INIT_Ostrandis06x09, nullptr},
    {fnt_INIT_Ostrandis06x11, fnt_INIT_Ostrandis06x11_gr},
    {fnt_INIT_Ostrandis07x13, fnt_INIT_Ostrandis07x13_gr},
    {fnt_INIT_Ostrandis09x15, fnt_INIT_Ostrandis09x15_gr},
    {fnt_INIT_Ostrandis11x18, fnt_INIT_Ostrandis11x18_gr},
    {fnt_INIT_Ostrandis12x21_OldEy, nullptr},
    {fnt_INIT_Ostrandis18x31, fnt_INIT_Ostrandis18x31_gr},
    {fnt_INIT_Ostrandis19x25, nullptr},
    {fnt_INIT_Ostrandis25x38, fnt_INIT_Ostrandis25x38_gr},
    {fnt_INIT_Ostrandis36x45, nullptr},
    {fnt_INIT_Ostrandis06x11, nullptr},
    {fnt_INIT_Ostrandis07x13, nullptr},
    {fnt_INIT_Ostrandis09x15, nullptr},
    {fnt_INIT_Ostrandis11x18, nullptr},
    {fnt_INIT_Ostrandis18x31, nullptr},
};

// The registered fonts point at these descriptors.
FontDescriptor fontDescriptors[FE_FONT_SLOTS];

QMX_Status SystemEvent(int32_t event, void *record)
{
  return wtk_ProcessEvent(nullptr, event, record, nullptr, nullptr);
}

}  // namespace

int32_t fe_LatinFontOf(int32_t slot)
{
  switch (slot) {
  case FE_FONT_6X11: return FE_FONT_LATIN_6X11;
  case FE_FONT_9X15: return FE_FONT_LATIN_9X15;
  case FE_FONT_11X18: return FE_FONT_LATIN_11X18;
  default: return slot;
  }
}

QMX_Status fe_InstallAllFonts(int32_t language)
{
  for (int32_t slot = 0; slot < FE_FONT_SLOTS; ++slot) {
    const FontSlot &f = kFonts[slot];
    // With language 10, slot 2 takes the _gr glyphs, but slot 11 has no alternative and stays
    // Latin; with language 0 both use the same Latin set.
    const FontInit init = language == FE_LANGUAGE_ALT_GLYPHS && f.alternative != nullptr ? f.alternative : f.latin;
    // Cleared first, because a second install reuses the descriptor and the values of the former
    // language would otherwise still be in it.
    fontDescriptors[slot] = FontDescriptor{};
    init(&fontDescriptors[slot]);
    AddFontRecord record = {slot, &fontDescriptors[slot]};
    const QMX_Status s = SystemEvent(ToolkitEvent::AddFont, &record);
    // Slots before the failing one already carry the new language, and the later ones keep what
    // they had.
    if (s != QMX_SUCCESS) return s;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_CreateAllTables(uint32_t language)
{
  QMX_Status s = QMX_SUCCESS;
  for (const uint8_t *table : LanguageTables) {
    LangTableRecord record = {table, WTK_LANG_STRINGS};
    if ((s = SystemEvent(ToolkitEvent::AddLangTable, &record)) != QMX_SUCCESS) return s;
  }
  LangTableRecord code = {CodeTable, WTK_CODE_STRINGS};
  if ((s = SystemEvent(ToolkitEvent::SetCodeTable, &code)) != QMX_SUCCESS) return s;
  if ((s = fe_InstallAllFonts(static_cast<int32_t>(language))) != QMX_SUCCESS) return s;

  // 4-bit pictures are coloured through the palette.
  uint32_t correspondence[FE_PALETTE_COLOURS];
  for (int32_t i = 0; i < FE_PALETTE_COLOURS; ++i) correspondence[i] = Col_16[i];
  if (qmx_IsFatal(s = gf_SetBmpCorresponceTable(correspondence, FE_PALETTE_COLOURS))) return s;

  for (const FeBitmapSlot &b : fe_BitmapSlots) {
    // Slot 41 gets its depth before its bitmap is added; the loop below sets it to the same 16
    // again.
    if (b.slot == 41 && qmx_IsFatal(s = gr_SetBmpColorDepth(b.slot, 16))) return s;
    s = win_AddBitmap(b.slot, b.data, b.width, b.height, b.bytes, b.bytesPerRow);
    if (s != QMX_SUCCESS) return s;
  }
  for (int32_t slot = 0; slot <= 41; ++slot)
    if (qmx_IsFatal(s = gr_SetBmpColorDepth(slot, slot <= 28 ? 4 : 16))) return s;
  // Has to follow the loop, which gives slot 13 a depth of 4 like its neighbours.
  if (qmx_IsFatal(s = gr_SetBmpColorDepth(13, 16))) return s;
  return QMX_SUCCESS;
}
