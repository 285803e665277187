// Sensor-box protocol: line check, field split, decoders, commands, and the
// group copies and resets of the pool.
#include "backend/engine/sb_protocol.h"

#include <cstring>

#include "backend/nmea/nm_sentence.h"
#include "kernel/utilities/ut_string.h"

// Turns lines from the sensor box into pool values and pending commands into sentences for it.
// sb_MsgCheck classifies a line, and the type it gives selects a decoder in SensorDecodeFuncTable;
// the decoder splits the line with sb_MsgBreak and stores the fields with their statuses. The
// check must come first, because the decoders look at neither identifier nor checksum. An encoder
// works the other way: Head writes the opening, the fields follow, and sb_FillMessagePostFix
// closes the sentence. Copies and resets act on one group at a time, so a group can move between
// pools without disturbing the rest.
const char SensorString[SB_SENTENCE_TYPES][4] = {"HPA", "BDA", "BDL", "PRA", "CIP", "HDS", "SRT", "SRA"};

// Searched for anywhere in a line, so a short entry also matches longer lines that contain it.
// Order is free, since any hit gives the same type.
const char SB_TESTASCII_Keywords[SB_TEST_KEYWORDS][40] = {
    "KXPCB - Ostrandis Systems - TEST MODE",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "KXPCB V",
    "TEST FLASH",
    "TEST RAM",
    "TEST IC2",
    "TEST MS5534",
    "TEST Magnetic sens X",
    "TEST Magnetic sens Y",
    "TEST Magnetic sens Z",
    "TEST Roll sens",
    "TEST Pitch sens",
    "END TESTS",
    "+-------------------------+",
    "|  ###  #   #             |",
    "| #   # #  #              |",
    "| #   # # #               |",
    "| #   # ##                |",
    "| #####    #    ### #     |",
    "| #       # #    #  #     |",
    "| #      #   #   #  #     |",
    "| ####  #######  #  #     |",
    "| #     #     #  #  #     |",
    "| #     #     # ### ##### |",
};

const char SB_INFOASCII_Keywords[SB_INFO_KEYWORDS][12] = {"Temperature", "Altitude"};

// All four masks share the top bit, so a nonzero AND with one of them does not prove that its own
// sentence arrived; the low bits tell them apart. There is no entry for type 4 (CIP), so the type
// must be below 4 before it is used as an index.
const uint32_t SensorIoMaskTable[4] = {0x80000001u, 0x80000002u, 0x80000004u, 0x80000008u};

namespace {

constexpr int kFirstField = 9;  // "$PQZVxxx," is nine characters

int HexValue(char c)
{
  // The result -1 lets sb_MsgCheck tell a character that is no hex digit from the digit 0.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A numeric field as hundredths, truncated towards zero, taken from the
// decimal text itself so that "1013.27" gives exactly 101327. False for a
// field that is not a plain number or whose hundredths leave 32 bits.
bool Hundredths(const char *text, int32_t *out)
{
  if (ut_NMEAValidNum(text) != 1) return false;
  const char *p = text;
  // The sign is set aside and applied at the end. "-0.05" has the whole part 0, which could not
  // carry a minus, yet it must give -5.
  bool negative = *p == '-';
  if (negative) ++p;
  int64_t v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    // Tested after each digit, so a long run of digits is refused before the 64-bit sum can
    // overflow.
    if (v > INT32_MAX) return false;
  }
  int fraction = 0;
  int digits = 0;
  if (*p == '.') {
    // Digits after the second are ignored, which is the truncation: "7.259" gives 725.
    for (++p; *p >= '0' && *p <= '9' && digits < 2; ++p, ++digits) fraction = fraction * 10 + (*p - '0');
  }
  // A single decimal stands for tenths: "12.5" has fraction 5, becomes 50 and gives 1250.
  if (digits == 1) fraction *= 10;
  v = v * 100 + fraction;
  // The largest accepted size is 21474836.47, for either sign.
  if (v > INT32_MAX) return false;
  *out = static_cast<int32_t>(negative ? -v : v);
  return true;
}

// One numeric field into a value: true when it was valid.
bool TakeNumber(const char *field, SensorValue *v)
{
  int32_t h;
  if (Hundredths(field, &h)) {
    v->value = h;
    v->status = SB_VALID;
    return true;
  }
  // Only the status changes; the last good number stays in value, so value alone does not show
  // that the field was missing.
  v->status = SB_NO_FIELD;
  return false;
}

void Clear(SensorValue *v)
{
  v->value = 0;
  v->status = SB_NEVER_SET;
}

// Writes "$PQZV", the type and "," into the buffer; the position behind it.
char *Head(char *buffer, const char *type)
{
  // The nine characters written here end in a NUL, and the returned pointer stands on it. Encoders
  // overwrite it with their first field, so the text is unterminated until the sentence is closed.
  std::strcpy(buffer, "$PQZV");
  std::strcat(buffer, type);
  std::strcat(buffer, ",");
  return buffer + std::strlen(buffer);
}

}  // namespace

