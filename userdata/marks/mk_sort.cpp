// Sort indexes of the marker and track lists: binary insertion, one
// element at a time, with the keys of each column.
#include "userdata/marks/mk_sort.h"

#include <cstring>
#include <functional>

#include "frontend/task/fd_heap.h"
#include "kernel/utilities/ut_string.h"
#include "userdata/memory/rtm_track.h"

// Keeps two index arrays that put markers and tracks in sorted order without moving the records
// themselves. A full build resets its array to -1 and fills it from the front; the per-column
// insert functions add one element to an already sorted prefix whose length the caller passes in.
// Both paths pair a key per element with a comparison per column and meet in Insert, except a full
// build by marker name, which reads the order straight off the page. The arrays are shared globals
// and no lock is taken here.
int16_t MarkersSortArrayIndex[MK_SORT_ENTRIES];
int16_t TracksSortArrayIndex[TK_SORT_ENTRIES];

namespace {

constexpr QMX_Status kBadColumn = 0x04000012u;

// A key: a number, or a name for the name columns.
struct SortKey {
  // When 0, value and name are ignored and the entry goes behind the valued ones in either
  // direction.
  int32_t has;
  int64_t value;
  // Borrowed pointer; the text must stay in place while keys are being compared.
  const char *name;
};

// Order of two keys for direction 1: negative when a comes first.
using Compare = int (*)(const SortKey &, const SortKey &);
// Compares rather than subtracts: the difference of two 64-bit date keys would not fit the int
// result.
int Ascending(const SortKey &a, const SortKey &b) { return a.value < b.value ? -1 : a.value > b.value; }
int Descending(const SortKey &a, const SortKey &b) { return Ascending(b, a); }
int ByName(const SortKey &a, const SortKey &b) { return ut_strcmp(a.name, b.name); }

ExtraPage *Extra() { return reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID); }

// Inserts element e into the first `filled` entries of index, whose keys
// come from key(); valued entries first, then valueless ones.
void Insert(int16_t *index, int32_t filled, int16_t e, int32_t direction, Compare compare,
            const std::function<SortKey(int16_t)> &key)
{
  // Valued entries form the prefix: find its end.
  int32_t lo = 0, hi = filled;
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    if (key(index[mid]).has)
      lo = mid + 1;
    else
      hi = mid;
  }
  const int32_t valued = lo;
  const SortKey k = key(e);
  // A valueless element keeps this place, so it is appended at the very end whatever the
  // direction.
  int32_t place = filled;
  if (k.has) {
    lo = 0;
    hi = valued;
    while (lo < hi) {
      const int32_t mid = (lo + hi) / 2;
      // With direction 1, adding 5 to 3,5,5 gives c = 0 at both probes and ends at place 3. With
      // direction 0, adding 5 to 5,5,3 moves hi down to 0 and ends at place 0. Equal keys
      // therefore mirror exactly between the two directions.
      const int c = compare(key(index[mid]), k);
      // Direction 1: after the equal ones; direction 0: reversed, before them.
      const bool before = direction == 1 ? c > 0 : c <= 0;
      if (before)
        hi = mid;
      else
        lo = mid + 1;
    }
    place = lo;
  }
  // The ranges overlap, hence memmove; the array needs room for filled + 1 entries.
  std::memmove(&index[place + 1], &index[place], (size_t)(filled - place) * sizeof(int16_t));
  index[place] = e;
}

// ---- Marker keys -------------------------------------------------------------

Compare MarkerCompare(int32_t column)
{
  switch (column) {
  case MK_SORT_NAME: return ByName;
  // Direction 1 lists the newest date first, while the other marker columns start with the
  // smallest key.
  case MK_SORT_DATE: return Descending;
  default: return Ascending;
  }
}

SortKey MarkerKey(const RTMShapePoint *p, int16_t index, int32_t column)
{
  const MarkerAddInfo &side = Extra()->markers[index];
  switch (column) {
  case MK_SORT_SHAPE: return {1, p->attribute & 0xFF, nullptr};
  case MK_SORT_NAME: return {1, index, p->name};
  case MK_SORT_DATE: {
    const int64_t k = mk_DateKey(p->date, p->time);
    return {k != 0, k, nullptr};
  }
  // Latitude and longitude sort by magnitude, so -500 and 500 tie. Widening before the negation
  // keeps the lowest 32-bit value from overflowing.
  case MK_SORT_LATITUDE: return {1, p->position.y < 0 ? -(int64_t)p->position.y : p->position.y, nullptr};
  case MK_SORT_LONGITUDE: return {1, p->position.x < 0 ? -(int64_t)p->position.x : p->position.x, nullptr};
  case MK_SORT_DEPTH: return {side.depth != RTM_NO_DEPTH, (int64_t)(uint32_t)side.depth, nullptr};
  default: return {side.temperature != RTM_NO_TEMPERATURE, side.temperature, nullptr};
  }
}

