// Chart texts in the current description language.
#include "chartdraw/objinfo/xp_chart_texts.h"

#include <cstring>

#include "chartdraw/upcalls/drch_services.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "kernel/utilities/ut_string.h"

namespace {

// Turns object classes, attribute values and built-in text ids into strings of the current
// language. Each code is first mapped to a system-text index, the table gives the text id for that
// index, and CopyText copies the text into the thread's buffer.
thread_local char tS57Text[256];

const char *CopyText(uint32_t id)
{
  const uint8_t *e = xp_GetLangSystemTextResourcesString(static_cast<int32_t>(id));
  // The length is one byte, at most 255, so text and terminator fit the 256 bytes. A missing entry
  // gives the empty text.
  uint32_t n = e ? *e : 0;
  if (n > 0) std::memcpy(tS57Text, e + 1, n);
  tS57Text[n] = '\0';
  return tS57Text;
}

bool HasClassName(uint32_t code) { return code <= 159 || (code >= 200 && code <= 216); }

// Each class has two indexes, name then description. The second formula closes the gap left by 160
// to 199: class 159 uses 1650 and 1651, class 200 starts at 1652.
uint32_t ClassIndex(uint32_t code) { return code <= 199 ? 2 * code + 1332 : 2 * code + 1252; }

}  // namespace

const char *xp_ch2_GetResourceTextSystem(uint32_t index)
{
  if (index >= XP_SYSTEM_TEXT_INDEXES) return CopyText(XP_TEXT_EMPTY);
  return CopyText(xp_SystemTextResourcesLL[index]);
}

const char *xp_ch2_GetS57CodeTextShortDescription(uint32_t code)
{
  code &= 0xFF;
  if (!HasClassName(code)) return CopyText(XP_TEXT_UNKNOWN_CODE);
  return xp_ch2_GetResourceTextSystem(ClassIndex(code));
}

const char *xp_ch2_GetS57CodeTextDetailedDescription(uint32_t code)
{
  code &= 0xFF;
  if (!HasClassName(code)) return CopyText(XP_TEXT_EMPTY);
  return xp_ch2_GetResourceTextSystem(ClassIndex(code) + 1);
}

const char *xp_ch2_GetAttributeEnumText(uint32_t attribute, uint32_t value)
{
  const XP_AttributeRow *row = nullptr;
  for (int32_t i = 0; i < XP_ATTRIBUTE_ROWS - 1; ++i) {
    if (xp_sglAttributeEncodingTable[i].code == attribute) {
      row = &xp_sglAttributeEncodingTable[i];
      break;
    }
  }
  if (row == nullptr || row->firstText == 0 || (row->letter != 'E' && row->letter != 'L')) return nullptr;
  uint32_t v = value & 0xFF;
  if (v == 0) return nullptr;
  if (v == 254) return xp_ch2_GetResourceTextSystem(1);
  if (v == 255) return xp_ch2_GetResourceTextSystem(2);
  // Value 1 is the attribute's first text, hence the - 1.
  return xp_ch2_GetResourceTextSystem(row->firstText + v - 1);
}

QMX_Status xp_ch2_GetResourceText(uint32_t id, const ResourceContext *rc, char *buffer, uint32_t *length)
{
  if (id > 8) return ch2_GetResourceText(id, rc, buffer, length);
  const char *text = xp_ch2_GetResourceTextSystem(id);
  uint32_t n = static_cast<uint32_t>(std::strlen(text));
  // With room for 200, a text of 12 sets *length to 12; with room for 5 it stays 5 and the text is
  // cut.
  if (*length >= n) *length = n;
  ut_strncpy(buffer, text, static_cast<int>(*length));
  if (*length == 0) buffer[0] = '\0';
  return CH2_SYSTEM_TEXT;
}
