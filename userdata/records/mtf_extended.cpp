// The extended-attribute records: the track and marker records that close
// their streams, the goto-port record and the stored wind history.
#include <algorithm>
#include <cstring>

#include "userdata/records/mtf_internal.h"
#include "userdata/records/mtf_record.h"

using namespace mtf;

namespace {

// The bytes a record's length word covers (the words after the header word).
uint32_t Covered(const uint8_t *record) { return (mtf_GetLength(record) + 1) * 4; }

// The header word checks of the readers.
QMX_Status Check(const uint8_t *record, uint8_t type)
{
  // The type is compared first, so a record of another type whose length is also zero reports
  // MTF_UNKNOWN_TYPE, not MTF_ZERO_LENGTH.
  if (mtf_GetType(record) != type) return MTF_UNKNOWN_TYPE;
  if (mtf_GetLength(record) == 0) return MTF_ZERO_LENGTH;
  return QMX_SUCCESS;
}

// Writes the length to bytes 0 and 1, the type to byte 2 and zero to byte 3, the byte
// mtf_GetProtect reads. The length counts the words after this one, as Covered expects.
void HeaderWord(uint8_t *record, uint16_t length, uint8_t type)
{
  Store<uint16_t>(record, length);
  record[2] = type;
  record[3] = 0;
}

// Field of `size` bytes at `offset` when the record covers it.
bool Has(const uint8_t *record, size_t offset, size_t size) { return offset + size <= Covered(record); }

}  // namespace

// ---- Track and marker records ------------------------------------------------------

QMX_Status SetTrackNewest(uint8_t *record, const MtfTrackAttributes *source)
{
  // Fills a zeroed struct and copies it out whole, so record needs room for a full MtfTrackExt and
  // fields not set here are written as zero. The goto entries are taken over as indices, while the
  // marker writer works its own out from points.
  MtfTrackExt r{};
  // Nine words after the header word: Covered gives (9 + 1) * 4 = 40 bytes.
  r.length = 9;
  r.type = MTF_TYPE_TRACK_EXT;
  PutName(r.name, source->name, sizeof r.name);
  std::memcpy(r.properties, source->properties, sizeof r.properties);
  const int count = std::clamp<int>(source->gotoCount, 0, 4);
  // Slots past the count get MTF_NONE_INDEX, because the zero left by r{} would look like an
  // index. A gotoCount of 2 fills slots 0 and 1; one of 6 is cut to 4.
  for (int i = 0; i < 4; ++i) r.gotoList[i] = i < count ? source->gotoList[i] : MTF_NONE_INDEX;
  r.gotoCount = static_cast<int16_t>(count);
  Store(record, r);
  return QMX_SUCCESS;
}

QMX_Status SetTrackNewest(uint8_t *record)
{
  const MtfTrackAttributes fixed = {"", {9, 0, 9}, {}, 0};
  return SetTrackNewest(record, &fixed);
}

// Turns the home and goto pointers of the source into sequential indices on the page, since
// pointers mean nothing once stored. The record is stored last, so a failed lookup returns its
// status and leaves record unchanged.
QMX_Status SetMarkerNewest(uint8_t *record, RTMPage *page, const MtfMarkerSource *source)
{
  const MtfMarkerAttributes &a = source->attributes;
  auto indexOf = [&](const RTMShapePoint *point, int32_t *index) -> QMX_Status {
    // This start value stays when the point or the page is null; neither case is an error.
    int16_t i = MTF_NONE_INDEX;
    if (point != nullptr && page != nullptr) {
      QMX_Status st = rtm_SHPH_GetSequentialIndex(page, point, &i);
      if (st != QMX_SUCCESS) return st;
    }
    *index = i;
    return QMX_SUCCESS;
  };
  MtfMarkerExt r{};
  r.length = 20;
  r.type = MTF_TYPE_MARKER_EXT;
  PutName(r.name, a.name, sizeof r.name);
  r.editPhase = a.editPhase;
  std::memcpy(r.properties, a.properties, sizeof r.properties);
  r.shape = a.shape;
  r.shape2 = a.shape2;
  // indexOf delivers 32 bits, the width of the goto entries, while home is stored as 16 bits, so
  // it goes through a local and a cast.
  int32_t home = MTF_NONE_INDEX;
  QMX_Status st = indexOf(source->home, &home);
  if (st != QMX_SUCCESS) return st;
  r.home = static_cast<int16_t>(home);
  const int count = std::clamp<int>(a.gotoCount, 0, 4);
  for (int i = 0; i < 4; ++i) {
    r.gotoList[i] = MTF_NONE_INDEX;
    if (i < count && (st = indexOf(source->gotoList[i], &r.gotoList[i])) != QMX_SUCCESS) return st;
  }
  r.gotoCount = static_cast<int16_t>(count);
  r.time1 = mtf_TimeWord(a.time1);
  r.date1 = mtf_DateWord(a.date1);
  r.time2 = mtf_TimeWord(a.time2);
  r.date2 = mtf_DateWord(a.date2);
  Store(record, r);
  return QMX_SUCCESS;
}

