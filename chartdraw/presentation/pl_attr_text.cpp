// Attribute values of a chart feature as the presentation reads them.
#include "chartdraw/presentation/pl_attr_text.h"

#include <cstring>

#include "chartdraw/upcalls/drch_services.h"

// Reads one attribute of a feature as text, as a number or as a list, whatever kind the chart
// stores it in. Each reader first puts its output in an empty state, then asks
// ch2_GetSpecificAttribute and hands back any status but success unchanged. The capacity for text
// must be at least 1, as the terminator is written before anything else.
QMX_Status pl_GetAttributeText(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, uint16_t code,
                               char *text, uint32_t capacity)
{
  text[0] = '\0';
  AttributeInfo a;
  QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, code);
  if (s != QMX_SUCCESS) return s;
  const uint32_t most = capacity - 1;
  if (a.kind == CH2_KIND_STRING) {
    size_t n = strnlen(reinterpret_cast<const char *>(a.content.bytes), sizeof a.content.bytes);
    if (n > most) n = most;
    std::memcpy(text, a.content.bytes, n);
    text[n] = '\0';
    return QMX_SUCCESS;
  }
  if (a.kind != CH2_KIND_TEXT_ID) return CH2_ATTRIBUTE_ABSENT;
  // Without chart texts, identifiers up to 8 are still looked up.
  if (rc == nullptr && a.value > 8) return CH2_TEXT_NOT_FOUND;  // no chart texts at hand
  uint32_t length = most;
  s = xp_ch2_GetResourceText(a.value, rc, text, &length);
  if (s == QMX_SUCCESS || s == CH2_SYSTEM_TEXT) {
    text[length < most ? length : most] = '\0';
    return QMX_SUCCESS;
  }
  // Clears whatever a failed lookup may have left behind.
  text[0] = '\0';
  return s;
}

QMX_Status pl_GetAttributeNumber(MapContext *map, FeatureInfo *feature, uint16_t code, double *value)
{
  *value = 0;
  AttributeInfo a;
  const QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, code);
  if (s != QMX_SUCCESS) return s;
  // The signed kind is reinterpreted from the unsigned field, so 0xFFFFFFFF reads as -1. A list
  // gives its first entry, or 0 when empty.
  if (a.kind == CH2_KIND_REAL)
    *value = a.real;
  else if (a.kind == CH2_KIND_SIGNED)
    *value = static_cast<int32_t>(a.value);
  else if (a.kind == CH2_KIND_ENUM_LIST)
    *value = a.value > 0 ? a.content.bytes[0] : 0;
  else
    *value = a.value;
  return QMX_SUCCESS;
}

QMX_Status pl_GetAttributeList(MapContext *map, FeatureInfo *feature, uint16_t code, int32_t *values, int32_t most,
                               int32_t *count)
{
  // Places beyond *count keep 255.
  for (int32_t i = 0; i < most; ++i) values[i] = 255;
  *count = 0;
  AttributeInfo a;
  const QMX_Status s = ch2_GetSpecificAttribute(map, feature, &a, code);
  if (s != QMX_SUCCESS) return s;
  if (a.kind == CH2_KIND_ENUM_LIST) {
    const int32_t n = a.value < static_cast<uint32_t>(most) ? static_cast<int32_t>(a.value) : most;
    for (int32_t i = 0; i < n; ++i) values[i] = a.content.bytes[i];
    *count = n;
  } else if (most > 0) {
    values[0] = static_cast<int32_t>(a.value);
    *count = 1;
  }
  return QMX_SUCCESS;
}
