// Attribute values of a chart feature as the presentation reads them: texts
// (chart text ids or inline characters) and numbers.
#pragma once

#include <cstdint>

#include "chart/records/ch2_attr.h"
#include "chart/records/ch2_text.h"

// The text of attribute `code` of the feature, terminated, at most
// capacity - 1 characters. Returns the attribute reader's status when it is
// not success, else the text lookup's (success for a chart text id found or
// inline characters); text is empty unless success.
QMX_Status pl_GetAttributeText(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, uint16_t code,
                               char *text, uint32_t capacity);
// The numeric value of an attribute (real, integer or enumerated); the
// reader's status, *value 0 unless success.
QMX_Status pl_GetAttributeNumber(MapContext *map, FeatureInfo *feature, uint16_t code, double *value);
// The values of a list attribute (or of a single enumerated one): the first
// `most` into values, the other entries 255, *count the number stored. The
// reader's status; *count 0 unless success.
QMX_Status pl_GetAttributeList(MapContext *map, FeatureInfo *feature, uint16_t code, int32_t *values, int32_t most,
                               int32_t *count);
