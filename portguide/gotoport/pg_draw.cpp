// The go-to-port window: one drawing area over the whole window (y upward),
// holding the list with its scroll bar at the bottom, the keyboard above it
// and the typed text at the top.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_text.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "portguide/gotoport/pg_window.h"

namespace {

constexpr uint16_t kWindow = 0xC618, kListPaper = 0xDEDB, kWhite = 0xFFFF, kBlack = 0x0000;
constexpr uint16_t kKeyInk = 0x000E, kKeyOff = 0x8412, kSelected = 0x000E;
constexpr int32_t kListX = 6, kListY = 3, kListW = 454, kListH = 130;
constexpr int32_t kKeysX = 4, kKeysY = 135, kKeysW = 472, kKeysH = 45;
constexpr int32_t kTextX = 195, kTextY = 181, kTextW = 90, kTextH = 20;
constexpr int32_t kBarX = 462, kBarW = 12;
constexpr int32_t kArrowH = 12;  // the arrow boxes at the two ends of the bar
constexpr int32_t kRowFont = 13, kKeyFont = 14, kNarrowFont = 12, kSmallFont = 11;

}  // namespace

MkDrawWindow PgGotoWindow;

QMX_Status pg_Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  QMX_Status st = WN_DASetColor(&PgGotoWindow.win, 0, &c, &scrfull);
  if (qmx_IsFatal(st)) return st;
  const RectRecord r = {x, y, w, h};
  return WN_DADrawRectangle(&PgGotoWindow.win, 0, &r, &scrfull);
}

QMX_Status pg_Frame(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  QMX_Status st = WN_DASetColor(&PgGotoWindow.win, 0, &c, &scrfull);
  if (qmx_IsFatal(st)) return st;
  const RectRecord r = {x, y, w, h};
  return WN_DADrawHollowRect(&PgGotoWindow.win, 0, &r, &scrfull);
}

QMX_Status pg_Text(int32_t font, int32_t x, int32_t y, const char *text, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  QMX_Status st = WN_DASetColor(&PgGotoWindow.win, 0, &c, &scrfull);
  if (qmx_IsFatal(st)) return st;
  return mk_PrintOnDrawWindow(&PgGotoWindow, font, x, y, text);
}

int32_t pg_RowHeight(void)
{
  const int32_t h = gr_GetFontHeight(kRowFont);
  return h > 0 && h <= 15 ? h : 14;
}

int32_t pg_RowY(int32_t row)
{
  const int32_t h = pg_RowHeight();
  return 127 - (row + 1) * h - row;
}

QMX_Status pg_MakeWindow(void)
{
  if (PgGotoWindow.made) return QMX_SUCCESS;
  QMX_Status st = mk_MakeDrawWindow(&PgGotoWindow, PG_WINDOW_W, PG_WINDOW_H);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = pg_Fill(0, 0, PG_WINDOW_W, PG_WINDOW_H, kWindow))) return st;
  if (qmx_IsFatal(st = pg_Fill(kKeysX, kKeysY, kKeysW, kKeysH, kWhite))) return st;
  if (qmx_IsFatal(st = pg_Frame(kTextX - 1, kTextY - 1, kTextW + 2, kTextH + 2, kBlack))) return st;
  if (qmx_IsFatal(st = pg_Fill(kTextX, kTextY, kTextW, kTextH, kWhite))) return st;
  // The frame around the list and its scroll bar.
  return pg_Frame(kListX - 2, kListY - 2, kBarX + kBarW + 2 - (kListX - 2), kListH + 4, kBlack);
}

// The text's width in pixels with a font of the rack (-1 when the font is missing).
int32_t pg_TextWidth(int32_t font, const char *text)
{
  if (font < 0 || font >= GR_FONT_SLOTS || FontsRack[font] == nullptr) return -1;
  return gf_GetPStrLen(nullptr, FontsRack[font], text, 'S');
}

