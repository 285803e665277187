// The daemon's network thread: hellos multicast to 224.0.0.1:5001 every
// hello interval, the neighbour table kept from the hellos heard (the own
// ones included), silent plotters aged out, the server elected (the
// connected plotter lowest in raw address order), and upload packets that
// move a received file from "FTP/ROUTES/TEMP/" into "FTP/ROUTES/". Work for
// the file-sync thread goes on the daemon queue.
//
// Datagrams: byte 0 the type, byte 1 the length L of what follows; a
// datagram is whole when its length is (L + 2) modulo 256. Hello: [3][0].
// Upload: [4][n + 4][server address, 4 bytes][name, n bytes].
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_db.h"

constexpr uint16_t VKL_UDP_SERVER_PORT = 5001;
constexpr const char *VKL_ALL_PLOTTERS = "224.0.0.1";
constexpr uint8_t VKL_IP_MCAST_TTL = 1;
constexpr int VKL_MAX_PKT_SIZE = 1024;
constexpr int VKL_WAIT_FOR_SERVER_ALIGN_TIMEOUT = 10;
constexpr int VKL_SERVER_ALIGN_DONE = 20;
constexpr uint8_t VKL_HELLO_PKT_TYPE = 3;
constexpr uint8_t VKL_UPLD_PKT_TYPE = 4;
constexpr int VKL_MAX_RECEIVED_NAME = 82;

constexpr const char *VKL_DIR = "/home/vkl/";
constexpr const char *VKL_FTP_DIR = "FTP/ROUTES/";
constexpr const char *VKL_FTP_IN_DIR = "FTP/ROUTES/TEMP/";

extern int gs32VklServerSockFd;
extern int gs32VklSendSockFd;
extern int gs32ServerAlignTimer;
// Raised when a new update arrived; the file-sync thread stops a running
// distribution and clears it.
extern std::atomic<BOOL> gbVklNewUpdateAvail;

ERRORTYPE vklNetworkResourceInit(void);
ERRORTYPE vklMcastGrpJoin(const struct in_addr *ifaddr);
ERRORTYPE vklHelloPktTxInit(void);
ERRORTYPE vklServerLoop(void);
ERRORTYPE vklIpPktProcess(void);
ERRORTYPE vklServerSockDataPeek(uint8_t *buf);
ERRORTYPE vklPeriodicFuncProcess(void);
ERRORTYPE vklHelloTimerInitalize(void);
bool vklIsHelloIntervalExpired(void);
void vklServerSockClose(void);

// A datagram of `length` bytes (its whole length; at most VKL_MAX_PKT_SIZE
// of them in `pkt`, zero-filled behind) from `sender`: the length and
// sender checks, then the handler of its type. 0, 29 (a sender outside the
// range, or an upload packet from a host not known as a plotter), 41 or the
// handler's code.
ERRORTYPE vklIpPktDispatch(const uint8_t *pkt, size_t length, uint32_t sender);

ERRORTYPE vklHelloPktProc(const uint8_t *pkt, uint32_t sender);
ERRORTYPE vklFileUpldPktProc(const uint8_t *pkt);
ERRORTYPE vklHelloPktTx(void);
ERRORTYPE vklUpdateNeighboursList(void);
// Frees the entry of `address` (under the caller's lock) and elects again
// when it was the server: the code of that election, else 0.
ERRORTYPE vklNeighbourDrop(uint32_t address);
ERRORTYPE vklServerElect(void);
ERRORTYPE vklNewEntryMsgSend(uint32_t address);
ERRORTYPE vklAlignFileMsgSend(const char *path);
ERRORTYPE vklUpldPktTx(uint32_t dst, uint32_t server, const char *path);

// The connected plotter lowest in raw address order, VKL_INVALID_IP_ADDR
// when none.
uint32_t vklLowestConnected(const PLOTTERDB *db);

// True when a received file name may be used: 1 to 82 characters of
// [A-Za-z0-9._-], not starting with '-' or '.'.
bool vklReceivedNameOk(const char *name, size_t n);
