// The ifconfig window (dialog 84), the ping address window (dialog 85) and
// the ping output (dialog 86): the command's output in upper case, one
// line every 13 pixels from the top of the output area.
#include <cstring>
#include <string>
#include <vector>

#include "chartdraw/presentation/pl_popups.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "gui/gui.h"
#include "kernel/devices/sys_command.h"
#include "kernel/utilities/ut_string.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_network.h"
#include "frontend/task/fe_dialog_ids.h"

namespace {

// Runs ifconfig or ping as a system command and prints its output while it runs. An opening
// handler clears the output, shows the window and starts the command; mm_CommandOutputPoll then
// has to be called repeatedly to fetch the pieces that have arrived, and the closing handler stops
// the command. Both commands share gCommand, gLines and gNextY, so one output is shown at a time.
constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000;
// Indexes of the text fields in SetPingWD, in the order they are listed there. dialog.word4 holds
// the one being edited.
constexpr int32_t kFieldSubnet = 0, kFieldHost = 1;
// From 199 down in steps of 13 the last row that fits is at y = 4, which makes 16 visible lines.
constexpr int32_t kOutputFont = 2, kOutputX = 5, kOutputTop = 199, kLineStep = 13;
// Ping gets a deadline of its own; the runner ends any command a little
// after it.
constexpr int32_t kPingDeadline = 15, kPingLimit = 20, kIfconfigLimit = 10;

constexpr AiswItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id)
{
  return AiswItem{x, y, w, h, font, id, kWhite, kBlack};
}
constexpr AiswItem F(int32_t x, int32_t y) { return AiswItem{x, y, 34, 18, 3, 3, 0, TextFieldKind::Integer}; }

sys_Command gCommand;
// Makes CloseProgress harmless to repeat: the progress window is closed only if it was opened
// here.
bool gProgressShown = false;
int32_t gNextY = kOutputTop;
// Holds the printed lines including those that no longer fit on the screen.
std::vector<std::string> gLines;
// Last numbers of the ping window, kept while its output is shown.
int32_t gPingSubnet = 0, gPingHost = 0;

// The menu bar is hidden while a service window covers the screen and comes
// back with the address window.
bool gMenuHidden = false;

QMX_Status HideMenu(void)
{
  // A bar that is not on the screen is left alone and the flag stays as it is, so a second call
  // does not forget that the bar was hidden here.
  if (MenuWD.core.state < WidgetState::DrawnOnScreen) return QMX_SUCCESS;
  MM_TRY(WN_WinClose(&MenuWD, -1, -1, &scrfull));
  gMenuHidden = true;
  return QMX_SUCCESS;
}

QMX_Status MenuAndAddressBack(void)
{
  if (gMenuHidden) {
    gMenuHidden = false;
    MM_TRY(WN_WinOpen(&MenuWD, -1, -1, &scrfull));
  }
  return aisw_Open(&IPWD);
}

// Moves from the address window to a service window. The white ground has to open before w, or it
// would cover it.
QMX_Status LeaveMenuFor(AisWindow *w)
{
  MM_TRY(HideMenu());
  MM_TRY(fe_FlashBackup(FE_BKP_SETTINGS));
  MM_TRY(aisw_Close(&IPWD));
  MM_TRY(aisw_Open(&SetupBackgWD1));
  return aisw_Open(w);
}

QMX_Status ClearOutput(void)
{
  gLines.clear();
  gNextY = kOutputTop;
  // The window must exist before its draw area can be cleared; on the way to the first output this
  // comes before the window is opened.
  MM_TRY(aisw_Create(&ShowinfoWD));
  return WN_DAClearAll(&ShowinfoWD.win, 0, &scrfull);
}

QMX_Status CloseProgress(void)
{
  if (!gProgressShown) return QMX_SUCCESS;
  gProgressShown = false;
  return OperationInProgress_Close();
}

