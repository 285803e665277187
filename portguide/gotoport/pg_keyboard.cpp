// The go-to-port keyboard: the keys that continue a port name of the chart,
// the walk over them with the cursor keys, typing with ENTER and CLEAR.
#include <cstring>

#include "frontend/keys/fe_steering.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_display_setup.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "portguide/gotoport/pg_window.h"

// Turns cursor keys, ENTER and CLEAR into a typed port name, offering only characters that follow
// the text in some found name. A change of the text goes into PgGoto.text first, then
// fe_PORT_GetKeysTobeEnable rebuilds the enabled keys and fe_PORT_Print searches again with the
// same text. The highlight is an index into the enabled keys, so it is set after they are rebuilt
// and before pg_DrawKeyboard. When no key continues the text, or a move leaves the keys, the focus
// passes to the list or the menu bar.
#define PG_TRY(expr)                        \
  do {                                      \
    const QMX_Status pg_st_ = (expr);       \
    if (qmx_IsFatal(pg_st_)) return pg_st_; \
  } while (0)

// The order is also the layout: indexes 0 to 20 (A to U) form the upper row, 21 to 39 the lower
// one, with the blank at 29.
const char PgKeyChars[PG_KEYS + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-,. 1234567890";

namespace {

int32_t KeyIndex(char c)
{
  // strchr would find the terminator too and give index 40, one past the key flags.
  if (c == '\0') return -1;
  const char *at = std::strchr(PgKeyChars, c);
  return at == nullptr ? -1 : static_cast<int32_t>(at - PgKeyChars);
}

// The first enabled key of a keyboard row, or -1.
int32_t FirstOfRow(int32_t row)
{
  const PgGotoPort &g = PgGoto;
  for (int32_t e = 0; e < g.enabledCount; ++e)
    if (fe_GetKeyRowIndex(g.enabled[e]) == row) return e;
  return -1;
}

QMX_Status ShowTyped()
{
  char shown[PG_TEXT];
  fe_ConverttoLowerString(PgGoto.text, shown, sizeof shown);
  return pg_ShowText(shown);
}

}  // namespace

QMX_Status fe_PORT_GetKeysTobeEnable(FrontEndDB *, const char *text)
{
  PgGotoPort &g = PgGoto;
  PG_TRY(fe_GetSiteCodesByNameFromBuffer(text, PortIndexes, &g.foundCount));
  g.walker = PortPage{0, g.foundCount, 0, 0};
  bool on[PG_KEYS] = {};
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  char name[FE_PORT_NAME_BYTES];
  for (int32_t i = 0; i < g.foundCount; ++i) {
    fe_GetPortNameFromIndexes(PortIndexes[i], name);
    int32_t at = 0;
    if (length > 0) {
      // The first place where a word of the name begins with the text (the
      // names are found that way).
      at = fe_stristrindex(name, text, 0, 1);
      while (at > 0 && name[at - 1] != ' ') at = fe_stristrindex(name, text, at + 1, 1);
      // Without this check a name with no word beginning with the text would be read before its
      // start.
      if (at < 0) continue;
    }
    // With "HA" typed, "NEW HAVEN" matches at 4, so name[6] enables V. A name that ends with the
    // text gives the terminator and enables nothing.
    const int32_t key = KeyIndex(name[at + length]);
    if (key >= 0) on[key] = true;
  }
  g.enabledCount = 0;
  for (int32_t k = 0; k < PG_KEYS; ++k)
    if (on[k]) g.enabled[g.enabledCount++] = PgKeyChars[k];
  // Keeps the index inside the shorter key list; with no keys left it becomes -1.
  if (g.highlight >= g.enabledCount) g.highlight = g.enabledCount - 1;
  return QMX_SUCCESS;
}

QMX_Status fe_PORT_KeyboardActivate(FrontEndDB *ctx, int32_t fromList)
{
  PgGotoPort &g = PgGoto;
  PG_TRY(fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, FE_DLG_GOTO_PORT));
  g.selected = -1;
  g.text[0] = '\0';
  PG_TRY(pg_ShowText(""));
  PG_TRY(fe_PORT_GetKeysTobeEnable(ctx, ""));
  // Something was typed since the last activation, so the page is composed again for the empty
  // text; otherwise redrawing the page on show is enough.
  if (g.filterFlag) {
    g.filter[0] = '\0';
    g.filterFlag = 0;
    PG_TRY(fe_PORT_Print(ctx, 0));
  } else {
    PG_TRY(fe_PORT_Print(ctx, 4));
  }
  g.keyboardActive = 1;
  g.highlight = g.enabledCount > 0 ? 0 : -1;
  if (fromList || g.fromPort) {
    // The lower key row lies next to the list, so a focus coming up from there lands on it when it
    // has an enabled key.
    const int32_t lower = FirstOfRow(2);
    if (lower >= 0) g.highlight = lower;
    g.fromPort = 0;
  }
  return pg_DrawKeyboard();
}

