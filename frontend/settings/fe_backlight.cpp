// Backlight levels and the backlight window.
#include "frontend/settings/fe_backlight.h"

#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "kernel/tasks/qmx.h"
#include "kernel/devices/sys_board.h"

// Keeps the current backlight level, sends its hardware value to the LCD and runs a small window
// in which keys change it. wm_LCDSET_KeyProcess turns key events into Open, ChangeLevel or
// wm_LCDSET_Close, and wm_LCDSET_Timeout closes the window once no change has come for a while.
// LightInfo holds the level; BacklightInfo holds the open flag, the clock of the last change and
// the marker's position. A change goes to the LCD and the settings record at once, but the flash
// backup is requested only on closing. fe_CreateBacklightWindows has to run before the first
// opening.
LightInfoRecord LightInfo = {1, FE_BACKLIGHT_LEVELS, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 15}};
BacklightInfoRecord BacklightInfo = {0, 0, FE_BACKLIGHT_TIMEOUT, 8, 236, 83};

ToolkitWindow BacklightWD;
ToolkitWindow BacklightBarWD;

namespace {

constexpr int32_t kWinX = 181, kWinY = 32, kWinW = 118, kWinH = 172;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kBar = 0xFFE0, kGrey = 0x8412;
constexpr int32_t kTitleText = 747;  // "Backlight"

// Two 16-bit pixels share each word: 172 * 118 / 2 = 10148 words.
uint32_t backlightPixels[kWinH * kWinW / 2];
const WinInit kBacklightInit = {
    kWinX, kWinY, kWinW, kWinH, 2, 0, 0, 0, 0, 0, 0, {kPaper, kPaper, kPaper, kInk, 0x39E7, kGrey, kInk, kGrey}};
const LangLabelInitRecord kTitle = {{4, 152, kWinW - 8, 15, 0x300000u, kPaper, kInk}, 4, 1, 1, 0, kTitleText};
const ProgBarInitRecord kLevelBar = {
    {49, 47, 20, 104, WPB_FROM_BOTTOM | 0x08, kPaper, kBar}, 0, 0, 0, 0, FE_BACKLIGHT_LEVELS - 1, 0, 1, kInk};
WidgetHandle titleHandle, levelHandle;
LangLabelObject titleObject;
ProgBarObject levelObject;
// The arrays run in parallel: index 1 is the title label and index 10 the progress bar, so a
// widget's count, init record, handle and object must all stay at the same index.
const WindowInfo BacklightInfoWin = {
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    backlightPixels,
    &kBacklightInit,
    {nullptr, &kTitle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &kLevelBar},
    {nullptr, &titleHandle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &levelHandle},
    {nullptr, &titleObject, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &levelObject},
};

// The level bar: a marker beside the progress bar at the current level.
uint32_t barPixels[8 * 10 / 2];
const WinInit kBarInit = {236, 83, 10, 8, 0, 0, 0, 0, 0, 0, 0, {kInk, kInk, kInk, kInk, kInk, kInk, kInk, kInk}};
const WindowInfo BacklightBarInfo = {{}, barPixels, &kBarInit, {}, {}, {}};

// Level 0 sits at barY itself; with the default position level 3 gives 83 + 3 * 8 = 107 and level
// 11 gives 171.
int32_t BarY(int32_t level) { return BacklightInfo.barY + level * BacklightInfo.barStep; }

// Moves the level by one step, keeping the progress bar, the marker, the LCD and the settings
// record in agreement.
QMX_Status ChangeLevel(int32_t step, FrontEndDB *ctx)
{
  if (!BacklightInfo.open) return FE_NOTHING_TO_DO;
  const int32_t level = LightInfo.level;
  // At either end nothing is redrawn and lastChange stays as it was, so pressing up at level 11
  // does not keep the window open longer.
  if ((step > 0 && level >= LightInfo.levels - 1) || (step < 0 && level <= 0)) return QMX_SUCCESS;
  QMX_Status s = WN_WinClose(&BacklightBarWD, -1, -1, &scrfull);
  if (qmx_IsFatal(s)) return s;
  int32_t value = 0;
  // The value handed back is not used; the new level comes from LightInfo, so both must move by
  // the same single step.
  s = step > 0 ? WN_PBKbdUp(&BacklightWD, 0, &value, &scrfull) : WN_PBKbdDown(&BacklightWD, 0, &value, &scrfull);
  if (qmx_IsFatal(s)) return s;
  LCD_SetBackLight(level + step);
  // Has to follow LCD_SetBackLight, which has just put the new level into LightInfo.
  cdb_SetU32(ctx->constDB, CDB_BACKLIGHT, static_cast<uint32_t>(LightInfo.level));
  if (qmx_IsFatal(s = WN_WinOpen(&BacklightBarWD, BacklightInfo.barX, BarY(LightInfo.level), &scrfull))) return s;
  BacklightInfo.lastChange = Qmx_Retrieve_Clock();
  return QMX_SUCCESS;
}

QMX_Status Open(void)
{
  // Set before the window opens, so that the bar already stands at the current level when it
  // appears.
  QMX_Status s = WN_PBSetValue(&BacklightWD, 0, LightInfo.level, nullptr);
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(s = WN_WinOpen(&BacklightWD, kWinX, kWinY, &scrfull))) return s;
  if (qmx_IsFatal(s = WN_WinOpen(&BacklightBarWD, BacklightInfo.barX, BarY(LightInfo.level), &scrfull))) return s;
  // Set only after both windows have opened; a fatal status above leaves the flag at 0.
  BacklightInfo.open = 1;
  BacklightInfo.lastChange = Qmx_Retrieve_Clock();
  return QMX_SUCCESS;
}

}  // namespace