QMX_Status RunInOutputWindow(const std::vector<std::string> &args, int32_t limit)
{
  std::vector<const char *> argv;
  // The pointers lead into the strings of args and are valid only as long as args lives. The null
  // added below marks the end, since no count is passed on.
  for (const std::string &a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return mm_StartCommandOutput(argv.data(), limit);
}

// Reads one field as a number kept within 0 to 255: 300 becomes 255 and -5 becomes 0. A fatal read
// error also gives 0.
int32_t PingField(int32_t field)
{
  char text[WTF_TEXT_SIZE] = {};
  if (qmx_IsFatal(WN_TFKbdConfirm(&SetPingWD.win, field, text, &scrfull))) return 0;
  const int32_t v = ut_atoi(text);
  return v < 0 ? 0 : v > 255 ? 255 : v;
}

QMX_Status OpenPingAddress(void)
{
  MM_TRY(aisw_Open(&SetupBackgWD1));
  return aisw_Open(&SetPingWD);
}

}  // namespace

// The address of the ping: "Ping" "Address", then "192.168." subnet "."
// host.
AisWindow SetPingWD({144,
                     82,
                     192,
                     70,
                     0,
                     0,
                     {L(8, 40, 60, 20, 4, 171), L(70, 40, 116, 20, 4, 311), L(8, 10, 70, 18, 3, 428)},
                     {},
                     {AiswItem{118, 14, 2, 2, 0, 0}},  // the dot between the fields
                     {},
                     {F(80, 10), F(124, 10)}});
// The output: a draw area inside the window's frame.
AisWindow ShowinfoWD({0, 0, 480, 234, 0, 0, {}, {}, {AiswItem{10, 10, 460, 214, 0, 0}}, {}, {}});
// An empty white ground over the whole screen.
AisWindow SetupBackgWD1({0, 0, 480, 234, 0, 0, {}, {}, {AiswItem{0, 0, 480, 234, 0, 0}}, {}, {}});

// The open, move, select, leave and close handlers call this first, so it runs many times over the
// same windows and relies on aisw_Create accepting one that already exists.
QMX_Status mm_CreateNetworkWindows(void)
{
  for (AisWindow *w : {&IPWD, &SetPingWD, &ShowinfoWD, &SetupBackgWD1}) MM_TRY(aisw_Create(w));
  return QMX_SUCCESS;
}

std::vector<std::string> mm_PingArguments(int32_t subnet, int32_t host)
{
  // Large enough for any two numbers: 8 characters of prefix, up to 11 for each number, the dot
  // and the terminator make 32. Values from PingField need 16 at most.
  char address[32];
  char s[12], h[12];
  ut_itoa(subnet, s, 10);
  ut_itoa(host, h, 10);
  std::strcpy(address, "192.168.");
  std::strcat(address, s);
  std::strcat(address, ".");
  std::strcat(address, h);
  // Subnet 1 and host 20 give an address ending in 1.20, with ten requests and a deadline of 15
  // seconds. The runner's limit of 20 comes later, so ping normally ends by itself and can print
  // its summary.
  return {"ping", "-c", "10", "-w", std::to_string(kPingDeadline), address};
}

QMX_Status mm_PrintCommandPiece(const char *piece)
{
  // Pieces of one or two characters, such as an empty line, are dropped: they take no row and are
  // not kept.
  if (std::strlen(piece) < 3) return QMX_SUCCESS;
  char text[SYS_CMD_PIECE + 1];
  std::strncpy(text, piece, SYS_CMD_PIECE);
  // strncpy writes no terminator when the piece fills the buffer, so it is set here.
  text[SYS_CMD_PIECE] = '\0';
  fe_ConverttoUpperString(text, text);
  const size_t n = std::strlen(text);
  if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
  const int32_t y = gNextY;
  // Moves down for each kept piece, drawn or not. Once below 0 it stays there, and later pieces go
  // only into gLines until ClearOutput resets it.
  gNextY -= kLineStep;
  gLines.emplace_back(text);
  if (y < 0) return QMX_SUCCESS;  // below the area: nothing to draw
  return aisw_Print(&ShowinfoWD, 0, kOutputFont, kOutputX, y, kBlack, text);
}

const std::vector<std::string> &mm_CommandOutputLines(void) { return gLines; }
int32_t mm_CommandOutputNextY(void) { return gNextY; }
int32_t mm_CommandOutputRunning(void) { return sys_CommandRunning(&gCommand); }

