// Chart files: the input is a chart, served as the base map (chart 0) and
// read through fuzz/chart_walk.h.
#include "fuzz/chart_memory.h"
#include "fuzz/chart_walk.h"
#include "fuzz/fuzz_support.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  if (!fuzz_ServeAsChart0(data, size)) return 0;
  fuzzchart::ReadChart(0);
  return 0;
}
