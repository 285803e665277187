// The guide's header, menu bar and shared state.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chart/ports/sx_guide.h"
#include "chart/ports/sx_sites.h"
#include "chartdraw/presentation/pl_popups.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_screen.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_types.h"
#include "gui/graphics/gr_text.h"
#include "menus/mm_status_services.h"
#include "menus/pick/mm_pick.h"
#include "menus/menubar/mm_display_setup.h"
#include "portguide/guide/krm_draw.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_info.h"
#include "portguide/guide/krm_service_table.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_menu_services.h"

// Keeps the port and the menu item the guide is on, and paints the header and the menu bar from
// them. krm_MakeGuideBars has to run before the bars can be drawn or shown. fe_KRMIIILoadPortInfo
// takes the picked port into PortInfo and writes the header; krm_UpdateKRMIIIMenu works out the
// label positions from MenuLocation, and fe_KRMIIISetMenuItem draws at them. The message window is
// separate and is made anew on each opening.
int32_t MenuLocation = 0;
int32_t SubMenu = 0;

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kDark = 0x000E, kRed = 0xF800;
constexpr int32_t kLabelFont = 4, kNameFont = 13, kTelFont = 12;
constexpr int32_t kLangIdx[4] = {433, 434, 435, 453};
constexpr int32_t kLabelMax = 14;

KrmPortInfo PortInfo;
// These lengths and the positions below are results of krm_UpdateKRMIIIMenu; until its first run
// the positions are all 0.
int32_t StringMinLen[4] = {5, 6, 6, 4};
int32_t StringPosX[4];
int32_t Gap = 0, AvailSapce = 0;
KrmWindow gHeader, gMenu, gMessage;
int32_t gOpen = 0;

int32_t LabelText(int32_t index, char *out)
{
  krm_LangText(kLangIdx[index], out, kLabelMax + 1);
  return static_cast<int32_t>(std::strlen(out));
}

// The current item counts with its full text, up to 14 characters, the others with no more than
// their short length.
int32_t ShownLength(int32_t index, int32_t current)
{
  char label[kLabelMax + 1];
  const int32_t n = LabelText(index, label);
  return index == current ? n : std::min(n, StringMinLen[index]);
}

}  // namespace

int32_t krm_GetMenuLocation(void) { return MenuLocation; }

void krm_GetPortInfo(KrmPortInfo *out) { *out = PortInfo; }

int32_t krm_GuideIsOpen(void) { return gOpen; }

void krm_MenuLayout(int32_t x[4], int32_t minLen[4])
{
  for (int32_t i = 0; i < 4; ++i) {
    x[i] = StringPosX[i];
    minLen[i] = StringMinLen[i];
  }
}

QMX_Status fe_KRMIIISetMenuItem(int32_t index, int32_t selected, int32_t focused)
{
  if (index < 0 || index > 3) return QMX_SUCCESS;
  char label[kLabelMax + 1];
  int32_t n = LabelText(index, label);
  if (!selected) n = std::min(n, StringMinLen[index]);
  label[n] = '\0';
  const int32_t x = StringPosX[index];
  // Leaves 2 pixels of paper on either side of the text, as the box starts at x - 2.
  const int32_t width = krm_TextWidth(kLabelFont, n) + 4;
  const uint16_t paper = selected ? kWhite : kDark, ink = selected ? kDark : kWhite;
  // An unselected label is framed in its own paper colour, which paints over a red or white frame
  // left from before.
  const uint16_t frame = !selected ? kDark : focused ? kRed : kWhite;
  KRM_TRY(krm_WinFill(&gMenu, x - 2, 1, width, 18, paper));
  KRM_TRY(krm_WinFrame(&gMenu, x - 2, 1, width, 18, frame));
  KRM_TRY(krm_WinPrint(&gMenu, kLabelFont, x, 1, label, ink));
  return krm_WinRefresh(&gMenu);
}

QMX_Status krm_UpdateKRMIIIMenu(FrontEndDB *, int32_t previous)
{
  // Restored on each call, because a crowded layout leaves 4 in every entry.
  static const int32_t kNormal[4] = {5, 6, 6, 4};
  std::copy(kNormal, kNormal + 4, StringMinLen);
  int32_t count = 0;
  for (int32_t i = 0; i < 4; ++i) count += ShownLength(i, MenuLocation);
  // Characters count as 9 pixels here. A count of 21 leaves 5 spare: AvailSapce is 41, Gap 10, the
  // first label starts at x 5, and the remaining 31 put 10 pixels between labels.
  int32_t spare = 26 - count;
  // From 24 characters on, the labels that are not current shrink to 4 and the spare is fixed at
  // 3, which gives a start at x 2 and 6 pixels between labels.
  if (count >= 24) {
    std::fill(StringMinLen, StringMinLen + 4, 4);
    spare = 3;
  }
  AvailSapce = spare * 9 - 4;
  Gap = AvailSapce / 4;
  AvailSapce -= Gap;
  StringPosX[0] = Gap / 2;
  for (int32_t i = 1; i < 4; ++i)
    StringPosX[i] = StringPosX[i - 1] + ShownLength(i - 1, MenuLocation) * 9 + AvailSapce / 3;
  if (previous == MenuLocation) return fe_KRMIIISetMenuItem(MenuLocation, 1, 1);
  KRM_TRY(krm_WinFill(&gMenu, 0, 0, gMenu.width, gMenu.height, kDark));
  for (int32_t i = 0; i < 4; ++i) KRM_TRY(fe_KRMIIISetMenuItem(i, i == MenuLocation, i == MenuLocation));
  return QMX_SUCCESS;
}