// ---- Checking and framing ------------------------------------------------------

QMX_Status sb_MsgCheck(const char *line, int *type)
{
  *type = SB_TYPE_NONE;
  QMX_Status r = SB_NOT_SENSOR_LINE;

  int dollar = -1;
  if (line[0] == '$') {
    dollar = 0;
  } else {
    // Up to four stray characters may precede the '$'. The condition tests the character before
    // line[i], so the loop never steps past the NUL, even on an empty line.
    for (int i = 1; i <= 4 && line[i - 1] != '\0'; ++i) {
      if (line[i] == '$') {
        dollar = i;
        break;
      }
    }
  }

  if (dollar >= 0) {
    const char *s = line + dollar;
    // The checksum is the XOR of the characters between '$' and '*', both excluded.
    uint8_t sum = 0;
    int star = -1;
    int cr = -1;
    for (int i = 1; i <= 99 && s[i] != '\0'; ++i) {
      if (s[i] == '*') {
        star = i;
        break;
      }
      if (s[i] == '\r') {
        cr = i;
        break;
      }
      sum ^= static_cast<uint8_t>(s[i]);
    }
    if (star >= 0) {
      // The order of these tests matters: each character is known not to be NUL before the next is
      // read. Without CR LF behind the two digits, r stays SB_NOT_SENSOR_LINE.
      if (star <= 95 && s[star + 1] != '\0' && s[star + 2] != '\0' && s[star + 3] == '\r' && s[star + 4] == '\n') {
        int hi = HexValue(s[star + 1]);
        int lo = HexValue(s[star + 2]);
        // Two hex digits make one byte: '4' and 'A' give 0x4A. A character that is no hex digit
        // counts as a wrong checksum.
        r = (hi >= 0 && lo >= 0 && ((hi << 4) | lo) == sum) ? QMX_SUCCESS : QMX_Status(SB_BAD_CHECKSUM);
      }
    } else if (cr >= 0 && cr <= 98 && s[cr + 1] == '\n') {
      r = SB_NO_CHECKSUM;
    }
  }

  // Text lines carry no sentence frame, so keywords are tried only when the frame check failed. A
  // well-framed sentence that happens to contain "Altitude" is therefore not taken for text.
  if (r != QMX_SUCCESS && r != SB_NO_CHECKSUM) {
    for (const auto &k : SB_TESTASCII_Keywords) {
      if (std::strstr(line, k) != nullptr) {
        *type = SB_TYPE_TEST_TEXT;
        return QMX_SUCCESS;
      }
    }
    for (const auto &k : SB_INFOASCII_Keywords) {
      if (std::strstr(line, k) != nullptr) {
        *type = SB_TYPE_INFO_TEXT;
        return QMX_SUCCESS;
      }
    }
    return r;
  }

  // The identifier stands at a fixed place of the line.
  if (std::strlen(line) < 6) return SB_NOT_SENSOR_LINE;
  // Zero-filled and one longer than the five characters copied, so it is terminated at any length.
  // "$PQZVHPA," gives "HPA"; a longer identifier such as "HPAX" stays whole and matches nothing.
  char id[6] = {};
  for (int i = 0; i < 5 && line[5 + i] != ',' && line[5 + i] != '\r' && line[5 + i] != '\0'; ++i) id[i] = line[5 + i];
  for (int t = 0; t < SB_SENTENCE_TYPES; ++t) {
    if (std::strcmp(id, SensorString[t]) == 0) {
      *type = t;
      // Passes on whether the checksum was correct or absent, so the caller can decide about
      // SB_NO_CHECKSUM.
      return r;
    }
  }
  return SB_NOT_SENSOR_LINE;
}

