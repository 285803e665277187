// The client calls of the plotter network, run in the calling process and
// thread: the plotter's address range and own address (configuration file,
// interface, default route, shared database), the plotters present and the
// server, and the route sharing file (published, sent to the server and
// picked up when another plotter sent one).
//
//   SetIPAddressRange(htonl(first), htonl(last));
//   SetIPAddress(htonl(own));
//   ... start handshake with vklstarter ...
//   SetSyncFile("/home/vkl/FTP/RUT_TX.TRF");
//   PRESENCEVECTOR v[25];
//   if (GetPresences(v, 25) >= 2) UpdateSyncFile("/home/vkl/FTP/RUT_TX.TRF");
//   uint8_t buffer[5120]; uint32_t size = sizeof buffer;
//   AlignSyncFile(buffer, &size);   // size 0: nothing received
//
// Addresses are network-order words; results 0 or a code of vkl_db.h. The
// calls that need the daemon answer 43 while none runs. UpdateSyncFile
// runs an ftp upload and waits up to 10 s for the acknowledgement: call it
// from a thread that may wait.
#pragma once

#include <cstddef>
#include <cstdint>

#include "network/vkld/vkl_db.h"

constexpr ERRORTYPE VKL_ERROR = 0xFFFFFFFFu;
constexpr int VKL_WAIT_FOR_UPDATE_ACK = 10;  // one-second polls
constexpr int VKL_MAX_IP_ADDR_SIZE = 16;
constexpr int VKL_PING_SECONDS = 4;  // deadline of the duplicate check's ping

// ---- Network identity (also in vklstarter) ---------------------------------
ERRORTYPE SetIPAddressRange(uint32_t First, uint32_t Last);
ERRORTYPE SetIPAddress(uint32_t VklNewIpAddress);
ERRORTYPE GetIPAddressRange(uint32_t *pFirst, uint32_t *pLast);
ERRORTYPE GetIPAddress(uint32_t *pu32Address);
int32_t GetPresences(PRESENCEVECTOR *vector, uint16_t size);
uint8_t NETUSRID_LocalAddress(void);
ERRORTYPE vklShutdown(void);
ERRORTYPE NotifyEndConnection(void);
ERRORTYPE FILESYNCHRONY_Init(void);
void NETUSRID_Receive_Msg(uint8_t SourceAddress, uint8_t *UserData, uint16_t MsgLength);

// The duplicate-address check: 0 free, 45 another station answers for the
// address, 44 the ARP table unreadable, 49 ping could not run (the table
// still decides). Ping runs as an argument vector with a deadline, never
// through a shell, and only where this plotter owns its network.
ERRORTYPE vklUniqueIPAddrCheck(uint32_t address);
// The decision on an ARP table in the text of /proc/net/arp: 45 when a
// line's whole first field is the dotted address and the entry is complete
// (flags not 0, hardware address not all zero), else 0.
ERRORTYPE vklArpTableHolds(const char *table, size_t length, uint32_t address);

// ---- Route sharing file (main program only) --------------------------------
uint32_t GetServerIPAddress(void);
// The count of uploads of the sync file by this plotter's daemon, as
// server, that reached no plotter (every attempt failed) since it started.
ERRORTYPE GetMissedUploads(uint32_t *pCount);
ERRORTYPE SetSyncFile(const char *FileName);
ERRORTYPE UpdateSyncFile(const char *FileName);
// Delivers the file the daemon received last: *pSize in the room, out the
// bytes delivered (0 none). The file's first word is its length, either
// that of what follows it or of the whole file; only bytes really read are
// delivered, and a file shorter than its word says is refused (consumed,
// nothing delivered). A file that does not fit stays for a larger buffer.
ERRORTYPE AlignSyncFile(uint8_t *pBuffer, uint32_t *pSize);
// The same decision on bytes in memory: the count to deliver from
// bytes + 4, or -1 refused, -2 does not fit the room.
int32_t vklAlignedLength(const uint8_t *bytes, size_t length, uint32_t room);
