// The byte layout of the route-sharing file (see rt_share.h) and the check
// of its shape, with nothing else: the network daemon checks a received
// file with it before it moves the file into place or hands it on, and the
// front end before it reads the route image in depth.
#pragma once

#include <cstdint>

constexpr int32_t RT_SHARE_MAX = 5120;  // bytes of a file
constexpr int32_t RT_SHARE_RECORD_HEAD = 6;
constexpr int32_t RT_SHARE_EBL_DATA = 12;
constexpr int32_t RT_SHARE_ROUTE_HEAD = 36;  // the route image's header
constexpr int32_t RT_SHARE_ROUTE_POINT = 48;
constexpr int32_t RT_SHARE_ROUTE_POINTS_AT = 8;  // u32 point count in the header

enum : int32_t {
  RT_SHARE_ROUTE = 0,
  RT_SHARE_EBL = 1,
  RT_SHARE_CLEAR = 1,
  RT_SHARE_DATA = 2,
};

inline uint32_t rt_ShareGet32(const uint8_t *p)
{
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// The record head at p: type, sub-type and data length, checked against
// the room. false for a record that does not fit or a clear one with data.
inline bool rt_ShareRecordHead(const uint8_t *p, int32_t room, int32_t *type, int32_t *sub, int32_t *n)
{
  if (room < RT_SHARE_RECORD_HEAD) return false;
  *type = p[0];
  *sub = p[1];
  const uint32_t length = rt_ShareGet32(p + 2);
  if (length > (uint32_t)(room - RT_SHARE_RECORD_HEAD)) return false;
  *n = (int32_t)length;
  if ((*type == RT_SHARE_ROUTE || *type == RT_SHARE_EBL) && *sub == RT_SHARE_CLEAR && *n != 0) return false;
  return true;
}

// The file's bytes after the length word, `size` of them: the zero byte,
// the sender's address and the two records, each within the file, a route
// image as long as its header and points say, a bearing line of its length.
// The route image's contents are left to the reader of route images.
inline bool rt_ShareFileShapeOk(const uint8_t *body, int32_t size)
{
  if (body == nullptr || size < 5 || size > RT_SHARE_MAX || body[0] != 0) return false;
  int32_t at = 5;
  for (int record = 0; record < 2; ++record) {
    int32_t type = 0, sub = 0, n = 0;
    if (!rt_ShareRecordHead(body + at, size - at, &type, &sub, &n)) return false;
    if (type == RT_SHARE_ROUTE && sub == RT_SHARE_DATA) {
      if (n < RT_SHARE_ROUTE_HEAD) return false;
      const uint32_t points = rt_ShareGet32(body + at + RT_SHARE_RECORD_HEAD + RT_SHARE_ROUTE_POINTS_AT);
      if (points > (uint32_t)((n - RT_SHARE_ROUTE_HEAD) / RT_SHARE_ROUTE_POINT) ||
          n != RT_SHARE_ROUTE_HEAD + (int32_t)points * RT_SHARE_ROUTE_POINT)
        return false;
    } else if (type == RT_SHARE_EBL && sub == RT_SHARE_DATA) {
      if (n != RT_SHARE_EBL_DATA) return false;
    }
    at += RT_SHARE_RECORD_HEAD + ((type == RT_SHARE_ROUTE || type == RT_SHARE_EBL) && sub == RT_SHARE_DATA ? n : 0);
  }
  return true;
}
