// The small pop-ups over the chart (navaid abbreviation, port name,
// operation in progress) and the list of the port labels the front end has
// drawn.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/objinfo/xp_objinfo.h"
#include "gui/toolkit/wtk_lang.h"

MessageWindow AbbrvStingWin, OperationInProgressWin, PortsPopUpWinDescr;
int32_t IsAbbrWinOpen = 0, IsOperWinOpen = 0, IsPortWinOpen = 0;
PortPopUpInfo PortsPopUpInfoArray[XP_PORT_LABELS];
uint8_t ucPortsCounter = 0;
WidgetHandle *xp_PopUpChartArea = nullptr;

namespace {

uint32_t AbbrvStingWinMem[220 * 35 / 2];
uint32_t OperationInProgressWinMem[200 * 35 / 2];
uint32_t PortsPopUpWinMem[450 * 35 / 2];

enum : int32_t { kPortLabelDistance = 12, kOperationText = 19, kNameCentre = 20 };
enum : int32_t { kTextOperationIn = 332, kTextProgress = 333 };

// The chart area the pixel positions are placed against: the one shown on
// the display, whose shuttle says which part of the chart's picture the
// screen shows (the overlay window's own area always starts at the
// picture's corner, so a point placed against it lands off its place as
// soon as the view has slid).
WidgetHandle *ChartArea()
{
  if (xp_PopUpChartArea != nullptr) return xp_PopUpChartArea;
  return ut_CallSlot(drch_GetUpcalls()->shownChartArea, nullptr);
}

// One line shown next to a view-relative pixel position, or only its text
// replaced while the window is open.
QMX_Status OpenNextTo(MessageWindow *w, int32_t *open, int32_t sizeMode, XP_Point pixel, const char *text)
{
  char lines[1][XP_MSG_LINE_CHARS] = {};
  std::strncpy(lines[0], text, XP_MSG_LINE_CHARS - 1);
  if (*open) return Mesg_Win_Update(w, lines);
  const QMX_Status s = Mesg_Win_Display(w, ChartArea(), 0xFFFF, 0x0000, 1, 13, 257, 0, sizeMode, XP_ALIGN_CENTRE,
                                        nullptr, lines, {0, 0}, pixel, 0, 1, 0, nullptr);
  if (!qmx_IsFatal(s)) *open = 1;
  return s;
}

// A language string cut to the operation text's 19 characters.
void CutLangString(int32_t id, char *out)
{
  const uint8_t *text = cl_GetLangString(id);
  const int32_t n = text != nullptr ? std::min<int32_t>(text[0], kOperationText) : 0;
  if (n > 0) std::memcpy(out, text + 1, static_cast<size_t>(n));
  out[n] = '\0';
}

QMX_Status CloseIfOpen(MessageWindow *w, int32_t *open)
{
  if (!*open) return QMX_SUCCESS;
  *open = 0;
  return Mesg_Win_Close(w);
}

}  // namespace

QMX_Status AbbrvStingWin_Init(void) { return Mesg_Win_Create(&AbbrvStingWin, AbbrvStingWinMem, &scrfull, 3, 220, 35); }
QMX_Status Ports_PopUPWin_Init(void)
{
  return Mesg_Win_Create(&PortsPopUpWinDescr, PortsPopUpWinMem, &scrfull, 3, 450, 35);
}
QMX_Status OperationInProgress_Init(void)
{
  return Mesg_Win_Create(&OperationInProgressWin, OperationInProgressWinMem, &scrfull, 1, 200, 35);
}

