// The record format: writers from the route/track memory and its side
// tables, and length-driven readers back into a page.
#include "userdata/records/mtf_record.h"

#include <cstring>

#include "userdata/records/mtf_internal.h"
#include "userdata/memory/rtm_track_internal.h"

using namespace mtf;

namespace {

// Largest distance of y from zero that a route or marker point may have when read; the limit
// itself is still accepted, in both directions.
constexpr int32_t kYLimit = 15433199;

// The types HeaderWord lets through at all. A reader for a new type needs it added here, or its
// records end in MTF_UNKNOWN_TYPE even when the expected type matches.
bool AcceptedType(uint8_t type)
{
  switch (type) {
  case 1:
  case 2:
  case 4:
  case 5:
  case 10:
  case 12:
  case 13:
  case 14:
  case 15: return true;
  default: return false;
  }
}

// Both 0 and 360 pass, and so does 0xFFFF although it lies outside the range; 361 is refused.
bool ValidDirection(uint16_t d) { return d <= 360 || d == 0xFFFF; }

}  // namespace

void mtf_InitBuffer(uint8_t *record, uint32_t bytes) { std::memset(record, 0, bytes); }

// The first word packs three things: the length in bytes 0 and 1, the type in byte 2 and the
// protect byte in byte 3.
uint32_t mtf_GetLength(const uint8_t *record) { return Load<uint16_t>(record); }
uint8_t mtf_GetType(const uint8_t *record) { return record[2]; }
uint8_t mtf_GetProtect(const uint8_t *record) { return record[3]; }
void mtf_SetProtect(uint8_t *record, uint8_t protect) { record[3] = protect; }

// Puts the day above the month above the year, so words of the same century compare by day first
// and cannot be sorted as dates. Day 25, month 12, year 3 gives 0x00190C03.
uint32_t mtf_DateWord(const RTMDate &d) { return d.year | (uint32_t)d.month << 8 | (uint32_t)d.day << 16; }
uint32_t mtf_TimeWord(const RTMTime &t) { return t.seconds | (uint32_t)t.minutes << 8 | (uint32_t)t.hours << 16; }
// Each cast keeps the low eight bits, so the top byte of the word is ignored.
RTMDate mtf_DateOfWord(uint32_t w) { return {(uint8_t)(w >> 16), (uint8_t)(w >> 8), (uint8_t)w}; }
RTMTime mtf_TimeOfWord(uint32_t w) { return {(uint8_t)(w >> 16), (uint8_t)(w >> 8), (uint8_t)w}; }

// A date is unknown only when all three parts are; a mix of known and unknown parts must pass the
// ranges. The day is checked against 31 for every month, and the year is not checked.
bool mtf_IsValidDate(const RTMDate &d)
{
  if (d.day == RTM_UNKNOWN && d.month == RTM_UNKNOWN && d.year == RTM_UNKNOWN) return true;
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
}

// Same rule as for dates: wholly unknown, or each part in range, up to 23:59:59.
bool mtf_IsValidTime(const RTMTime &t)
{
  if (t.hours == RTM_UNKNOWN && t.minutes == RTM_UNKNOWN && t.seconds == RTM_UNKNOWN) return true;
  return t.seconds <= 59 && t.minutes <= 59 && t.hours <= 23;
}

// ---- Writers ---------------------------------------------------------------------

QMX_Status SetRecordHeaderRM(uint8_t *record, RTMPage *page, const RTMShapePoint *target, uint8_t flag, uint32_t *words)
{
  // Serves routes and marker lines alike, taking the type from the kind of the page's line.
  // Lookups come before Store, so a failure leaves the record unwritten.
  RTMLine *line;
  QMX_Status st = rtm_SUB_GetCheckPageContent(page, &line, RTM_KIND_ROUTE, RTM_KIND_MARKERS);
  if (st != QMX_SUCCESS) return st;
  MtfRMHeader h{};
  // Here the length counts the header word too: 36 bytes give 9, unlike the extended records,
  // whose length leaves that word out.
  h.length = sizeof(MtfRMHeader) / 4;
  h.type = (uint8_t)line->kind;
  h.childLength = sizeof(MtfPoint) / 4;
  h.precision = MTF_PRECISION;
  h.points = (uint32_t)line->count;
  if (line->kind == RTM_KIND_ROUTE) {
    // A route without a target stores index 0, the same value as a target at the first place; the
    // flag is what the caller has to tell them apart.
    int16_t index = 0;
    if (target != nullptr) {
      st = rtm_SHPH_GetSequentialIndex(page, target, &index);
      if (st != QMX_SUCCESS) return st;
    }
    h.target = index;
    h.targetFlag = flag;
  }
  h.properties = line->properties;
  PutName(h.name, line->comment, sizeof h.name);
  Store(record, h);
  // Size in words of the header and all its points: 9 for the header and 12 for each 48-byte
  // point, so 10 points need 129.
  if (words != nullptr) *words = 12 * h.points + 9;
  return QMX_SUCCESS;
}

