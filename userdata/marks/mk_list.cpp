// The rows of the goto-mark list and their texts.
#include "userdata/marks/mk_list.h"

#include <cstdio>
#include <cstring>

#include "gui/toolkit/wtk_lang.h"
#include "kernel/navmaths/nv_units.h"

namespace {

// Turns a page and row of the goto-mark list into the entry to show there, and formats a marker's
// date, depth and temperature. The functions keep no state: the caller passes in counts and units
// and gets back a row descriptor or a text. Month names and unit letters come from length-prefixed
// string tables and are clipped to the receiving buffer.
constexpr QMX_Status kBadUnit = 0x04000012u;

// A language string of the active language (English before one is set).
void LangText(int32_t id, char *out, size_t size)
{
  const uint8_t *s = cl_GetLangString(id);
  if (s == nullptr) s = cl_FindString(EnglishTable, WTK_LANG_STRINGS, id);
  // The first byte of a string is its length. At most size - 1 bytes are taken so that the
  // terminator fits, and a string found in neither table gives an empty text.
  const size_t n = s == nullptr ? 0 : (s[0] < size ? s[0] : size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

void CodeText(int32_t id, char *out, size_t size)
{
  const uint8_t *s = cl_GetCodeString(id);
  if (s == nullptr) s = cl_FindString(CodeTable, WTK_CODE_STRINGS, id);
  const size_t n = s == nullptr ? 0 : (s[0] < size ? s[0] : size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

}  // namespace

int32_t gm_MARK_TotalRows(int32_t markers, int32_t newest) { return markers + newest; }
// Rounds up: 17 rows give (17 + 7) / 8 = 3 pages, and no rows give 0.
int32_t gm_MARK_PageCount(int32_t totalRows) { return (totalRows + MK_LIST_ROWS - 1) / MK_LIST_ROWS; }

MkListRow gm_MARK_Row(int32_t page, int32_t row, int32_t homePresent, int32_t newest, int32_t totalRows)
{
  const int32_t k = page * MK_LIST_ROWS + row;
  if (row < 0 || row >= MK_LIST_ROWS || k < 0 || k >= totalRows) return {MK_ROW_NONE, 0};
  const int32_t h = homePresent ? 1 : 0;
  if (k < h) return {MK_ROW_HOME, 0};
  if (k < h + newest) return {MK_ROW_NEWEST, k - h};
  // With HOME and two newest markers, page 1 row 0 is k = 8, so sort entry 8 - 1 - 2 = 5.
  return {MK_ROW_SORTED, k - h - newest};
}

void gm_MARK_DateText(const RTMDate &date, const RTMTime &time, char *out)
{
  char day[16];
  if (date.day == RTM_UNKNOWN || date.month < 1 || date.month > 12) {
    std::snprintf(day, sizeof day, "-------");
  } else {
    char month[8];
    LangText(15 + date.month, month, sizeof month);
    std::snprintf(day, sizeof day, "%d%s%02d", date.day % 100, month, date.year % 100);
  }
  char clock[8];
  if (time.hours == RTM_UNKNOWN)
    std::snprintf(clock, sizeof clock, "--:--");
  else
    std::snprintf(clock, sizeof clock, "%2d:%02d", time.hours % 100, time.minutes % 100);
  std::snprintf(out, 24, "%s %s", day, clock);
}

QMX_Status gm_MARK_DepthText(int32_t depth, uint32_t unit, char *out)
{
  if (unit < 1 || unit > 3) return kBadUnit;
  if (depth == RTM_NO_DEPTH) {
    std::snprintf(out, 16, " ----");
    return QMX_SUCCESS;
  }
  double value = (uint32_t)depth / 100.0;
  if (unit == 2) value = nv_FeetMeters(value, 0);
  if (unit == 3) value = nv_FathomsMeters(value, 0);
  // The padding lines up the decimals: 9.50 gets four spaces, 12.34 three and 123.45 two, eight
  // characters each.
  const char *pad = value < 10.0 ? "    " : value < 100.0 ? "   " : "  ";
  std::snprintf(out, 16, "%s%.2f", pad, value);
  return QMX_SUCCESS;
}

QMX_Status gm_MARK_TempText(int32_t temperature, uint32_t unit, char *out)
{
  if (unit != 1 && unit != 2) return kBadUnit;
  if (temperature == RTM_NO_TEMPERATURE) {
    std::snprintf(out, 16, " --- ");
    return QMX_SUCCESS;
  }
  double value = temperature / 100.0;
  // A stored 2150 is 21.5 Celsius, which unit 1 shows as 21.5 * 9 / 5 + 32 = +70.70.
  if (unit == 1) value = value * 9.0 / 5.0 + 32.0;
  char degree[4], letter[4];
  CodeText(35, degree, sizeof degree);
  CodeText(unit == 1 ? 59 : 58, letter, sizeof letter);
  std::snprintf(out, 16, "%+.2f%s%s", value, degree, letter);
  return QMX_SUCCESS;
}
