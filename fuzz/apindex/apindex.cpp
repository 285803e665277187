// Aerial-photo index: the input is a chart's photo index on the card; every
// search the chart screen makes runs over it to its end (in batches of ten),
// for a view taken from the input's first bytes and for the whole world.
#include "chart/search/ap_index.h"
#include "fuzz/chart_memory.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kBatches = 64;

template <typename Search>
void Run(Search search)
{
  static TopDownSearchState state;
  static TopDownPhotoList list;
  for (int k = 0; k < kBatches; ++k)
    if (search(k == 0, &state, &list) != AP_MORE) break;
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  if (!fuzz_ServeAsChart0(data, size)) return 0;
  fuzz_HostTree();

  FuzzBytes b{data, size < 20 ? size : 20};
  int32_t x1 = b.i32(), y1 = b.i32(), x2 = b.i32(), y2 = b.i32();
  double range = b.u32() / 1000.0;
  const int32_t world[4] = {-20037508, -20037508, 20037508, 20037508};

  ChartInfo info;
  ap_ChartPresence(0);
  ap_ChartInfo(0, &info);
  for (const int32_t *v : {world, static_cast<const int32_t *>(nullptr)}) {
    int32_t a = v ? v[0] : x1, c = v ? v[1] : y1, e = v ? v[2] : x2, g = v ? v[3] : y2;
    Run([&](int first, TopDownSearchState *s, TopDownPhotoList *l) {
      return ap_GetBestTopdownPhotosInfoInView(0, first, range, a, c, e, g, s, l);
    });
    Run([&](int first, TopDownSearchState *s, TopDownPhotoList *l) {
      return ap_GetBestTopdownPhotosInfoInViewInDevice(0, first, range, a, c, e, g, s, l);
    });
    Run([&](int first, TopDownSearchState *s, TopDownPhotoList *l) {
      return ap_GetTopdownPhotosInfoInView(0, first, a, c, e, g, s, l);
    });
    Run([&](int first, TopDownSearchState *s, TopDownPhotoList *l) {
      return ap_GetTopdownPhotosInfoInViewInDevice(0, first, a, c, e, g, s, l);
    });
  }
  Run([](int first, TopDownSearchState *s, TopDownPhotoList *l) {
    return ap_GetAllTopDownHandles(0, first, 200, s, l);
  });
  Run([](int first, TopDownSearchState *s, TopDownPhotoList *l) {
    return ap_GetTopDownHandlesInDevice(0, first, 200, s, l);
  });
  return 0;
}
