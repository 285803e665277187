// NMEA sentence framing, checksum, identification, field split and the
// '^' escape form of text.
#include "backend/nmea/nm_sentence.h"

#include <cstring>

#include <emmintrin.h>

// Known at compile time here, for the identifier table below.
constexpr const char NmeaString[NM_SENTENCE_COUNT][4] = {
    "RMA", "RMC", "GGA", "GLL", "DBK", "DBS", "DBT", "DPT", "MTW", "VTG", "ZDA", "GSV", "VHW",
    "MWD", "VWT", "VWR", "VDR", "VLW", "HDM", "AAM", "APA", "APB", "BOD", "BWC", "BWR", "XTE",
    "WPL", "RTE", "RMB", "GSA", "MSK", "MSS", "MWV", "GNS", "DTM", "TLL", "TTM",
};

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Value of a hexadecimal digit (either case), or -1.
constexpr int HexDigitValue(unsigned char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct HexTable {
  int8_t value[256];
};

constexpr HexTable MakeHexTable()
{
  HexTable t{};
  for (int c = 0; c < 256; c++) t.value[c] = (int8_t)HexDigitValue((unsigned char)c);
  return t;
}

constexpr HexTable kHex = MakeHexTable();

inline int HexValue(char c) { return kHex.value[(unsigned char)c]; }

// Start of the sentence: the first `lead` among characters 0-3, or null.
const char *FindLead(const char *line, char lead)
{
  for (int i = 0; i < 4; i++) {
    if (line[i] == lead) return line + i;
    if (line[i] == '\0') return nullptr;
  }
  return nullptr;
}

// A '*' or CR behind the '$' of `s` and before position 7, where the
// first data field begins: the sentence ended before its fields, and its
// checksum digits or the text behind them are none.
bool EndsBeforeFields(const char *s)
{
  const char *lead = FindLead(s, '$');
  if (lead == nullptr) return false;
  for (const char *p = lead + 1; p < s + 7; p++) {
    if (*p == '*' || *p == '\r') return true;
    if (*p == '\0') return false;
  }
  return false;
}

// Receiver metadata behind the checksum: ',' or ' ' and any text up to
// CR LF, the LF before position `reach`.
bool MetadataToLineEnd(const char *line, int from, int reach)
{
  if (line[from] != ',' && line[from] != ' ') return false;
  for (int i = from + 1; i + 1 < reach; i++) {
    if (line[i] == '\0') return false;
    if (line[i] == '\r') return line[i + 1] == '\n';
  }
  return false;
}

bool IsReserved(unsigned char c)
{
  return c < 0x20 || c > 0x7D || c == '$' || c == ',' || c == '*' || c == '\\' || c == '!' || c == '~' || c == '^';
}

bool StopsUnescape(char c) { return c == '$' || c == '*' || c == ',' || c == '!' || c == '\\' || c == '~'; }

}  // namespace

const char *nm_SkipTagBlock(const char *line)
{
  if (line[0] != '\\') return line;
  for (int i = 1; i < NM_LINE_CHARS; i++) {
    char c = line[i];
    if (c == '\0' || c == '\r' || c == '\n') return line;
    if (c == '\\') {
      // The block ends in "*hh\".
      if (i >= 4 && line[i - 3] == '*' && HexValue(line[i - 2]) >= 0 && HexValue(line[i - 1]) >= 0) return line + i + 1;
      return line;
    }
  }
  return line;
}

char *nm_SkipTagBlock(char *line) { return line + (nm_SkipTagBlock(static_cast<const char *>(line)) - line); }

namespace {

// The data fields of a sentence as a scan finds its commas: positions
// count from the line's start, the first field begins at 7. A field longer
// than NM_FIELD_CHARS is cut there, the next character lost and the rest a
// field of its own.
struct Cutter {
  const char *s;
  NmeaSpan *fields;
  int count;
  int begin;