QMX_Status mm_StartCommandOutput(const char *const *argv, int32_t limitSeconds)
{
  // A progress window left from an earlier command is closed first, so that two are not open
  // together.
  MM_TRY(CloseProgress());
  MM_TRY(OperationInProgress_OpenInCenter());
  gProgressShown = true;
  // When the command does not start, the progress window is taken down again and the output window
  // stays empty.
  if (sys_CommandStart(argv, limitSeconds, &gCommand) != SYS_CMD_STARTED) return CloseProgress();
  return QMX_SUCCESS;
}

QMX_Status mm_CommandOutputPoll(FrontEndDB *)
{
  if (!sys_CommandRunning(&gCommand)) return QMX_SUCCESS;
  char piece[SYS_CMD_PIECE + 1];
  // Takes all the pieces that are ready in one call: 1 means a piece was read, a negative result
  // ends the output and closes the progress window, and 0 means nothing more for now, so the next
  // poll goes on.
  for (;;) {
    const int r = sys_CommandReadPiece(&gCommand, piece);
    if (r == 1) {
      MM_TRY(mm_PrintCommandPiece(piece));
      continue;
    }
    if (r < 0) return CloseProgress();
    return QMX_SUCCESS;
  }
}

QMX_Status mm_StopCommandOutput(void)
{
  sys_CommandStop(&gCommand);
  return CloseProgress();
}

QMX_Status mm_OpenIpConfigWin(FrontEndDB *ctx)
{
  MM_TRY(mm_CreateNetworkWindows());
  fe_CtxWindows(ctx)->dialog.id = MM_DLG_IFCONFIG;
  // Cleared before the window opens, so the output of an earlier command does not appear in it.
  MM_TRY(ClearOutput());
  MM_TRY(LeaveMenuFor(&ShowinfoWD));
  return RunInOutputWindow({"ifconfig"}, kIfconfigLimit);
}

QMX_Status mm_CloseIpConfigWin(FrontEndDB *ctx)
{
  MM_TRY(mm_CreateNetworkWindows());
  fe_CtxWindows(ctx)->dialog.id = MM_DLG_IP_ADDRESS;
  // The command is stopped before its window closes, so that a later poll does not print into a
  // closed window.
  MM_TRY(mm_StopCommandOutput());
  MM_TRY(aisw_Close(&ShowinfoWD));
  MM_TRY(aisw_Close(&SetupBackgWD1));
  return MenuAndAddressBack();
}

QMX_Status mm_OpenPingWin(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  MM_TRY(mm_CreateNetworkWindows());
  wins->dialog.id = MM_DLG_PING_ADDRESS;
  MM_TRY(aisw_Create(&SetPingWD));
  // The upper limit comes first, then the lower, and both fields get the same range.
  const LimitRecord limits = {255.0, 0.0};
  const int32_t subnet = fe_PCONST_GetPlotterIPaddrSubnetNumber(hdr->constDB);
  const int32_t host = fe_PCONST_GetPlotterIPaddrHostNumber(hdr->constDB);
  for (int32_t f = kFieldSubnet; f <= kFieldHost; ++f) {
    MM_TRY(WN_TFSetLimitValue(&SetPingWD.win, f, &limits, &scrfull));
    // The fields start with the plotter's own subnet and host numbers, so usually only the host
    // has to be changed.
    MM_TRY(WN_TFSetValue(&SetPingWD.win, f, f == kFieldSubnet ? &subnet : &host, &scrfull));
    MM_TRY(WN_TFSelect(&SetPingWD.win, f, 0, &scrfull));
  }
  MM_TRY(WN_TFSelect(&SetPingWD.win, kFieldSubnet, 1, &scrfull));
  MM_TRY(WN_TFSetElem(&SetPingWD.win, kFieldSubnet, 0, &scrfull));
  // Must agree with the field selected just above, because mm_PingWinMoveOptEvent takes the field
  // to edit from here.
  wins->dialog.word4 = kFieldSubnet;
  MM_TRY(HideMenu());
  MM_TRY(fe_FlashBackup(FE_BKP_SETTINGS));
  MM_TRY(aisw_Close(&IPWD));
  return OpenPingAddress();
}