QMX_Status pg_ShowText(const char *text)
{
  QMX_Status st = pg_Fill(kTextX, kTextY, kTextW, kTextH, kWhite);
  if (qmx_IsFatal(st) || text == nullptr || text[0] == '\0') return st;
  // A port name is read from its start: a name too wide for the row font
  // takes a narrower one; only a name that no font holds loses characters,
  // at its end, so that the typed start stays readable.
  const int32_t room = kTextW - 4;
  int32_t font = kRowFont;
  for (int32_t f : {kRowFont, kNarrowFont, kSmallFont}) {
    const int32_t w = pg_TextWidth(f, text);
    if (w < 0 || gr_GetFontHeight(f) > kTextH) continue;
    font = f;
    if (w <= room) break;
  }
  char shown[PG_TEXT];
  std::snprintf(shown, sizeof shown, "%s", text);
  for (size_t n = std::strlen(shown); n > 0 && pg_TextWidth(font, shown) > room;) shown[--n] = '\0';
  const int32_t h = std::max(gr_GetFontHeight(font), 1);
  return pg_Text(font, kTextX + 2, kTextY + std::max((kTextH - h) / 2, 0), shown, kBlack);
}

namespace {

// An arrow box of the scroll bar with its bottom row at y: a small solid
// triangle pointing up or down in a frame.
QMX_Status DrawArrowBox(int32_t y, bool up)
{
  QMX_Status st = pg_Frame(kBarX, y, kBarW, kArrowH, kBlack);
  for (int32_t i = 0; i < 4 && !qmx_IsFatal(st); ++i) {
    const int32_t row = up ? y + 4 + i : y + 7 - i;
    st = pg_Fill(kBarX + 2 + i, row, 8 - 2 * i, 1, kKeyInk);
  }
  return st;
}

QMX_Status DrawScrollBar()
{
  const PgGotoPort &g = PgGoto;
  QMX_Status st = pg_Fill(kBarX, kListY, kBarW, kListH, kWhite);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = pg_Frame(kBarX, kListY, kBarW, kListH, kBlack))) return st;
  if (qmx_IsFatal(st = DrawArrowBox(kListY + kListH - kArrowH, true))) return st;
  if (qmx_IsFatal(st = DrawArrowBox(kListY, false))) return st;
  if (g.scrollTotal <= 0) return QMX_SUCCESS;
  // The track between the arrow boxes.
  const int32_t bottom = kListY + kArrowH, track = kListH - 2 * kArrowH;
  const int32_t total = std::max(g.scrollTotal, PG_ROWS);
  const int32_t length = std::max(track * PG_ROWS / total, 8);
  const int32_t at = std::clamp(g.scrollPos, 0, std::max(total - PG_ROWS, 0));
  const int32_t room = track - length;
  const int32_t offset = total > PG_ROWS ? room * at / (total - PG_ROWS) : 0;
  // The thumb from the top of the track down.
  return pg_Fill(kBarX + 2, bottom + track - offset - length, kBarW - 4, length, kKeyInk);
}

}  // namespace

QMX_Status pg_DrawRow(int32_t row, int32_t selected)
{
  const PgGotoPort &g = PgGoto;
  if (row < 0 || row >= g.page.rows) return QMX_SUCCESS;
  const int32_t y = kListY + pg_RowY(row);
  const bool newest = g.page.code[row] == 0;
  const uint16_t paper = selected ? kSelected : newest ? kListPaper : kWhite;
  QMX_Status st = pg_Fill(kListX + 2, y, 450, pg_RowHeight() + 1, paper);
  if (qmx_IsFatal(st)) return st;
  return pg_Text(kRowFont, kListX + 4, y + 1, g.page.name[row], selected ? kWhite : kBlack);
}

QMX_Status pg_DrawList(void)
{
  const PgGotoPort &g = PgGoto;
  if (!PgGotoWindow.made) return QMX_SUCCESS;
  QMX_Status st = pg_Fill(kListX, kListY, kListW, kListH, kListPaper);
  if (qmx_IsFatal(st)) return st;
  int32_t newestRows = 0;
  for (int32_t r = 0; r < g.page.rows; ++r) {
    if (g.page.code[r] == 0) ++newestRows;
    if (qmx_IsFatal(st = pg_DrawRow(r, r == g.selected))) return st;
  }
  if (g.firstPage && newestRows > 0) {
    // The newest rows' frame: from the top of the area to just below the
    // last newest row.
    const int32_t bottom = kListY + pg_RowY(newestRows - 1) - 1;
    const int32_t top = kListY + 128;
    const int32_t x0 = kListX + 1, x1 = kListX + 453;
    if (qmx_IsFatal(st = pg_Fill(x0, bottom, x1 - x0 + 1, 1, kBlack))) return st;
    if (qmx_IsFatal(st = pg_Fill(x0, top, x1 - x0 + 1, 1, kBlack))) return st;
    if (qmx_IsFatal(st = pg_Fill(x0, bottom, 1, top - bottom + 1, kBlack))) return st;
    if (qmx_IsFatal(st = pg_Fill(x1, bottom, 1, top - bottom + 1, kBlack))) return st;
  }
  if (qmx_IsFatal(st = DrawScrollBar())) return st;
  return PgGotoWindow.shown ? WN_WinRefresh(&PgGotoWindow.win, 1, &scrfull) : QMX_SUCCESS;
}

