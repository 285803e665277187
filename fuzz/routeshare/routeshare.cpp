// The route-sharing file another plotter of the network hands over: the
// input is the file as received (length word first). The client's decision
// on its length word (the count of what follows or the whole file's
// length; a file cut short refused) picks the bytes delivered, which are
// then checked whole, as the front end checks them before it applies
// anything: the records' heads and lengths, the route image read back
// whole, the target index and the bearing line.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "fuzz/user_file.h"
#include "network/vkld/vkl_client.h"
#include "userdata/routes/rt_share.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_UserDataObjects();  // the route check takes the backup's locks
  if (size > (size_t)RT_SHARE_MAX + 64) return 0;
  // The receiver reads the file into a buffer of its own size.
  static uint8_t buffer[RT_SHARE_MAX];
  const int32_t body = vklAlignedLength(data, size, sizeof buffer);
  if (body < 0) return 0;
  if ((size_t)body > size - 4) __builtin_trap();  // more than was read
  std::memcpy(buffer, data + 4, (size_t)body);
  fe_CheckRouteFile(buffer, body);
  return 0;
}
