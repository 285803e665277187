// NMEA 0183 sentence layer: framing and checksum check, identification of
// the 37 known sentences, field split, checksum writing and the '^' escape
// form of free text.
//
// A sentence is '$', a two-character talker (never checked), a
// three-letter identifier, a separator and the data fields, then either
// "*hh" CR LF or CR LF alone. Talkers keep to 82 characters from '$' to LF
// (the encoders do); a listener reads longer lines up to the input line's
// room, since real instruments send them. Receiver metadata after the
// checksum ("*hh,text" or "*hh text") and a leading tag block ("\...*hh\")
// are passed over; a '$' or '!' inside the body marks two sentences run
// together, which is refused. Nothing here keeps state: every call works
// only on the buffers it is given, so the input tasks, the output task and
// the simulator call it at the same time.
//
//   int id;
//   if (nm_MsgCheck(line, &id) == QMX_SUCCESS && id == NM_SENTENCE_RMC) {
//     NmeaFieldTable f;
//     nm_MsgBreak(line, f);   // f[0] time, f[1] status, ...
//   }
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// Results of this layer (warnings only).
enum : QMX_Status {
  NM_RESERVED_CHAR = 0x10000801u,  // reserved character in text to unescape
  NM_NOT_SENTENCE = 0x10000804u,   // framing wrong or identifier unknown
  NM_BAD_CHECKSUM = 0x10000805u,   // checksum digits not hex, or mismatch
  NM_NO_CHECKSUM = 0x10000806u,    // acceptable sentence without checksum
  NM_NESTED_ESCAPE = 0x10000807u,  // '^' inside an unfinished escape
  NM_TEXT_TOO_LONG = 0x10000833u,  // escaped text beyond 49 characters
};

// Sentence numbers: the position of the identifier in NmeaString.
enum NmeaSentenceId : int {
  NM_SENTENCE_NONE = -1,
  NM_SENTENCE_RMA = 0,
  NM_SENTENCE_RMC,
  NM_SENTENCE_GGA,
  NM_SENTENCE_GLL,
  NM_SENTENCE_DBK,
  NM_SENTENCE_DBS,
  NM_SENTENCE_DBT,
  NM_SENTENCE_DPT,
  NM_SENTENCE_MTW,
  NM_SENTENCE_VTG,
  NM_SENTENCE_ZDA,
  NM_SENTENCE_GSV,
  NM_SENTENCE_VHW,
  NM_SENTENCE_MWD,
  NM_SENTENCE_VWT,
  NM_SENTENCE_VWR,
  NM_SENTENCE_VDR,
  NM_SENTENCE_VLW,
  NM_SENTENCE_HDM,
  NM_SENTENCE_AAM,
  NM_SENTENCE_APA,
  NM_SENTENCE_APB,
  NM_SENTENCE_BOD,
  NM_SENTENCE_BWC,
  NM_SENTENCE_BWR,
  NM_SENTENCE_XTE,
  NM_SENTENCE_WPL,
  NM_SENTENCE_RTE,
  NM_SENTENCE_RMB,
  NM_SENTENCE_GSA,
  NM_SENTENCE_MSK,
  NM_SENTENCE_MSS,
  NM_SENTENCE_MWV,
  NM_SENTENCE_GNS,
  NM_SENTENCE_DTM,
  NM_SENTENCE_TLL,
  NM_SENTENCE_TTM,
  NM_SENTENCE_COUNT
};

// The 37 identifiers, in sentence-number order.
extern const char NmeaString[NM_SENTENCE_COUNT][4];

enum {
  NM_MAX_SENTENCE = 82,  // characters from '$' to LF that a talker sends
  NM_LINE_CHARS = 511,   // characters of one received line a listener reads
  NM_FIELD_COUNT = 40,
  NM_FIELD_CHARS = 50,  // characters of one field, without its NUL
  NM_TEXT_CHARS = 49,   // characters of an escaped text, without NUL
};

typedef char NmeaField[NM_FIELD_CHARS + 1];
typedef NmeaField NmeaFieldTable[NM_FIELD_COUNT];

// A field left in its line: `length` characters at `text`, not terminated.
// `zero` stays 0: a field reader copies the whole record and takes it as
// "not read yet".
struct NmeaSpan {
  const char *text;
  int32_t length;
  int32_t zero;
};
typedef NmeaSpan NmeaSpanTable[NM_FIELD_COUNT];