namespace {

// A point record; a marker's depth and temperature come from the table at
// its sequential index (none without a table).
QMX_Status PointRecord(uint8_t *record, RTMPage *page, const RTMShapePoint *point, int32_t slot, bool marker,
                       const MarkerAddInfo *table)
{
  // The index is looked up on the page, not taken from slot: slot decides where the record goes in
  // the buffer, index what is stored in it and which table row is used.
  int16_t index = 0;
  QMX_Status st = rtm_SHPH_GetSequentialIndex(page, point, &index);
  if (st != QMX_SUCCESS) return st;
  MtfPoint p{};
  p.x = point->position.x;
  p.y = point->position.y;
  p.index = (uint32_t)index;
  p.attribute = point->attribute;
  p.properties = point->properties;
  p.date = mtf_DateWord(point->date);
  p.time = mtf_TimeWord(point->time);
  PutName(p.name, point->name, sizeof p.name);
  if (marker) {
    // These values stay when there is no table or the index lies beyond it, so the reader gets a
    // marker without depth and temperature instead of zeros.
    MarkerAddInfo info = {RTM_NO_DEPTH, RTM_NO_TEMPERATURE};
    if (table != nullptr && index < RTM_MARKER_INFO_COUNT) info = table[index];
    p.depth = info.depth;
    p.temperature = (int16_t)info.temperature;
  }
  // Points are packed without gaps, so slot 2 starts at byte 96 of the buffer.
  Store(record + (size_t)slot * sizeof(MtfPoint), p);
  return QMX_SUCCESS;
}

}  // namespace

// Accepts route pages only and passes no table, so depth and temperature are stored as zero.
QMX_Status SetRecordChildR(uint8_t *record, RTMPage *page, const RTMShapePoint *point, int32_t slot)
{
  QMX_Status st = rtm_SUB_GetCheckPageContent(page, nullptr, RTM_KIND_ROUTE, 0);
  if (st != QMX_SUCCESS) return st;
  return PointRecord(record, page, point, slot, false, nullptr);
}

QMX_Status SetRecordChildM(uint8_t *record, RTMPage *page, const RTMShapePoint *point, int32_t slot,
                           const MarkerAddInfo *table)
{
  QMX_Status st = rtm_SUB_GetCheckPageContent(page, nullptr, RTM_KIND_MARKERS, 0);
  if (st != QMX_SUCCESS) return st;
  return PointRecord(record, page, point, slot, true, table);
}

// Writes the header in two steps: all fields except the point total here, then the total through
// CalculateTpoint.
QMX_Status SetRecordHeaderT(uint8_t *record, RTMPage *page, int32_t segments)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  MtfTrackHeader h{};
  h.length = sizeof(MtfTrackHeader) / 4;
  h.type = (uint8_t)page->line.kind;
  h.pointLength = sizeof(MtfTrackPoint) / 4;
  h.precision = MTF_PRECISION;
  h.segmentLength = sizeof(MtfSegment) / 4;
  h.segments = (uint16_t)segments;
  PutName(h.name, page->line.comment, sizeof h.name);
  // Must precede CalculateTpoint, which loads the header back from record, changes the total and
  // stores it again; otherwise it would work on whatever the buffer held.
  Store(record, h);
  int32_t total = 0;
  return CalculateTpoint(record, page, segments, &total);
}

// Adds up the point counts of the first segments of the track and patches the sum into a header
// already present in record. A missing segment returns RTM_ERR_RANGE before the header or total is
// touched.
QMX_Status CalculateTpoint(uint8_t *record, RTMPage *page, int32_t segments, int32_t *total)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  int32_t sum = 0;
  for (int32_t s = 0; s < segments; ++s) {
    const RTMPenDown *seg = rtm_Segment(page, s, nullptr);
    if (seg == nullptr) return RTM_ERR_RANGE;
    sum += seg->count;
  }
  MtfTrackHeader h = Load<MtfTrackHeader>(record);
  h.totalPoints = (uint16_t)sum;
  Store(record, h);
  *total = sum;
  return QMX_SUCCESS;
}

