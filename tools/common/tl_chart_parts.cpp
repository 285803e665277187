// The outline of a chart feature as the tools read it.
#include "tools/common/tl_chart_parts.h"

// batch[0] counts coordinate words, two to a point, so 6 gives three points. After
// CH2_MORE_FOLLOWS the next batch's first point is skipped and the rest extend the same part;
// QMX_SUCCESS opens a new one.
std::vector<std::vector<GrPoint>> tl_chart_FeatureParts(MapContext *map, LayerInfo *layer, FeatureInfo *f)
{
  std::vector<std::vector<GrPoint>> parts(1);
  VectorState v{};
  int32_t batch[1 + CH2_BATCH_WORDS];
  bool afterFull = false;
  for (int guard = 0; guard < 1000000; ++guard) {
    QMX_Status s = ch2_GetVector(map, layer, f, &v, batch);
    for (int32_t i = afterFull ? 1 : 0; i < batch[0] / 2; ++i)
      parts.back().push_back({batch[1 + 2 * i], batch[2 + 2 * i]});
    afterFull = s == CH2_MORE_FOLLOWS;
    if (s == QMX_SUCCESS) parts.emplace_back();
    if (layer->iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
  }
  return parts;
}