QMX_Status pg_KeyboardType(FrontEndDB *ctx)
{
  PgGotoPort &g = PgGoto;
  if (g.highlight < 0 || g.highlight >= g.enabledCount) return QMX_SUCCESS;
  const char c = g.enabled[g.highlight];
  const size_t used = std::strlen(g.text);
  if (used + 1 >= sizeof g.text) return QMX_SUCCESS;
  const size_t filtered = std::strlen(g.filter);
  // CLEAR shortens the text but not this record, so it can fill up first and needs its own limit.
  if (filtered + 1 < sizeof g.filter) {
    g.filter[filtered] = c;
    g.filter[filtered + 1] = '\0';
  }
  g.filterFlag = 1;
  g.text[used] = c;
  g.text[used + 1] = '\0';
  PG_TRY(fe_PORT_GetKeysTobeEnable(ctx, g.text));
  if (g.enabledCount == 0) {
    // Nothing continues the text: the list takes the focus.
    g.keyboardActive = 0;
    g.highlight = -1;
    PG_TRY(fe_PORT_Print(ctx, 0));
    g.selected = 0;
    PG_TRY(pg_DrawRow(0, 1));
    PG_TRY(pg_ShowText(g.page.rows > 0 ? g.page.name[0] : ""));
    return pg_DrawKeyboard();
  }
  PG_TRY(fe_PORT_Print(ctx, 0));
  PG_TRY(ShowTyped());
  g.highlight = 0;
  return pg_DrawKeyboard();
}

QMX_Status fe_Keyboard_KeyClearEvent(FrontEndDB *ctx)
{
  PgGotoPort &g = PgGoto;
  // With nothing left to delete, CLEAR closes the dialog.
  if (!g.keyboardActive || g.text[0] == '\0') return fe_CloseDialogMenu(ctx);
  g.text[std::strlen(g.text) - 1] = '\0';
  PG_TRY(fe_PORT_GetKeysTobeEnable(ctx, g.text));
  PG_TRY(fe_PORT_Print(ctx, 0));
  PG_TRY(ShowTyped());
  g.highlight = g.enabledCount > 0 ? 0 : -1;
  return pg_DrawKeyboard();
}

QMX_Status pg_KeyboardMove(FrontEndDB *ctx, int32_t direction)
{
  PgGotoPort &g = PgGoto;
  if (g.enabledCount == 0) return direction == 1 ? pg_FocusToMenuBar(ctx) : pg_FocusToList(ctx, 1);
  if (g.highlight < 0 || g.highlight >= g.enabledCount) g.highlight = 0;
  const char current = g.enabled[g.highlight];
  switch (direction) {
  case 3:
    if (g.highlight == 0) return pg_FocusToList(ctx, 1);
    --g.highlight;
    break;
  case 4:
    if (g.highlight == g.enabledCount - 1) return pg_FocusToList(ctx, 1);
    ++g.highlight;
    break;
  case 2: {
    // V to Z stand in the lower row already, so down leaves for the list. From other keys down
    // takes the next enabled lower-row key: with A, K and W enabled, A goes to W.
    if (current >= 'V' && current <= 'Z') return pg_FocusToList(ctx, 0);
    int32_t next = -1;
    for (int32_t e = g.highlight + 1; e < g.enabledCount && next < 0; ++e)
      if (fe_GetKeyRowIndex(g.enabled[e]) == 2) next = e;
    if (next < 0) return pg_FocusToList(ctx, 0);
    g.highlight = next;
    break;
  }
  case 1: {
    if (fe_GetKeyRowIndex(current) == 1) return pg_FocusToMenuBar(ctx);
    const int32_t upper = FirstOfRow(1);
    if (upper < 0) return pg_FocusToMenuBar(ctx);
    g.highlight = upper;
    break;
  }
  default: return fe_CloseDialogMenu(ctx);
  }
  return pg_DrawKeyboard();
}
