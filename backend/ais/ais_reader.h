// The AIS payload reader: six-bit payload text to raw message records of the
// five message kinds the plotter uses (types 1-3, 5, 9, 18, 19). The records
// hold the fields as coded; scaling and validity come later (ais_manager.h).
#pragma once

#include <cstdint>
#include <variant>

namespace ais_manager {

// Base of the message records.
struct AISMessage {
  static constexpr int SINGLE_CHAR_BIT = 6;  // bits per payload character
  int32_t messageType = 0;
  int32_t repeatIndicator = 0;
};

// Types 1, 2, 3.
struct AISClassAPositionReport : AISMessage {
  int32_t mmsi = 0;
  int32_t sog = 0;               // 0.1 knot; 1023 n/a
  int32_t latitude = 0;          // 1/10000 minute; 54600000 n/a
  int32_t longitude = 0;         // 1/10000 minute; 108600000 n/a
  int32_t courseOverGround = 0;  // 0.1 degree; 3600 n/a
  int32_t trueHeading = 0;       // degrees; 511 n/a
  int32_t navigationStatus = 0;
  uint8_t rot = 0;  // rate of turn as coded (signed byte)
  int32_t positionAccuracy = 0;
  int32_t timeStamp = 0;  // UTC second; 60-63 n/a
};

// Type 9.
struct AISAircraftPositionReport : AISMessage {
  int32_t positionAccuracy = 0;
  int32_t timeStamp = 0;
  int32_t mmsi = 0;
  int32_t altitude = 0;  // metres; 4095 n/a
  int32_t sog = 0;       // whole knots; 1023 n/a
  int32_t longitude = 0;
  int32_t latitude = 0;
  int32_t courseOverGround = 0;
};

// Type 18.
struct AISClassBPositionReport : AISMessage {
  int32_t mmsi = 0;
  int32_t sog = 0;
  int32_t longitude = 0;
  int32_t latitude = 0;
  int32_t courseOverGround = 0;
  int32_t trueHeading = 0;
  int32_t positionAccuracy = 0;
  int32_t timeStamp = 0;
};

// Type 19.
struct AISClassBExtendedPositionReport : AISMessage {
  char name[21] = {};
  int32_t mmsi = 0;
  int32_t sog = 0;
  int32_t longitude = 0;
  int32_t latitude = 0;
  int32_t courseOverGround = 0;
  int32_t trueHeading = 0;
  int32_t dimensionReference = 0;
  int32_t positionAccuracy = 0;
  int32_t timeStamp = 0;
  int32_t shipType = 0;
};

// Type 5.
struct AISClassAExtendedPositionReport : AISMessage {
  char name[21] = {};
  char callSign[8] = {};
  char destination[21] = {};
  int32_t mmsi = 0;
  int32_t imoNumber = 0;
  int32_t dimensionReference = 0;  // A 29-21, B 20-12, C 11-6, D 5-0
  int32_t eta = 0;                 // month 19-16, day 15-11, hour 10-6, minute 5-0
  int32_t shipType = 0;
  int32_t maxDraught = 0;  // 0.1 metre
};

// A message record or none; lives with its caller, no heap.
using AISMessageRecord =
    std::variant<std::monostate, AISClassAPositionReport, AISClassAExtendedPositionReport, AISAircraftPositionReport,
                 AISClassBPositionReport, AISClassBExtendedPositionReport>;

// Reads complete payloads. Stateless; any number of callers at once.
class AISReader {
 public:
  // Reads the NUL-terminated payload (`fillBits` 0-5 unused bits at its end)
  // into `out`. Gives a record (true) for types 1, 2, 3, 5, 9, 18 and 19 whose
  // payload holds every bit the record reads and only characters of the
  // six-bit set; otherwise `out` holds no record (false). Never reads past
  // the payload's terminating NUL.
  //
  // A character outside the set is refused rather than mapped by the usual
  // rule (code - 48, a further 8 off above 88): that rule gives a payload
  // character that no sender writes the value of another one, or a value
  // that is not six bits, and so the identity of another vessel. In the
  // type-1 report "15RTgt0PAso;90TKcjM8h6g208CQ" (MMSI 371798000) a "T"
  // damaged into "X" would read as "`" does, MMSI 371863536, and into "x"
  // (value 64) as MMSI 372256752: a phantom target beside the real one. The
  // sentence's checksum covers only what was sent, so such a character can
  // only be damage or a foreign line; the last good report stays in place.
  static bool ReadAISBlob(const char *payload, int fillBits, AISMessageRecord *out);

  // Six-bit value of a payload character, or -1 outside the set
  // "0"-"W", "`"-"w".
  static int _8Bit_2_6Bit(char c);
  // Payload character of a six-bit value 0-63.
  static char _6Bit_2_8Bit(int v);

  // Bits a record of this type reads (its last field's end), 0 for a type
  // without record.
  static int RequiredBits(int messageType);

  // Unsigned field of `width` bits from message bit `first` of the six-bit
  // values `v` (most significant first).
  static uint32_t ReadBits(const uint8_t *v, int first, int width);
  // The same, two's complement of its width.
  static int32_t ReadSignedBits(const uint8_t *v, int first, int width);
  // Text of at most `length` six-bit characters from bit `first`, ended at
  // the first "@", NUL-terminated in `out` (length + 1 bytes).
  static void Read6BitString(const uint8_t *v, int first, int length, char *out);

  // Single fields of the standard layouts used by the record readers.
  static int32_t ReadMMSI(const uint8_t *v) { return static_cast<int32_t>(ReadBits(v, 8, 30)); }
  static int32_t ReadLongitude(const uint8_t *v) { return ReadSignedBits(v, 61, 28); }
  static int32_t ReadLatitude(const uint8_t *v) { return ReadSignedBits(v, 89, 27); }
  static int32_t ReadImoNumber(const uint8_t *v) { return static_cast<int32_t>(ReadBits(v, 40, 30)); }
  static int32_t ReadDimensionReference(const uint8_t *v) { return static_cast<int32_t>(ReadBits(v, 240, 30)); }
  static int32_t ReadEta(const uint8_t *v) { return static_cast<int32_t>(ReadBits(v, 274, 20)); }
  static int32_t ReadLongitude_Msg18(const uint8_t *v) { return ReadSignedBits(v, 57, 28); }
  static int32_t ReadLatitude_Msg18(const uint8_t *v) { return ReadSignedBits(v, 85, 27); }
  static int32_t ReadCourseOverGround_Msg18(const uint8_t *v) { return static_cast<int32_t>(ReadBits(v, 112, 12)); }
  static int32_t ReadTrueHeading_Msg18(const uint8_t *v) { return static_cast<int32_t>(ReadBits(v, 124, 9)); }
  static int32_t ReadDimensionReference_Msg19(const uint8_t *v) { return static_cast<int32_t>(ReadBits(v, 271, 30)); }

  // Record readers: fill the record's fields from the six-bit values.
  static void ReadClassAPositionReport(const uint8_t *v, AISClassAPositionReport &r);
  static void ReadClassAExtendedPositionReport(const uint8_t *v, AISClassAExtendedPositionReport &r);
  static void ReadAircraftPositionReport(const uint8_t *v, AISAircraftPositionReport &r);
  static void ReadClassBPositionReport(const uint8_t *v, AISClassBPositionReport &r);
  static void ReadClassBExtendedPositionReport(const uint8_t *v, AISClassBExtendedPositionReport &r);
};

}  // namespace ais_manager
