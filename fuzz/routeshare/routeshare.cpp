// The route-sharing file another plotter of the network hands over: the
// input is the file as received (length word first). The bytes after the
// length word are checked whole, as the front end checks them before it
// applies anything: the records' heads and lengths, the route image read
// back whole, the target index and the bearing line.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "fuzz/user_file.h"
#include "userdata/routes/rt_share.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_UserDataObjects();  // the route check takes the backup's locks
  if (size < 4 || size > (size_t)RT_SHARE_MAX + 4) return 0;
  // The receiver reads the file into a buffer of its own size.
  static uint8_t buffer[RT_SHARE_MAX];
  const size_t body = size - 4;
  std::memcpy(buffer, data + 4, body);
  fe_CheckRouteFile(buffer, (int32_t)body);
  return 0;
}