// Checks framing and checksum of `line`. The '$' may stand at characters
// 0-3 of the line (behind a tag block, if any). QMX_SUCCESS with a correct
// checksum, NM_NO_CHECKSUM when the sentence ends in CR LF without one,
// NM_BAD_CHECKSUM, NM_NOT_SENTENCE (also for a '$' or '!' in the body).
// Reads no further than NM_LINE_CHARS characters and uses no character
// past a NUL.
QMX_Status nm_ApprovedSentence(const char *line);

// The framing and checksum check of nm_ApprovedSentence for a sentence
// that begins with `lead` ('$' for NMEA, '!' for AIS encapsulation).
QMX_Status nm_CheckFraming(const char *line, char lead);

// The line behind a leading tag block "\...*hh\", or `line` itself when it
// does not begin with one.
const char *nm_SkipTagBlock(const char *line);
char *nm_SkipTagBlock(char *line);

// nm_ApprovedSentence, then identification from characters 3-5 of the line
// (behind a tag block, if any).
// `*sentence` gets the NmeaSentenceId, or -1 whenever the result is neither
// QMX_SUCCESS nor NM_NO_CHECKSUM (unknown identifier: NM_NOT_SENTENCE).
QMX_Status nm_MsgCheck(const char *line, int *sentence);

// Splits the data fields of a sentence (from character 7) into `fields`:
// at most 40 fields of at most 50 characters; a 51st character is dropped
// and ends the field. Stops at '*', CR, NUL or after NM_LINE_CHARS
// characters. Every field behind the last one taken is emptied.
void nm_MsgBreak(const char *sentence, NmeaFieldTable fields);

// The same split without copying: each field as its place in the line.
// The line must stay in place while the fields are used.
void nm_MsgSplit(const char *sentence, NmeaSpanTable fields);

// The fields nm_MsgSplit takes, without emptying the rest of the table:
// their number (0-40).
int nm_SplitFields(const char *sentence, NmeaSpan *fields);

// A checked sentence and its data fields, cut in the same pass as the
// check: the line must stay in place while the fields are used.
struct NmeaSplit {
  const char *sentence;  // the line as given, tag block and all
  int32_t count;         // fields taken, 0-40; only these are set
  NmeaSpan field[NM_FIELD_COUNT];
};

// nm_MsgCheck and nm_SplitFields in one pass over the line: the same
// result and `*sentence`, and when the result is QMX_SUCCESS or
// NM_NO_CHECKSUM, `split` holds the fields nm_SplitFields would take.
QMX_Status nm_MsgCheckSplit(const char *line, int *sentence, NmeaSplit *split);

// nm_SplitFields into `split`, without a check.
void nm_SplitLine(const char *line, NmeaSplit *split);

// 1 when the sentence ends ('*' or CR) before position 7, where its first
// data field would begin: it sends no field ("$SDDPT*57").
int nm_EndsBeforeFields(const char *line);

// Exclusive-or of the characters from position 1 up to the first '*' (or
// the end of the text); `hexText` (3 bytes) gets its upper-case hex text,
// one digit below 16.
void nm_CkSumMsg(const char *sentence, uint8_t *sum, char *hexText);

// Closes the sentence: writes '*', two checksum digits, CR, LF and NUL at
// `end`, which points just behind the last field. Needs 6 bytes at `end`.
void nm_FillMessagePostFix(char *sentence, char *end);

// Escapes reserved characters as '^' and two upper-case hex digits.
// `out` needs 50 bytes. QMX_SUCCESS, or NM_TEXT_TOO_LONG with the escapes
// that fit written and terminated.
QMX_Status nm_AsciiToNMEAText(const char *text, char *out);

// The inverse of nm_AsciiToNMEAText. `out` needs strlen(text) + 1 bytes.
// QMX_SUCCESS, NM_NESTED_ESCAPE or NM_RESERVED_CHAR (output terminated
// where the conversion stopped).
QMX_Status nm_NMEAToAsciiText(const char *text, char *out);

// 1 when `text` has more than `n` characters, else 0.
int nm_IsTooLongText(const char *text, int n);
