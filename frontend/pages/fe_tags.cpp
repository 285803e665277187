// The option-list select bar.
#include "frontend/pages/fe_tags.h"

#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_dialog_ids.h"

namespace {

// Draws a list of short option texts with a select bar over one entry, moves the bar on key events
// and saves the new position in the settings record. TagSelBarInfo holds the state the functions
// share: the first visible entry, the selected entry and whether the bar is shown. A move takes
// the bar off its old row, scrolls the list where the dialog needs it, places the bar on the new
// entry and then stores both indices. Without a window the indices still change and the drawing is
// skipped. A fatal status from a drawing call ends the sequence at once.
constexpr QMX_Status kBadPointer = 0x04000010u;
constexpr QMX_Status kBadDialog = 0x04000012u;
constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kFocus = 0xF800;

// "En" "Fr" "Es" "De" "It" "Dk" "Sv" "Nl" "Su" "No" "Gr": the language
// texts of the setup menu.
const int32_t kLanguageTags[11] = {241, 242, 243, 244, 245, 255, 256, 257, 260, 262, 264};

QMX_Status Colour(TagSelBarInfo *bar, uint16_t c)
{
  const ColorRecord r = {WDA_DRAW, c};
  return WN_DASetColor(bar->window, bar->area, &r, &scrfull);
}

// Language strings carry their length in the first byte and the characters after it. The text is
// cut to maxLength, so with maxLength 3 a string of length 5 prints three characters. maxLength
// must stay below 16 to leave room for the closing zero. A missing string prints as empty text.
QMX_Status Print(TagSelBarInfo *bar, int32_t entry, int32_t x, int32_t y)
{
  char text[16] = "";
  const uint8_t *s = cl_GetLangString(bar->ids[entry]);
  if (s != nullptr) {
    const size_t n = s[0] < (size_t)bar->maxLength ? s[0] : (size_t)bar->maxLength;
    std::memcpy(text, s + 1, n);
    text[n] = '\0';
  }
  const FontRecord font = {13, 1, 1, 0};
  const PointRecord at = {x, y};
  return WN_DAPrintString(bar->window, bar->area, &font, &at, text, &scrfull);
}

// Row offset of the bar in pixels: selected 5, first 3 and a row height of 18 give 36. Unlike the
// rows in PrintRows it does not wrap, so selected should not lie before first.
int32_t BarY(const TagSelBarInfo *bar) { return (bar->selected - bar->first) * bar->rowHeight; }

QMX_Status PrintRows(TagSelBarInfo *bar)
{
  if (bar->window == nullptr) return QMX_SUCCESS;
  QMX_Status st = WN_DAClearAll(bar->window, bar->area, &scrfull);
  if (qmx_IsFatal(st)) return st;
  const TranspRecord on = {1, kWhite};
  if (qmx_IsFatal(st = WN_DASetTransparency(bar->window, bar->area, &on))) return st;
  if (qmx_IsFatal(st = Colour(bar, kBlack))) return st;
  // Entries wrap round the end of the list: with 11 entries and first 9, the rows show 9, 10, 0, 1
  // and so on. The count must not be zero.
  for (int32_t i = 0; i < bar->visible; ++i)
    if (qmx_IsFatal(st = Print(bar, (bar->first + i) % bar->count, 3, 2 + bar->rowHeight * i))) return st;
  return QMX_SUCCESS;
}

// Dialogs for which fe_PrintTags draws the list. fe_TagMoveOptEvent accepts the same ones except
// MM_DLG_GENERAL_PAGE.
bool LanguageDialog(int32_t dialog)
{
  return dialog == FE_DLG_DISPLAY_PAGE || dialog == FE_DLG_NAVIGATION_PAGE || dialog == MM_DLG_GENERAL_PAGE ||
         dialog == FE_DLG_3D_PAGE || dialog == FE_DLG_LANGUAGE;
}

// Scrolls the list so that its first visible entry is `first`.
QMX_Status ScrollTo(TagSelBarInfo *bar, int32_t first)
{
  // An unchanged first entry needs no redraw, which spares reprinting the rows on moves that do
  // not scroll.
  if (first == bar->first) return QMX_SUCCESS;
  bar->first = first;
  if (bar->window == nullptr) return QMX_SUCCESS;
  QMX_Status st = WN_WinRefresh(bar->window, 1, &scrfull);
  if (qmx_IsFatal(st)) return st;
  return PrintRows(bar);
}

}  // namespace

// One bar state serves every dialog handled here, not just the language one. The first 11 must
// match the length of kLanguageTags, because entries index that array.
TagSelBarInfo LangsTagSelBarInfo = {nullptr, 0, kLanguageTags, 11, 11, 0, 0, 23, 18, 0, 3};

