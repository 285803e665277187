// Tide and current stations of a port database: the input is a database
// (first byte: its storage form, as for the portdb target). For each of the
// first sites the tide and current interface loads the station's records
// (harmonic and admiralty-type, reference and secondary stations, stream
// tables) and predicts a value, a day of values and the day's extremes.
#include "chart/ports/sx_context.h"
#include "chart/ports/sx_sites.h"
#include "fuzz/chart_memory.h"
#include "fuzz/fuzz_support.h"
#include "kernel/utilities/ut_calendar.h"
#include "tides/stations/tc_portcode.h"

namespace {

constexpr int32_t kSites = 6;

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  if (size < 1 || !fuzz_ServeAsChart0(data + 1, size - 1)) return 0;
  const uint8_t form = static_cast<uint8_t>(1 + data[0] % 3);
  static SerrindexContext ctx;
  auto bind = [form] {
    sx_ResetSXTable(&ctx);
    sx_SetSerrindexStatus(&ctx, form, 0);
    sx_ReadSXTableAddr(&ctx, 0);
    tc_SetLocalTimeOffset(&ctx, 13000);
  };
  ut_DateTime when;
  ut_mkdatetime(&when, 150619, 103000);
  static TideValue tides[400];
  static CurrentValue currents[400];
  for (int32_t code = 0; code < kSites; ++code) {
    bind();
    int32_t offset = 0;
    if (tc_GetTimeMeridian(&ctx, code, 0, &offset) == QMX_SUCCESS) {
      tc_GetTideByPortCode(&ctx, code, when, tides);
      tc_GetTidesByPortCode(&ctx, code, when, 24, 5, tides);
      tc_DailyTidesByPortCode(&ctx, code, when.date, tides);
    }
    bind();
    if (tc_GetTimeMeridian(&ctx, code, 1, &offset) == QMX_SUCCESS) {
      tc_GetCurrentByPortCode(&ctx, code, when, currents);
      tc_GetCurrentsByPortCode(&ctx, code, when, 24, 5, currents);
      tc_DailyCurrentsByPortCode(&ctx, code, when.date, currents);
    }
  }
  return 0;
}