QMX_Status fe_KRMIIILoadPortInfo(FrontEndDB *ctx)
{
  FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  const FeDrawnPorts &p = fe_CtxScreen(ctx)->drawnPorts;
  const int32_t i = fe_CtxRouteEdit(ctx)->pickedPort;
  PortInfo = KrmPortInfo{};
  // An index outside the drawn ports gives code 0, and the name lookup still runs with it.
  PortInfo.code = i >= 0 && i < p.count && i < FE_DRAWN_PORTS ? p.entry[i].code : 0;
  char raw[KRM_PORT_NAME] = {};
  KRM_TRY(sx_GetPortName(&portDb->sxDraw, PortInfo.code, raw, sizeof raw));
  raw[sizeof raw - 1] = '\0';
  // PortInfo keeps the name as it was read; only the header's title goes through the case
  // conversion.
  std::memcpy(PortInfo.name, raw, sizeof PortInfo.name);
  char title[KRM_PORT_NAME];
  fe_ConverttoLowerString(raw, title, sizeof title);

  KRM_TRY(krm_WinFill(&gHeader, 0, 0, gHeader.width, gHeader.height, kWhite));
  KRM_TRY(
      krm_WinPrint(&gHeader, kNameFont, krm_TextWidth(kNameFont, 1), 17 - gr_GetFontHeight(kLabelFont), title, kBlack));
  char tel[8 + SX_GUIDE_NAME] = "Tel: ";
  static OtherDataInfo info;
  // The number is optional: without a text entry the header shows the bare prefix.
  if (sx_GetOtherDataByName(&portDb->sxDraw, PortInfo.code, "Tel.", &info) == QMX_SUCCESS &&
      info.valueType == SX_VALUE_TEXT && info.valueCount > 0) {
    char value[SX_GUIDE_NAME];
    std::memcpy(value, info.values[0], sizeof value);
    value[sizeof value - 1] = '\0';
    std::strncat(tel, value, sizeof tel - std::strlen(tel) - 1);
  }
  // Right-aligned to end at x 474, within the header.
  const int32_t room = (474 - 200) / std::max(1, krm_TextWidth(kTelFont, 1));
  // With 10 pixels a character the room is 27 characters; a longer text loses its end, so it
  // cannot start left of x 200.
  if (static_cast<int32_t>(std::strlen(tel)) > room) tel[room] = '\0';
  const int32_t x = 474 - krm_TextWidth(kTelFont, static_cast<int32_t>(std::strlen(tel)));
  return krm_WinPrint(&gHeader, kTelFont, x, 1, tel, kBlack);
}

QMX_Status krm_OpenMsgWindow(int32_t textId, int32_t x, int32_t y)
{
  KRM_TRY(krm_WinMake(&gMessage, x, y, 480, 20));
  gMessage.x = x;
  gMessage.y = y;
  // Closed first if still shown, because krm_WinShow uses x and y only when it opens a window.
  KRM_TRY(krm_WinShow(&gMessage, 0));
  char text[64];
  krm_LangText(textId, text, sizeof text);
  KRM_TRY(krm_WinFill(&gMessage, 0, 0, gMessage.width, gMessage.height, kWhite));
  KRM_TRY(krm_WinPrint(&gMessage, kNameFont, 4, 3, text, kBlack));
  return krm_WinShow(&gMessage, 1);
}

QMX_Status krm_CloseMsgWindow(void) { return krm_WinShow(&gMessage, 0); }

QMX_Status krm_MakeGuideBars(void)
{
  // Bottom edges at 214 and 194 with heights of 20 put the header directly on top of the menu bar.
  KRM_TRY(krm_WinMake(&gHeader, 0, 214, 480, 20));
  return krm_WinMake(&gMenu, 0, 194, 480, 20);
}

// Only records the state; no window is opened or closed here.
void krm_SetGuideOpen(int32_t open) { gOpen = open; }

QMX_Status krm_ShowGuideBars(int32_t show)
{
  KRM_TRY(krm_WinShow(&gHeader, show));
  return krm_WinShow(&gMenu, show);
}