QMX_Status fe_InitTagsData(FrontEndDB *ctx)
{
  if (ctx->constDB == nullptr) return QMX_SUCCESS;
  TagSelBarInfo &bar = LangsTagSelBarInfo;
  // The remainder keeps a stored value inside the list whatever the record holds: 13 with 11
  // entries becomes 2.
  bar.first = fe_PCONST_GetFstLangTag(ctx->constDB) % bar.count;
  bar.selected = fe_PCONST_GetSelectedLangTag(ctx->constDB) % bar.count;
  return QMX_SUCCESS;
}

QMX_Status fe_PrintTags(FrontEndDB *, int32_t dialog, int32_t place)
{
  if (dialog == FE_DLG_GOTO_MARK || dialog == FE_DLG_NEAREST_MENU) return QMX_SUCCESS;
  if (!LanguageDialog(dialog)) return kBadDialog;
  TagSelBarInfo *bar = &LangsTagSelBarInfo;
  QMX_Status st = PrintRows(bar);
  if (qmx_IsFatal(st) || place != 1) return st;
  // PrintRows has just cleared the area, so the bar is no longer on screen. If shown stayed 1,
  // fe_TAGS_PlaceSelectBar would skip the fill and print white text without a bar behind it.
  bar->shown = 0;
  return fe_TAGS_PlaceSelectBar(bar, bar->selected);
}

// Fills the selected row in the colour set beforehand: black to place the bar, white to remove it.
// Callers must set that colour first.
QMX_Status fe_TAGS_DrawSelectBar(TagSelBarInfo *bar)
{
  if (bar->window == nullptr) return QMX_SUCCESS;
  QMX_Status st = WN_DASetGMode(bar->window, bar->area, 0, &scrfull);
  if (qmx_IsFatal(st)) return st;
  const RectRecord r = {0, BarY(bar), bar->barWidth, bar->rowHeight};
  return WN_DADrawRectangle(bar->window, bar->area, &r, &scrfull);
}

QMX_Status fe_PrintTagOnBar(TagSelBarInfo *bar)
{
  if (bar->window == nullptr) return QMX_SUCCESS;
  return Print(bar, bar->selected, 3, BarY(bar) + 1);
}

// Takes a new entry only while no bar is shown; otherwise n is ignored and the current entry is
// just printed again in white. To move a bar, call fe_TAGS_CancelSelectBar first.
QMX_Status fe_TAGS_PlaceSelectBar(TagSelBarInfo *bar, int32_t n)
{
  if (n >= 0 && n < bar->count && bar->shown == 0) {
    bar->shown = 1;
    bar->selected = n;
    if (bar->window != nullptr) {
      QMX_Status st = Colour(bar, kBlack);
      if (qmx_IsFatal(st)) return st;
      if (qmx_IsFatal(st = fe_TAGS_DrawSelectBar(bar))) return st;
    }
  }
  if (bar->window == nullptr) return QMX_SUCCESS;
  QMX_Status st = Colour(bar, kWhite);
  if (qmx_IsFatal(st)) return st;
  return fe_PrintTagOnBar(bar);
}

// Paints the row white and prints its text in black again. The selected index is kept, so
// fe_PS_MoveSelectBar can count on from it.
QMX_Status fe_TAGS_CancelSelectBar(TagSelBarInfo *bar)
{
  if (bar->shown != 1) return QMX_SUCCESS;
  bar->shown = 0;
  if (bar->window == nullptr) return QMX_SUCCESS;
  QMX_Status st = Colour(bar, kWhite);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = fe_TAGS_DrawSelectBar(bar))) return st;
  if (qmx_IsFatal(st = Colour(bar, kBlack))) return st;
  return fe_PrintTagOnBar(bar);
}

QMX_Status fe_TAGS_DrawSelectBarBorder(TagSelBarInfo *bar, int32_t on)
{
  if (bar->window == nullptr) return QMX_SUCCESS;
  // Switching the border off draws it in black, the colour of the placed bar, so it merges into
  // the bar.
  QMX_Status st = Colour(bar, on ? kFocus : kBlack);
  if (qmx_IsFatal(st)) return st;
  const RectRecord outer = {0, BarY(bar), bar->barWidth - 1, bar->rowHeight};
  if (qmx_IsFatal(st = WN_DADrawHollowRect(bar->window, bar->area, &outer, &scrfull))) return st;
  // Lies one pixel inside the outer frame on each side, making the border two pixels thick.
  const RectRecord inner = {1, BarY(bar) + 1, bar->barWidth - 3, bar->rowHeight - 2};
  return WN_DADrawHollowRect(bar->window, bar->area, &inner, &scrfull);
}

QMX_Status fe_TAGS_PlaceHilight(int32_t on) { return fe_TAGS_DrawSelectBarBorder(&LangsTagSelBarInfo, on); }

