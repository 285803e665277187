// The network address window (dialog 83): automatic or typed address, the
// restart warning when it changed, and the doors to the ifconfig and ping
// windows.
#include <cstdio>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/keys/fe_steering.h"
#include "gui/gui.h"
#include "kernel/devices/sys_board.h"
#include "kernel/utilities/ut_string.h"
#include "menus/menubar/mm_network.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "frontend/task/fe_dialog_ids.h"

// Lets the user pick an automatic or a typed plotter address and warns when the address has
// changed. mm_Initipaddr fills and opens the window and keeps the address it shows in SubNetNum
// and HostNum. mm_IPaddressMove then walks the four lists or passes the key to the handler of the
// field being edited. Confirming and leaving both end in mm_ProcessWiIPAddnLeaveEvent, which
// compares the address in constDB with the kept one, so opening has to come first. In the dialog
// record, mode tells list from editing, subState holds the list and word4 the field.
int32_t SubNetNum = 0, HostNum = 0, ShutdownFlg = 0;

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x000E;
constexpr uint32_t kPlain = 1, kHighlight = 2;
constexpr int32_t kFieldSubnet = 0, kFieldHost = 1;
constexpr int32_t kFirstListLabel = 2;  // language labels of the four lists
constexpr int32_t kShutdownWarning = 58;

constexpr AiswItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id, uint16_t fg = kBlack)
{
  return AiswItem{x, y, w, h, font, id, kWhite, fg};
}
constexpr AiswItem F(int32_t x, int32_t y) { return AiswItem{x, y, 34, 18, 3, 3, 0, TextFieldKind::Integer}; }

uint8_t Subnet(const FrontEndDB *ctx) { return fe_PCONST_GetPlotterIPaddrSubnetNumber(fe_CtxHeader(ctx)->constDB); }
uint8_t Host(const FrontEndDB *ctx) { return fe_PCONST_GetPlotterIPaddrHostNumber(fe_CtxHeader(ctx)->constDB); }

QMX_Status Highlight(int32_t list, int32_t on)
{
  // The lists are ordinary labels of IPWD that follow the title and "NETWORK", so list 0 is label
  // 2. Reordering the label table of IPWD means changing kFirstListLabel too.
  return WN_LLSetAttrib(&IPWD.win, kFirstListLabel + list, on ? kHighlight : kPlain, &scrfull);
}

// The highlight from `from` (-1 none) to `to`, the record on that list.
QMX_Status MoveHighlight(FrontEndDB *ctx, int32_t from, int32_t to)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // The old list is cleared before the new one is lit, and the record changes last, so it names
  // the new list once both are drawn. Setting mode here is also what ends editing when a field
  // handler calls with -1.
  if (from >= 0) MM_TRY(Highlight(from, 0));
  MM_TRY(Highlight(to, 1));
  wins->dialog.subState = to;
  wins->dialog.mode = MM_IP_LIST;
  return QMX_SUCCESS;
}

QMX_Status SetField(AisWindow *w, int32_t field, int32_t value)
{
  const LimitRecord limits = {255.0, 0.0};
  MM_TRY(WN_TFSetLimitValue(&w->win, field, &limits, &scrfull));
  return WN_TFSetValue(&w->win, field, &value, &scrfull);
}

// Confirms a field's text and gives its number.
QMX_Status FieldValue(AisWindow *w, int32_t field, int32_t *value)
{
  char text[WTF_TEXT_SIZE] = {};
  MM_TRY(WN_TFKbdConfirm(&w->win, field, text, &scrfull));
  *value = ut_atoi(text);
  // The clamp keeps the number within the uint8_t that StoreField casts it to: 300 becomes 255
  // here, where the bare cast would give 44.
  if (*value < 0) *value = 0;
  if (*value > 255) *value = 255;
  return QMX_SUCCESS;
}

// Writes the field's present text into constDB at once. There is no separate working copy, so
// leaving the window does not undo an edit.
QMX_Status StoreField(FrontEndDB *ctx, int32_t field)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  int32_t v = 0;
  MM_TRY(FieldValue(&IPWD, field, &v));
  if (field == kFieldSubnet)
    fe_PCONST_SetPlotterIPaddrSubnetNumber(hdr->constDB, static_cast<uint8_t>(v));
  else
    fe_PCONST_SetPlotterIPaddrHostNumber(hdr->constDB, static_cast<uint8_t>(v));
  return QMX_SUCCESS;
}

int32_t Cursor(AisWindow *w, int32_t field)
{
  int32_t at = 0;
  // A position that cannot be read counts as 0, the left edge, so a left move then leaves the
  // field.
  return qmx_IsFatal(WN_TFGetElem(&w->win, field, &at, &scrfull)) ? 0 : at;
}

