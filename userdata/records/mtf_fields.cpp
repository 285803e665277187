// Field accessors of the record format: one field read or written alone,
// found by the record's layout.
#include <cstddef>
#include <cstring>

#include "userdata/records/mtf_internal.h"
#include "userdata/records/mtf_record.h"

using namespace mtf;

namespace {

// Names a field independently of its position; together with a kind it is the key looked up in
// kPlaces. LENGTH0 to LENGTH2, DATE and DATE2 tell apart fields of the same sort within one
// record.
enum Field {
  PRECISION,
  LENGTH0,
  LENGTH1,
  LENGTH2,
  DATE,
  TIME,
  DATE2,
  TIME2,
  NAME,
  POSITION,
  WATER,
  WIND,
  CURRENT,
  COUNT,
  LINE_PROPERTIES,
  INDEX,
  ATTRIBUTE,
  PROPERTIES,
  TOTAL,
  SEGMENTS,
  FLAG,
  DATE_TIME,
};

// One table row. The offset and size are in bytes, and the size is the stored width, which may be
// smaller than the variable an accessor uses; Get and Set bridge the difference.
struct Place {
  uint8_t kind;
  Field field;
  uint16_t offset, size;
};

// Where each field lies, by layout. Kinds 1 and 2 share a layout, as do 4
// and 5, and 7 and 9.
constexpr Place kPlaces[] = {
    {1, PRECISION, 6, 2},
    {1, LENGTH0, 0, 2},
    {1, LENGTH1, 4, 2},
    {1, COUNT, 8, 4},
    {1, LINE_PROPERTIES, 16, 2},
    {1, NAME, 28, 8},
    {4, PRECISION, 6, 2},
    {4, LENGTH0, 0, 2},
    {4, LENGTH1, 4, 2},
    {4, LENGTH2, 8, 2},
    {4, TOTAL, 10, 2},
    {4, SEGMENTS, 12, 2},
    {4, FLAG, 14, 1},
    {4, NAME, 16, 8},
    {7, POSITION, 0, 8},
    {7, INDEX, 8, 4},
    {7, ATTRIBUTE, 12, 2},
    {7, PROPERTIES, 14, 1},
    {7, DATE, 16, 4},
    {7, TIME, 20, 4},
    {7, NAME, 24, 8},
    {7, WATER, 32, 8},
    {7, WIND, 40, 4},
    {7, CURRENT, 44, 4},
    {8, POSITION, 0, 8},
    {8, DATE_TIME, 8, 4},
    {8, WATER, 12, 8},
    {8, WIND, 20, 4},
    {8, CURRENT, 24, 4},
    {11, POSITION, 0, 8},
    {11, COUNT, 8, 2},
    {11, PROPERTIES, 44, 2},
    {11, DATE_TIME, 48, 4},
    {11, NAME, 52, 8},
    {12, LENGTH0, 0, 2},
    {12, NAME, 4, 10},
    {13, LENGTH0, 0, 2},
    {13, NAME, 4, 9},
    {13, TIME, 68, 4},
    {13, DATE, 72, 4},
    {13, TIME2, 76, 4},
    {13, DATE2, 80, 4},
};

// Maps a kind to the one whose rows it shares, so kPlaces lists each layout once. A kind without
// rows passes through unchanged and then fails in Find.
uint8_t Layout(uint8_t kind)
{
  switch (kind) {
  case 2: return 1;
  case 5: return 4;
  case 9: return 7;
  default: return kind;
  }
}

// The field's place, or the status for a kind without it.
QMX_Status Find(uint8_t kind, Field field, Place *place)
{
  // The first matching row wins, and place is written only on a match, so callers must test the
  // status before using it.
  for (const Place &p : kPlaces)
    if (p.kind == Layout(kind) && p.field == field) return *place = p, QMX_SUCCESS;
  // Asking kind 4 for its wind gives MTF_NO_WATER_DATA, while asking it for a date gives
  // MTF_UNKNOWN_TYPE.
  return field == WATER || field == WIND || field == CURRENT ? MTF_NO_WATER_DATA : MTF_UNKNOWN_TYPE;
}

// The field's bytes into or out of `value` (at most its size; the rest of
// value is zero).
QMX_Status Get(const uint8_t *record, uint8_t kind, Field field, void *value, size_t room)
{
  Place p;
  QMX_Status st = Find(kind, field, &p);
  if (st != QMX_SUCCESS) return st;
  // Clearing first widens narrow fields: a two-byte length holding 9 reads as 9 in a 32-bit
  // variable on a little-endian processor. When Find fails, value is left untouched.
  std::memset(value, 0, room);
  std::memcpy(value, record + p.offset, p.size < room ? p.size : room);
  return QMX_SUCCESS;
}

// Counterpart of Get. It clears the whole field, then copies as many bytes as both sides have, so
// a value wider than the field loses its upper bytes on a little-endian processor: 0x12345 written
// to a two-byte length is stored as 0x2345.
QMX_Status Set(uint8_t *record, uint8_t kind, Field field, const void *value, size_t size)
{
  Place p;
  QMX_Status st = Find(kind, field, &p);
  if (st != QMX_SUCCESS) return st;
  std::memset(record + p.offset, 0, p.size);
  std::memcpy(record + p.offset, value, p.size < size ? p.size : size);
  return QMX_SUCCESS;
}

// A pair of 16-bit values stored as one word (speed, direction).
QMX_Status GetPair(const uint8_t *record, uint8_t kind, Field field, uint16_t *a, uint16_t *b)
{
  uint16_t pair[2];
  QMX_Status st = Get(record, kind, field, pair, sizeof pair);
  // The outputs are written only on success, so a caller's defaults survive for kinds without the
  // field.
  if (st == QMX_SUCCESS) *a = pair[0], *b = pair[1];
  return st;
}

QMX_Status SetPair(uint8_t *record, uint8_t kind, Field field, uint16_t a, uint16_t b)
{
  const uint16_t pair[2] = {a, b};
  return Set(record, kind, field, pair, sizeof pair);
}

// Any value other than 0 or 1 selects LENGTH2. Only the layout of kinds 4 and 5 has that field, so
// other kinds then report MTF_UNKNOWN_TYPE.
Field LengthField(int which) { return which == 0 ? LENGTH0 : which == 1 ? LENGTH1 : LENGTH2; }

}  // namespace

