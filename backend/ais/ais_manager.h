// The AIS decoder's manager: sentence check, field split, assembly of
// multi-sentence messages, and the conversion of message records into target
// fields and their merge into held targets. Used only behind the plain ais_
// functions of ais_table.h; nothing here throws or allocates.
#pragma once

#include <cstdint>

#include "backend/ais/ais_reader.h"
#include "backend/ais/ais_target.h"

namespace ais_manager {

// One known formatter and its kind.
struct AisStringEntry {
  enCode_ais kind;
  char formatter[4];
};
extern const AisStringEntry aisString[4];  // ABM, BBM, VDM, VDO

// Fields of one VDM/VDO sentence as its decoding leaves them.
struct aisDataVDM {
  int32_t totalSentences = 0;  // 1-9
  int32_t sentenceNumber = 0;  // 1-9
  int32_t sequenceId = 0;      // 0-9; 0 for an empty field
  AISMessageRecord message;    // the message this sentence completed, or none
  int32_t fillBits = 0;        // 0-5
  QMX_Status status = 0;       // QMX_SUCCESS or AIS_BAD_FIELD
  char channel = '\0';         // 'A', 'B', '1', '2' or NUL
};
struct aisDataABM {};
struct aisDataBBM {};

// A multi-sentence message being put together: parts of one channel and
// sequential identifier, taken strictly in order.
struct AisPartialMessage {
  int32_t inUse;
  char channel;
  int32_t sequenceId;
  int32_t totalSentences;
  int32_t nextPart;       // number of the part expected next
  uint32_t startOrder;    // older messages have smaller numbers
  int32_t partialLength;  // characters held, at most PART_CHARS
  char partialSentence[128];
};

class AISManager {
 public:
  enum {
    FIELD_COUNT = 8,    // fields split from a sentence
    FIELD_SIZE = 128,   // 127 characters and the NUL
    PART_CHARS = 127,   // most characters of a message being put together
    PARTIAL_SLOTS = 8,  // messages put together at the same time
  };

  AISManager() { ResetAssembly(); }

  // ---- Sentence check (stateless) ----------------------------------------

  // Framing and checksum from the '!' (at character 0, or 1-3 after leading
  // characters): QMX_SUCCESS, AIS_NO_CHECKSUM, AIS_MALFORMED, AIS_BAD_CHECKSUM,
  // or AIS_NULL_LINE for a null line.
  static QMX_Status ais_ApprovedSentence(const char *line);
  // Framing, checksum and kind (formatter at line positions 3-5). A line
  // without checksum is accepted too. `kind` is 0 unless QMX_SUCCESS.
  static QMX_Status ais_MsgCheck(const char *line, enCode_ais &kind);
  // Points `payload` at the first character of the payload field in `line`.
  static QMX_Status ais_GetEncaplsulatedString(char *line, char *&payload);
  // Index of the character behind the formatter field's separator, or -1;
  // sets `kind`.
  static int findStringCode(const char *line, enCode_ais *kind);

  // ---- Sentence fields -----------------------------------------------------

  // Splits the fields behind the formatter (from character 7) into `fields`.
  // AIS_MALFORMED for a ninth field or a field longer than 127 characters.
  static QMX_Status ais_MsgBreak(const char *line, char fields[FIELD_COUNT][FIELD_SIZE]);
  // Decodes one VDM/VDO sentence and joins multi-sentence messages; a
  // message completed by this sentence is left in vdm.message. `total` and
  // `number` receive the part count and number when those fields are sound.
  QMX_Status ais_DecodeSentence(const char *line, unsigned &total, unsigned &number, aisDataVDM &vdm);
  // ABM and BBM: field split only.
  static QMX_Status ais_DecodeSentence(const char *line, unsigned &total, unsigned &number, aisDataABM &abm);
  static QMX_Status ais_DecodeSentence(const char *line, unsigned &total, unsigned &number, aisDataBBM &bbm);

  // Drops every message being put together.
  void ResetAssembly();

  // Field helpers. ut_NMEAValidNum: 1 for an optional '-', digits, and
  // optionally '.' with digits. ut_atoi: the signed value; `counts` (may be
  // null) tells whether the digits ran to the end of the text (else 0).
  static int ut_NMEAValidNum(const char *text);
  static int ut_atoi(const char *text, bool *counts = nullptr);
  static int ut_NMEAValidChannel(const char *text);
  static int ut_strcmp(const char *a, const char *b);
  // Copies at most PART_CHARS characters and terminates them; returns the
  // count.
  static int ais_CopyPartialSentence(const char *from, char *to);

  // ---- Target fields (stateless) -------------------------------------------

  // Converts a message record into `target` (which starts as an unused
  // table entry). QMX_SUCCESS for types 1, 2, 3, 5, 9, 18, 19; AIS_MALFORMED
  // with `target` untouched for anything else.
  static QMX_Status DecodeData(const AISMessageRecord &record, aisTargetINFO &target);
  // Merges the groups that message `type` carries from `decoded` into
  // `stored`. QMX_SUCCESS when a group was copied, else AIS_NOT_UPDATED.
  static QMX_Status UpdateData(int type, aisTargetINFO decoded, aisTargetINFO &stored);

  // Conversion steps.
  static void clearValidityFlag(aisTargetINFO &t);
  static QMX_Status setMMSI_LastMsg(aisTargetINFO &t, long mmsi, int type);
  static void setNavStatus_Rot(aisTargetINFO &t, enNavStatus status, unsigned char rot);
  static void setSog_PosAccuracy_Cog(aisTargetINFO &t, long sog, enPosAccuracy accuracy, long cog, bool wholeKnots);
  static void setShipPosition(aisTargetINFO &t, long latitude, long longitude);
  static void setTrueHeading(aisTargetINFO &t, long heading);
  static void setUTCSec(aisTargetINFO &t, int second);
  static void setAltitude(aisTargetINFO &t, int altitude);
  static void setName(aisTargetINFO &t, const char *name);
  static void setType_Dimension(aisTargetINFO &t, int shipType, long dimensions);
  static void setCallSign_Destination(aisTargetINFO &t, const char *callSign, const char *destination);
  static void setImo_Eta_Draught(aisTargetINFO &t, long imo, long eta, int draught);

  // Merge steps: 1 when a group was copied, else 0.
  static int updateMMSI_LastMsg(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateNavStatus_Rot(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateSog_PosAccuracy_Cog(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateShipPosition(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateTrueHeading(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateUTCSec(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateAltitude(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateName(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateType_Dimension(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateCallSign_Destination(const aisTargetINFO &d, aisTargetINFO &s);
  static int updateImo_Eta_Draught(const aisTargetINFO &d, aisTargetINFO &s);

 private:
  AisPartialMessage *FindPartial(char channel, int sequenceId);
  AisPartialMessage *StartPartial(char channel, int sequenceId);

  AisPartialMessage partial_[PARTIAL_SLOTS];
  uint32_t startCounter_;
};

// A first part (one field) always fits the buffer of its message.
static_assert(sizeof(AisPartialMessage::partialSentence) == AISManager::PART_CHARS + 1 &&
              AISManager::FIELD_SIZE == AISManager::PART_CHARS + 1);

// Helpers of the conversion, each filled by Init.
struct DmDecoder {
  double minutes;
  int32_t degrees;
  uint8_t positive;
  void Init(long value);
};
struct ETADecoder {
  int32_t minute, hour, day, month;
  void Init(long value);
};
struct PosDimDecoder {
  int32_t toPort, toStarboard, toBow, toStern;
  void Init(long value);
};

}  // namespace ais_manager
