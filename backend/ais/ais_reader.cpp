/*
 * Turns the armoured text of one complete AIS payload into a typed record of raw field values.
 * ReadAISBlob drives it: each character becomes a six-bit value in a local array, the first value
 * selects the message type, and the length is checked against what that type needs. Only then does
 * the matching record reader pick its fields by absolute bit position. The bit helpers do no
 * bounds checks of their own and rely on that length check, so a reader must not go beyond what
 * RequiredBits promises for its type.
 */
#include "backend/ais/ais_reader.h"

namespace ais_manager {

namespace {

// Longest payload read: 1008 bits, five full slots of the radio link.
constexpr int MAX_PAYLOAD_CHARS = 168;

// The six-bit value of each payload character ('0' to 'W' and '`' to 'w'),
// -1 for any other: one look-up a character, where the two ranges' tests
// were a branch the payload's mix of digits and letters kept mispredicting.
struct SixBitTable {
  // Indexed by the character's unsigned code; a plain char above 127 may be negative and must be
  // cast first.
  int8_t value[256];
};

constexpr SixBitTable MakeSixBitTable()
{
  SixBitTable t{};
  for (int c = 0; c < 256; ++c) {
    t.value[c] = -1;
    if (c >= 48 && c <= 87) t.value[c] = static_cast<int8_t>(c - 48);
    // The second range continues where the first stops: 'W' (87) gives 39 and '`' (96) gives 40,
    // up to 'w' (119) with 63.
    if (c >= 96 && c <= 119) t.value[c] = static_cast<int8_t>(c - 56);
  }
  return t;
}

constexpr SixBitTable kSixBit = MakeSixBitTable();

}  // namespace

int AISReader::_8Bit_2_6Bit(char c) { return kSixBit.value[static_cast<unsigned char>(c)]; }

char AISReader::_6Bit_2_8Bit(int v)
{
  // Higher bits are dropped, so 64 gives the same character as 0.
  v &= 0x3F;
  return static_cast<char>(v < 40 ? v + 48 : v + 56);
}

// Must grow with the record readers: a field read past this end would take in array elements that
// were never filled. Type 5, for example, needs 422 bits.
int AISReader::RequiredBits(int messageType)
{
  switch (messageType) {
  case 1:
  case 2:
  case 3: return 137 + 6;       // up to the time stamp
  case 5: return 302 + 20 * 6;  // up to the destination
  case 9: return 128 + 6;       // up to the time stamp
  case 18: return 133 + 6;      // up to the time stamp
  case 19: return 271 + 30;     // up to the dimensions
  default: return 0;
  }
}

uint32_t AISReader::ReadBits(const uint8_t *v, int first, int width)
{
  // The characters holding the field (at most 7 for 32 bits) side by side.
  int firstChar = first / AISMessage::SINGLE_CHAR_BIT;
  int lastChar = (first + width - 1) / AISMessage::SINGLE_CHAR_BIT;
  uint64_t gathered = 0;
  for (int ch = firstChar; ch <= lastChar; ++ch) gathered = (gathered << 6) | v[ch];
  // Bits gathered behind the field's end, to be shifted out. For the MMSI (first 8, width 30),
  // characters 1 to 6 are gathered and 42 - 38 = 4 bits lie below it.
  int below = (lastChar + 1) * AISMessage::SINGLE_CHAR_BIT - (first + width);
  return static_cast<uint32_t>((gathered >> below) & ((uint64_t{1} << width) - 1));
}

int32_t AISReader::ReadSignedBits(const uint8_t *v, int first, int width)
{
  uint32_t raw = ReadBits(v, first, width);
  // A set top bit means negative: 27 bits all set give 134217727 - 134217728 = -1. The 64-bit step
  // keeps a width of 32 from overflowing.
  if (raw & (1u << (width - 1))) return static_cast<int32_t>(static_cast<int64_t>(raw) - (int64_t{1} << width));
  return static_cast<int32_t>(raw);
}

void AISReader::Read6BitString(const uint8_t *v, int first, int length, char *out)
{
  int n = 0;
  for (int k = 0; k < length; ++k) {
    int c = static_cast<int>(ReadBits(v, first + 6 * k, 6));
    if (c == 0) break;  // "@" ends the text
    // Values 1-31 become codes 65-95, so 1 is 'A'; 32-63 are already their own codes, so 32 is a
    // space. Trailing spaces are kept.
    out[n++] = static_cast<char>(c < 32 ? c + 64 : c);
  }
  out[n] = '\0';
}

void AISReader::ReadClassAPositionReport(const uint8_t *v, AISClassAPositionReport &r)
{
  r.repeatIndicator = static_cast<int32_t>(ReadBits(v, 6, 2));
  r.mmsi = ReadMMSI(v);
  r.sog = static_cast<int32_t>(ReadBits(v, 50, 10));
  r.latitude = ReadLatitude(v);
  r.longitude = ReadLongitude(v);
  r.courseOverGround = static_cast<int32_t>(ReadBits(v, 116, 12));
  r.trueHeading = static_cast<int32_t>(ReadBits(v, 128, 9));
  r.navigationStatus = static_cast<int32_t>(ReadBits(v, 38, 4));
  r.rot = static_cast<uint8_t>(ReadBits(v, 42, 8));
  r.positionAccuracy = static_cast<int32_t>(ReadBits(v, 60, 1));
  r.timeStamp = static_cast<int32_t>(ReadBits(v, 137, 6));
}

// The texts fill their arrays exactly: 20 or 7 characters plus the NUL.
void AISReader::ReadClassAExtendedPositionReport(const uint8_t *v, AISClassAExtendedPositionReport &r)
{
  r.repeatIndicator = static_cast<int32_t>(ReadBits(v, 6, 2));
  Read6BitString(v, 112, 20, r.name);
  Read6BitString(v, 70, 7, r.callSign);
  Read6BitString(v, 302, 20, r.destination);
  r.mmsi = ReadMMSI(v);
  r.imoNumber = ReadImoNumber(v);
  r.dimensionReference = ReadDimensionReference(v);
  r.eta = ReadEta(v);
  r.shipType = static_cast<int32_t>(ReadBits(v, 232, 8));
  r.maxDraught = static_cast<int32_t>(ReadBits(v, 294, 8));
}

void AISReader::ReadAircraftPositionReport(const uint8_t *v, AISAircraftPositionReport &r)
{
  r.repeatIndicator = static_cast<int32_t>(ReadBits(v, 6, 2));
  r.positionAccuracy = static_cast<int32_t>(ReadBits(v, 60, 1));
  r.timeStamp = static_cast<int32_t>(ReadBits(v, 128, 6));
  r.mmsi = ReadMMSI(v);
  // Altitude takes the 12 bits that hold navigation status and rate of turn in types 1-3.
  r.altitude = static_cast<int32_t>(ReadBits(v, 38, 12));
  r.sog = static_cast<int32_t>(ReadBits(v, 50, 10));
  r.longitude = ReadLongitude(v);
  r.latitude = ReadLatitude(v);
  r.courseOverGround = static_cast<int32_t>(ReadBits(v, 116, 12));
}

void AISReader::ReadClassBPositionReport(const uint8_t *v, AISClassBPositionReport &r)
{
  r.repeatIndicator = static_cast<int32_t>(ReadBits(v, 6, 2));
  r.mmsi = ReadMMSI(v);
  // From the speed to the time stamp, the fields lie four bits earlier than in types 1-3, hence
  // the separate _Msg18 helpers.
  r.sog = static_cast<int32_t>(ReadBits(v, 46, 10));
  r.longitude = ReadLongitude_Msg18(v);
  r.latitude = ReadLatitude_Msg18(v);
  r.courseOverGround = ReadCourseOverGround_Msg18(v);
  r.trueHeading = ReadTrueHeading_Msg18(v);
  r.positionAccuracy = static_cast<int32_t>(ReadBits(v, 56, 1));
  r.timeStamp = static_cast<int32_t>(ReadBits(v, 133, 6));
}

void AISReader::ReadClassBExtendedPositionReport(const uint8_t *v, AISClassBExtendedPositionReport &r)
{
  r.repeatIndicator = static_cast<int32_t>(ReadBits(v, 6, 2));
  // Up to the time stamp the layout equals type 18. The name then runs from bit 143 to 262,
  // directly before the ship type.
  Read6BitString(v, 143, 20, r.name);
  r.mmsi = ReadMMSI(v);
  r.sog = static_cast<int32_t>(ReadBits(v, 46, 10));
  r.longitude = ReadLongitude_Msg18(v);
  r.latitude = ReadLatitude_Msg18(v);
  r.courseOverGround = ReadCourseOverGround_Msg18(v);
  r.trueHeading = ReadTrueHeading_Msg18(v);
  r.dimensionReference = ReadDimensionReference_Msg19(v);
  r.positionAccuracy = static_cast<int32_t>(ReadBits(v, 56, 1));
  r.timeStamp = static_cast<int32_t>(ReadBits(v, 133, 6));
  r.shipType = static_cast<int32_t>(ReadBits(v, 263, 8));
}

bool AISReader::ReadAISBlob(const char *payload, int fillBits, AISMessageRecord *out)
{
  if (out == nullptr) return false;
  *out = std::monostate{};
  if (payload == nullptr || fillBits < 0 || fillBits > 5) return false;

  uint8_t v[MAX_PAYLOAD_CHARS];
  int length = 0;
  for (; payload[length] != '\0'; ++length) {
    // Tested before storing: 168 characters fit, a 169th refuses the whole payload.
    if (length == MAX_PAYLOAD_CHARS) return false;
    int value = _8Bit_2_6Bit(payload[length]);
    if (value < 0) return false;
    v[length] = static_cast<uint8_t>(value);
  }
  // Without this, the type would be read from an unset element.
  if (length == 0) return false;

  int type = v[0];
  int required = RequiredBits(type);
  if (required == 0) return false;
  // Fill bits do not count as data. A type 1 payload of 24 characters has 144 bits: one fill bit
  // leaves the 143 needed, two are too many.
  if (length * AISMessage::SINGLE_CHAR_BIT - fillBits < required) return false;

  switch (type) {
  case 1:
  case 2:
  case 3: {
    AISClassAPositionReport &r = out->emplace<AISClassAPositionReport>();
    // Types 1-3 share one record, so the type is kept in it to tell them apart.
    r.messageType = type;
    ReadClassAPositionReport(v, r);
    break;
  }
  case 5: {
    AISClassAExtendedPositionReport &r = out->emplace<AISClassAExtendedPositionReport>();
    r.messageType = type;
    ReadClassAExtendedPositionReport(v, r);
    break;
  }
  case 9: {
    AISAircraftPositionReport &r = out->emplace<AISAircraftPositionReport>();
    r.messageType = type;
    ReadAircraftPositionReport(v, r);
    break;
  }
  case 18: {
    AISClassBPositionReport &r = out->emplace<AISClassBPositionReport>();
    r.messageType = type;
    ReadClassBPositionReport(v, r);
    break;
  }
  // RequiredBits has already turned away types without a record. A type added there needs its own
  // case here, or it would be read with the type 19 layout.
  default: {  // 19
    AISClassBExtendedPositionReport &r = out->emplace<AISClassBExtendedPositionReport>();
    r.messageType = type;
    ReadClassBExtendedPositionReport(v, r);
    break;
  }
  }
  return true;
}

}  // namespace ais_manager