QMX_Status mm_PingWinMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(mm_CreateNetworkWindows());
  const int32_t field = wins->dialog.word4 == kFieldHost ? kFieldHost : kFieldSubnet;
  const int32_t other = field == kFieldHost ? kFieldSubnet : kFieldHost;
  ToolkitWindow *w = &SetPingWD.win;
  int32_t at = 0;
  MM_TRY(WN_TFGetElem(w, field, &at, &scrfull));
  // Changes to the other field and places the cursor at the given digit. Selection and word4
  // change together, or the next move would edit the wrong field.
  auto jump = [&](int32_t to) -> QMX_Status {
    MM_TRY(WN_TFSelect(w, field, 0, &scrfull));
    MM_TRY(WN_TFSelect(w, other, 1, &scrfull));
    fe_CtxWindows(ctx)->dialog.word4 = other;
    return WN_TFSetElem(w, other, to, &scrfull);
  };
  switch (wins->dialog.moveDir) {
  case 1:
  case 2: {
    auto step = [&]() {
      return fe_CtxWindows(ctx)->dialog.moveDir == 1 ? WN_TFKbdUp(w, field, &scrfull)
                                                     : WN_TFKbdDown(w, field, &scrfull);
    };
    MM_TRY(step());
    // 192.168.0.0 and 192.168.0.255 are passed over.
    const int32_t s = PingField(kFieldSubnet), h = PingField(kFieldHost);
    // Both fields are read after the step because the rule depends on the pair. With subnet 0, a
    // step that brings the host from 254 to 255 is followed by a second one in the same direction;
    // with another subnet 0 and 255 are allowed.
    if (s == 0 && (h == 0 || h == 255)) MM_TRY(step());
    return QMX_SUCCESS;
  }
  // Digits are numbered 0 to 2. Left from digit 0 goes to the last digit of the other field and
  // right from digit 2 to its first, so the cursor circles through both fields.
  case 3: return at == 0 ? jump(2) : WN_TFKbdLeft(w, field, &scrfull);
  case 4: return at >= 2 ? jump(0) : WN_TFKbdRight(w, field, &scrfull);
  default: return QMX_SUCCESS;
  }
}

QMX_Status mm_PingWinSelectOptEvent(FrontEndDB *ctx)
{
  MM_TRY(mm_CreateNetworkWindows());
  fe_CtxWindows(ctx)->dialog.id = MM_DLG_PING_OUTPUT;
  // The numbers are read while the address window is still open and are then used to build the
  // command.
  gPingSubnet = PingField(kFieldSubnet);
  gPingHost = PingField(kFieldHost);
  MM_TRY(aisw_Close(&SetPingWD));
  MM_TRY(aisw_Close(&SetupBackgWD1));
  MM_TRY(ClearOutput());
  MM_TRY(aisw_Open(&ShowinfoWD));
  return RunInOutputWindow(mm_PingArguments(gPingSubnet, gPingHost), kPingLimit);
}

QMX_Status mm_PingWinLeaveEvent(FrontEndDB *ctx)
{
  MM_TRY(mm_CreateNetworkWindows());
  fe_CtxWindows(ctx)->dialog.id = MM_DLG_IP_ADDRESS;
  MM_TRY(aisw_Close(&SetPingWD));
  MM_TRY(aisw_Close(&SetupBackgWD1));
  // Brings back the menu bar hidden by mm_OpenPingWin, together with the address window. No ping
  // is started on this way out.
  return MenuAndAddressBack();
}

QMX_Status mm_ClosePingInfoWin(FrontEndDB *ctx)
{
  MM_TRY(mm_CreateNetworkWindows());
  fe_CtxWindows(ctx)->dialog.id = MM_DLG_PING_ADDRESS;
  MM_TRY(mm_StopCommandOutput());
  MM_TRY(aisw_Close(&ShowinfoWD));
  // Returns to the ping address, not to the menu, so another ping can follow. The fields are not
  // preset again here, and the menu bar stays hidden until mm_PingWinLeaveEvent.
  return OpenPingAddress();
}