void fe_PORT_GetKeyPosition(char key, int32_t rect[4])
{
  rect[0] = rect[1] = rect[2] = rect[3] = 0;
  const char *at = key == '\0' ? nullptr : std::strchr(PgKeyChars, key);
  if (at == nullptr) return;
  const int32_t k = static_cast<int32_t>(at - PgKeyChars);
  rect[2] = 17;
  rect[3] = 17;
  if (k < 21) {
    rect[0] = 6 + 22 * k;
    rect[1] = 25;
  } else if (k < 29) {
    rect[0] = 10 + 22 * (k - 21);
    rect[1] = 3;
  } else if (k == 29) {
    rect[0] = 187;
    rect[1] = 3;
    rect[2] = 49;
  } else {
    rect[0] = 241 + 22 * (k - 30);
    rect[1] = 3;
  }
}

int32_t fe_GetKeyRowIndex(char key)
{
  const char *at = key == '\0' ? nullptr : std::strchr(PgKeyChars, key);
  if (at == nullptr) return 0;
  return at - PgKeyChars < 21 ? 1 : 2;
}

// One key: 0 disabled, 1 enabled, 2 highlighted.
QMX_Status pg_DrawKey(char key, int32_t state)
{
  int32_t r[4];
  fe_PORT_GetKeyPosition(key, r);
  if (r[2] == 0 || !PgGotoWindow.made) return QMX_SUCCESS;
  const int32_t x = kKeysX + r[0], y = kKeysY + r[1];
  QMX_Status st = pg_Frame(x - 1, y - 1, r[2] + 1, 19, kKeyInk);
  if (qmx_IsFatal(st)) return st;
  if (qmx_IsFatal(st = pg_Fill(x, y, r[2], r[3], state == 2 ? kKeyInk : kWhite))) return st;
  const uint16_t ink = state == 2 ? kWhite : state == 1 ? kKeyInk : kKeyOff;
  if (key == ' ') {
    // The space key's mark: an open-topped bracket in the state's colour.
    const int32_t mx = x + 12, mw = r[2] - 24, my = y + 5;
    if (qmx_IsFatal(st = pg_Fill(mx, my, mw, 2, ink))) return st;
    if (qmx_IsFatal(st = pg_Fill(mx, my, 2, 6, ink))) return st;
    return pg_Fill(mx + mw - 2, my, 2, 6, ink);
  }
  const char label[2] = {key, '\0'};
  const int32_t cw = std::max(gr_GetFontWidth(kKeyFont), 1), ch = std::max(gr_GetFontHeight(kKeyFont), 1);
  return pg_Text(kKeyFont, x + (r[2] - cw) / 2, y + std::max((r[3] - ch) / 2, 0), label, ink);
}

QMX_Status pg_DrawKeyboard(void)
{
  const PgGotoPort &g = PgGoto;
  if (!PgGotoWindow.made) return QMX_SUCCESS;
  for (int32_t k = 0; k < PG_KEYS; ++k) {
    const char key = PgKeyChars[k];
    int32_t state = 0;
    if (g.keyboardActive) {
      for (int32_t e = 0; e < g.enabledCount; ++e)
        if (g.enabled[e] == key) state = e == g.highlight ? 2 : 1;
    }
    QMX_Status st = pg_DrawKey(key, state);
    if (qmx_IsFatal(st)) return st;
  }
  return PgGotoWindow.shown ? WN_WinRefresh(&PgGotoWindow.win, 1, &scrfull) : QMX_SUCCESS;
}
