// Symbol rules of the point layers other than the navaids: annotations,
// control points, cultural features, fish areas, landmarks, seabed,
// obstructions, ports, rocks, services, shoreline constructions, tracks and
// routes, wrecks, panoramic photos and port services. Each fills the icon set, index and
// zooms of the symbol and the pivot of the icon (not written without an
// icon); annotations also their label. A fatal status of the attribute
// reader is passed back, otherwise success (the annotation rule answers
// the status of its `subcat` read).
#pragma once

#include <cstdint>

#include "chart/records/ch2_layer.h"
#include "chart/records/ch2_text.h"
#include "chart/maps/ctk2r_context.h"

struct PointSymbol;

QMX_Status pl_DrawAnnotation(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, PointSymbol *symbol,
                             int32_t pivot[2]);
QMX_Status pl_DrawControlPoint(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawCulturalFeatures(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawFisharea(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawLandmark(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
// Seabed: a label (the abbreviation of the kind of seabed) or an icon.
QMX_Status pl_DrawNatureofSeabed(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawPorts(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawServices(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawShoreline(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
// Tracks and routes: the icon, and the communication channel as the label
// (drawn in colour 0, which the caller that draws sets).
QMX_Status pl_DrawTrackRoute(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, PointSymbol *symbol,
                             int32_t pivot[2]);
QMX_Status pl_DrawObstructions(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawRocks(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawWrecks(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawPP(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);
QMX_Status pl_DrawPortServices(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2]);

// The wreck scheme: set and index for normal icon n and small icon s by
// the view range (near: at most 2.0) and the large-symbol mode.
void pl_WreckScheme(double range, int32_t large, uint8_t n, uint8_t s, uint8_t *set, uint8_t *index);
// The panoramic icon of an orientation (degrees, or negative when absent)
// on a chart turned by `rotation` radians.
uint8_t pl_PanoramicIcon(double orientation, double rotation);
// The seabed abbreviation of a NATSUR value, null for none.
const char *pl_SeabedLabel(int32_t natsur);
// The radio calling-in point icon of a traffic flow and an orientation
// (degrees), 255 for none.
uint8_t pl_CallingInIcon(int32_t trafic, double orientation);
// The port-service icon of a `catser` value, 255 outside 1-53.
uint8_t pl_PortServiceIcon(uint32_t catser);