QMX_Status SetRecordSeg(uint8_t *record, RTMPage *page, int32_t segment, int32_t *points, const TrackInfo *infos,
                        const TrackPointInfo *pointInfos)
{
  QMX_Status st = rtm_TrackLine(page, false);
  if (st != QMX_SUCCESS) return st;
  // rtm_Segment sets this to the segment's first point counted over the whole track, which is the
  // index used for pointInfos.
  int32_t first = 0;
  const RTMPenDown *seg = rtm_Segment(page, segment, &first);
  if (seg == nullptr) return RTM_ERR_RANGE;
  MtfSegment r{};
  r.x = seg->x;
  r.y = seg->y;
  r.points = (uint16_t)seg->count;
  // Only the frozen status becomes 1; any other status is written as open.
  r.closed = seg->status == RTM_SEGMENT_FROZEN ? 1 : 0;
  // Without a table, or for a segment past its end, these fields keep the zeros of r{}.
  if (infos != nullptr && segment < RTM_TRACK_INFO_COUNT) {
    const TrackInfo &info = infos[segment];
    std::memcpy(r.rate, info.rate, sizeof r.rate);
    std::memcpy(r.pointData, info.pointData, sizeof r.pointData);
    std::memcpy(r.information, info.segment, sizeof r.information);
    PutName(r.name, info.name, sizeof r.name);
  }
  r.properties = (uint16_t)seg->properties;
  if (pointInfos != nullptr && first < RTM_TRACK_POINT_INFO_COUNT) r.dateTime = pointInfos[first].time;
  Store(record, r);
  // Hands back the segment's count so that the caller knows how many points belong to it.
  if (points != nullptr) *points = seg->count;
  return QMX_SUCCESS;
}

QMX_Status SetRecordTpoint(uint8_t *record, RTMPage *page, int32_t segment, int32_t k, const TrackPointInfo *pointInfos)
{
  MeterPos pos;
  // k is shifted by one because the segment's first point is already in its segment record: k = 0
  // writes the second point.
  QMX_Status st = rtm_TKSD_GetTrkPointPos(page, segment, k + 1, &pos);
  if (st != QMX_SUCCESS) return st;
  int32_t index = 0;
  // Turns the place within the segment into one over the whole track, since pointInfos runs across
  // segments.
  st = rtm_TK_GetSequentialIndex(page, segment, k + 1, &index);
  if (st != QMX_SUCCESS) return st;
  MtfTrackPoint r{};
  r.x = pos.x;
  r.y = pos.y;
  if (pointInfos != nullptr && index < RTM_TRACK_POINT_INFO_COUNT) {
    const TrackPointInfo &info = pointInfos[index];
    r.dateTime = info.time;
    r.depth = (int32_t)info.depth;
    r.temperature = (int16_t)info.waterTemperature;
    r.windSpeed = info.windSpeed;
    r.windDirection = info.windDirection;
    r.currentSpeed = info.speed;
    r.currentDirection = info.course;
  }
  Store(record, r);
  return QMX_SUCCESS;
}

// ---- Readers ---------------------------------------------------------------------

namespace {

// The header word checks shared by the readers.
QMX_Status HeaderWord(const uint8_t *record, uint8_t expectedA, uint8_t expectedB, uint32_t *words)
{
  *words = mtf_GetLength(record);
  // The length is handed out before any check, and zero is reported ahead of a wrong type. Readers
  // for a single type pass it as both expected values.
  if (*words == 0) return MTF_ZERO_LENGTH;
  uint8_t type = mtf_GetType(record);
  if (!AcceptedType(type) || (type != expectedA && type != expectedB)) return MTF_UNKNOWN_TYPE;
  return QMX_SUCCESS;
}

// The eight stored characters may fill the field without a terminator, so they go through a
// nine-byte buffer first.
void SetComment(RTMPage *page, const char *name8)
{
  char name[9];
  TakeName(name, name8, 8);
  rtm_SetCommentOfLine(page, name);
}

}  // namespace