// Passes a null page, which makes each lookup yield MTF_NONE_INDEX, so the default record can be
// written without any page.
QMX_Status SetMarkerNewest(uint8_t *record)
{
  const RTMDate none = {'N', 'N', 'N'};
  const RTMTime never = {'N', 'N', 'N'};
  const MtfMarkerSource fixed = {
      {"", 1, {13, 0, 13}, 7, 7, MTF_NONE_INDEX, {}, 0, none, none, never, never}, nullptr, {}};
  return SetMarkerNewest(record, nullptr, &fixed);
}

// Fields the record does not cover keep the value they had in out, so the caller fills out with
// defaults beforehand.
QMX_Status GetTrackNewest(const uint8_t *record, MtfTrackAttributes *out)
{
  QMX_Status st = Check(record, MTF_TYPE_TRACK_EXT);
  if (st != QMX_SUCCESS) return st;
  MtfTrackExt r{};
  // Copies at most the covered bytes, so nothing behind a short record is read; Has then keeps the
  // zeroed remainder of r from reaching out.
  std::memcpy(&r, record, std::min<size_t>(sizeof r, Covered(record)));
  if (Has(record, offsetof(MtfTrackExt, name), sizeof r.name)) TakeName(out->name, r.name, sizeof r.name);
  if (Has(record, offsetof(MtfTrackExt, properties), 3)) std::memcpy(out->properties, r.properties, 3);
  for (int i = 0; i < 4; ++i)
    if (Has(record, offsetof(MtfTrackExt, gotoList) + 2 * i, 2)) out->gotoList[i] = r.gotoList[i];
  if (Has(record, offsetof(MtfTrackExt, gotoCount), 2) && r.gotoCount < out->gotoCount) out->gotoCount = r.gotoCount;
  return QMX_SUCCESS;
}

// Takes fields over one by one as GetTrackNewest does, but also checks dates and times. A bad one
// returns MTF_BAD_EXT_DATE_TIME after earlier fields have already been stored, so out is complete
// only on success.
QMX_Status GetMarkerNewest(const uint8_t *record, MtfMarkerAttributes *out)
{
  QMX_Status st = Check(record, MTF_TYPE_MARKER_EXT);
  if (st != QMX_SUCCESS) return st;
  MtfMarkerExt r{};
  std::memcpy(&r, record, std::min<size_t>(sizeof r, Covered(record)));
  if (Has(record, offsetof(MtfMarkerExt, name), sizeof r.name)) TakeName(out->name, r.name, sizeof r.name);
  if (Has(record, offsetof(MtfMarkerExt, editPhase), 1)) out->editPhase = r.editPhase;
  if (Has(record, offsetof(MtfMarkerExt, properties), 3)) std::memcpy(out->properties, r.properties, 3);
  if (Has(record, offsetof(MtfMarkerExt, shape), 3)) out->shape = r.shape, out->shape2 = r.shape2;
  if (Has(record, offsetof(MtfMarkerExt, home), 2)) out->home = r.home;
  for (int i = 0; i < 4; ++i)
    if (Has(record, offsetof(MtfMarkerExt, gotoList) + 4 * i, 4)) out->gotoList[i] = r.gotoList[i];
  if (Has(record, offsetof(MtfMarkerExt, gotoCount), 2) && r.gotoCount > out->gotoCount) out->gotoCount = r.gotoCount;
  // Listed in stored order: entry i lies 4 * i bytes after time1, with times at even places and
  // dates at odd ones.
  const uint32_t *words[4] = {&r.time1, &r.date1, &r.time2, &r.date2};
  for (int i = 0; i < 4; ++i) {
    // A length of 18 covers 76 bytes, so the words at 68 and 72 are read and the loop ends before
    // time2 at 76.
    if (!Has(record, offsetof(MtfMarkerExt, time1) + 4 * i, 4)) break;
    if (i % 2 == 0) {
      RTMTime t = mtf_TimeOfWord(*words[i]);
      if (!mtf_IsValidTime(t)) return MTF_BAD_EXT_DATE_TIME;
      (i == 0 ? out->time1 : out->time2) = t;
    } else {
      RTMDate d = mtf_DateOfWord(*words[i]);
      if (!mtf_IsValidDate(d)) return MTF_BAD_EXT_DATE_TIME;
      (i == 1 ? out->date1 : out->date2) = d;
    }
  }
  return QMX_SUCCESS;
}