// Starts editing at character `at`: 0 when the field is entered from its left, 2 when the cursor
// comes back into the subnet from the host.
QMX_Status Edit(AisWindow *w, int32_t field, int32_t at)
{
  MM_TRY(WN_TFSelect(&w->win, field, 1, &scrfull));
  return WN_TFSetElem(&w->win, field, at, &scrfull);
}

}  // namespace

// "SET IP ADDRESS": the title, "NETWORK", the four lists, "Plotter" and
// the address "192.168." subnet "." host under a separating line.
AisWindow IPWD({42,
                20,
                330,
                194,
                0,
                0,
                {L(6, 168, 318, 20, 4, 427, kBlue), L(14, 140, 150, 18, 3, 309), L(30, 116, 110, 18, 3, 310),
                 L(30, 94, 110, 18, 3, 171), L(30, 58, 110, 18, 3, 512), L(30, 36, 110, 18, 3, 513),
                 L(150, 58, 110, 18, 3, 426), L(150, 36, 70, 18, 3, 428)},
                {},
                // The dot between the fields and the separating line: areas
                // no larger than their black frames.
                {AiswItem{260, 40, 2, 2, 0, 0}, AiswItem{10, 84, 310, 1, 0, 0}},
                {},
                {F(222, 36), F(266, 36)}});

// Derives subnet and host from two bytes of the hardware address. Host 0 and 255 are avoided,
// being by convention the network and broadcast numbers of a 256-address subnet: 18 and 52 stay 18
// and 52, 5 and 0 give 5 and 1, 5 and 255 give 5 and 254. The pairs 0, 0 and 255, 255 have fixed
// results of their own.
void mm_AutoAddressOf(uint8_t a, uint8_t b, uint8_t *subnet, uint8_t *host)
{
  if (a == 0 && b == 0) {
    *subnet = 128;
    *host = 1;
  } else if (a == 255 && b == 255) {
    *subnet = 127;
    *host = 245;
  } else {
    *subnet = a;
    *host = b == 0 ? 1 : b == 255 ? 254 : b;
  }
}

QMX_Status mm_InitIPAddressFields(FrontEndDB *ctx)
{
  // An unreadable hardware address gives the address of an all-zero one.
  uint8_t mac[6] = {};
  // Only the last two bytes are used below, so only they are reset after a failed read; the result
  // is then subnet 128, host 1.
  if (sys_GetMacAddr(mac) != 0) mac[4] = mac[5] = 0;
  uint8_t subnet = 0, host = 0;
  mm_AutoAddressOf(mac[4], mac[5], &subnet, &host);
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  fe_PCONST_SetPlotterIPaddrClassNumber(db, 192);
  fe_PCONST_SetPlotterIPaddrOctet2Number(db, 168);
  fe_PCONST_SetPlotterIPaddrSubnetNumber(db, subnet);
  fe_PCONST_SetPlotterIPaddrHostNumber(db, host);
  return QMX_SUCCESS;
}

QMX_Status mm_Initipaddr(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  MM_TRY(mm_CreateNetworkWindows());
  wins->dialog.id = MM_DLG_IP_ADDRESS;
  wins->dialog.mode = MM_IP_LIST;
  wins->dialog.word4 = 0;
  const uint32_t mode = fe_PCONST_GetNetWorkAutoManual(hdr->constDB);
  // Mode 3 is automatic and any other value is treated as manual, here and in the two highlight
  // calls below.
  wins->dialog.subState = mode == 3 ? MM_IP_AUTOMATIC : MM_IP_MANUAL;
  MM_TRY(Highlight(MM_IP_AUTOMATIC, mode == 3));
  MM_TRY(Highlight(MM_IP_MANUAL, mode != 3));
  MM_TRY(Highlight(MM_IP_PING, 0));
  MM_TRY(Highlight(MM_IP_SHOW_INFO, 0));
  // A set flag means digits were edited or the window was left with a changed address. SubNetNum
  // and HostNum still hold the address from the opening before that, and it replaces the stored
  // one before the fields are filled.
  if (ShutdownFlg == 1) {
    // The change waits for a restart: the window shows the address in force.
    fe_PCONST_SetPlotterIPaddrSubnetNumber(hdr->constDB, static_cast<uint8_t>(SubNetNum));
    fe_PCONST_SetPlotterIPaddrHostNumber(hdr->constDB, static_cast<uint8_t>(HostNum));
    ShutdownFlg = 0;
  }
  MM_TRY(WN_TFSelect(&IPWD.win, kFieldSubnet, 0, &scrfull));
  MM_TRY(WN_TFSelect(&IPWD.win, kFieldHost, 0, &scrfull));
  MM_TRY(SetField(&IPWD, kFieldSubnet, Subnet(ctx)));
  MM_TRY(SetField(&IPWD, kFieldHost, Host(ctx)));
  MM_TRY(aisw_Open(&IPWD));
  // The reference for the comparison on leaving is read back from constDB after any restoring
  // above, so it matches what the fields show.
  SubNetNum = Subnet(ctx);
  HostNum = Host(ctx);
  return QMX_SUCCESS;
}