QMX_Status AbbrvStingWin_Open(XP_Point pixel, const char *text)
{
  return OpenNextTo(&AbbrvStingWin, &IsAbbrWinOpen, XP_SIZE_FIXED, pixel, text);
}
QMX_Status Ports_PopUPWin_Open(XP_Point pixel, const char *text)
{
  return OpenNextTo(&PortsPopUpWinDescr, &IsPortWinOpen, XP_SIZE_TO_TEXT, pixel, text);
}
QMX_Status AbbrvStingWin_Close(void) { return CloseIfOpen(&AbbrvStingWin, &IsAbbrWinOpen); }
QMX_Status Ports_PopUPWin_Close(void) { return CloseIfOpen(&PortsPopUpWinDescr, &IsPortWinOpen); }
QMX_Status OperationInProgress_Close(void) { return CloseIfOpen(&OperationInProgressWin, &IsOperWinOpen); }

QMX_Status OperationInProgress_Open(MeterPos chartPosition, XP_Point screenPosition, int32_t placeNear, int32_t convert)
{
  // "Operation in" and "progress...", each cut to 19 characters.
  char first[kOperationText + 1] = {}, second[kOperationText + 1] = {};
  CutLangString(kTextOperationIn, first);
  CutLangString(kTextProgress, second);
  QMX_Status s;
  char lines[1][XP_MSG_LINE_CHARS] = {};
  std::snprintf(lines[0], XP_MSG_LINE_CHARS, "%s %s", first, second);
  s = Mesg_Win_Display(&OperationInProgressWin, ChartArea(), 0x000E, 0xFFFF, 1, 3, 257, 0, XP_SIZE_FIXED,
                       XP_ALIGN_CENTRE, nullptr, lines, screenPosition, {0, 0}, 0, placeNear, convert, &chartPosition);
  if (!qmx_IsFatal(s)) IsOperWinOpen = 1;
  return s;
}

QMX_Status OperationInProgress_OpenAtBestPos(MeterPos position)
{
  return OperationInProgress_Open(position, {0, 0}, 1, 1);
}
QMX_Status OperationInProgress_OpenInCenter(void) { return OperationInProgress_Open({0, 0}, {140, 100}, 0, 0); }
QMX_Status OperationInProgress_OpenAtGivenPos(XP_Point position)
{
  return OperationInProgress_Open({0, 0}, position, 0, 0);
}

void Ports_PopUpWinInitializeArray(void) { ucPortsCounter = 0; }

QMX_Status Ports_PopUpWinCollect(int32_t x, int32_t y, const char *name)
{
  if (ucPortsCounter >= XP_PORT_LABELS) return QMX_SUCCESS;
  PortPopUpInfo &p = PortsPopUpInfoArray[ucPortsCounter++];
  p.x = x + kPortLabelDistance;
  p.y = y + kPortLabelDistance;
  std::strncpy(p.name, name != nullptr ? name : "", XP_PORT_NAME);
  p.name[XP_PORT_NAME] = '\0';
  return QMX_SUCCESS;
}

QMX_Status Ports_PopUPWin_Search(int32_t x, int32_t y, int32_t *found, char *name)
{
  *found = 0;
  name[0] = '\0';
  for (int32_t i = 0; i < ucPortsCounter && i < XP_PORT_LABELS; ++i) {
    const PortPopUpInfo &p = PortsPopUpInfoArray[i];
    if (std::abs(p.x - x) <= kPortLabelDistance && std::abs(p.y - y) <= kPortLabelDistance) {
      *found = 1;
      std::strncpy(name, p.name, XP_PORT_NAME);
      name[XP_PORT_NAME] = '\0';
      break;
    }
  }
  return QMX_SUCCESS;
}

void Ports_PaddSpacesToName(char *name)
{
  const int32_t length = static_cast<int32_t>(std::strlen(name));
  if (length >= kNameCentre) return;
  int32_t n = (kNameCentre - length) / 2;
  if (n % 2 != 0) ++n;
  char out[2 * kNameCentre + 1] = {};
  std::memset(out, ' ', static_cast<size_t>(n));
  std::memcpy(out + n, name, static_cast<size_t>(length));
  std::memset(out + n + length, ' ', static_cast<size_t>(n));
  out[2 * n + length] = '\0';
  std::strcpy(name, out);
}
