// Sentence check, field split and assembly of multi-sentence messages.
#include <cstring>

#include "backend/ais/ais_manager.h"
#include "backend/nmea/nm_sentence.h"

namespace ais_manager {

// Recognises AIS lines, cuts them into text fields and joins the payloads of messages spread over
// several sentences until AISReader can read them. ais_MsgCheck is the gate ahead of decoding: the
// decoders look at neither the checksum nor the formatter again. For VDM and VDO the fields from
// ais_MsgBreak are checked as numbers; a single sentence is then read at once, while parts wait in
// partial_ under their channel and sequence identifier. Positions count from behind the tag block,
// so it is skipped before a line is indexed.
const AisStringEntry aisString[4] = {
    {AIS_CODE_ABM, "ABM"},
    {AIS_CODE_BBM, "BBM"},
    {AIS_CODE_VDM, "VDM"},
    {AIS_CODE_VDO, "VDO"},
};

namespace {

// No position read from a line lies beyond this many characters (the input
// line's room); lines are never read past their NUL nor past this limit.
constexpr size_t LINE_REACH = NM_LINE_CHARS;

// Last position of the payload search.
constexpr int SCAN_LIMIT = NM_LINE_CHARS - 1;

// Character at position i of a line of length n, NUL beyond its end.
inline char At(const char *s, int n, int i) { return i >= 0 && i < n ? s[i] : '\0'; }

// The characters that end a field: ',' and the stops of the body (NUL,
// '*', CR).
constexpr struct EndsField {
  uint8_t value[256];
  constexpr EndsField() : value{}
  {
    // Indexed through unsigned char, here and in the operator, so that a byte above 127 cannot
    // become a negative index where char is signed.
    value[static_cast<unsigned char>(',')] = 1;
    value[0] = 1;
    value[static_cast<unsigned char>('*')] = 1;
    value[static_cast<unsigned char>('\r')] = 1;
  }
  constexpr uint8_t operator[](unsigned char c) const { return value[c]; }
} kEndsField;

// Position of the '!' at character 0 or 1-3, or -1.
int FindBang(const char *line, int n)
{
  for (int i = 0; i <= 3; ++i) {
    if (At(line, n, i) == '!') return i;
    // At gives NUL beyond the line's end, so a line shorter than four characters ends the search
    // here.
    if (At(line, n, i) == '\0') return -1;
  }
  return -1;
}

// Kind of the formatter of up to three characters from s[from], stopping
// before ',' or CR; AIS_CODE_NONE when none matches.
enCode_ais KindAt(const char *s, int n, int from)
{
  // Three characters at most go into four zeroed ones, so the text stays terminated. "VDMX"
  // therefore matches as "VDM", while "VD" matches nothing.
  char text[4] = {};
  for (int k = 0; k < 3; ++k) {
    char c = At(s, n, from + k);
    if (c == '\0' || c == ',' || c == '\r') break;
    text[k] = c;
  }
  for (const AisStringEntry &e : aisString) {
    if (AISManager::ut_strcmp(text, e.formatter) == 0) return e.kind;
  }
  return AIS_CODE_NONE;
}

// A field as a number: its form and its value.
struct FieldNumber {
  bool form;    // optional '-', digits, optionally '.' and digits
  bool counts;  // the digits run to the end of the field
  int value;
};

// Keeps form and value apart so that callers can tell three cases: "12" has the form and counts as
// 12, "1.0" has the form but does not count and gives 0, and "x" or an empty field has neither.
FieldNumber ReadNumber(const char *field)
{
  FieldNumber n;
  n.form = AISManager::ut_NMEAValidNum(field) == 1;
  n.value = AISManager::ut_atoi(field, &n.counts);
  return n;
}

// Fields of a VDM/VDO sentence.
enum { F_COUNT = 0, F_NUMBER = 1, F_SEQUENCE = 2, F_CHANNEL = 3, F_PAYLOAD = 4, F_FILL = 5 };

}  // namespace

// ---- Helpers ---------------------------------------------------------------------

int AISManager::ut_NMEAValidNum(const char *text)
{
  if (text == nullptr) return 0;
  const char *p = text;
  if (*p == '-') ++p;
  if (*p < '0' || *p > '9') return 0;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p == '\0') return 1;
  if (*p != '.') return 0;
  // Digits after the point may be missing: "5." passes, while ".5" and a lone "-" were refused
  // above for want of a leading digit.
  ++p;
  while (*p >= '0' && *p <= '9') ++p;
  return *p == '\0' ? 1 : 0;
}

