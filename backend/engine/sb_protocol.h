// Sensor-box protocol: the proprietary "$PQZV" sentences and text lines of
// the sensor box on port 4, their decoders into a SensorBoxPool, the
// commands to the box (HDF output rate, HDA altitude setting, MDR data
// request), and the group copies and resets with which the output task
// moves decoded values and pending commands between the NMEA pages.
//
// Nothing here locks: the caller holds the lock of the page that holds the
// pool. Nothing keeps state between calls.
//
//   int type;
//   QMX_Status r = sb_MsgCheck(line, &type);
//   if ((r == QMX_SUCCESS || r == SB_NO_CHECKSUM) && type <= SB_TYPE_CIP)
//     SensorDecodeFuncTable[type](&page->sensorPool, line);
#pragma once

#include <cstdint>

#include "backend/engine/sb_pool.h"
#include "kernel/utilities/qmx_status.h"

// Results of the check, the decoders and the encoders.
enum : QMX_Status {
  SB_NOTHING_DECODED = 0x11000001u,  // no field of the sentence was usable
  SB_NOT_SENSOR_LINE = 0x11000004u,  // neither a known sentence nor a text line
  SB_BAD_CHECKSUM = 0x11000005u,     // checksum wrong or not hexadecimal
  SB_NO_CHECKSUM = 0x11000006u,      // acceptable sentence ending in CR LF only
  SB_BAD_REQUEST = 0x01000001u,      // MDR request other than 0 and 1
};

// Sentence types: positions in SensorString; 8 and 9 are text lines.
enum SensorSentenceType : int {
  SB_TYPE_NONE = -1,
  SB_TYPE_HPA = 0,
  SB_TYPE_BDA,
  SB_TYPE_BDL,
  SB_TYPE_PRA,
  SB_TYPE_CIP,
  SB_TYPE_HDS,
  SB_TYPE_SRT,
  SB_TYPE_SRA,
  SB_TYPE_TEST_TEXT = 8,  // a line of the box's test report
  SB_TYPE_INFO_TEXT = 9,  // an information line
  SB_TYPE_COUNT = 10
};

enum {
  SB_SENTENCE_TYPES = 8,
  SB_FIELD_COUNT = 40,
  SB_FIELD_CHARS = 49,    // characters of one field, without its NUL
  SB_LINE_LOOK = 100,     // characters of a line the field split looks at
  SB_ENCODE_BUFFER = 64,  // room for any command sentence
  SB_TEST_KEYWORDS = 24,
  SB_INFO_KEYWORDS = 2,
};

typedef char SensorField[SB_FIELD_CHARS + 1];
typedef SensorField SensorFieldTable[SB_FIELD_COUNT];

extern const char SensorString[SB_SENTENCE_TYPES][4];
extern const char SB_TESTASCII_Keywords[SB_TEST_KEYWORDS][40];
extern const char SB_INFOASCII_Keywords[SB_INFO_KEYWORDS][12];

// The sentence bit of each decoded sensor sentence in a page's sensorMask,
// by type 0-3 (HPA, BDA, BDL, PRA).
extern const uint32_t SensorIoMaskTable[4];

// ---- Checking and framing ------------------------------------------------------

// Classifies one received line (terminated). QMX_SUCCESS with a correct
// checksum or for a text line (types 8, 9), SB_NO_CHECKSUM for a sentence
// ending in CR LF without one, SB_BAD_CHECKSUM, SB_NOT_SENSOR_LINE. `*type`
// is the type for an accepted line, -1 otherwise. Reads no further than the
// line's NUL.
QMX_Status sb_MsgCheck(const char *line, int *type);

// Splits the fields after "$PQZVxxx," (from the line's tenth character)
// into `fields`: a field ends at ','; the split stops at '*', CR, NUL, after
// the line's 100th character or after 40 fields. A field keeps at most 49
// characters (the rest up to its ',' is dropped); unused fields are empty.
void sb_MsgBreak(const char *line, SensorFieldTable fields);

// Closes a sentence: '*', two upper-case checksum digits, CR, LF and NUL at
// `end`, which points just behind the last field (6 bytes needed there).
void sb_FillMessagePostFix(char *sentence, char *end);

// ---- Decoders (pool, checked line) ------------------------------------------------
//
// Numbers are stored as hundredths, truncated towards zero, with status
// SB_VALID; a missing, non-numeric or out-of-range field sets the status to
// SB_NO_FIELD and keeps the value.