// Takes over each field only if the length d reaches it, so older or shorter headers load with
// zeros in out for the rest. Properties and comment go straight into the page; counts go to out
// for the caller to read the points with.
QMX_Status GetRecordHeaderRM(const uint8_t *record, RTMPage *page, MtfRMHeaderInfo *out, uint8_t type, int32_t capacity)
{
  *out = MtfRMHeaderInfo{};
  uint32_t d = 0;
  QMX_Status st = HeaderWord(record, type, type, &d);
  if (st != QMX_SUCCESS) return st;
  MtfRMHeader h = Load<MtfRMHeader>(record);
  out->length = d;
  if (d < 2 || h.childLength == 0) return MTF_ZERO_LENGTH;
  if (h.precision == 0) return MTF_ZERO_PRECISION;
  out->childLength = h.childLength;
  if (d >= 3) out->points = h.points;
  if (d >= 4 && type == MTF_TYPE_ROUTE) {
    out->target = h.target;
    out->targetFlag = h.targetFlag;
  }
  if (d >= 5) {
    st = rtm_SetPropertiesOfLine(page, h.properties);
    if (st != QMX_SUCCESS) return st;
  }
  if (d >= 9) SetComment(page, h.name);
  // Tested last, so the page already has its properties and comment when MTF_OVER_CAPACITY or
  // MTF_NO_POINTS comes back, and out is filled in.
  if (out->points > (uint32_t)capacity) return MTF_OVER_CAPACITY;
  return out->points == 0 ? MTF_NO_POINTS : (QMX_Status)QMX_SUCCESS;
}

// Checks one point in full before appending it, so a refused point changes neither page nor table.
// d is the point length in words from the header and decides which fields count.
QMX_Status GetRecordChildRM(const uint8_t *record, RTMPage *page, int32_t slot, uint8_t kind, uint32_t d,
                            MarkerAddInfo *table)
{
  if (d == 0) return MTF_ZERO_LENGTH;
  MtfPoint p = Load<MtfPoint>(record + (size_t)slot * sizeof(MtfPoint));
  if (p.y < -kYLimit || p.y > kYLimit) return MTF_Y_RANGE;
  uint8_t props = 0;
  uint16_t attribute = 0;
  if (d >= 4) {
    props = p.properties;
    attribute = p.attribute;
  }
  RTMDate date = mtf_DateOfWord(p.date);
  RTMTime time = mtf_TimeOfWord(p.time);
  bool dated = d > 4;
  if (dated && (!mtf_IsValidDate(date) || !mtf_IsValidTime(time))) return MTF_BAD_DATE_TIME;
  bool marker = kind == MTF_TYPE_MARKER && d > 8;
  // RTM_NO_TEMPERATURE itself passes, as it stands for a missing value; anything above it is
  // refused.
  if (marker && p.temperature > RTM_NO_TEMPERATURE) return MTF_TEMPERATURE;
  char name[9] = {};
  if (d > 6) TakeName(name, p.name, 8);
  RTMShapePoint *node = nullptr;
  // Null date and time are passed for a point too short to carry them, instead of values the
  // record does not cover.
  QMX_Status st = rtm_SHPH_AppendPoint(page, p.x, p.y, dated ? &date : nullptr, dated ? &time : nullptr, &props,
                                       &attribute, name, &node);
  if (st != QMX_SUCCESS) return st;
  if (marker) {
    // The new point is the last of the line, so its index is count - 1, the same row PointRecord
    // reads when writing. A point beyond the table is kept without depth and temperature.
    int16_t index = (int16_t)(page->line.count - 1);
    if (table != nullptr && index < RTM_MARKER_INFO_COUNT) table[index] = {p.depth, p.temperature};
  }
  return QMX_SUCCESS;
}

// Accepts both track types and reports which one in out->kind. The segment and point lengths it
// returns are the d values that GetRecordHeaderS and GetRecordHeaderTP expect.
QMX_Status GetRecordHeaderT(const uint8_t *record, RTMPage *page, MtfTrackHeaderInfo *out)
{
  *out = MtfTrackHeaderInfo{};
  uint32_t d = 0;
  QMX_Status st = HeaderWord(record, MTF_TYPE_TRACK, MTF_TYPE_FIFO_TRACK, &d);
  if (st != QMX_SUCCESS) return st;
  MtfTrackHeader h = Load<MtfTrackHeader>(record);
  out->length = d;
  out->kind = h.type;
  if (d < 3 || h.pointLength == 0 || h.segmentLength == 0) return MTF_ZERO_LENGTH;
  if (h.precision == 0) return MTF_ZERO_PRECISION;
  out->pointLength = h.pointLength;
  out->segmentLength = h.segmentLength;
  out->totalPoints = h.totalPoints;
  if (d >= 4) {
    // Checked before the comment is set, so a header with too many segments or a flag of 2 or more
    // leaves the page unchanged.
    if (h.segments > MTF_MAX_SEGMENTS || h.flag >= 2) return MTF_BAD_SEGMENTS;
    out->segments = h.segments;
  }
  if (d >= 6) SetComment(page, h.name);
  return QMX_SUCCESS;
}