void LCD_SetBackLight(int32_t level)
{
  LightInfo.level = level;
  sys_LCD_BackLight(static_cast<uint32_t>(LightInfo.value[level]));
}

int32_t LCD_GetBackLight(void) { return LightInfo.level; }
int32_t LCD_GetBackLightMax(void) { return LightInfo.levels; }

QMX_Status LCD_Initialize(void)
{
  LCD_SetBackLight(static_cast<int32_t>(cdb_GetU32(fe_GetConstDB(), CDB_BACKLIGHT)));
  return QMX_SUCCESS;
}

QMX_Status fe_CreateBacklightWindows(void)
{
  BacklightWD = ToolkitWindow{};
  BacklightBarWD = ToolkitWindow{};
  BacklightInfo.open = 0;
  const QMX_Status s = WN_WinCreate(&BacklightWD, &BacklightInfoWin);
  if (qmx_IsFatal(s)) return s;
  return WN_WinCreate(&BacklightBarWD, &BacklightBarInfo);
}

int32_t wm_LCDSET_IsOpen(void) { return BacklightInfo.open; }

QMX_Status wm_LCDSET_SetWindowPos(int32_t x, int32_t y)
{
  // Only x is tested for -1. The offsets are the marker's distance from the window's corner: 181 +
  // 55 = 236 and 32 + 51 = 83. An open marker stays put until it is next opened.
  BacklightInfo.barX = x == -1 ? 236 : x + 55;
  BacklightInfo.barY = x == -1 ? 83 : y + 51;
  return QMX_SUCCESS;
}

QMX_Status wm_LCDSET_Close(void)
{
  if (!BacklightInfo.open) return QMX_SUCCESS;
  // Cleared before the windows close, so after a fatal status a further call returns success
  // without trying again.
  BacklightInfo.open = 0;
  QMX_Status s = WN_WinClose(&BacklightBarWD, -1, -1, &scrfull);
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(s = WN_WinClose(&BacklightWD, -1, -1, &scrfull))) return s;
  return fe_FlashBackup(FE_BKP_SETTINGS);
}

QMX_Status wm_LCDSET_Timeout(FrontEndDB *)
{
  if (!BacklightInfo.open) return QMX_SUCCESS;
  // Unsigned subtraction gives the elapsed ticks even when a 32-bit clock has wrapped; 720 ticks
  // keep the window open, 721 close it.
  if (Qmx_Retrieve_Clock() - BacklightInfo.lastChange < BacklightInfo.timeout) return QMX_SUCCESS;
  return wm_LCDSET_Close();
}

QMX_Status wm_LCDSET_KeyProcess(const FeKeyEvent *key, int8_t direction, FrontEndDB *ctx, int32_t *event)
{
  const bool open = BacklightInfo.open != 0;
  // While the window is open, state 2 of every key is taken here, including that of the PWR key
  // that opened it; only CLR, ENTER and GOTO close the window at this point.
  if (key->state == 2) {
    if (!open) return FE_NOT_MINE;
    *event = ME_NONE;
    if (key->index == KI_CLR || key->index == KI_ENTER || key->index == KI_GOTO) return wm_LCDSET_Close();
    return QMX_SUCCESS;
  }
  switch (key->index) {
  case KI_PWR:
    // The state is read from the key slot in the context, not from the event passed in.
    if (ctx->keys.slot[KI_PWR].state != 1) return FE_NOT_MINE;
    *event = ME_NONE;
    return open ? wm_LCDSET_Close() : Open();
  case KI_UP:
  case KI_LEFT_UP:
  case KI_RIGHT_UP: return ChangeLevel(1, ctx);
  case KI_DOWN:
  case KI_LEFT_DOWN:
  case KI_RIGHT_DOWN: return ChangeLevel(-1, ctx);
  case KI_ENCODER:
    if (direction == 0) return open ? QMX_SUCCESS : FE_NOT_MINE;
    return ChangeLevel(direction > 0 ? 1 : -1, ctx);
  case KI_CLR:
  case KI_ENTER:
  case KI_LEFT:
  case KI_RIGHT:
  case KI_GOTO:
    // Swallowed while the window is open so that no other handler acts on them; CLR, ENTER and
    // GOTO do their closing in state 2 above.
    if (!open) return FE_NOT_MINE;
    *event = ME_NONE;
    return QMX_SUCCESS;
  default:
    // Any other key closes the open window; with the window closed it
    // belongs to the others.
    if (!open) return FE_NOT_MINE;
    *event = ME_NONE;
    return wm_LCDSET_Close();
  }
}