void sb_MsgBreak(const char *line, SensorFieldTable fields)
{
  // Emptying all the fields first lets decoders read any of them, however short the line: a
  // missing field looks like an empty one.
  for (int f = 0; f < SB_FIELD_COUNT; ++f) fields[f][0] = '\0';
  size_t length = std::strlen(line);
  if (length <= static_cast<size_t>(kFirstField)) return;

  int f = 0;
  int n = 0;
  for (int i = kFirstField; i < SB_LINE_LOOK && line[i] != '\0'; ++i) {
    char c = line[i];
    if (c == '*' || c == '\r') break;
    if (c == ',') {
      fields[f][n] = '\0';
      // Stops before f can index a 41st field; the 40th was closed just above.
      if (++f == SB_FIELD_COUNT) return;
      n = 0;
      continue;
    }
    // Extra characters are skipped and n stays at 49, which leaves the last place for the NUL.
    if (n < SB_FIELD_CHARS) fields[f][n++] = c;
  }
  // The last field has no comma behind it, so it is closed here. "12,,SUN*" yields "12", an empty
  // field and "SUN".
  fields[f][n] = '\0';
}

void sb_FillMessagePostFix(char *sentence, char *end) { nm_FillMessagePostFix(sentence, end); }

// ---- Decoders ------------------------------------------------------------------

QMX_Status sb_DecodeHPA(SensorBoxPool *pool, const char *line)
{
  SensorFieldTable f;
  sb_MsgBreak(line, f);
  bool any = false;
  // The |= always evaluates its right side; with || the fields after the first valid one would not
  // be stored.
  for (int i = 0; i < 4; ++i) any |= TakeNumber(f[i], &pool->hpa[i]);
  return any ? QMX_SUCCESS : QMX_Status(SB_NOTHING_DECODED);
}

QMX_Status sb_DecodeBDA(SensorBoxPool *pool, const char *line)
{
  static const char kWeather[5][4] = {"STM", "RAN", "CLD", "PCL", "SUN"};
  SensorFieldTable f;
  sb_MsgBreak(line, f);
  bool any = TakeNumber(f[0], &pool->baroAltitude);
  any |= TakeNumber(f[1], &pool->pressure);
  // Unlike the numeric fields, an unknown weather word also wipes the old value.
  pool->weather.value = 0;
  pool->weather.status = SB_NO_FIELD;
  for (int i = 0; i < 5; ++i) {
    if (std::strcmp(f[2], kWeather[i]) == 0) {
      // Codes count from 1, leaving 0 for unknown: "CLD" at index 2 gives 3. This is a code, not
      // hundredths.
      pool->weather.value = i + 1;
      pool->weather.status = SB_VALID;
      any = true;
    }
  }
  return any ? QMX_SUCCESS : QMX_Status(SB_NOTHING_DECODED);
}