// HPA fields 1-4. QMX_SUCCESS when one was valid, else SB_NOTHING_DECODED.
QMX_Status sb_DecodeHPA(SensorBoxPool *pool, const char *line);
// Barometer altitude, pressure, weather ("STM" 1, "RAN" 2, "CLD" 3, "PCL"
// 4, "SUN" 5; anything else 0 with SB_NO_FIELD). Result as HPA.
QMX_Status sb_DecodeBDA(SensorBoxPool *pool, const char *line);
// One string of a barometric log: total, string number n, acquisition time
// and date, seven pressures for records 7(n-1) .. 7(n-1)+6. String 1 empties
// the log first. A string number that is not a number from 1 to 15 marks
// the last-string status SB_NO_FIELD, changes nothing else and gives
// SB_NOTHING_DECODED; otherwise QMX_SUCCESS.
QMX_Status sb_DecodeBDL(SensorBoxPool *pool, const char *line);
// Pitch and roll. Result as HPA.
QMX_Status sb_DecodePRA(SensorBoxPool *pool, const char *line);
// Compass calibration state: "P" 1, "E" 2; anything else sets the status
// SB_NO_FIELD and keeps the value. Always QMX_SUCCESS.
QMX_Status sb_DecodeCIP(SensorBoxPool *pool, const char *line);

typedef QMX_Status (*SensorDecodeFunc)(SensorBoxPool *, const char *);
// Decoders by type 0-9: HPA, BDA, BDL, PRA, CIP; none for 5-9.
extern const SensorDecodeFunc SensorDecodeFuncTable[SB_TYPE_COUNT];

// ---- Commands to the box (into a buffer of SB_ENCODE_BUFFER bytes) ----------------

// "$PQZVHDF," sensor letter C, P, A, S (0-3; none for another number), ",",
// rate / 100 with one decimal, at least three characters, zero-filled.
QMX_Status sb_EncodeHDF(char *buffer, int32_t sensor, int32_t rate);
// "$PQZVHDA," the altitude with one decimal (at least three characters),
// ",", then "M" when the unit flag is 0.
QMX_Status sb_EncodeHDA(char *buffer, int32_t altitude, uint32_t unit);
// "$PQZVMDR," "B" (request 0, barometer data) or "L" (request 1, log);
// SB_BAD_REQUEST and an empty buffer for any other request.
QMX_Status sb_EncodeMDR(char *buffer, int32_t request);

// ---- Pending commands ------------------------------------------------------------

QMX_Status sb_ResetSensorInitStruct(SensorBoxPool *pool);     // four send flags 0
QMX_Status sb_ResetSensorRequestStruct(SensorBoxPool *pool);  // 17 request flags 0
QMX_Status sb_ResetHDAFields(SensorBoxPool *pool);            // altitude setting 0

// Live values back to never set (value 0, SB_NEVER_SET), when the box has
// gone quiet.
QMX_Status sb_ResetHPAFields(SensorBoxPool *pool);
QMX_Status sb_ResetBDAFields(SensorBoxPool *pool);
QMX_Status sb_ResetPRAFields(SensorBoxPool *pool);

// ---- Group copies (source, destination); each copies exactly its group ------------

QMX_Status sb_CopyHPAFields(const SensorBoxPool *src, SensorBoxPool *dst);
QMX_Status sb_CopyBDAFields(const SensorBoxPool *src, SensorBoxPool *dst);
QMX_Status sb_CopyPRAFields(const SensorBoxPool *src, SensorBoxPool *dst);
QMX_Status sb_CopyCIPFields(const SensorBoxPool *src, SensorBoxPool *dst);
QMX_Status sb_CopyBDLFields(const SensorBoxPool *src, SensorBoxPool *dst);
QMX_Status sb_CopySesorInitStruct(const SensorBoxPool *src, SensorBoxPool *dst);
QMX_Status sb_CopySensorRequestStruct(const SensorBoxPool *src, SensorBoxPool *dst);
QMX_Status sb_CopyHDAFields(const SensorBoxPool *src, SensorBoxPool *dst);

typedef QMX_Status (*SensorCopyFunc)(const SensorBoxPool *, SensorBoxPool *);
// The decoded groups in merge order: HPA, BDA, BDL, PRA, CIP.
extern const SensorCopyFunc SensorCopyFuncTable[5];