// Keys are fetched from the page again at each probe, so entries already in the index must still
// match the current marker numbering; nothing is renumbered here. A fatal status for the new
// marker leaves the index untouched.
QMX_Status InsertMarker(RTMPage *page, int16_t marker, int32_t filled, int32_t direction, int32_t column)
{
  auto key = [&](int16_t i) {
    RTMShapePoint *p = nullptr;
    rtm_SHSI_GetPointHandle(page, i, &p);
    return p == nullptr ? SortKey{0, 0, ""} : MarkerKey(p, i, column);
  };
  RTMShapePoint *p = nullptr;
  QMX_Status st = rtm_SHSI_GetPointHandle(page, marker, &p);
  if (qmx_IsFatal(st)) return st;
  Insert(MarkersSortArrayIndex, filled, marker, direction, MarkerCompare(column), key);
  return QMX_SUCCESS;
}

// ---- Track keys --------------------------------------------------------------

Compare TrackCompare(int32_t column)
{
  switch (column) {
  case TK_SORT_NAME: return ByName;
  default: return Descending;
  }
}

SortKey TrackKey(RTMPage *page, int16_t track, int32_t column)
{
  const TrackInfo &info = Extra()->tracks[track];
  switch (column) {
  case TK_SORT_COLOUR: {
    int16_t props = 0;
    // The unsigned cast keeps colours 8 to 15 positive: 0xD000 gives 13, where a signed shift
    // would give a negative number.
    rtm_TKSD_GetPenDownProps(page, track, &props);
    return {1, ((uint16_t)props) >> 12, nullptr};
  }
  case TK_SORT_NAME: return {1, track, info.name};
  case TK_SORT_DATE: {
    // A track is dated by its first point; without a usable index or time it counts as valueless.
    int32_t first = -1;
    if (rtm_TK_GetSequentialIndex(page, track, 0, &first) != QMX_SUCCESS || first < 0 ||
        first >= RTM_TRACK_POINT_INFO_COUNT)
      return {0, 0, nullptr};
    const uint32_t t = Extra()->points[first].time;
    return {t != 0xFFFFFFFFu, t, nullptr};
  }
  case TK_SORT_DURATION: return {info.segment[0] != 0xFFFFFFFFu, (int32_t)info.segment[0], nullptr};
  default: return {1, info.segment[1], nullptr};
  }
}

QMX_Status InsertTrack(RTMPage *page, int16_t track, int32_t filled, int32_t direction, int32_t column)
{
  // Checked before any key is read, because TrackKey indexes the track table unchecked.
  if (track < 0 || track >= RTM_TRACK_INFO_COUNT) return RTM_ERR_RANGE;
  auto key = [&](int16_t t) { return TrackKey(page, t, column); };
  Insert(TracksSortArrayIndex, filled, track, direction, TrackCompare(column), key);
  return QMX_SUCCESS;
}

}  // namespace

// Packs date and time into one number whose order is chronological: year 24, month 3, day 5 at
// 14:07:09 gives 20240305140709. Years below 70 count as 20xx. An unknown date gives 0, which
// MarkerKey treats as no value; an unknown hour sorts as midnight.
int64_t mk_DateKey(const RTMDate &date, const RTMTime &time)
{
  if (date.day == RTM_UNKNOWN || date.month == RTM_UNKNOWN || date.year == RTM_UNKNOWN) return 0;
  const int64_t year = date.year < 70 ? 2000 + date.year : 1900 + date.year;
  int64_t clock = 0;
  if (time.hours != RTM_UNKNOWN) clock = time.hours * 10000 + time.minutes * 100 + time.seconds;
  return (year * 10000 + date.month * 100 + date.day) * 1000000 + clock;
}

