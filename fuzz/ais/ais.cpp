// AIS input: each line of the input through an input task's AIS path (the
// AIS check, the multi-sentence assembly, the payload decoding and the
// target table update), the clock moving on with every line so targets age
// out; then the collision values of the table against an own ship taken
// from the input's first bytes.
#include <cmath>

#include "backend/ais/ais_input.h"
#include "backend/ais/ais_table.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/line_split.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static AISPOOL pool;
  static uint32_t received, echoed;
  static AisInputPage page = {&received, &echoed, &pool};
  static AisInputEntry table[AIS_INPUT_ROWS];
  const int32_t ports[1] = {AIS_ECHO_PORT};
  txi_InitTable_AIS(1, ports, table);
  txi_InitAISPool(&page);
  ais_ResetAssembly();

  FuzzBytes head{data, size < 8 ? size : 8};
  double cog = head.u8() * (360.0 / 256), sog = head.u8() / 4.0;
  DegrPos own;
  own.latitude = static_cast<int8_t>(head.u8()) * (90.0 / 128);
  own.longitude = static_cast<int8_t>(head.u8()) * (180.0 / 128);

  uint32_t now = 1, lastEvent = 0;
  fuzz_ForEachLine(data, size, [&](char *line) {
    int signal = 0;
    txi_ProcessLine_AIS(&page, table, line, now, &lastEvent, &signal);
    txi_handle_timeout_AIS(&page, now);
    now += 2000;
  });
  ais_Calculate_CollisionValue(cog, sog, own, &pool);
  return 0;
}
