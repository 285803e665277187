// The plotter's network address window (dialog 83): the automatic address
// made from the Ethernet hardware address or a typed one, the restart
// warning when it changed, and the two service windows reached from it:
// the interface list of "ifconfig" (dialog 84) and the ping of a typed
// address (dialogs 85 and 86). The commands run through the device layer's
// command runner, never through a shell; their output is read a piece at a
// time on the front end's idle passes, so keys, alarms and the chart go on
// while a command runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/utilities/qmx_status.h"
#include "menus/mm_aisw.h"

struct FrontEndDB;
struct ConstDB;

// Dialog ids and the address window's item states.
enum : int32_t {
  MM_DLG_IP_ADDRESS = 83,
  MM_DLG_IFCONFIG = 84,
  MM_DLG_PING_ADDRESS = 85,
  MM_DLG_PING_OUTPUT = 86,
  MM_IP_LIST = 2,  // one of the four lists has the highlight
  MM_IP_EDIT = 6,  // an address field is being edited
};
// The address window's lists (dialog record's menu item).
enum : int32_t { MM_IP_SHOW_INFO = 0, MM_IP_PING = 1, MM_IP_AUTOMATIC = 2, MM_IP_MANUAL = 3 };

// The address made from the last two bytes a, b of a hardware address:
// 192.168.a.b, with a = b = 0 giving .128.1 and a = b = 255 giving
// .127.245; a host byte of 0 or 255 (the network and broadcast hosts)
// becomes 1 or 254.
void mm_AutoAddressOf(uint8_t a, uint8_t b, uint8_t *subnet, uint8_t *host);

// Window state kept for the whole run.
extern int32_t SubNetNum, HostNum, ShutdownFlg;

QMX_Status mm_Initipaddr(FrontEndDB *ctx);
QMX_Status mm_InitIPAddressFields(FrontEndDB *ctx);
QMX_Status mm_IPaddressMove(FrontEndDB *ctx);
QMX_Status mm_IPPlotterSubnetNoMove(FrontEndDB *ctx);
QMX_Status mm_IPPlotterHostNoMove(FrontEndDB *ctx);
QMX_Status mm_IPAddressConfirm(FrontEndDB *ctx);
QMX_Status mm_ProcessWiIPAddnLeaveEvent(FrontEndDB *ctx);
QMX_Status mm_OpenIpConfigWin(FrontEndDB *ctx);
QMX_Status mm_CloseIpConfigWin(FrontEndDB *ctx);
QMX_Status mm_OpenPingWin(FrontEndDB *ctx);
QMX_Status mm_PingWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status mm_PingWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status mm_PingWinLeaveEvent(FrontEndDB *ctx);
QMX_Status mm_ClosePingInfoWin(FrontEndDB *ctx);

// Copies `source` to `destination` turning a-z into A-Z (the same buffer
// may be given twice).
void fe_ConverttoUpperString(const char *source, char *destination);

// ---- The command output window -----------------------------------------------------------------

// Starts `argv` (null-terminated) with the time limit and shows its output
// in the output window from the top; the "operation in progress" window
// stays up until the output ends.
QMX_Status mm_StartCommandOutput(const char *const *argv, int32_t limitSeconds);
// Prints what the running command has written since the last call; called
// on every idle pass of the front end. Does nothing when no command runs.
QMX_Status mm_CommandOutputPoll(FrontEndDB *ctx);
// Ends a command still running and takes the progress window away.
QMX_Status mm_StopCommandOutput(void);
// 1 while a command's output is still to come.
int32_t mm_CommandOutputRunning(void);
// Prints one piece of output as the window does: pieces shorter than three
// characters are skipped, the others printed in upper case on the next
// line, 13 pixels below the previous one; lines below the draw area are
// not drawn.
QMX_Status mm_PrintCommandPiece(const char *piece);
// The lines printed since the window was last cleared (upper case, without
// the newline), and the y of the next one.
const std::vector<std::string> &mm_CommandOutputLines(void);
int32_t mm_CommandOutputNextY(void);
// The ping command of an address 192.168.s.h.
std::vector<std::string> mm_PingArguments(int32_t subnet, int32_t host);

// Creates the four windows once (every handler does it first, so a key in
// one of these dialogs never finds a window without its widgets).
QMX_Status mm_CreateNetworkWindows(void);

// The windows.
extern AisWindow IPWD, SetPingWD, ShowinfoWD, SetupBackgWD1;