void fe_InitMarkersSortArray(void)
{
  for (int16_t &e : MarkersSortArrayIndex) e = -1;
}
void fe_InitTracksSortArray(void)
{
  for (int16_t &e : TracksSortArrayIndex) e = -1;
}

QMX_Status fe_GenarateMarkersSortArray(RTMPage *page, int32_t column, int32_t count, int32_t direction)
{
  if (column < 0 || column >= MK_SORT_COLUMNS) return kBadColumn;
  fe_InitMarkersSortArray();
  // One walk of the line gives every key; the inserts then read the keys.
  static SortKey keys[MK_SORT_ENTRIES];
  // Static buffers are reused by each build, so two builds must not overlap.
  static char names[MK_SORT_ENTRIES][12];
  RTMShapePoint *p = nullptr;
  QMX_Status st = rtm_GetFirstOfLine(page, &p);
  if (st == RTM_EMPTY) return QMX_SUCCESS;
  if (qmx_IsFatal(st)) return st;
  int16_t n = 0;
  // HOME can only be the first marker; it is left out of the index, though it still uses up one of
  // count.
  int16_t firstMarker = (p != nullptr && (p->attribute & 0xFF) == 0) ? 1 : 0;
  for (; p != nullptr && n < count && n < MK_SORT_ENTRIES; ++n) {
    std::memcpy(names[n], p->name, 12);
    names[n][11] = '\0';
    keys[n] = MarkerKey(p, n, column);
    keys[n].name = names[n];
    st = rtm_SHPH_GetNext(page, p, &p);
    if (qmx_IsFatal(st)) return st;
  }
  const int32_t others = n - firstMarker;
  if (column == MK_SORT_NAME) {
    // The page already holds names in order. With HOME and three others, n is 4: direction 1
    // writes 1,2,3 and direction 0 writes 3,2,1.
    for (int32_t i = 0; i < others; ++i)
      MarkersSortArrayIndex[i] = (int16_t)(direction == 1 ? firstMarker + i : n - 1 - i);
    return QMX_SUCCESS;
  }
  auto key = [&](int16_t i) { return keys[i]; };
  const Compare compare = MarkerCompare(column);
  for (int32_t i = 0; i < others; ++i)
    Insert(MarkersSortArrayIndex, i, (int16_t)(firstMarker + i), direction, compare, key);
  return QMX_SUCCESS;
}

QMX_Status fe_GenerateTracksSortArray(RTMPage *page, int32_t column, int32_t count, int32_t direction)
{
  if (column < 0 || column >= TK_SORT_COLUMNS) return kBadColumn;
  fe_InitTracksSortArray();
  if (count > RTM_TRACK_INFO_COUNT) count = RTM_TRACK_INFO_COUNT;
  for (int32_t t = 0; t < count; ++t) {
    // t is both the track number and the number of entries already placed.
    QMX_Status st = InsertTrack(page, (int16_t)t, t, direction, column);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

// Unlike the full build, these do not skip HOME; the caller chooses the marker.
#define MK_INSERT(Name, column)                                                                      \
  QMX_Status fe_InsertIndexMarkersBy##Name(RTMPage *page, int16_t marker, int32_t filled, int32_t d) \
  {                                                                                                  \
    return InsertMarker(page, marker, filled, d, column);                                            \
  }
MK_INSERT(Shape, MK_SORT_SHAPE)
MK_INSERT(Name, MK_SORT_NAME)
MK_INSERT(Date, MK_SORT_DATE)
MK_INSERT(Latitude, MK_SORT_LATITUDE)
MK_INSERT(Longitude, MK_SORT_LONGITUDE)
MK_INSERT(Depth, MK_SORT_DEPTH)
MK_INSERT(Temp, MK_SORT_TEMPERATURE)
#undef MK_INSERT

#define TK_INSERT(Name, column)                                                                    \
  QMX_Status fe_InsertIndexTracksBy##Name(RTMPage *page, int16_t track, int32_t filled, int32_t d) \
  {                                                                                                \
    return InsertTrack(page, track, filled, d, column);                                            \
  }
TK_INSERT(Color, TK_SORT_COLOUR)
TK_INSERT(Name, TK_SORT_NAME)
TK_INSERT(Date, TK_SORT_DATE)
TK_INSERT(TrackTime, TK_SORT_DURATION)
TK_INSERT(Lenght, TK_SORT_LENGTH)
#undef TK_INSERT