  // Closes the field ending at `end`; false once NM_FIELD_COUNT fields are
  // taken.
  bool Close(int end)
  {
    while (end - begin > NM_FIELD_CHARS) {
      fields[count] = NmeaSpan{s + begin, NM_FIELD_CHARS, 0};
      if (++count == NM_FIELD_COUNT) return false;
      begin += NM_FIELD_CHARS + 1;
    }
    fields[count] = NmeaSpan{s + begin, end - begin, 0};
    return ++count < NM_FIELD_COUNT;
  }
  // Closes a field at each comma of `commas` (bit i: position off + i).
  bool CloseAt(int off, uint64_t commas)
  {
    while (commas != 0) {
      int at = off + __builtin_ctzll(commas);
      if (!Close(at)) return false;
      begin = at + 1;
      commas &= commas - 1u;
    }
    return true;
  }
};

// The exclusive-or of s[k..] up to the first CR, '*', NUL, '$' or '!' (or
// `reach`), sixteen characters at a time; `*stop` gets the position
// reached. With `cut`, the same pass cuts the fields at the commas from
// position 7 up to the stop (until the cutter is full; its last field is
// left open). The blocks read are aligned, so a read never crosses into
// another page: the bytes of the last block behind a NUL are read but never
// used, which the address checker would report as an overread.
// Byte masks: loaded from kMask + 16 - n, the bytes from n on are set;
// from kMask + 32 - n, the bytes before n.
alignas(16) const uint8_t kMask[48] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
};

inline __m128i MaskFrom(int n) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(kMask + 16 - n)); }
inline __m128i MaskBefore(int n) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(kMask + 32 - n)); }

template <bool kCut>
__attribute__((no_sanitize("address", "thread"))) uint8_t BodySum(const char *s, int k, int reach, int *stop,
                                                                  Cutter *cut)
{
  const __m128i comma = _mm_set1_epi8(',');
  bool cutting = kCut;
  const char *p = reinterpret_cast<const char *>(reinterpret_cast<uintptr_t>(s + k) & ~(uintptr_t)15);
  int skip = (int)(s + k - p);
  const __m128i cr = _mm_set1_epi8('\r'), star = _mm_set1_epi8('*'), nul = _mm_setzero_si128(),
                dollar = _mm_set1_epi8('$'), bang = _mm_set1_epi8('!');
  __m128i acc = _mm_setzero_si128();
  __m128i keep = MaskFrom(skip);
  // The commas of up to four blocks are gathered and the fields cut at them
  // in one go: fewer ends of the loop over them to guess.
  uint64_t pending = 0;
  int pendingFrom = (int)(p - s), blocks = 0;
  for (;; p += 16) {
    const int off = (int)(p - s);
    __m128i b = _mm_load_si128(reinterpret_cast<const __m128i *>(p));
    __m128i hit = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, star)),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, nul), _mm_cmpeq_epi8(b, dollar)), _mm_cmpeq_epi8(b, bang)));
    uint32_t hits = (uint32_t)_mm_movemask_epi8(hit) & (0xFFFFu << skip);
    // The line's reach ends the body like a stop.
    if (reach - off < 16) hits |= 1u << (reach - off);
    if (kCut && cutting) {
      uint32_t commas = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(b, comma)) & (0xFFFFu << skip);
      if (off < 7) commas &= 0xFFFFu << (7 - off);  // ahead of the first field
      if (hits != 0) commas &= (hits & (0u - hits)) - 1u;
      pending |= (uint64_t)commas << (16 * blocks);
      if (++blocks == 4 || hits != 0) {
        cutting = cut->CloseAt(pendingFrom, pending);
        pending = 0;
        blocks = 0;
        pendingFrom = off + 16;
      }
    }
    if (hits != 0) {
      int at = __builtin_ctz(hits);
      acc = _mm_xor_si128(acc, _mm_and_si128(_mm_and_si128(b, keep), MaskBefore(at)));
      *stop = off + at;
      break;
    }
    acc = _mm_xor_si128(acc, _mm_and_si128(b, keep));
    keep = _mm_set1_epi8(-1);
    skip = 0;
  }
  uint64_t words = (uint64_t)_mm_cvtsi128_si64(acc) ^ (uint64_t)_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc));
  words ^= words >> 32;
  words ^= words >> 16;
  words ^= words >> 8;
  return (uint8_t)words;
}

