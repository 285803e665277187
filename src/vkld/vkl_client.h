// The network daemon's client calls the front end uses at start. Least
// forms: they check their arguments and never change the host's network. Addresses in network byte order; results 0 or an error
// code of the daemon.
#pragma once

#include <cstdint>

uint32_t SetIPAddressRange(uint32_t first, uint32_t last);
uint32_t SetIPAddress(uint32_t address);
// Number of SetIPAddressRange and SetIPAddress calls so far (tests).
uint32_t vkl_GetClientCallCount(void);
// The address SetIPAddress accepted last (0 none).
uint32_t vkl_SetAddress(void);

// ---- Route file exchange ------------------------------------------------
// Stand-in until the daemon is built: plotters meet in a shared folder
// instead of on the network. The stand-in's settings are the file
// "/home/vkl/link.conf" of the host tree, lines "address A.B.C.D" (the
// plotter's own address; without it the address given to SetIPAddress)
// and "network FOLDER" (a folder of the host machine that every plotter of
// the link names). A plotter on the link is present from its first call; an
// update is copied into the inbox of every other present plotter.
struct VklPresence {
  uint32_t address;  // network byte order
};

constexpr uint32_t VKL_NULL_ARGUMENT = 6;
constexpr uint32_t VKL_BAD_FILE = 12;
constexpr uint32_t VKL_NO_RANGE = 17;
constexpr uint32_t VKL_NOT_ACKNOWLEDGED = 35;
constexpr int32_t VKL_PATH_MAX = 104;

uint32_t GetIPAddress(uint32_t *address);
uint32_t SetSyncFile(const char *path);
uint32_t UpdateSyncFile(const char *path);
// The newest file received for this plotter: its leading length L, then up
// to L bytes into the buffer (*size in: room, out: bytes read; 0 when
// nothing was received or L exceeds the room). The file is consumed.
uint32_t AlignSyncFile(uint8_t *buffer, uint32_t *size);
int32_t GetPresences(VklPresence *vector, int32_t n);