// Directions are 1 up, 2 down, 3 left and 4 right; anything else is ignored. Outside list mode the
// key belongs to the field named by word4.
QMX_Status mm_IPaddressMove(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  MM_TRY(mm_CreateNetworkWindows());
  const int32_t move = wins->dialog.moveDir;
  if (move < 1 || move > 4) return QMX_SUCCESS;
  if (wins->dialog.mode != MM_IP_LIST) {
    // Up and down alter a digit, while left and right only move the cursor, so only the first two
    // raise the flag that mm_Initipaddr looks at.
    if (move == 1 || move == 2) ShutdownFlg = 1;
    return wins->dialog.word4 == kFieldSubnet ? mm_IPPlotterSubnetNoMove(ctx) : mm_IPPlotterHostNoMove(ctx);
  }
  const bool up = move == 1, down = move == 2, side = move == 3 || move == 4;
  const uint32_t mode = fe_PCONST_GetNetWorkAutoManual(hdr->constDB);
  // The info list is at the top, ping below it, and automatic and manual share the place below
  // ping. Sideways opens a window from the upper two and switches the mode on the lower two.
  switch (wins->dialog.subState) {
  case MM_IP_SHOW_INFO:
    if (down) return MoveHighlight(ctx, MM_IP_SHOW_INFO, MM_IP_PING);
    if (side) return mm_OpenIpConfigWin(ctx);
    return QMX_SUCCESS;
  case MM_IP_PING:
    if (up) return MoveHighlight(ctx, MM_IP_PING, MM_IP_SHOW_INFO);
    if (down) {
      if (mode == 3) return MoveHighlight(ctx, MM_IP_PING, MM_IP_AUTOMATIC);
      if (mode == 2) return MoveHighlight(ctx, MM_IP_PING, MM_IP_MANUAL);
      return Highlight(MM_IP_PING, 0);
    }
    if (side) return mm_OpenPingWin(ctx);
    return QMX_SUCCESS;
  case MM_IP_AUTOMATIC:
    if (up) return MoveHighlight(ctx, MM_IP_AUTOMATIC, MM_IP_PING);
    if (side) {
      // The mode is stored as soon as it is switched, but the address is worked out again only on
      // leaving. Down does nothing in automatic mode, so the fields are reached through the manual
      // list alone.
      fe_PCONST_SetNetWorkAutoManual(hdr->constDB, 2);
      return MoveHighlight(ctx, MM_IP_AUTOMATIC, MM_IP_MANUAL);
    }
    return QMX_SUCCESS;
  case MM_IP_MANUAL:
    if (up) return MoveHighlight(ctx, MM_IP_MANUAL, MM_IP_PING);
    if (side) {
      fe_PCONST_SetNetWorkAutoManual(hdr->constDB, 3);
      return MoveHighlight(ctx, MM_IP_MANUAL, MM_IP_AUTOMATIC);
    }
    if (down) {
      MM_TRY(Highlight(MM_IP_MANUAL, 0));
      MM_TRY(Edit(&IPWD, kFieldSubnet, 0));
      // While editing, subState no longer names a list but holds the character at which the field
      // was entered.
      wins->dialog.subState = 0;
      wins->dialog.mode = MM_IP_EDIT;
      wins->dialog.word4 = kFieldSubnet;
    }
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}

QMX_Status mm_IPPlotterSubnetNoMove(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(mm_CreateNetworkWindows());
  MM_TRY(fe_PDLOGWID_SetType(&wins->dialog.id, MM_DLG_IP_ADDRESS));
  wins->dialog.word4 = kFieldSubnet;
  switch (wins->dialog.moveDir) {
  case 1:
  case 2:
    MM_TRY(wins->dialog.moveDir == 1 ? WN_TFKbdUp(&IPWD.win, kFieldSubnet, &scrfull)
                                     : WN_TFKbdDown(&IPWD.win, kFieldSubnet, &scrfull));
    return StoreField(ctx, kFieldSubnet);
  case 3:
    // Left from the first character goes back to the manual list. No list is lit during editing,
    // hence the -1.
    if (Cursor(&IPWD, kFieldSubnet) == 0) {
      MM_TRY(WN_TFSelect(&IPWD.win, kFieldSubnet, 0, &scrfull));
      return MoveHighlight(ctx, -1, MM_IP_MANUAL);
    }
    return WN_TFKbdLeft(&IPWD.win, kFieldSubnet, &scrfull);
  case 4:
    // The fields hold three characters, 0 to 2, so right from character 2 stores the subnet and
    // goes on to the first character of the host.
    if (Cursor(&IPWD, kFieldSubnet) >= 2) {
      MM_TRY(StoreField(ctx, kFieldSubnet));
      MM_TRY(WN_TFSelect(&IPWD.win, kFieldSubnet, 0, &scrfull));
      MM_TRY(Edit(&IPWD, kFieldHost, 0));
      wins->dialog.subState = 0;
      wins->dialog.word4 = kFieldHost;
      return QMX_SUCCESS;
    }
    return WN_TFKbdRight(&IPWD.win, kFieldSubnet, &scrfull);
  default: return QMX_SUCCESS;
  }
}

QMX_Status mm_IPPlotterHostNoMove(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(mm_CreateNetworkWindows());
  MM_TRY(fe_PDLOGWID_SetType(&wins->dialog.id, MM_DLG_IP_ADDRESS));
  switch (wins->dialog.moveDir) {
  case 1: MM_TRY(WN_TFKbdUp(&IPWD.win, kFieldHost, &scrfull)); break;
  case 2: MM_TRY(WN_TFKbdDown(&IPWD.win, kFieldHost, &scrfull)); break;
  case 3:
    // The mirror of the step out of the subnet: left from the first character of the host lands on
    // the last character of the subnet.
    if (Cursor(&IPWD, kFieldHost) == 0) {
      MM_TRY(StoreField(ctx, kFieldHost));
      MM_TRY(WN_TFSelect(&IPWD.win, kFieldHost, 0, &scrfull));
      MM_TRY(Edit(&IPWD, kFieldSubnet, 2));
      wins->dialog.subState = 2;
      wins->dialog.word4 = kFieldSubnet;
      return QMX_SUCCESS;
    }
    MM_TRY(WN_TFKbdLeft(&IPWD.win, kFieldHost, &scrfull));
    break;
  case 4:
    if (Cursor(&IPWD, kFieldHost) < 2) MM_TRY(WN_TFKbdRight(&IPWD.win, kFieldHost, &scrfull));
    break;
  default: break;
  }
  // Reached by every move that stays in the host field, cursor moves included, so constDB follows
  // the text.
  return StoreField(ctx, kFieldHost);
}

QMX_Status mm_IPAddressConfirm(FrontEndDB *ctx)
{
  MM_TRY(mm_CreateNetworkWindows());
  // Both fields are stored before leaving, since the comparison there reads constDB and not the
  // fields. In automatic mode the leaving step then replaces them with the derived address.
  MM_TRY(StoreField(ctx, kFieldSubnet));
  MM_TRY(StoreField(ctx, kFieldHost));
  return mm_ProcessWiIPAddnLeaveEvent(ctx);
}

QMX_Status mm_ProcessWiIPAddnLeaveEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(mm_CreateNetworkWindows());
  wins->dialog.mode = MM_IP_LIST;
  wins->dialog.id = FE_DLG_OTHER_PAGE;
  wins->dialog.word4 = 0;
  int32_t row = 0;
  // The setup page takes subState as its row again; if the row cannot be read, the old value
  // stays.
  if (!qmx_IsFatal(mm_GetListElem(&SetupMenuWD, &row))) wins->dialog.subState = row;
  MM_TRY(WN_TFSelect(&IPWD.win, kFieldSubnet, 0, &scrfull));
  MM_TRY(WN_TFSelect(&IPWD.win, kFieldHost, 0, &scrfull));
  MM_TRY(aisw_Close(&IPWD));
  // The automatic address is worked out before the comparison, so a switch from manual to
  // automatic raises the warning only if the numbers really differ.
  if (fe_PCONST_GetNetWorkAutoManual(fe_CtxHeader(ctx)->constDB) == 3) MM_TRY(mm_InitIPAddressFields(ctx));
  if (Subnet(ctx) == SubNetNum && Host(ctx) == HostNum) return QMX_SUCCESS;
  // SubNetNum and HostNum are left alone on purpose of the next opening, which restores from them.
  // Opened with host 10 and left with host 11, HostNum stays 10.
  ShutdownFlg = 1;
  return fe_SetAlarmToShow(kShutdownWarning);
}

// The destination needs room for the text and its terminator. Only a to z are changed, so "eth0"
// gives "ETH0"; an empty source gives an empty string.
void fe_ConverttoUpperString(const char *source, char *destination)
{
  size_t i = 0;
  for (; source[i] != '\0'; ++i) {
    const char c = source[i];
    destination[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  destination[i] = '\0';
}
