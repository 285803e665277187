// The coast of the default card for the card tools' own charts: the land
// areas and shorelines of the card's coast charts, put into one map of a
// chart the tools write, so that a card holding only that chart shows the
// coast at every range, as a real card does.
//
//   chartwriter::ContentChart c;  ... c.maps.push_back({map, {}});
//   tl_coast_AddToMap(coastDir, map, &c, &c.maps.back().layers, &error);
#pragma once

#include <string>
#include <vector>

#include "chart/tests/chart_writer_content.h"

// The folder of the coast charts: the tree's card when it holds them
// (TREE/mnt/CF/OSTRANDI/CHARTS/LIG001.kt2, put there by make-host-tree),
// else the repository's copy `fallback` (chart/data/coast).
std::string tl_coast_Folder(const std::string &tree, const std::string &fallback);

// Appends to `c` the coast that lies within the map `to`, as two layers put
// before those of `layers`: land areas (code 62, filled, no outline) and
// shorelines (code 173), every point in the stored units of `to`. The coast
// is the 1 NM coast chart's (LIG001.kt2 of `folder`, the finest), and where
// the map reaches beyond that chart's land (its box ends at 44.5 N, inland)
// the land of the 16 NM chart (LIG016.kt2). False with a reason when a
// chart cannot be read.
bool tl_coast_AddToMap(const std::string &folder, const chartwriter::MapSpec &to, chartwriter::ContentChart *c,
                       std::vector<chartwriter::LayerItem> *layers, std::string *error);
