// Helpers shared by the record format's files: records are byte arrays
// read and written through their layouts with memcpy (no alignment).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mtf {

constexpr uint32_t kUnknown3 = 0x004E4E4Eu;  // 'N' 'N' 'N' in the three low bytes

template <typename T>
inline T Load(const uint8_t *record)
{
  T r;
  std::memcpy(&r, record, sizeof r);
  return r;
}

template <typename T>
inline void Store(uint8_t *record, const T &r)
{
  std::memcpy(record, &r, sizeof r);
}

// The first 8 characters of a text, without terminator.
inline void PutName(char *to, const char *from, size_t room)
{
  std::memset(to, 0, room);
  std::memcpy(to, from, strnlen(from, room));
}

// A stored name with a terminator added.
inline void TakeName(char *to, const char *from, size_t room)
{
  std::memcpy(to, from, room);
  to[room] = '\0';
}

}  // namespace mtf
