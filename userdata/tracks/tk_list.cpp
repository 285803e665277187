// The goto-track list's rows, its newest-goto list and its row texts.
#include "userdata/tracks/tk_list.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "gui/gui.h"
#include "kernel/navmaths/nv_units.h"

namespace {

// Works out the contents and texts of the goto-track list without drawing and without state of its
// own. The newest-list functions edit the caller's TkNewest and keep its used entries packed at
// the front, with count telling how many are valid. A caller adds up the rows, pages them and asks
// for a row's kind and entry, then has the values of the track found there turned into text.
constexpr QMX_Status kBadUnit = 0x04000012u;

// The source holds its length in byte 0 and its characters from byte 1. With size 4 a string of
// length 5 is cut to 3 characters; size must be at least 1, as the end mark is written even for a
// null string.
void CopyString(const uint8_t *s, char *out, size_t size)
{
  const size_t n = s == nullptr ? 0 : (s[0] < size ? s[0] : size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

}  // namespace

void tk_LangText(int32_t id, char *out, size_t size) { CopyString(cl_GetLangString(id), out, size); }

void tk_CodeText(int32_t id, char *out, size_t size) { CopyString(cl_GetCodeString(id), out, size); }

void gm_TRACK_NewestClear(TkNewest *n)
{
  for (int16_t &e : n->entry) e = -1;
  n->count = 0;
}

void gm_TRACK_NewestPush(TkNewest *n, int16_t k)
{
  int32_t at = -1;
  for (int32_t i = 0; i < n->count; ++i)
    if (n->entry[i] == k) at = i;
  // An entry found again closes its old gap: {5, 3, 7} with 7 pushed becomes {7, 5, 3}. A new one
  // in a full list takes the last slot, so the oldest is overwritten.
  if (at < 0) {
    at = n->count < TK_NEWEST_MAX ? n->count : TK_NEWEST_MAX - 1;
    if (n->count < TK_NEWEST_MAX) ++n->count;
  }
  for (int32_t i = at; i > 0; --i) n->entry[i] = n->entry[i - 1];
  n->entry[0] = k;
}

void gm_TRACK_NewestRemove(TkNewest *n, int16_t k)
{
  int32_t kept = 0;
  for (int32_t i = 0; i < n->count; ++i)
    if (n->entry[i] != k) n->entry[kept++] = n->entry[i];
  for (int32_t i = kept; i < TK_NEWEST_MAX; ++i) n->entry[i] = -1;
  n->count = kept;
}

void gm_TRACK_NewestRenumber(TkNewest *n, int16_t k)
{
  // An entry equal to k would keep its number, so k has to be removed first: {4, 2} with k 0
  // becomes {3, 1}.
  for (int32_t i = 0; i < n->count; ++i)
    if (n->entry[i] > k) --n->entry[i];
  if (n->count == 0) n->entry[0] = -1;
}

void gm_TRACK_NewestRestore(TkNewest *n, const int16_t *stored, int32_t storedCount, int32_t tracks)
{
  gm_TRACK_NewestClear(n);
  if (storedCount > TK_NEWEST_MAX) storedCount = TK_NEWEST_MAX;
  for (int32_t i = 0; i < storedCount; ++i) {
    const int16_t e = stored[i];
    if (e < 0 || e >= tracks) continue;
    bool seen = false;
    for (int32_t j = 0; j < n->count; ++j) seen = seen || n->entry[j] == e;
    if (!seen) n->entry[n->count++] = e;
  }
}

int32_t gm_TRACK_TotalRows(int32_t tracks, int32_t newest) { return tracks + newest; }

int32_t gm_TRACK_PageCount(int32_t rows) { return rows <= 0 ? 1 : (rows + TK_LIST_ROWS - 1) / TK_LIST_ROWS; }

int32_t gm_TRACK_RowsOnPage(int32_t page, int32_t rows)
{
  const int32_t left = rows - page * TK_LIST_ROWS;
  return left < 0 ? 0 : left > TK_LIST_ROWS ? TK_LIST_ROWS : left;
}

TkListRow gm_TRACK_Row(int32_t page, int32_t row, int32_t newest, int32_t rows)
{
  if (row < 0 || row >= gm_TRACK_RowsOnPage(page, rows)) return {TK_ROW_NONE, -1};
  if (page == 0 && row < newest) return {TK_ROW_NEWEST, row};
  // The newest rows shift the sorted ones on later pages too: with 2 newest, page 0 row 2 is entry
  // 0 and page 1 row 0 is entry 8 - 2 = 6.
  return {TK_ROW_SORTED, TK_LIST_ROWS * page + row - newest};
}

void gm_TRACK_MovingTimeText(uint32_t seconds, char *out, int32_t *shiftLeft, int32_t *overflow)
{
  *shiftLeft = 0;
  *overflow = 0;
  if (seconds == 0xFFFFFFFFu || seconds > TK_MOVING_TIME_MAX) {
    std::snprintf(out, 16, "--:--:--");
    return;
  }
  const uint32_t hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
  if (hours == 0) {
    std::snprintf(out, 16, "00:%02u:%02u", minutes, secs);
    return;
  }
  *shiftLeft = 11;
  // The limit above is exactly 1000 hours, so 3600000 seconds is the one value that gets here.
  if (hours >= 1000) {
    *overflow = 1;
    std::snprintf(out, 16, "999");
  } else if (hours < 100) {
    std::snprintf(out, 16, " %02u:%02u:%02u", hours, minutes, secs);
  } else {
    std::snprintf(out, 16, "%3u:%02u:%02u", hours, minutes, secs);
  }
}

void gm_TRACK_StartText(uint32_t seconds, char *out)
{
  if (seconds == 0xFFFFFFFFu) {
    std::snprintf(out, 32, "-------   --:--:--");
    return;
  }
  const time_t t = static_cast<time_t>(seconds);
  struct tm utc {};
  gmtime_r(&t, &utc);
  char month[8];
  tk_LangText(16 + utc.tm_mon, month, sizeof month);
  std::snprintf(out, 32, "%2d%s%02d   %02d:%02d:%02d", utc.tm_mday, month, utc.tm_year % 100, utc.tm_hour, utc.tm_min,
                utc.tm_sec);
}

QMX_Status gm_TRACK_LengthText(uint32_t hundredths, uint32_t unit, char *out)
{
  double miles = hundredths / 100.0;
  int32_t unitText = 16;
  switch (unit) {
  case 1:
  case 2: break;
  case 3:
    miles = nv_NMilesTMiles(miles, 0);
    unitText = 18;
    break;
  case 4:
    miles = nv_NMilesKilometers(miles, 0);
    unitText = 17;
    break;
  default: return kBadUnit;
  }
  char unitName[4];
  tk_CodeText(unitText, unitName, sizeof unitName);
  // Rounding comes before the split, so a fraction that rounds up carries into the whole part.
  const long long h = std::llround(miles * 100.0);
  if (h / 100 > 9998) {
    std::snprintf(out, 24, "9999.00 %s", unitName);
    return QMX_SUCCESS;
  }
  const int whole = static_cast<int>(h / 100), part = static_cast<int>(h % 100);
  std::snprintf(out, 24, "%4d.%02d %s", whole % 10000, part % 100, unitName);
  return QMX_SUCCESS;
}