// A stored zero is reported as MTF_ZERO_PRECISION, as the header readers do, so success means a
// nonzero precision.
QMX_Status mtf_GetPrecision(const uint8_t *record, uint8_t kind, uint16_t *precision)
{
  QMX_Status st = Get(record, kind, PRECISION, precision, sizeof *precision);
  return st == QMX_SUCCESS && *precision == 0 ? MTF_ZERO_PRECISION : st;
}
QMX_Status mtf_SetPrecision(uint8_t *record, uint8_t kind, uint16_t precision)
{
  return Set(record, kind, PRECISION, &precision, sizeof precision);
}

// The field is two bytes wide, so the result is at most 65535. Kinds 12 and 13 have a place for
// which = 0 alone.
QMX_Status mtf_GetLengthWord(const uint8_t *record, uint8_t kind, int which, uint32_t *words)
{
  return Get(record, kind, LengthField(which), words, sizeof *words);
}
QMX_Status mtf_SetLengthWord(uint8_t *record, uint8_t kind, int which, uint32_t words)
{
  return Set(record, kind, LengthField(which), &words, sizeof words);
}

// Any nonzero which means the second date, which kind 13 alone has. The date is unpacked without a
// validity check, so callers needing one use mtf_IsValidDate.
QMX_Status mtf_GetDate(const uint8_t *record, uint8_t kind, int which, RTMDate *date)
{
  uint32_t word = 0;
  QMX_Status st = Get(record, kind, which == 0 ? DATE : DATE2, &word, sizeof word);
  if (st == QMX_SUCCESS) *date = mtf_DateOfWord(word);
  return st;
}
QMX_Status mtf_SetDate(uint8_t *record, uint8_t kind, int which, const RTMDate *date)
{
  const uint32_t word = mtf_DateWord(*date);
  return Set(record, kind, which == 0 ? DATE : DATE2, &word, sizeof word);
}

// The stored name has no terminator of its own, so room must exceed the field's size: at least 9
// for an eight-byte name and 11 for the ten bytes of kind 12. A smaller buffer gets
// MTF_ZERO_LENGTH and is not written.
QMX_Status mtf_GetName(const uint8_t *record, uint8_t kind, char *name, size_t room)
{
  Place p;
  QMX_Status st = Find(kind, NAME, &p);
  if (st != QMX_SUCCESS) return st;
  if (room <= p.size) return MTF_ZERO_LENGTH;
  TakeName(name, reinterpret_cast<const char *>(record + p.offset), p.size);
  return QMX_SUCCESS;
}
// A text longer than the field is cut without a terminator, and a shorter one is padded with
// zeros, so nothing of the previous name remains.
QMX_Status mtf_SetName(uint8_t *record, uint8_t kind, const char *name)
{
  Place p;
  QMX_Status st = Find(kind, NAME, &p);
  if (st == QMX_SUCCESS) PutName(reinterpret_cast<char *>(record + p.offset), name, p.size);
  return st;
}

