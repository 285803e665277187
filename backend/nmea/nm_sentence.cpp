// NMEA sentence framing, checksum, identification, field split and the
// '^' escape form of text.
#include "backend/nmea/nm_sentence.h"

#include <cstring>

const char NmeaString[NM_SENTENCE_COUNT][4] = {
  "RMA", "RMC", "GGA", "GLL", "DBK", "DBS", "DBT", "DPT", "MTW", "VTG",
  "ZDA", "GSV", "VHW", "MWD", "VWT", "VWR", "VDR", "VLW", "HDM", "AAM",
  "APA", "APB", "BOD", "BWC", "BWR", "XTE", "WPL", "RTE", "RMB", "GSA",
  "MSK", "MSS", "MWV", "GNS", "DTM", "TLL", "TTM",
};

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Value of a hexadecimal digit (either case), or -1.
int HexValue(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Start of the sentence: the first `lead` among characters 0-3, or null.
const char *FindLead(const char *line, char lead)
{
  for (int i = 0; i < 4; i++) {
    if (line[i] == lead) return line + i;
    if (line[i] == '\0') return nullptr;
  }
  return nullptr;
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
  return c < 0x20 || c > 0x7D || c == '$' || c == ',' || c == '*' ||
         c == '\\' || c == '!' || c == '~' || c == '^';
}

bool StopsUnescape(char c)
{
  return c == '$' || c == '*' || c == ',' || c == '!' || c == '\\' || c == '~';
}

}  // namespace

const char *nm_SkipTagBlock(const char *line)
{
  if (line[0] != '\\') return line;
  for (int i = 1; i < NM_LINE_CHARS; i++) {
    char c = line[i];
    if (c == '\0' || c == '\r' || c == '\n') return line;
    if (c == '\\') {
      // The block ends in "*hh\".
      if (i >= 4 && line[i - 3] == '*' && HexValue(line[i - 2]) >= 0 && HexValue(line[i - 1]) >= 0)
        return line + i + 1;
      return line;
    }
  }
  return line;
}

char *nm_SkipTagBlock(char *line)
{
  return line + (nm_SkipTagBlock(static_cast<const char *>(line)) - line);
}

QMX_Status nm_CheckFraming(const char *line, char lead)
{
  const char *start = nm_SkipTagBlock(line);
  const char *s = FindLead(start, lead);
  if (s == nullptr) return NM_NOT_SENTENCE;
  // Positions from the '$' (or '!'); the whole line stays within its reach.
  const int reach = NM_LINE_CHARS - (int)(s - line);

  uint8_t sum = 0;
  int k = 1;
  for (; k < reach; k++) {
    char c = s[k];
    if (c == '\r' || c == '*') break;
    // The line ends before its end, or a second sentence begins in the body.
    if (c == '\0' || c == '$' || c == '!') return NM_NOT_SENTENCE;
    sum ^= (uint8_t)c;
  }
  if (k >= reach) return NM_NOT_SENTENCE;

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

QMX_Status nm_ApprovedSentence(const char *line)
{
  return nm_CheckFraming(line, '$');
}

QMX_Status nm_MsgCheck(const char *line, int *sentence)
{
  *sentence = NM_SENTENCE_NONE;
  line = nm_SkipTagBlock(line);
  QMX_Status st = nm_ApprovedSentence(line);
  if (st != QMX_SUCCESS && st != NM_NO_CHECKSUM) return st;

  // The framing check saw a terminator past position 3 of the line, so
  // positions 0-3 hold no NUL; positions 4 and 5 are tested as we go.
  char id[4] = {0, 0, 0, 0};
  for (int i = 0; i < 3; i++) {
    char c = line[3 + i];
    if (c == ',' || c == '\r' || c == '\0') break;
    id[i] = c;
  }
  for (int n = 0; n < NM_SENTENCE_COUNT; n++) {
    if (std::memcmp(id, NmeaString[n], 4) == 0) {
      *sentence = n;
      return st;
    }
  }
  return NM_NOT_SENTENCE;
}

void nm_MsgBreak(const char *sentence, NmeaFieldTable fields)
{
  sentence = nm_SkipTagBlock(sentence);
  int field = 0;
  int len = 0;
  bool short_line = false;
  for (int i = 0; i < 7; i++) {
    if (sentence[i] == '\0') { short_line = true; break; }
  }
  if (!short_line && sentence[7] != '*' && sentence[7] != '\r') {
    for (int i = 7; i < NM_LINE_CHARS; i++) {
      char c = sentence[i];
      if (c == '*' || c == '\r' || c == '\0') break;
      if (c == ',' || len == NM_FIELD_CHARS) {
        fields[field][len] = '\0';
        if (field == NM_FIELD_COUNT - 1) { field = NM_FIELD_COUNT; break; }
        field++;
        len = 0;
        continue;
      }
      fields[field][len++] = c;
    }
    if (field < NM_FIELD_COUNT) fields[field++][len] = '\0';
  }
  for (; field < NM_FIELD_COUNT; field++) fields[field][0] = '\0';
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
      if (n + 3 > NM_TEXT_CHARS) { out[n] = '\0'; return NM_TEXT_TOO_LONG; }
      out[n++] = '^';
      out[n++] = kHexDigits[c >> 4];
      out[n++] = kHexDigits[c & 0xF];
    } else {
      if (n + 1 > NM_TEXT_CHARS) { out[n] = '\0'; return NM_TEXT_TOO_LONG; }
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
      while (got < 2 && p < limit) { p++; got++; }
      if (got == 2 && HexValue(start[1]) >= 0 && HexValue(start[2]) >= 0) {
        out[n++] = (char)(HexValue(start[1]) * 16 + HexValue(start[2]));
        continue;
      }
    } else {
      while (p < limit && *p != '^') p++;
    }
    for (const char *q = start; q < p; q++) {
      if (StopsUnescape(*q)) { out[n] = '\0'; return NM_RESERVED_CHAR; }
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
