// The plotter network's shared objects: result codes, limits, the shared
// plotter database and the daemon queue's message, with the byte layouts
// that the main program, the starter and the daemon all rely on.
//
// Every address is a 32-bit word holding the four octets in network order,
// as in sin_addr.s_addr; 0 and VKL_INVALID_IP_ADDR are invalid, and
// VKL_INVALID_IP_ADDR also means "none".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

typedef uint32_t ERRORTYPE;

// Result codes of the daemon and its client functions (0 success).
enum : uint32_t {
  VKL_ERROR_NO_ERROR = 0,
  VKL_ERROR_JOIN_MCAST_FAILED = 1,
  VKL_ERROR_BIND_FAILED = 2,
  VKL_ERROR_IFCONF_FAILED = 3,
  VKL_ERROR_SOCK_CREAT_FAILED = 4,
  VKL_ERROR_MALLOC_FAILED = 5,
  VKL_ERROR_INVALID_ADDRESS = 6,
  VKL_ERROR_SELECT_ERROR = 7,
  VKL_ERROR_SOCK_READ_FAILED = 8,
  VKL_ERROR_IP_MCAST_TTL_SET_FAILED = 9,
  VKL_ERROR_SEND_TO_FAILED = 10,
  VKL_ERROR_SEND_SOCK_NOT_INIT = 11,
  VKL_ERROR_INVALID_FILE_NAME = 12,
  VKL_ERROR_FTP_NOT_CONNECTED = 13,
  VKL_ERROR_FTP_PUT_FAILED = 14,
  VKL_ERROR_MSG_SND_FAIL = 15,
  VKL_ERROR_RANGE_NOT_SET = 17,
  VKL_ERROR_INVALID_RANGE = 18,
  VKL_ERROR_IP_ADDR_NOT_SET = 19,
  VKL_ERROR_INVALID_IP_ADDR = 20,
  VKL_ERROR_SHMGET_FAIL = 23,
  VKL_ERROR_SHM_ATTACH_FAIL = 24,
  VKL_ERROR_MSGQ_CREAT_FAIL = 26,
  VKL_ERROR_CHKSUM_ERROR = 28,
  VKL_ERROR_OUT_OF_RANGE = 29,
  VKL_ERROR_ALIGN_FAIL = 30,
  VKL_ERROR_EOF_REACHED = 31,
  VKL_ERROR_CONF_FILE_CREAT_FAIL = 32,
  VKL_ERROR_IP_ADDR_SET_FAILED = 33,
  VKL_ERROR_UPDATE_ERROR = 35,
  VKL_ERROR_THREAD_CREAT_FAILED = 38,
  VKL_ERROR_SEM_LOCK_FAIL = 39,
  VKL_ERROR_SEM_UNLOCK_FAIL = 40,
  VKL_ERROR_FULL_PKT_READ_FAILED = 41,
  VKL_ERROR_SEM_CREAT_FAIL = 42,
  VKL_ERROR_SEM_INIT_FAIL = 43,
  VKL_ERROR_ARP_LOOKUP_FAILED = 44,
  VKL_ERROR_DUPLICATE_IP_ADDR = 45,
  VKL_ERROR_FILE_COPY_FAILED = 46,
  VKL_ERROR_VKL_ALREADY_INIT = 47,
  VKL_ERROR_ROUTE_ADD_FAILED = 48,
  VKL_ERROR_PING_FAILED = 49,
  VKL_ERROR_TCKRTGET_FAILED = 50,
  VKL_ERROR_TCKCNTGET_FAILED = 51,
};

constexpr uint32_t VKL_INVALID_IP_ADDR = 0xFFFFFFFFu;

// IPC keys.
constexpr int VKL_SHMKEY = 0xE00;
constexpr int VKL_SEM_KEY = 520;
constexpr int VKL_MSGKEY = 120;
constexpr int SEM_VKLD_FORK = 1;
constexpr int SEM_VKL_READY = 2;

constexpr int VKL_MAX_PLOTTERS = 25;
constexpr int VKL_MAX_FILE_NAME_LEN = 104;
constexpr int VKL_MSG_BUF_SIZE = 200;
constexpr int8_t VKL_NEIGHBOUR_EXPIRY_TIMEOUT = 3;

typedef int32_t BOOL;
constexpr BOOL VKL_FALSE = 0;
constexpr BOOL VKL_TRUE = 1;

enum PRESENCE : int32_t { NOTCONNECTED = 0, CONNECTED = 1 };

#pragma pack(push, 1)

// Identity block of a neighbour: byte 0 and bytes 5-262 reserved (zero).
struct PlotterIdentity {
  uint8_t reserved0;
  uint32_t u32OwnerIPAddress;  // VKL_INVALID_IP_ADDR: the entry is free
  uint8_t reserved[258];
};

struct NeighbourInfo {
  PlotterIdentity strPlotter;
  int32_t eConnected;  // PRESENCE
  int8_t s8AgeCount;
};
typedef NeighbourInfo NEIGHBOUR_ENTRY;

struct plotterADDRRange {
  uint32_t u32FirstPlotterAddr;
  uint32_t u32LastPlotterAddr;
};
typedef plotterADDRRange PLOTTER_RANGE;

