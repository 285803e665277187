// The plotter's network identity in flash: the file "/mnt/NAND/vklIpAddr.conf"
// of four text lines (first and last address of the plotter range, the own
// address, a CRC-16 of the text), and the address of the network interface.
//
//   vklIpAddrWriteToFlash(VKL_PLOTTER_ADDR_RANGE, first, last);
//   vklIpAddrWriteToFlash(VKL_PLOTTER_IP_ADDR, own, 0);
//   uint32_t f, l, o;
//   if (vklIpAddrReadFromFlash(&f, &l, &o) == 0) ...
//
// Addresses are network-order words; in the file each stands as the word
// read little-endian (raw address order) in hexadecimal: 192.168.1.10 is
// "0xa01a8c0". Every update writes a whole new file beside the old one,
// syncs it and renames it over the old one, so a power cut leaves either.
// A file that fails its checksum is moved aside to "vklIpAddr.conf.bad",
// never emptied.
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

#include "network/vkld/vkl_db.h"

constexpr int VKL_HELLO_INTERVAL = 5;  // seconds

// The hello interval in milliseconds: 5 s, or the test setting
// PLOTTER_VKL_HELLO_MS (50 to 5000) where a host tree is in use.
int vklHelloIntervalMs(void);

constexpr const char *VKL_IPADDR_CONF_FILE = "/mnt/NAND/vklIpAddr.conf";
constexpr int VKL_LINE_LENGTH = 12;
constexpr int VKL_CONFIG_LEN = 4;
constexpr int VKL_MAX_IPCONFIG_FILE_SIZE = 200;
constexpr uint16_t VKL_CRC_POLYNOMIAL = 0x1021;

enum { VKL_PLOTTER_ADDR_RANGE = 1, VKL_PLOTTER_IP_ADDR = 2 };

// The values this process last read from or wrote to the file
// (VKL_INVALID_IP_ADDR at first).
extern uint32_t gu32FirstIPAddress;
extern uint32_t gu32LastIPAddress;
extern uint32_t gu32PlotterIPAddress;

// Command 1 stores the range [a1, a2] and marks the own address as not set
// (18 unless a1 is below a2 in raw address order); command 2 stores the own
// address a1 (20 outside this process's range, 17 with no range in the
// file). 0, 5, 17, 18, 20 or 32; the file is unchanged on a refusal.
ERRORTYPE vklIpAddrWriteToFlash(uint8_t u8Cmd, uint32_t u32PlotterIPAddr1, uint32_t u32PlotterIPAddr2);

// Reads the file; first and last are given together or both null, own may
// be null. 0; 17 file missing, short, too long or range missing; 19 own
// address asked for but not set (the range is still delivered); 28 the
// checksum failed (the file was moved aside); 5.
ERRORTYPE vklIpAddrReadFromFlash(uint32_t *pFirst, uint32_t *pLast, uint32_t *pOwn);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection).
uint16_t vklCrc(const uint8_t *data, uint16_t length);

// The address of the first IPv4 interface that is not 127.0.0.1, from the
// system's interface list: 0; 3 none or the list unreadable; 4; 5.
ERRORTYPE vklIfAddrGet(struct sockaddr_in *out);

// Sets the address of that interface: 0; 3; 4; 5; 33 refused. Only where
// the plotter owns its network (sys_OwnsNetwork); elsewhere the change is
// written on standard error and skipped, and the answer is 0.
ERRORTYPE vklIfAddrSet(uint32_t address);
