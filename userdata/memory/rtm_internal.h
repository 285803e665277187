// Inside the route/track memory: offsets to records and back.
#pragma once

#include <cstdint>

#include "userdata/memory/rtm_page.h"

inline uint8_t *rtm_Bytes(RTMPage *page) { return reinterpret_cast<uint8_t *>(page); }
inline const uint8_t *rtm_Bytes(const RTMPage *page) { return reinterpret_cast<const uint8_t *>(page); }

// The record at a byte offset of the page (0: none).
template <typename T>
inline T *rtm_At(RTMPage *page, uint32_t offset)
{
  return offset == 0 ? nullptr : reinterpret_cast<T *>(rtm_Bytes(page) + offset);
}
template <typename T>
inline const T *rtm_At(const RTMPage *page, uint32_t offset)
{
  return offset == 0 ? nullptr : reinterpret_cast<const T *>(rtm_Bytes(page) + offset);
}

// The record at an offset known to be set (a free pointer).
template <typename T>
inline T *rtm_Ref(RTMPage *page, uint32_t offset)
{
  return reinterpret_cast<T *>(rtm_Bytes(page) + offset);
}

// The offset of a record inside the page (0 for none).
inline uint32_t rtm_OffsetOf(const RTMPage *page, const void *record)
{
  return record == nullptr ? 0 : (uint32_t)(static_cast<const uint8_t *>(record) - rtm_Bytes(page));
}