QMX_Status sb_DecodeBDL(SensorBoxPool *pool, const char *line)
{
  SensorFieldTable f;
  sb_MsgBreak(line, f);

  // The string number places seven records in the 105 of the log: only
  // strings 1-15 have a place.
  int32_t h;
  // Hundredths scales by 100, so the division restores the whole number: "3" gives 300, then 3.
  // "0.5" gives 0 and is refused. The range check also keeps the record index below inside the
  // log.
  if (!Hundredths(f[1], &h) || h / 100 < 1 || h / 100 > SB_LOG_STRINGS) {
    pool->logStringId.status = SB_NO_FIELD;
    return SB_NOTHING_DECODED;
  }
  const int32_t n = h / 100;
  // Must come before anything is stored, as it would wipe this string's own number and total. It
  // keeps records of an earlier, longer log from mixing with the new one.
  if (n == 1) sb_ResetBarometerLogData(pool);
  pool->logStringId.value = n;
  pool->logStringId.status = SB_VALID;

  if (Hundredths(f[0], &h)) {
    // Held in the same whole-number scale as logStringId, because SensorManager compares the two
    // to see that the last string has arrived.
    pool->logTotal.value = h / 100;
    pool->logTotal.status = SB_VALID;
  } else {
    pool->logTotal.status = SB_NO_FIELD;
  }

  if (Hundredths(f[2], &h)) {
    // The digits are read as hhmmss: "134502" gives c = 134502, then 13, 45 and 2.
    int32_t c = h / 100;
    pool->logTime.hours = c / 10000;
    pool->logTime.minutes = static_cast<uint8_t>((c % 10000) / 100);
    pool->logTime.seconds = static_cast<uint8_t>(c % 100);
    pool->logTimeStatus = SB_VALID;
  } else if (n == 1) {
    // Only string 1 may mark the time as missing. A later string without one leaves the time
    // already received in force; the date below follows the same rule.
    pool->logTimeStatus = SB_NO_FIELD;
  }

  if (Hundredths(f[3], &h)) {
    // Read as ddmmyy, with a two-digit year: "311299" gives 31, 12 and 99.
    int32_t c = h / 100;
    pool->logDate.day = static_cast<uint8_t>(c / 10000);
    pool->logDate.month = static_cast<uint8_t>((c % 10000) / 100);
    pool->logDate.year = static_cast<uint8_t>(c % 100);
    pool->logDateStatus = SB_VALID;
  } else if (n == 1) {
    pool->logDateStatus = SB_NO_FIELD;
  }

  // String 3 fills records 14 to 20; string 15 fills 98 to 104, the last places of the log.
  const int first = 7 * (n - 1);
  for (int i = 0; i < 7; ++i) {
    if (Hundredths(f[4 + i], &h)) {
      pool->logRecord[first + i] = h;
      pool->logRecordStatus[first + i] = SB_VALID;
    } else {
      // A gap is marked on its own record, so the pressures behind it keep their places.
      pool->logRecordStatus[first + i] = SB_NO_FIELD;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status sb_DecodePRA(SensorBoxPool *pool, const char *line)
{
  SensorFieldTable f;
  sb_MsgBreak(line, f);
  bool any = TakeNumber(f[0], &pool->pitch);
  any |= TakeNumber(f[1], &pool->roll);
  return any ? QMX_SUCCESS : QMX_Status(SB_NOTHING_DECODED);
}

QMX_Status sb_DecodeCIP(SensorBoxPool *pool, const char *line)
{
  SensorFieldTable f;
  sb_MsgBreak(line, f);
  if (std::strcmp(f[0], "P") == 0) {
    pool->compassCalib.value = 1;
    pool->compassCalib.status = SB_VALID;
  } else if (std::strcmp(f[0], "E") == 0) {
    pool->compassCalib.value = 2;
    pool->compassCalib.status = SB_VALID;
  } else {
    pool->compassCalib.status = SB_NO_FIELD;
  }
  return QMX_SUCCESS;
}

// Indexed by sentence type, so the order must follow SensorSentenceType. Types 5 to 9 hold nullptr
// and must be ruled out before a call.
const SensorDecodeFunc SensorDecodeFuncTable[SB_TYPE_COUNT] = {
    sb_DecodeHPA, sb_DecodeBDA, sb_DecodeBDL, sb_DecodePRA, sb_DecodeCIP, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- Commands ------------------------------------------------------------------

QMX_Status sb_EncodeHDF(char *buffer, int32_t sensor, int32_t rate)
{
  static const char kLetter[SB_SENSORS][2] = {"C", "P", "A", "S"};
  char *p = Head(buffer, "HDF");
  // An unknown sensor leaves the field empty, but the comma still follows, so the rate stays the
  // second field.
  if (sensor >= 0 && sensor < SB_SENSORS) *p++ = kLetter[sensor][0];
  *p++ = ',';
  // A rate of 250 hundredths is written as "2.5". The returned length moves p to the end of the
  // text.
  p += ut_sprintf(p, "%03.1f", rate / 100.0);
  sb_FillMessagePostFix(buffer, p);
  return QMX_SUCCESS;
}

QMX_Status sb_EncodeHDA(char *buffer, int32_t altitude, uint32_t unit)
{
  char *p = Head(buffer, "HDA");
  // The altitude goes out unscaled, unlike the HDF rate: 250 is written as "250.0".
  p += ut_sprintf(p, "%03.1f", static_cast<double>(altitude));
  *p++ = ',';
  if (unit == 0) *p++ = 'M';
  sb_FillMessagePostFix(buffer, p);
  return QMX_SUCCESS;
}

QMX_Status sb_EncodeMDR(char *buffer, int32_t request)
{
  // Of the 17 request flags only 0 and 1 have an MDR sentence. Others are refused before Head
  // writes, leaving an empty string rather than half a sentence.
  if (request != 0 && request != 1) {
    buffer[0] = '\0';
    return SB_BAD_REQUEST;
  }
  char *p = Head(buffer, "MDR");
  *p++ = request == 0 ? 'B' : 'L';
  sb_FillMessagePostFix(buffer, p);
  return QMX_SUCCESS;
}

// ---- Pending commands and resets --------------------------------------------------

QMX_Status sb_ResetSensorInitStruct(SensorBoxPool *pool)
{
  // The rates themselves stay; only the pending marks go.
  for (SensorRate &r : pool->rate) r.send = 0;
  return QMX_SUCCESS;
}

QMX_Status sb_ResetSensorRequestStruct(SensorBoxPool *pool)
{
  for (uint32_t &r : pool->request) r = 0;
  return QMX_SUCCESS;
}

QMX_Status sb_ResetHDAFields(SensorBoxPool *pool)
{
  pool->hdaAltitude = 0;
  pool->hdaUnit = 0;
  pool->hdaSend = 0;
  return QMX_SUCCESS;
}

QMX_Status sb_ResetHPAFields(SensorBoxPool *pool)
{
  for (SensorValue &v : pool->hpa) Clear(&v);
  return QMX_SUCCESS;
}

QMX_Status sb_ResetBDAFields(SensorBoxPool *pool)
{
  Clear(&pool->baroAltitude);
  Clear(&pool->pressure);
  Clear(&pool->weather);
  return QMX_SUCCESS;
}

QMX_Status sb_ResetPRAFields(SensorBoxPool *pool)
{
  Clear(&pool->pitch);
  Clear(&pool->roll);
  return QMX_SUCCESS;
}

// ---- Group copies ----------------------------------------------------------------

QMX_Status sb_CopyHPAFields(const SensorBoxPool *src, SensorBoxPool *dst)
{
  // Each element holds value and status together, so a "never set" or "no field" state is carried
  // over too and replaces a valid value in the destination.
  std::memcpy(dst->hpa, src->hpa, sizeof dst->hpa);
  return QMX_SUCCESS;
}

QMX_Status sb_CopyBDAFields(const SensorBoxPool *src, SensorBoxPool *dst)
{
  dst->baroAltitude = src->baroAltitude;
  dst->pressure = src->pressure;
  dst->weather = src->weather;
  return QMX_SUCCESS;
}

QMX_Status sb_CopyPRAFields(const SensorBoxPool *src, SensorBoxPool *dst)
{
  dst->pitch = src->pitch;
  dst->roll = src->roll;
  return QMX_SUCCESS;
}

QMX_Status sb_CopyCIPFields(const SensorBoxPool *src, SensorBoxPool *dst)
{
  dst->compassCalib = src->compassCalib;
  return QMX_SUCCESS;
}

QMX_Status sb_CopyBDLFields(const SensorBoxPool *src, SensorBoxPool *dst)
{
  // The whole log moves at once, so string number, total, time and records in the destination
  // belong to the same state of the source.
  dst->logTotal = src->logTotal;
  dst->logStringId = src->logStringId;
  dst->logTime = src->logTime;
  dst->logTimeStatus = src->logTimeStatus;
  dst->logDate = src->logDate;
  dst->logDateStatus = src->logDateStatus;
  std::memcpy(dst->logRecord, src->logRecord, sizeof dst->logRecord);
  std::memcpy(dst->logRecordStatus, src->logRecordStatus, sizeof dst->logRecordStatus);
  return QMX_SUCCESS;
}

QMX_Status sb_CopySesorInitStruct(const SensorBoxPool *src, SensorBoxPool *dst)
{
  // Send flags travel with the rates, but the source keeps its own; they remain pending there
  // until sb_ResetSensorInitStruct clears them.
  std::memcpy(dst->rate, src->rate, sizeof dst->rate);
  return QMX_SUCCESS;
}

QMX_Status sb_CopySensorRequestStruct(const SensorBoxPool *src, SensorBoxPool *dst)
{
  std::memcpy(dst->request, src->request, sizeof dst->request);
  return QMX_SUCCESS;
}

QMX_Status sb_CopyHDAFields(const SensorBoxPool *src, SensorBoxPool *dst)
{
  dst->hdaAltitude = src->hdaAltitude;
  dst->hdaUnit = src->hdaUnit;
  dst->hdaSend = src->hdaSend;
  return QMX_SUCCESS;
}

// The positions equal sentence types 0 to 4, so one type number selects both the decoder and the
// copy of a group; the two tables must keep the same order.
const SensorCopyFunc SensorCopyFuncTable[5] = {sb_CopyHPAFields, sb_CopyBDAFields, sb_CopyBDLFields, sb_CopyPRAFields,
                                               sb_CopyCIPFields};
