// Chart texts as the object information shows them.
#include "chartdraw/xp_chart_texts.h"

#include "kernel/ut_string.h"

QMX_Status xp_ch2_GetResourceText(uint32_t id, const ResourceContext *rc, char *buffer,
                                  uint32_t *length)
{
  if (id <= 8) {
    // The system texts come with the object-class tables; until then none.
    ut_strncpy(buffer, "", static_cast<int>(*length));
    *length = 0;
    return CH2_SYSTEM_TEXT;
  }
  return ch2_GetResourceText(id, rc, buffer, length);
}