// The end of the framing check: the body of `s` ran from its lead to
// position `k` with exclusive-or `sum`.
QMX_Status FramingEnd(const char *s, int k, int reach, uint8_t sum)
{
  if (k >= reach) return NM_NOT_SENTENCE;
  // The line ends before its end, or a second sentence begins in the body.
  if (s[k] != '\r' && s[k] != '*') return NM_NOT_SENTENCE;

  if (s[k] == '*') {
    if (k + 4 >= reach || s[k + 1] == '\0' || s[k + 2] == '\0') return NM_NOT_SENTENCE;
    bool lineEnd = s[k + 3] == '\r' && s[k + 4] == '\n';
    if (!lineEnd && !MetadataToLineEnd(s, k + 3, reach)) return NM_NOT_SENTENCE;
    int hi = HexValue(s[k + 1]);
    int lo = HexValue(s[k + 2]);
    if (hi < 0 || lo < 0) return NM_BAD_CHECKSUM;
    if (hi * 16 + lo != sum) return NM_BAD_CHECKSUM;
    return QMX_SUCCESS;
  }
  // CR
  if (k + 1 >= reach || s[k + 1] != '\n') return NM_NOT_SENTENCE;
  return NM_NO_CHECKSUM;
}

}  // namespace

QMX_Status nm_CheckFraming(const char *line, char lead)
{
  const char *start = nm_SkipTagBlock(line);
  const char *s = FindLead(start, lead);
  if (s == nullptr) return NM_NOT_SENTENCE;
  // Positions from the '$' (or '!'); the whole line stays within its reach.
  const int reach = NM_LINE_CHARS - (int)(s - line);

  int k;
  uint8_t sum = BodySum<false>(s, 1, reach, &k, nullptr);
  return FramingEnd(s, k, reach, sum);
}

namespace {

// The identifiers in a table of 128 slots, keyed by their three characters
// as a little-endian number; the multiplier puts each in a slot of its own
// (the table fails to compile otherwise), so a key is found or refused
// with one comparison.
struct IdTable {
  uint32_t key[128];
  int8_t id[128];
};

constexpr uint32_t kIdMultiplier = 413643u;

constexpr unsigned Slot(uint32_t key) { return (key * kIdMultiplier) >> 25; }

constexpr IdTable MakeIds()
{
  IdTable t{};
  for (int i = 0; i < 128; i++) t.id[i] = -1;
  for (int n = 0; n < NM_SENTENCE_COUNT; n++) {
    const char *name = NmeaString[n];
    uint32_t key = (uint32_t)(uint8_t)name[0] | (uint32_t)(uint8_t)name[1] << 8 | (uint32_t)(uint8_t)name[2] << 16;
    unsigned slot = Slot(key);
    if (t.id[slot] >= 0) throw "two identifiers share a slot";
    t.key[slot] = key;
    t.id[slot] = (int8_t)n;
  }
  return t;
}

constexpr IdTable kIds = MakeIds();

// The sentence number of an identifier key, or -1 (an empty slot holds
// key 0 and number -1).
inline int IdOfKey(uint32_t key)
{
  const unsigned slot = Slot(key);
  return kIds.key[slot] == key ? kIds.id[slot] : -1;
}

// The sentence number of the identifier at characters 3-5 of a line whose
// framing passed (so positions 0-3 hold no NUL; 4 and 5 are tested).
// The three characters are taken up to the first ',', CR or NUL, with
// masks in place of a branch on each (character 5 is read only behind a
// character 4 that is not NUL).
inline uint32_t KeepUnlessStop(char c) { return c == ',' || c == '\r' || c == '\0' ? 0u : 0xFFu; }

int IdAt(const char *line)
{
  const char c3 = line[3], c4 = line[4], c5 = c4 != '\0' ? line[5] : '\0';
  const uint32_t k3 = KeepUnlessStop(c3);
  const uint32_t k4 = k3 & KeepUnlessStop(c4);
  const uint32_t k5 = k4 & KeepUnlessStop(c5);
  return IdOfKey(((uint8_t)c3 & k3) | ((uint8_t)c4 & k4) << 8 | ((uint8_t)c5 & k5) << 16);
}

}  // namespace

QMX_Status nm_ApprovedSentence(const char *line) { return nm_CheckFraming(line, '$'); }

QMX_Status nm_MsgCheck(const char *line, int *sentence)
{
  *sentence = NM_SENTENCE_NONE;
  line = nm_SkipTagBlock(line);
  QMX_Status st = nm_ApprovedSentence(line);
  if (st != QMX_SUCCESS && st != NM_NO_CHECKSUM) return st;
  int n = IdAt(line);
  if (n < 0) return NM_NOT_SENTENCE;
  *sentence = n;
  return st;
}