// ---- Goto ports and wind history -----------------------------------------------------

QMX_Status SetGotoPortNewest(uint8_t *record, const MtfGotoPorts *source)
{
  // Clearing comes before the header and entries are written, and it leaves unused entries and the
  // gaps between fields zero.
  std::memset(record, 0, MTF_GOTO_PORT_EXT_BYTES);
  HeaderWord(record, MTF_GOTO_PORT_EXT_BYTES / 4 - 1, MTF_TYPE_GOTO_PORT_EXT);
  const int count = std::clamp<int>(source->count, 0, MTF_GOTO_PORTS);
  Store<int16_t>(record + 4, static_cast<int16_t>(count));
  for (int i = 0; i < count; ++i) {
    // Entries start at byte 8 and are 60 bytes apart, so the third begins at 8 + 60 * 2 = 128.
    // Each holds x, y and 50 name bytes; the last two stay zero.
    uint8_t *entry = record + 8 + 60 * i;
    Store<int32_t>(entry, source->ports[i].x);
    Store<int32_t>(entry + 4, source->ports[i].y);
    PutName(reinterpret_cast<char *>(entry + 8), source->ports[i].name, 50);
  }
  return QMX_SUCCESS;
}

QMX_Status GetGotoPortNewest(const uint8_t *record, MtfGotoPorts *out)
{
  QMX_Status st = Check(record, MTF_TYPE_GOTO_PORT_EXT);
  if (st != QMX_SUCCESS) return st;
  out->count = 0;
  if (!Has(record, 4, 2)) return QMX_SUCCESS;
  const int stored = std::clamp<int>(Load<int16_t>(record + 4), 0, MTF_GOTO_PORTS);
  // An entry counts only when all its 60 bytes are covered, and count grows with each one copied,
  // so a record cut short yields its whole entries and a matching count.
  for (int i = 0; i < stored && Has(record, 8 + 60 * i, 60); ++i) {
    const uint8_t *entry = record + 8 + 60 * i;
    out->ports[i].x = Load<int32_t>(entry);
    out->ports[i].y = Load<int32_t>(entry + 4);
    TakeName(out->ports[i].name, reinterpret_cast<const char *>(entry + 8), 50);
    out->count = static_cast<int16_t>(i + 1);
  }
  return QMX_SUCCESS;
}

QMX_Status SetStoricWind(uint8_t *record, const uint16_t *ring, int32_t ringSize, int32_t start, int32_t count,
                         uint32_t ddmmyy)
{
  std::memset(record, 0, MTF_WIND_HISTORY_BYTES);
  HeaderWord(record, MTF_WIND_HISTORY_BYTES / 4 - 1, MTF_TYPE_WIND_HISTORY);
  if (ringSize <= 0) count = 0;
  // Limited to the ring's size as well as the record's room, so no ring element is stored twice.
  count = std::clamp<int32_t>(count, 0, std::min<int32_t>(ringSize, MTF_WIND_VALUES));
  Store<int16_t>(record + 4, static_cast<int16_t>(count));
  // Splits the decimal digits: 251203 gives day 25, month 12, year 3.
  const RTMDate date = {static_cast<uint8_t>(ddmmyy / 10000 % 100), static_cast<uint8_t>(ddmmyy / 100 % 100),
                        static_cast<uint8_t>(ddmmyy % 100)};
  Store<uint32_t>(record + 12, mtf_DateWord(date));
  for (int32_t i = 0; i < count; ++i) {
    // The second modulo brings a negative remainder back into the ring. With 60 elements, a start
    // of -1 reads element 59 first, and 58 + 3 wraps to element 1.
    const int32_t at = ((start + i) % ringSize + ringSize) % ringSize;
    Store<uint16_t>(record + 36 + 2 * i, ring[at]);
  }
  return QMX_SUCCESS;
}

QMX_Status GetStoricWind(const uint8_t *record, MtfWindHistory *out)
{
  QMX_Status st = Check(record, MTF_TYPE_WIND_HISTORY);
  if (st != QMX_SUCCESS) return st;
  out->count = 0;
  if (Has(record, 12, 4)) out->date = mtf_DateOfWord(Load<uint32_t>(record + 12));
  if (!Has(record, 4, 2)) return QMX_SUCCESS;
  const int stored = std::clamp<int>(Load<int16_t>(record + 4), 0, MTF_WIND_VALUES);
  // Values are two bytes each from byte 36, and reading stops at the first one the record does not
  // cover, with count telling how many were copied.
  for (int i = 0; i < stored && Has(record, 36 + 2 * i, 2); ++i) {
    out->values[i] = Load<uint16_t>(record + 36 + 2 * i);
    out->count = static_cast<int16_t>(i + 1);
  }
  return QMX_SUCCESS;
}