QMX_Status GetRecordHeaderS(const uint8_t *record, RTMPage *page, int32_t segment, uint32_t d, int32_t *points,
                            int32_t *closed, TrackInfo *infos, TrackPointInfo *pointInfos)
{
  if (d == 0) return MTF_ZERO_LENGTH;
  if (segment < 0 || segment >= MTF_MAX_SEGMENTS) return MTF_BAD_SEGMENTS;
  MtfSegment r = Load<MtfSegment>(record);
  *points = 0;
  *closed = 0;
  if (d > 2) {
    if (r.points > MTF_MAX_SEGMENT_POINTS) return MTF_TOO_MANY_POINTS;
    *points = r.points;
    *closed = r.closed;
  }
  // A date and time word that the record covers may not be zero; a shorter record simply has none.
  if (d >= 13 && r.dateTime == 0) return MTF_ZERO_DATE_TIME;
  int32_t index = 0;
  // Starts the segment on the page with its first point and returns that point's index, used below
  // for its time. All checks on the record come earlier, so a refused one starts no segment.
  QMX_Status st =
      rtm_TRAK_StartTracking(page, r.x, r.y, nullptr, nullptr, nullptr, &index, nullptr, nullptr, nullptr, nullptr);
  if (st != QMX_SUCCESS) return st;
  if (infos != nullptr) {
    TrackInfo &info = infos[segment];
    if (d >= 4) std::memcpy(info.rate, r.rate, sizeof info.rate);
    if (d >= 9) std::memcpy(info.pointData, r.pointData, sizeof info.pointData);
    if (d >= 11) std::memcpy(info.segment, r.information, sizeof info.segment);
    if (d >= 15) {
      std::memset(info.name, 0, sizeof info.name);
      TakeName(info.name, r.name, 8);
    }
  }
  if (d >= 13 && pointInfos != nullptr && index < RTM_TRACK_POINT_INFO_COUNT) pointInfos[index].time = r.dateTime;
  // A record too short for properties sets them to 0 explicitly.
  return rtm_TKSD_SetPenDownProps(page, segment, d >= 12 ? (int16_t)r.properties : 0);
}

// The segment and point numbers are ignored: the point is appended to the track as it stands, so
// points must be read in order, directly after their segment record.
QMX_Status GetRecordHeaderTP(const uint8_t *record, RTMPage *page, int32_t, int32_t, uint32_t d,
                             TrackPointInfo *pointInfos)
{
  if (d == 0) return MTF_ZERO_LENGTH;
  MtfTrackPoint r = Load<MtfTrackPoint>(record);
  if (d >= 3 && r.dateTime == 0) return MTF_ZERO_DATE_TIME;
  if (d >= 5 && r.temperature > RTM_NO_TEMPERATURE) return MTF_TEMPERATURE;
  if ((d >= 6 && !ValidDirection(r.windDirection)) || (d >= 7 && !ValidDirection(r.currentDirection)))
    return MTF_DIRECTION;
  int32_t index = 0;
  QMX_Status st = rtm_TRAK_AppendPoint(page, r.x, r.y, &index, nullptr, nullptr, nullptr, nullptr);
  if (st != QMX_SUCCESS) return st;
  // A point without a place in the side table is still part of the track, so this counts as
  // success and only its extra data is dropped.
  if (pointInfos == nullptr || index >= RTM_TRACK_POINT_INFO_COUNT) return QMX_SUCCESS;
  TrackPointInfo &info = pointInfos[index];
  // Each step adds the field that one more word covers: with d = 5 time, depth and temperature are
  // stored, while wind and current keep what the table held.
  if (d >= 3) info.time = r.dateTime;
  if (d >= 4) info.depth = (uint32_t)r.depth;
  if (d >= 5) info.waterTemperature = (uint16_t)r.temperature;
  if (d >= 6) {
    info.windSpeed = r.windSpeed;
    info.windDirection = r.windDirection;
  }
  if (d >= 7) {
    info.speed = r.currentSpeed;
    info.course = r.currentDirection;
  }
  return QMX_SUCCESS;
}