struct plotterDataBase {
  NeighbourInfo strNeighbourList[VKL_MAX_PLOTTERS];
  plotterADDRRange strPlotterAddressRange;
  uint32_t u32PlotterAddress;
  // Reserved, zero on the board. The daemon keeps its process id in the
  // first four bytes, so a start can tell a stale semaphore from a live
  // daemon.
  uint8_t reserved[257];
  uint32_t u32ServerIPAddress;
  char au8UpdateSyncFileName[VKL_MAX_FILE_NAME_LEN];
  char au8SyncFileName[VKL_MAX_FILE_NAME_LEN];
  char au8LastAlignFile[VKL_MAX_FILE_NAME_LEN];
  volatile BOOL bUpdateSyncInitFlg;
  volatile BOOL bVklDaemonShutDown;
};
typedef plotterDataBase PLOTTERDB;

struct PresenceVectorInfo {
  uint32_t u32IPAddress;
  int32_t ePresence;  // PRESENCE
};
typedef PresenceVectorInfo PRESENCEVECTOR;

#pragma pack(pop)

// The daemon queue's message. On the board the type is a 32-bit long; here
// it is the host's long, as the message calls require, and the text follows
// it. Only the text's 200 bytes travel.
struct msg_st {
  long u32MsgType;  // always 1
  uint8_t au8Msg[VKL_MSG_BUF_SIZE];
};
typedef msg_st MSG;

enum { VKL_MSGQ_PLOTTER_ENTRY_MSG = 1, VKL_MSGQ_FILE_ALIGN_MSG = 2 };

constexpr size_t VKL_DB_SIZE = 7293;
constexpr size_t VKL_DB_PID_OFFSET = 6712;
// After the process id, in the same reserved bytes: the count of uploads of
// the sync file that did not reach a plotter (all attempts failed), kept by
// the server's file-sync thread; the main program tells its user when it
// grows.
constexpr size_t VKL_DB_MISSED_OFFSET = VKL_DB_PID_OFFSET + 4;
// After that count: the address of a server that failed to take or answer
// an update of this plotter (written by the update upload, taken and
// cleared by the daemon, which passes that server over); 0 when none.
constexpr size_t VKL_DB_FAILED_SERVER_OFFSET = VKL_DB_MISSED_OFFSET + 4;

static_assert(sizeof(PlotterIdentity) == 263);
static_assert(sizeof(NeighbourInfo) == 268);
static_assert(offsetof(NeighbourInfo, eConnected) == 263);
static_assert(offsetof(NeighbourInfo, s8AgeCount) == 267);
static_assert(offsetof(PlotterIdentity, u32OwnerIPAddress) == 1);
static_assert(sizeof(plotterDataBase) == VKL_DB_SIZE);
static_assert(offsetof(plotterDataBase, strPlotterAddressRange) == 6700);
static_assert(offsetof(plotterDataBase, u32PlotterAddress) == 6708);
static_assert(offsetof(plotterDataBase, reserved) == VKL_DB_PID_OFFSET);
static_assert(offsetof(plotterDataBase, u32ServerIPAddress) == 6969);
static_assert(offsetof(plotterDataBase, au8UpdateSyncFileName) == 6973);
static_assert(offsetof(plotterDataBase, au8SyncFileName) == 7077);
static_assert(offsetof(plotterDataBase, au8LastAlignFile) == 7181);
static_assert(offsetof(plotterDataBase, bUpdateSyncInitFlg) == 7285);
static_assert(offsetof(plotterDataBase, bVklDaemonShutDown) == 7289);
static_assert(sizeof(PresenceVectorInfo) == 8);
static_assert(sizeof(msg_st) - sizeof(long) == VKL_MSG_BUF_SIZE);
static_assert(offsetof(msg_st, au8Msg) == sizeof(long));

// Raw address order: the network-order word read as a little-endian
// integer (the last octet most significant), whatever the host.
inline uint32_t vklRawOrder(uint32_t address)
{
  const uint8_t *b = reinterpret_cast<const uint8_t *>(&address);
  return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

inline bool vklValidAddress(uint32_t address) { return address != 0 && address != VKL_INVALID_IP_ADDR; }

// The count of uploads that did not reach a plotter (see
// VKL_DB_MISSED_OFFSET), read and raised by one.
inline uint32_t vklDbMissedUploads(const PLOTTERDB *db)
{
  const uint8_t *p = reinterpret_cast<const uint8_t *>(db) + VKL_DB_MISSED_OFFSET;
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

inline void vklDbCountMissedUpload(PLOTTERDB *db)
{
  const uint32_t n = vklDbMissedUploads(db) + 1;
  uint8_t *p = reinterpret_cast<uint8_t *>(db) + VKL_DB_MISSED_OFFSET;
  for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(n >> (8 * i));
}

// The server that failed an update (see VKL_DB_FAILED_SERVER_OFFSET).
inline uint32_t vklDbFailedServer(const PLOTTERDB *db)
{
  uint32_t a;
  std::memcpy(&a, reinterpret_cast<const uint8_t *>(db) + VKL_DB_FAILED_SERVER_OFFSET, 4);
  return a;
}

inline void vklDbSetFailedServer(PLOTTERDB *db, uint32_t address)
{
  std::memcpy(reinterpret_cast<uint8_t *>(db) + VKL_DB_FAILED_SERVER_OFFSET, &address, 4);
}