QMX_Status nm_MsgCheckSplit(const char *line, int *sentence, NmeaSplit *split)
{
  split->sentence = line;
  split->count = 0;
  const char *s = nm_SkipTagBlock(line);
  if (s[0] != '$') {
    // The '$' further on: the fields still count from the line's start.
    QMX_Status st = nm_MsgCheck(line, sentence);
    if (st == QMX_SUCCESS || st == NM_NO_CHECKSUM) split->count = nm_SplitFields(line, split->field);
    return st;
  }
  *sentence = NM_SENTENCE_NONE;
  Cutter cut{s, split->field, 0, 7};
  int k;
  uint8_t sum = BodySum<true>(s, 1, NM_LINE_CHARS, &k, &cut);
  // The common end, two hex digits and CR LF behind the '*', is told here
  // (each character read only behind one that is not NUL); any other end
  // by FramingEnd.
  QMX_Status st;
  int hi, lo;
  if (s[k] == '*' && k + 4 < NM_LINE_CHARS && (hi = HexValue(s[k + 1])) >= 0 && (lo = HexValue(s[k + 2])) >= 0 &&
      s[k + 3] == '\r' && s[k + 4] == '\n')
    st = hi * 16 + lo == sum ? (QMX_Status)QMX_SUCCESS : (QMX_Status)NM_BAD_CHECKSUM;
  else
    st = FramingEnd(s, k, NM_LINE_CHARS, sum);
  if (st != QMX_SUCCESS && st != NM_NO_CHECKSUM) return st;
  int n = IdAt(s);
  if (n < 0) return NM_NOT_SENTENCE;
  *sentence = n;
  // A sentence that ends at or before position 7 sends no field.
  if (k > 7 && cut.count < NM_FIELD_COUNT) cut.Close(k);
  split->count = k > 7 ? cut.count : 0;
  return st;
}

int nm_EndsBeforeFields(const char *line) { return EndsBeforeFields(nm_SkipTagBlock(line)) ? 1 : 0; }

// Sixteen characters at a time: the commas and the first stop of each
// aligned block found at once. The bytes of the last block behind a NUL
// are read but never used, within the same aligned block (never another
// page); the address and thread checkers would report them as an overread.
__attribute__((no_sanitize("address", "thread"))) int nm_SplitFields(const char *sentence, NmeaSpan *fields)
{
  const char *s = nm_SkipTagBlock(sentence);
  for (int i = 0; i < 7; i++) {
    if (s[i] == '\0') return 0;
  }
  if (s[7] == '*' || s[7] == '\r' || EndsBeforeFields(s)) return 0;

  Cutter cut{s, fields, 0, 7};

  const char *p = reinterpret_cast<const char *>(reinterpret_cast<uintptr_t>(s + 7) & ~(uintptr_t)15);
  uint32_t before = 0xFFFFu << (s + 7 - p);  // bytes of the first block ahead of s + 7
  const __m128i comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'), star = _mm_set1_epi8('*'),
                nul = _mm_setzero_si128();
  for (;; p += 16) {
    const int off = (int)(p - s);
    __m128i b = _mm_load_si128(reinterpret_cast<const __m128i *>(p));
    uint32_t commas = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(b, comma)) & before;
    uint32_t stops = (uint32_t)_mm_movemask_epi8(_mm_or_si128(
                         _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, star)), _mm_cmpeq_epi8(b, nul))) &
                     before;
    before = 0xFFFFu;
    // The line's reach ends the scan like a stop.
    if (NM_LINE_CHARS - off < 16) stops |= 1u << (NM_LINE_CHARS - off);
    if (stops != 0) commas &= (stops & (0u - stops)) - 1u;  // commas ahead of the first stop
    if (!cut.CloseAt(off, commas)) return cut.count;
    if (stops != 0) {
      cut.Close(off + __builtin_ctz(stops));
      return cut.count;
    }
  }
}

void nm_SplitLine(const char *line, NmeaSplit *split)
{
  split->sentence = line;
  split->count = nm_SplitFields(line, split->field);
}