QMX_Status fe_PS_MoveSelectBar(TagSelBarInfo *bar, int32_t move, int32_t dialog, int32_t kind, FrontEndDB *ctx)
{
  // Must come before any index changes, because the old row's position is worked out from first
  // and selected.
  QMX_Status st = fe_TAGS_CancelSelectBar(bar);
  if (qmx_IsFatal(st)) return st;
  // Moves wrap at both ends: with 11 entries, 1 leads from entry 10 to 0 and 2 leads from 0 to 10.
  // The scroll start chosen below puts entry 5 at first 3, and entries 0 to 2 at first 0.
  int32_t entry = bar->selected;
  if (move == 1)
    entry = entry + 1 >= bar->count ? 0 : entry + 1;
  else if (move == 2)
    entry = entry == 0 ? bar->count - 1 : entry - 1;
  // The bar stays on the third row while the list scrolls.
  int32_t candidate = entry <= 2 ? 0 : entry - 2;
  ConstDB *db = ctx->constDB;
  switch (dialog) {
  case FE_DLG_DISPLAY_PAGE:
  case FE_DLG_3D_PAGE:
    // In these two cases the chosen entry itself becomes the first visible one, so the bar stays
    // on the top row.
    if ((dialog == FE_DLG_DISPLAY_PAGE && kind == 0) || (dialog == FE_DLG_3D_PAGE && kind == 2)) candidate = entry;
    if (qmx_IsFatal(st = ScrollTo(bar, candidate))) return st;
    if (qmx_IsFatal(st = fe_TAGS_PlaceSelectBar(bar, entry))) return st;
    if (dialog == FE_DLG_3D_PAGE) {
      if (kind != 2) return kBadDialog;
      // Both indices are saved, since the bar's row depends on their difference. They are stored
      // as bytes, so a list may not exceed 256 entries.
      fe_PCONST_SetFst3DTextureModeTag(db, (uint8_t)bar->first);
      fe_PCONST_SetSelected3DTextureModeTag(db, (uint8_t)bar->selected);
    } else if (kind == 2) {
      fe_PCONST_SetFstDepthContTag(db, (uint8_t)bar->first);
      fe_PCONST_SetSelectedDepthContTag(db, (uint8_t)bar->selected);
    } else if (kind == 1) {
      fe_PCONST_SetFstSafetyContTag(db, (uint8_t)bar->first);
      fe_PCONST_SetSelectedSafetyContTag(db, (uint8_t)bar->selected);
    } else if (kind == 0) {
      fe_PCONST_SetFstDisplayModeTag(db, (uint8_t)bar->first);
      fe_PCONST_SetSelectedDisplayModeTag(db, (uint8_t)bar->selected);
    } else {
      return kBadDialog;
    }
    return QMX_SUCCESS;
  case FE_DLG_NAVIGATION_PAGE:
    // Entry 2 scrolls the list by one and the others show it from the start, so entries 0, 1 and 2
    // put the bar on rows 0, 1 and 1.
    if (qmx_IsFatal(st = ScrollTo(bar, entry == 2 ? 1 : 0))) return st;
    if (qmx_IsFatal(st = fe_TAGS_PlaceSelectBar(bar, entry))) return st;
    fe_PCONST_SetFstTrackingModeTag(db, (uint8_t)bar->first);
    fe_PCONST_SetSelectedTrackingModeTag(db, (uint8_t)bar->selected);
    return QMX_SUCCESS;
  case FE_DLG_LANGUAGE:
    // The language list does not scroll here; only the bar moves. The border follows the placing,
    // because filling the bar would paint over it.
    if (qmx_IsFatal(st = fe_TAGS_PlaceSelectBar(bar, entry))) return st;
    if (qmx_IsFatal(st = fe_TAGS_DrawSelectBarBorder(bar, 1))) return st;
    fe_PCONST_SetFstLangTag(db, (uint8_t)bar->first);
    fe_PCONST_SetSelectedLangTag(db, (uint8_t)bar->selected);
    return QMX_SUCCESS;
  default: return kBadDialog;
  }
}

QMX_Status fe_TagMoveOptEvent(FrontEndDB *ctx, const FeDialog *dialog, int32_t kind, int32_t *selected)
{
  if (ctx == nullptr || dialog == nullptr || selected == nullptr) return kBadPointer;
  if (dialog->id != FE_DLG_DISPLAY_PAGE && dialog->id != FE_DLG_NAVIGATION_PAGE && dialog->id != FE_DLG_3D_PAGE &&
      dialog->id != FE_DLG_LANGUAGE)
    return kBadDialog;
  TagSelBarInfo *bar = &LangsTagSelBarInfo;
  // With any other direction nothing moves and the caller just gets the current entry. After a
  // fatal status *selected is left untouched.
  if (dialog->moveDir == 1 || dialog->moveDir == 2) {
    const QMX_Status st = fe_PS_MoveSelectBar(bar, dialog->moveDir, dialog->id, kind, ctx);
    if (qmx_IsFatal(st)) return st;
  }
  *selected = bar->selected;
  return QMX_SUCCESS;
}