// Depth and temperature are stored as two neighbouring 32-bit values, so one lookup fetches both
// and neither output changes on failure.
QMX_Status mtf_GetWaterData(const uint8_t *record, uint8_t kind, int32_t *depth, int32_t *temperature)
{
  int32_t water[2];
  QMX_Status st = Get(record, kind, WATER, water, sizeof water);
  if (st == QMX_SUCCESS) *depth = water[0], *temperature = water[1];
  return st;
}
QMX_Status mtf_SetWaterData(uint8_t *record, uint8_t kind, int32_t depth, int32_t temperature)
{
  const int32_t water[2] = {depth, temperature};
  return Set(record, kind, WATER, water, sizeof water);
}

// The first half of the word is the speed and the second the direction, the same order as for the
// current.
QMX_Status mtf_GetWind(const uint8_t *record, uint8_t kind, uint16_t *speed, uint16_t *direction)
{
  return GetPair(record, kind, WIND, speed, direction);
}
QMX_Status mtf_GetCurrent(const uint8_t *record, uint8_t kind, uint16_t *speed, uint16_t *direction)
{
  return GetPair(record, kind, CURRENT, speed, direction);
}
QMX_Status mtf_SetCurrent(uint8_t *record, uint8_t kind, uint16_t speed, uint16_t direction)
{
  return SetPair(record, kind, CURRENT, speed, direction);
}

QMX_Status mtf_GetIndex(const uint8_t *record, uint8_t kind, uint32_t *index)
{
  return Get(record, kind, INDEX, index, sizeof *index);
}

QMX_Status mtf_GetProperties(const uint8_t *record, uint8_t kind, uint16_t *attribute, uint16_t *properties)
{
  *attribute = 0;
  // Layout 11 has properties but no attribute, so the lookup that would fail is skipped and
  // attribute stays 0. For other kinds a failed attribute lookup ends the call before properties
  // is written.
  QMX_Status st = Layout(kind) == 11 ? QMX_SUCCESS : Get(record, kind, ATTRIBUTE, attribute, sizeof *attribute);
  return st == QMX_SUCCESS ? Get(record, kind, PROPERTIES, properties, sizeof *properties) : st;
}
QMX_Status mtf_SetProperties(uint8_t *record, uint8_t kind, uint16_t attribute, uint16_t properties)
{
  // For layout 11 the attribute passed in is dropped. In the layout of kinds 7 and 9 the
  // properties field is one byte wide, so just the low byte of properties is kept there.
  QMX_Status st = Layout(kind) == 11 ? QMX_SUCCESS : Set(record, kind, ATTRIBUTE, &attribute, sizeof attribute);
  return st == QMX_SUCCESS ? Set(record, kind, PROPERTIES, &properties, sizeof properties) : st;
}

// Both fields belong to the layout of kinds 4 and 5, so when the first lookup succeeds the second
// does too.
QMX_Status mtf_GetTrackInfo(const uint8_t *record, uint8_t kind, uint16_t *segments, uint8_t *flag)
{
  QMX_Status st = Get(record, kind, SEGMENTS, segments, sizeof *segments);
  return st == QMX_SUCCESS ? Get(record, kind, FLAG, flag, sizeof *flag) : st;
}
QMX_Status mtf_SetTrackInfo(uint8_t *record, uint8_t kind, uint16_t segments, uint8_t flag)
{
  QMX_Status st = Set(record, kind, SEGMENTS, &segments, sizeof segments);
  return st == QMX_SUCCESS ? Set(record, kind, FLAG, &flag, sizeof flag) : st;
}

// Copies four words at bytes 20 to 35 without a kind or lookup, so the caller must know that the
// record has this layout and at least 36 bytes.
void SetWindPoint(uint8_t *record, const uint32_t words[4]) { std::memcpy(record + 20, words, 16); }
void GetWindPoint(const uint8_t *record, uint32_t words[4]) { std::memcpy(words, record + 20, 16); }
