// Sensor box: each line of the input through the check of port 4 and the
// decoder of its type into one pool, as the third input task does; the
// field split on every line too.
#include "backend/engine/sb_protocol.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/line_split.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static SensorBoxPool pool;
  sb_InitStruct(&pool);
  fuzz_ForEachLine(data, size, [](const char *line) {
    int type = SB_TYPE_NONE;
    QMX_Status r = sb_MsgCheck(line, &type);
    if ((r == QMX_SUCCESS || r == SB_NO_CHECKSUM) && type >= 0 && type < SB_TYPE_COUNT &&
        SensorDecodeFuncTable[type] != nullptr)
      SensorDecodeFuncTable[type](&pool, line);
    static SensorFieldTable fields;
    sb_MsgBreak(line, fields);
  });
  return 0;
}
