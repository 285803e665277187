// The route-sharing file: the one route (and the bearing line steered by)
// that the plotters of a network keep in common. The plotter on which the
// route changes writes the file into the network daemon's ftp folder and
// hands it over; a plotter that receives one replaces its route by it.
//
// File: u32 length word, the value 0, the sender's IPv4 address (four
// octets in network order), a route record and an EBL record. Record: u8
// type (0 route, 1 EBL), u8 sub-type (1 clear, 2 data), u32 data length,
// data. Route data is the route's card image (36-byte header, 48 bytes a
// point) with the target index (s16) and the follow state (u8) in header
// bytes 12-14; EBL data is the sender's ship x, y and the bearing (s32
// each). Integers little-endian and unaligned.
//
// The exchange step never waits for the network: an upload to the other
// plotters runs on a worker thread and its result is taken on a later pass.
//
// A received file is checked whole before anything is changed: a refused
// file leaves the route, the flash copy and the target as they were.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "userdata/ud_frontend_calls.h"  // fe_SetSyncRouteFile, fe_RouteTransferManagement
#include "userdata/routes/rt_share_format.h"
#include "userdata/routes/ud_route_follow.h"  // fe_SetRouteChanged

struct FrontEndDB;

constexpr const char *RT_SHARE_FOLDER = "/home/vkl/FTP";
constexpr const char *RT_SHARE_PATH = "/home/vkl/FTP/RUT_TX.TRF";
constexpr QMX_Status RT_SHARE_BAD_RECORD = 0x1800111Cu;    // a received file refused
constexpr QMX_Status RT_SHARE_WRITE_FAILED = 0x18000105u;  // the file could not be written

void fe_SetRouteUnChanged(void);
int32_t fe_IsRouteChanged(void);
// Waits up to `ms` milliseconds for an upload of the exchange step to end
// (its result is still taken by the next pass): 1 while it still runs.
int32_t fe_RouteUpdateWait(int32_t ms);

// Writes the file at path (null: nothing). The length word holds the whole
// file's length. RT_SHARE_WRITE_FAILED when it cannot be written.
QMX_Status fe_EncodeRouteFile(FrontEndDB *ctx, const char *path);
// One record at out; *size in: the room, out: the record's length.
QMX_Status fe_EncodeRouteEBLData(FrontEndDB *ctx, uint8_t *out, int32_t type, int32_t subType, int32_t *size);
// Applies one record; *size in: the room left, out: the bytes used.
QMX_Status fe_DecodeRouteEBLData(FrontEndDB *ctx, const uint8_t *record, int32_t *size);
// Checks a received file (the bytes after the length word) whole, nothing
// changed: RT_SHARE_BAD_RECORD for a record longer than the room, a clear
// record with data, a route image that does not read back whole, a target
// index not below the point count or a bearing line of another length.
QMX_Status fe_CheckRouteFile(const uint8_t *buffer, int32_t size);
