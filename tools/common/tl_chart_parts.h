// The outline of a chart feature as the tools read it: every ring of an
// area or piece of a line, in the view's pixels.
#pragma once

#include <vector>

#include "chart/records/ch2_layer.h"
#include "chart/records/ch2_vector.h"
#include "gui/graphics/gr_line.h"

// All outline parts of the feature just delivered by the layer walk; the
// last part may be empty.
std::vector<std::vector<GrPoint>> tl_chart_FeatureParts(MapContext *map, LayerInfo *layer, FeatureInfo *f);