void nm_MsgSplit(const char *sentence, NmeaSpanTable fields)
{
  int field = nm_SplitFields(sentence, fields);
  const char *s = nm_SkipTagBlock(sentence);
  for (; field < NM_FIELD_COUNT; field++) fields[field] = NmeaSpan{s, 0, 0};
}

void nm_MsgBreak(const char *sentence, NmeaFieldTable fields)
{
  NmeaSpanTable spans;
  nm_MsgSplit(sentence, spans);
  for (int i = 0; i < NM_FIELD_COUNT; i++) {
    memcpy(fields[i], spans[i].text, (size_t)spans[i].length);
    fields[i][spans[i].length] = '\0';
  }
}

void nm_CkSumMsg(const char *sentence, uint8_t *sum, char *hexText)
{
  uint8_t x = 0;
  if (sentence[0] != '\0') {
    for (const char *p = sentence + 1; *p != '\0' && *p != '*'; p++) x ^= (uint8_t)*p;
  }
  *sum = x;
  int n = 0;
  if (x >= 16) hexText[n++] = kHexDigits[x >> 4];
  hexText[n++] = kHexDigits[x & 0xF];
  hexText[n] = '\0';
}

void nm_FillMessagePostFix(char *sentence, char *end)
{
  end[0] = '*';
  uint8_t sum;
  char hex[3];
  nm_CkSumMsg(sentence, &sum, hex);
  end[1] = kHexDigits[sum >> 4];
  end[2] = kHexDigits[sum & 0xF];
  end[3] = '\r';
  end[4] = '\n';
  end[5] = '\0';
}

QMX_Status nm_AsciiToNMEAText(const char *text, char *out)
{
  int n = 0;
  for (const char *p = text; *p != '\0'; p++) {
    unsigned char c = (unsigned char)*p;
    if (IsReserved(c)) {
      if (n + 3 > NM_TEXT_CHARS) {
        out[n] = '\0';
        return NM_TEXT_TOO_LONG;
      }
      out[n++] = '^';
      out[n++] = kHexDigits[c >> 4];
      out[n++] = kHexDigits[c & 0xF];
    } else {
      if (n + 1 > NM_TEXT_CHARS) {
        out[n] = '\0';
        return NM_TEXT_TOO_LONG;
      }
      out[n++] = (char)c;
    }
  }
  out[n] = '\0';
  return QMX_SUCCESS;
}

QMX_Status nm_NMEAToAsciiText(const char *text, char *out)
{
  // Pieces are runs of ordinary characters or '^' with the next two
  // characters. A run is taken whole, however long; the output never grows
  // beyond the input.
  enum { MAX_PIECES = 40 };

  // First cut the text into pieces: only a '^' inside an unfinished escape
  // is an error here. `limit` is where the 40th piece ends.
  out[0] = '\0';
  const char *p = text;
  int pieces = 0;
  while (*p != '\0' && pieces < MAX_PIECES) {
    if (*p == '^') {
      int got = 0;
      p++;
      while (got < 2 && *p != '\0') {
        if (*p == '^') return NM_NESTED_ESCAPE;
        p++;
        got++;
      }
    } else {
      while (*p != '\0' && *p != '^') p++;
    }
    pieces++;
  }
  const char *limit = p;

  // Then emit them.
  int n = 0;
  p = text;
  while (p < limit) {
    const char *start = p;
    if (*p == '^') {
      p++;
      int got = 0;
      while (got < 2 && p < limit) {
        p++;
        got++;
      }
      if (got == 2 && HexValue(start[1]) >= 0 && HexValue(start[2]) >= 0) {
        out[n++] = (char)(HexValue(start[1]) * 16 + HexValue(start[2]));
        continue;
      }
    } else {
      while (p < limit && *p != '^') p++;
    }
    for (const char *q = start; q < p; q++) {
      if (StopsUnescape(*q)) {
        out[n] = '\0';
        return NM_RESERVED_CHAR;
      }
    }
    for (const char *q = start; q < p; q++) out[n++] = *q;
  }
  out[n] = '\0';
  return QMX_SUCCESS;
}

int nm_IsTooLongText(const char *text, int n)
{
  if (n < 0) return 1;
  for (int i = 0; i <= n; i++) {
    if (text[i] == '\0') return 0;
  }
  return 1;
}