int AISManager::ut_atoi(const char *text, bool *counts)
{
  if (counts) *counts = false;
  if (text == nullptr) return 0;
  const char *p = text;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  if (*p == '+') ++p;
  long value = 0;
  int digits = 0;
  while (*p >= '0' && *p <= '9') {
    // Once the value has nine digits further ones are passed over but still accepted, so
    // "1234567890" gives 123456789. The result stays below 1000000000, which fits an int and still
    // fails the callers' range checks.
    if (value < 100000000L) value = value * 10 + (*p - '0');  // large stays large
    ++p;
    ++digits;
  }
  // Anything behind the digits makes the whole text worth 0, not just its tail; `counts` tells
  // this 0 from a real "0".
  if (*p != '\0' || digits == 0) return 0;
  if (counts) *counts = true;
  return static_cast<int>(negative ? -value : value);
}

int AISManager::ut_NMEAValidChannel(const char *text)
{
  if (text == nullptr) return 0;
  return (text[0] == 'A' || text[0] == 'B') && text[1] == '\0' ? 1 : 0;
}

int AISManager::ut_strcmp(const char *a, const char *b)
{
  // No test of *b for NUL is needed: with *a not NUL, the end of b is already a difference. Both
  // pointers must be valid.
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

// Copies at most PART_CHARS characters and then a NUL, so `to` needs room for one more than that.
// Returns the length without the NUL, which the assembly uses as the offset for the next part.
int AISManager::ais_CopyPartialSentence(const char *from, char *to)
{
  int n = 0;
  while (n < PART_CHARS && from[n] != '\0') {
    to[n] = from[n];
    ++n;
  }
  to[n] = '\0';
  return n;
}

// ---- Check -----------------------------------------------------------------------

QMX_Status AISManager::ais_ApprovedSentence(const char *line)
{
  if (line == nullptr) return AIS_NULL_LINE;
  return nm_CheckFraming(line, '!');
}

QMX_Status AISManager::ais_MsgCheck(const char *line, enCode_ais &kind)
{
  kind = AIS_CODE_NONE;
  if (line == nullptr) return AIS_NULL_LINE;
  line = nm_SkipTagBlock(line);
  QMX_Status r = ais_ApprovedSentence(line);
  // A line without a checksum goes on to the formatter test; any other framing failure ends the
  // check with `kind` still AIS_CODE_NONE.
  if (r != QMX_SUCCESS && r != AIS_NO_CHECKSUM) return r;
  int n = static_cast<int>(strnlen(line, LINE_REACH));
  enCode_ais found = KindAt(line, n, 3);  // line positions, not from '!'
  if (found == AIS_CODE_NONE) return AIS_MALFORMED;
  kind = found;
  return QMX_SUCCESS;
}

// Returns the position just behind the comma that ends the formatter, counted from behind the tag
// block, or -1. In "!AIVDM,1,1,,A," the '!' is at 0, the formatter at 3 and the result is 7.
int AISManager::findStringCode(const char *line, enCode_ais *kind)
{
  if (kind) *kind = AIS_CODE_NONE;
  if (line == nullptr) return -1;
  line = nm_SkipTagBlock(line);
  int n = static_cast<int>(strnlen(line, LINE_REACH));
  int bang = FindBang(line, n);
  if (bang < 0) return -1;
  enCode_ais found = KindAt(line, n, bang + 3);
  if (found == AIS_CODE_NONE) return -1;
  int i = bang + 3;
  while (i <= SCAN_LIMIT && At(line, n, i) != ',' && At(line, n, i) != '\r' && At(line, n, i) != '\0') ++i;
  if (i > SCAN_LIMIT || At(line, n, i) != ',') return -1;
  if (kind) *kind = found;
  return i + 1;
}

QMX_Status AISManager::ais_GetEncaplsulatedString(char *line, char *&payload)
{
  payload = nullptr;
  if (line == nullptr) return AIS_NULL_LINE;
  // Skipped here as well as in findStringCode, because the position it returns is added to this
  // pointer.
  line = nm_SkipTagBlock(line);
  enCode_ais kind;
  int i = findStringCode(line, &kind);
  if (i < 0) return AIS_MALFORMED;
  int before;
  // The number of fields between the formatter and the payload. For "!AIVDM,1,1,,A," the search
  // starts at 7, passes four commas, the empty field's included, and leaves the payload at 14.
  switch (kind) {
  case AIS_CODE_ABM: before = 6; break;
  case AIS_CODE_BBM: before = 5; break;
  case AIS_CODE_VDM:
  case AIS_CODE_VDO: before = 4; break;
  default: return AIS_NULL_LINE;
  }
  int n = static_cast<int>(strnlen(line, LINE_REACH));
  for (int field = 0; field < before; ++field) {
    while (i <= SCAN_LIMIT && At(line, n, i) != ',' && At(line, n, i) != '\0') ++i;
    if (i > SCAN_LIMIT || At(line, n, i) != ',') return AIS_MALFORMED;
    ++i;
  }
  // Points into the caller's own line, not a copy, which lets the '?' repair in ais_table.cpp
  // change the payload in place before checking again.
  payload = line + i;
  return QMX_SUCCESS;
}

// ---- Fields ------------------------------------------------------------------------

QMX_Status AISManager::ais_MsgBreak(const char *line, char fields[FIELD_COUNT][FIELD_SIZE])
{
  // Every field is emptied before the first return, so callers find terminated strings even for a
  // null line or one that ends early.
  for (int f = 0; f < FIELD_COUNT; ++f) fields[f][0] = '\0';
  if (line == nullptr) return AIS_NULL_LINE;
  line = nm_SkipTagBlock(line);
  int n = static_cast<int>(strnlen(line, LINE_REACH));
  // The first field is taken to start at 7, behind a '!', five letters and a comma, wherever the
  // '!' really stands. A line that stops here succeeds with all fields empty; the VDM decoder then
  // refuses it for its missing count.
  char first = At(line, n, 7);
  if (first == '\r' || first == '*') return QMX_SUCCESS;

  // Each field is copied whole once its end is found.
  int f = 0;
  int start = 7;
  for (int pos = 7;; ++pos) {
    while (pos < n && kEndsField[static_cast<unsigned char>(line[pos])] == 0) ++pos;
    const char c = pos < n ? line[pos] : '\0';
    const bool stop = c != ',';
    // A longer field would spill into the next one; refuse the line.
    const int len = pos - start;
    // Must come before the copy: it keeps one place of the field for the NUL written below.
    if (len > FIELD_SIZE - 1) return AIS_MALFORMED;
    if (len > 0) std::memcpy(fields[f], line + start, static_cast<size_t>(len));
    fields[f][len] = '\0';
    if (stop) return QMX_SUCCESS;
    // Tested at the comma, so a comma behind the last allowed field refuses the line even when
    // nothing follows it.
    if (++f == FIELD_COUNT) return AIS_MALFORMED;  // a ninth field
    start = pos + 1;
  }
}

// Only the result of the split matters here: the fields are dropped and the unnamed outputs stay
// as the caller left them.
QMX_Status AISManager::ais_DecodeSentence(const char *line, unsigned &, unsigned &, aisDataABM &)
{
  char fields[FIELD_COUNT][FIELD_SIZE];
  return ais_MsgBreak(line, fields);
}

QMX_Status AISManager::ais_DecodeSentence(const char *line, unsigned &, unsigned &, aisDataBBM &)
{
  char fields[FIELD_COUNT][FIELD_SIZE];
  return ais_MsgBreak(line, fields);
}

// ---- Assembly ----------------------------------------------------------------------

void AISManager::ResetAssembly()
{
  // Clearing inUse is what frees an entry; FindPartial tests it before the key, so the old channel
  // and identifier may stay.
  for (AisPartialMessage &p : partial_) {
    p.inUse = 0;
    p.partialLength = 0;
    p.partialSentence[0] = '\0';
  }
  startCounter_ = 0;
}

AisPartialMessage *AISManager::FindPartial(char channel, int sequenceId)
{
  for (AisPartialMessage &p : partial_) {
    if (p.inUse && p.channel == channel && p.sequenceId == sequenceId) return &p;
  }
  return nullptr;
}

// Takes the entry already holding this key, else a free one, else the one started longest ago. The
// caller sets totalSentences and nextPart afterwards; they still hold the previous message's
// values on return.
AisPartialMessage *AISManager::StartPartial(char channel, int sequenceId)
{
  AisPartialMessage *slot = FindPartial(channel, sequenceId);
  if (slot == nullptr) {
    for (AisPartialMessage &p : partial_) {
      if (!p.inUse) {
        slot = &p;
        break;
      }
    }
  }
  if (slot == nullptr) {  // all busy: the oldest message gives way
    slot = &partial_[0];
    for (AisPartialMessage &p : partial_) {
      // Age is the distance from the counter, and the greatest age wins: at counter 9 an entry
      // started as 4 has age 5 and gives way before one started as 7 with age 2.
      if (startCounter_ - p.startOrder > startCounter_ - slot->startOrder) slot = &p;
    }
  }
  slot->inUse = 1;
  slot->channel = channel;
  slot->sequenceId = sequenceId;
  slot->startOrder = ++startCounter_;
  slot->partialLength = 0;
  slot->partialSentence[0] = '\0';
  return slot;
}

QMX_Status AISManager::ais_DecodeSentence(const char *line, unsigned &total, unsigned &number, aisDataVDM &vdm)
{
  // Reset before any return, because ais_DecodeVDM takes a message still at std::monostate as a
  // sentence that completed nothing.
  vdm.totalSentences = 0;
  vdm.sentenceNumber = 0;
  vdm.sequenceId = 0;
  vdm.message = std::monostate{};
  vdm.fillBits = 0;
  vdm.status = QMX_SUCCESS;
  vdm.channel = '\0';

  char fields[FIELD_COUNT][FIELD_SIZE];
  QMX_Status r = ais_MsgBreak(line, fields);
  if (r != QMX_SUCCESS) return r;

  // Errors are gathered instead of returned at once, so the sound fields still reach `vdm`. Here
  // only zero or not zero decides.
  unsigned errors = 0;
  FieldNumber count = ReadNumber(fields[F_COUNT]);
  if (count.form && count.counts && count.value >= 1 && count.value <= 9) {
    vdm.totalSentences = count.value;
  } else {
    errors |= 1;
  }
  FieldNumber part = ReadNumber(fields[F_NUMBER]);
  if (part.form && part.counts && part.value >= 1 && part.value <= 9) {
    vdm.sentenceNumber = part.value;
  } else {
    errors |= 2;
  }
  // An empty identifier is no error and leaves 0, so such parts share their key with those that
  // carry "0".
  if (fields[F_SEQUENCE][0] != '\0') {
    FieldNumber seq = ReadNumber(fields[F_SEQUENCE]);
    if (seq.form && seq.counts && seq.value >= 0 && seq.value <= 9) {
      vdm.sequenceId = seq.value;
    } else if (!(seq.form && !seq.counts)) {
      errors |= 4;
    }
  }
  const char *channel = fields[F_CHANNEL];
  if (ut_NMEAValidChannel(channel)) {
    vdm.channel = channel[0];
  } else if (channel[0] != '\0') {
    FieldNumber ch = ReadNumber(channel);
    if (ch.form && ch.counts && (ch.value == 1 || ch.value == 2)) {
      // Channels "1" and "2" are kept as the characters '1' and '2', so they do not join with
      // parts sent on 'A' or 'B'.
      vdm.channel = static_cast<char>('0' + ch.value);
    } else {
      errors |= 8;
    }
  }
  // Kept apart from `errors` because a bad fill field must still reach the assembly below, where
  // it ends a waiting message. Unlike the identifier, an empty fill field is bad.
  bool fillSound = true;
  FieldNumber fill = ReadNumber(fields[F_FILL]);
  if (fill.form && fill.counts && fill.value >= 0 && fill.value <= 5) {
    vdm.fillBits = fill.value;
  } else if (!(fill.form && !fill.counts)) {
    fillSound = false;
  }

  if (errors == 0) {
    total = static_cast<unsigned>(vdm.totalSentences);
    number = static_cast<unsigned>(vdm.sentenceNumber);
    const char *payload = fields[F_PAYLOAD];

    if (vdm.totalSentences == 1) {
      if (fillSound) AISReader::ReadAISBlob(payload, vdm.fillBits, &vdm.message);
    } else if (vdm.sentenceNumber == 1) {
      // A first part always begins a new message of its channel and
      // identifier; one with a broken fill field begins nothing.
      AisPartialMessage *p = FindPartial(vdm.channel, vdm.sequenceId);
      // Ended before the fill field is considered, so that later parts cannot join the old message
      // after a new first part has arrived, even a broken one.
      if (p) p->inUse = 0;
      if (fillSound) {
        p = StartPartial(vdm.channel, vdm.sequenceId);
        p->totalSentences = vdm.totalSentences;
        p->nextPart = 2;
        p->partialLength = ais_CopyPartialSentence(payload, p->partialSentence);
      }
    } else {
      // Later parts join only the message they continue, in order; a gap
      // or a mismatch drops the message rather than joining strangers.
      AisPartialMessage *p = FindPartial(vdm.channel, vdm.sequenceId);
      // After parts 1 and 2 of 3, nextPart is 3; a repeated part 2 therefore drops the message,
      // and part 3 then finds nothing to join. Neither case is an error: the sentence itself still
      // returns QMX_SUCCESS when its fields are sound.
      if (p && (!fillSound || p->totalSentences != vdm.totalSentences || p->nextPart != vdm.sentenceNumber)) {
        p->inUse = 0;
      } else if (p && p->partialLength + static_cast<int>(strlen(payload)) > PART_CHARS) {
        p->inUse = 0;
        errors |= 16;
      } else if (p) {
        p->partialLength += ais_CopyPartialSentence(payload, p->partialSentence + p->partialLength);
        ++p->nextPart;
        if (vdm.sentenceNumber == vdm.totalSentences) {
          // Freed whether or not the read succeeds. The joined text stays in place, as clearing
          // inUse does not touch it. The fill bits passed on are those of this last part.
          p->inUse = 0;
          if (!AISReader::ReadAISBlob(p->partialSentence, vdm.fillBits, &vdm.message)) errors |= 16;
        }
      }
    }
  }

  // With only the fill field bad, `total` and `number` have already been set, though the sentence
  // is refused.
  if (errors != 0 || !fillSound) {
    vdm.status = AIS_BAD_FIELD;
    return AIS_BAD_FIELD;
  }
  return QMX_SUCCESS;
}

}  // namespace ais_manager
