// Message records into target fields, and the merge of those fields into a
// target already held.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "backend/ais/ais_manager.h"

namespace ais_manager {

namespace {

// Positions arrive in units of 1/10000 minute, so one degree is 600000 units: 181 * 600000 gives
// 108600000 and 91 * 600000 gives 54600000. Both values lie just beyond the real range and mean
// that no position is known.
constexpr long LONGITUDE_NOT_AVAILABLE = 108600000;  // 181 degrees
constexpr long LATITUDE_NOT_AVAILABLE = 54600000;    // 91 degrees

// Rate of turn: ROT_AIS = 4.733 * sqrt(ROT in degrees per minute).
constexpr double ROT_FACTOR = 4.733;
// +-127: turning faster than the scale tells, no turn indicator.
constexpr double ROT_FAST = 5.0;

// Clears `size` characters of `to` and copies `from` up to CR, NUL or LF,
// at most size - 1 characters; true when a character other than "@" came.
bool CopyText(char *to, int size, const char *from)
{
  // Clearing the whole buffer first terminates the text at whatever length the loop stops, because
  // the loop never writes the last byte. It also removes the tail of a longer text held before.
  // Since `to` is wiped before `from` is read, the two must not overlap.
  std::memset(to, 0, static_cast<size_t>(size));
  bool meaningful = false;
  for (int i = 0; i < size - 1; ++i) {
    char c = from[i];
    if (c == '\0' || c == '\r' || c == '\n') break;
    to[i] = c;
    // "@" is the AIS filler character. It is copied like the others, but a text that is empty or
    // holds nothing else returns false, and the setters then mark the field not available. Spaces
    // count as text.
    if (c != '@') meaningful = true;
  }
  return meaningful;
}

// This set must match the cases of UpdateData: a type missing here gets AIS_MALFORMED on
// conversion, and one missing there is never merged.
bool KnownType(int type) { return (type >= 1 && type <= 3) || type == 5 || type == 9 || type == 18 || type == 19; }

}  // namespace

void DmDecoder::Init(long value)
{
  double magnitude = std::fabs(static_cast<double>(value));
  degrees = static_cast<int32_t>(magnitude / 10000.0 / 60.0);
  minutes = magnitude / 10000.0 - degrees * 60.0;
  positive = value > 0 ? 1 : 0;
}

// Unpacks the 20-bit arrival time, from the top: month 4 bits, day 5, hour 5, minute 6. For 15 May
// 14:00 the value is 359296, that is 5 * 65536 + 15 * 2048 + 14 * 64 + 0. Nothing is range-checked
// here; setImo_Eta_Draught does that.
void ETADecoder::Init(long value)
{
  minute = static_cast<int32_t>(value & 0x3F);
  hour = static_cast<int32_t>((value >> 6) & 0x1F);
  day = static_cast<int32_t>((value >> 11) & 0x1F);
  month = static_cast<int32_t>((value >> 16) & 0x0F);
}

// Unpacks the 30-bit dimension word, from the top: bow 9 bits, stern 9, port 6, starboard 6. For
// example 472146015 is 225 * 2097152 + 70 * 4096 + 1 * 64 + 31, a ship reaching 225 m ahead of the
// antenna, 70 m astern, 1 m to port and 31 m to starboard.
void PosDimDecoder::Init(long value)
{
  toPort = static_cast<int32_t>((value >> 6) & 0x3F);
  toStarboard = static_cast<int32_t>(value & 0x3F);
  toBow = static_cast<int32_t>((value >> 21) & 0x1FF);
  toStern = static_cast<int32_t>((value >> 12) & 0x1FF);
}

// ---- Conversion steps ----------------------------------------------------------

void AISManager::clearValidityFlag(aisTargetINFO &t)
{
  // Only the validity words are cleared; the values, rotSet and cpaValid stay as they were.
  // DecodeData relies on this running before the setters, so that a group the message type does
  // not carry ends up not available instead of keeping a flag from an earlier use of the record.
  t.mmsiValid = t.lastMsgValid = t.navStatusValid = t.rotValid = 0;
  t.sogValid = t.cogValid = t.posAccuracyValid = t.positionValid = 0;
  t.shipTypeValid = t.dimensionValid = t.trueHeadingValid = t.utcSecValid = 0;
  t.altitudeValid = t.nameValid = t.imoValid = t.destinationValid = 0;
  t.etaValid = t.callSignValid = t.draughtValid = 0;
}

// The MMSI is stored and marked valid even when the type is unknown. The bad type shows only in
// lastMsgValid and in the returned status, which DecodeData hands on after the remaining setters
// have run.
QMX_Status AISManager::setMMSI_LastMsg(aisTargetINFO &t, long mmsi, int type)
{
  t.mmsi = static_cast<uint32_t>(mmsi);
  t.mmsiValid = 1;
  if (!KnownType(type)) {
    t.lastMsgValid = 0;
    return AIS_MALFORMED;
  }
  t.lastMsg = static_cast<uint8_t>(type);
  t.lastMsgValid = 1;
  return QMX_SUCCESS;
}

void AISManager::setNavStatus_Rot(aisTargetINFO &t, enNavStatus status, unsigned char rot)
{
  if (status >= 0 && status <= 15) {
    t.navStatus = status;
    t.navStatusValid = 1;
  } else {
    t.navStatus = AIS_NAVSTATUS_NOT_DEFINED;
    t.navStatusValid = 0;
  }

  // The coded rate of turn is a signed byte: square law, negative to port,
  // -128 not available.
  int code = static_cast<signed char>(rot);
  // The test for "not available" has to come before the square law, which would otherwise turn
  // -128 into a plausible rate. rot and rotSet keep their earlier contents.
  if (code == -128) {
    t.rotValid = 0;
    return;
  }
  if (code == 127 || code == -127) {
    t.rot = code > 0 ? ROT_FAST : -ROT_FAST;
  } else {
    // Inverts the coding formula: code 20 gives a root of about 4.23 and a rate of about 17.9
    // degrees per minute. Squaring loses the sign, so it is put back for turns to port.
    double root = code / ROT_FACTOR;
    t.rot = code < 0 ? -(root * root) : root * root;
  }
  t.rotSet = 1;
  t.rotValid = 1;
}

// Serves every position report. wholeKnots is true only for SAR aircraft (type 9), whose speed is
// sent in knots; the others send tenths, so a raw 123 means 123 knots in one case and 12.3 in the
// other.
void AISManager::setSog_PosAccuracy_Cog(aisTargetINFO &t, long sog, enPosAccuracy accuracy, long cog, bool wholeKnots)
{
  // 1023 is the code for "not available", which leaves 1022 as the highest speed accepted. A
  // rejected speed leaves t.sog as it was, so readers have to look at sogValid first.
  if (sog > 1022 || sog < 0) {
    t.sogValid = 0;
  } else {
    t.sog = wholeKnots ? static_cast<double>(sog) : sog / 10.0;
    t.sogValid = 1;
  }
  // Accuracy is a single bit with no code for "not available", so it is valid in every position
  // report.
  t.posAccuracy = accuracy;
  t.posAccuracyValid = 1;
  // 3600 is "not available"; 3601-4095 are not used by the standard.
  if (cog >= 3600 || cog < 0) {
    t.cogValid = 0;
  } else {
    t.cog = cog / 10.0;
    t.cogValid = 1;
  }
}

void AISManager::setShipPosition(aisTargetINFO &t, long latitude, long longitude)
{
  // One missing coordinate rejects the pair, since both share positionValid. This must happen
  // before the split, while the raw codes can still be compared exactly.
  if (longitude == LONGITUDE_NOT_AVAILABLE || latitude == LATITUDE_NOT_AVAILABLE) {
    t.positionValid = 0;
    return;
  }
  DmDecoder lat;
  DmDecoder lon;
  lat.Init(latitude);
  lon.Init(longitude);
  double latDegrees = lat.degrees + lat.minutes / 60.0;
  double lonDegrees = lon.degrees + lon.minutes / 60.0;
  // `positive` is also 0 for a raw value of 0, so a position on the equator or the Greenwich
  // meridian becomes -0.0, which compares equal to 0.0 and passes the range test.
  if (!lat.positive) latDegrees = -latDegrees;
  if (!lon.positive) lonDegrees = -lonDegrees;
  t.latitude = latDegrees;
  t.longitude = lonDegrees;
  // The limits are inclusive, so the poles and the 180 degree meridian are valid. The result turns
  // into exactly 1 or 0, as MergeGroup expects when it compares with 1.
  t.positionValid = latDegrees >= -90.0 && latDegrees <= 90.0 && lonDegrees >= -180.0 && lonDegrees <= 180.0;
}

// The standard's code 511 for "not available" falls out with everything else from 360 up; the last
// heading stays in the field.
void AISManager::setTrueHeading(aisTargetINFO &t, long heading)
{
  if (heading >= 0 && heading < 360) {
    t.trueHeading = static_cast<int32_t>(heading);
    t.trueHeadingValid = 1;
  } else {
    t.trueHeadingValid = 0;
  }
}

void AISManager::setUTCSec(aisTargetINFO &t, int second)
{
  // The six-bit field can also hold 60 to 63, which AIS uses for the state of the position source
  // and not for a second, so these make the field not available.
  if (second >= 0 && second <= 59) {
    t.utcSec = static_cast<uint8_t>(second);
    t.utcSecValid = 1;
  } else {
    t.utcSecValid = 0;
  }
}

void AISManager::setAltitude(aisTargetINFO &t, int altitude)
{
  // 4095 is the code for "not available"; 4094 stands for that height or more.
  if (altitude >= 0 && altitude <= 4094) {
    t.altitude = altitude;
    t.altitudeValid = 1;
  } else {
    t.altitudeValid = 0;
  }
}

void AISManager::setName(aisTargetINFO &t, const char *name)
{
  t.nameValid = CopyText(t.name, AIS_NAME_SIZE, name) ? 1 : 0;
}

void AISManager::setType_Dimension(aisTargetINFO &t, int shipType, long dimensions)
{
  // Type 0 means "not available" and is refused here. The ship type and the dimensions are judged
  // separately, so either can be valid without the other.
  if (shipType >= 1 && shipType <= 99) {
    t.shipType = static_cast<enShipType>(shipType);
    t.shipTypeValid = 1;
  } else {
    t.shipTypeValid = 0;
  }

  PosDimDecoder d;
  d.Init(dimensions);
  // A length and a beam are both needed, but one side of each may be 0: bow 0, stern 30, port 4,
  // starboard 4 is accepted, while 0, 0, 4, 4 is refused. On refusal dimA to dimD keep their
  // values.
  bool valid = (d.toBow != 0 || d.toStern != 0) && (d.toPort != 0 || d.toStarboard != 0) && d.toBow <= 511 &&
               d.toStern <= 511 && d.toPort <= 63 && d.toStarboard <= 63;
  if (valid) {
    t.dimA = d.toBow;
    t.dimB = d.toStern;
    t.dimC = d.toPort;
    t.dimD = d.toStarboard;
    t.dimensionValid = 1;
  } else {
    t.dimensionValid = 0;
  }
}

void AISManager::setCallSign_Destination(aisTargetINFO &t, const char *callSign, const char *destination)
{
  t.callSignValid = CopyText(t.callSign, AIS_CALLSIGN_SIZE, callSign) ? 1 : 0;
  t.destinationValid = CopyText(t.destination, AIS_DESTINATION_SIZE, destination) ? 1 : 0;
}

// The three parts are judged independently. An IMO number or draught of 0 means "not available";
// the draught comes in tenths of a metre, so 122 becomes 12.2.
void AISManager::setImo_Eta_Draught(aisTargetINFO &t, long imo, long eta, int draught)
{
  if (imo <= 0 || imo > 999999999) {
    t.imoValid = 0;
  } else {
    t.imo = static_cast<uint32_t>(imo);
    t.imoValid = 1;
  }

  if (draught <= 0) {
    t.draughtValid = 0;
  } else {
    t.draught = draught / 10.0;
    t.draughtValid = 1;
  }

  ETADecoder e;
  e.Init(eta);
  bool dateInRange = e.month >= 1 && e.month <= 12 && e.day >= 1 && e.day <= 31;
  bool timeInRange = e.hour <= 23 && e.minute <= 59;
  // One usable half keeps the whole group, with the other half stored as received; only a date and
  // a time both out of range drop it. The AIS default of month 0, day 0, hour 24, minute 60 fails
  // both tests. Unlike the other setters, this one then also zeroes the values.
  if (!dateInRange && !timeInRange) {
    t.etaDate = 0;
    t.etaTime = 0;
    t.etaValid = 0;
  } else {
    // Both numbers keep two free digits at the end: 15 May becomes 150500 and 14:00 becomes
    // 140000.
    t.etaDate = e.day * 10000 + e.month * 100;
    t.etaTime = e.hour * 10000 + e.minute * 100;
    t.etaValid = 1;
  }
}

// ---- Conversion ------------------------------------------------------------------

QMX_Status AISManager::DecodeData(const AISMessageRecord &record, aisTargetINFO &target)
{
  return std::visit(
      [&target](const auto &m) -> QMX_Status {
        using M = std::decay_t<decltype(m)>;
        // An empty record returns before the target is touched, so its old values and validity
        // words remain. Each later branch has to be `if constexpr`, because the record types have
        // different members and a plain `if` would not compile.
        if constexpr (std::is_same_v<M, std::monostate>) {
          return AIS_MALFORMED;
        } else {
          aisTargetINFO &t = target;
          clearValidityFlag(t);
          QMX_Status r = setMMSI_LastMsg(t, m.mmsi, m.messageType);
          if constexpr (std::is_same_v<M, AISClassAPositionReport>) {
            setNavStatus_Rot(t, static_cast<enNavStatus>(m.navigationStatus), m.rot);
            setSog_PosAccuracy_Cog(t, m.sog, static_cast<enPosAccuracy>(m.positionAccuracy), m.courseOverGround, false);
            setShipPosition(t, m.latitude, m.longitude);
            setTrueHeading(t, m.trueHeading);
            setUTCSec(t, m.timeStamp);
          } else if constexpr (std::is_same_v<M, AISClassAExtendedPositionReport>) {
            setName(t, m.name);
            setType_Dimension(t, m.shipType, m.dimensionReference);
            setCallSign_Destination(t, m.callSign, m.destination);
            setImo_Eta_Draught(t, m.imoNumber, m.eta, m.maxDraught);
          } else if constexpr (std::is_same_v<M, AISAircraftPositionReport>) {
            setSog_PosAccuracy_Cog(t, m.sog, static_cast<enPosAccuracy>(m.positionAccuracy), m.courseOverGround, true);
            setShipPosition(t, m.latitude, m.longitude);
            setUTCSec(t, m.timeStamp);
            setAltitude(t, m.altitude);
          } else if constexpr (std::is_same_v<M, AISClassBPositionReport>) {
            setSog_PosAccuracy_Cog(t, m.sog, static_cast<enPosAccuracy>(m.positionAccuracy), m.courseOverGround, false);
            setShipPosition(t, m.latitude, m.longitude);
            setTrueHeading(t, m.trueHeading);
            setUTCSec(t, m.timeStamp);
          } else {  // AISClassBExtendedPositionReport
            // This last branch takes whatever type the tests above did not name. A new alternative
            // in AISMessageRecord needs its own branch before it, or it is converted with the
            // steps for type 19.
            setSog_PosAccuracy_Cog(t, m.sog, static_cast<enPosAccuracy>(m.positionAccuracy), m.courseOverGround, false);
            setShipPosition(t, m.latitude, m.longitude);
            setTrueHeading(t, m.trueHeading);
            setUTCSec(t, m.timeStamp);
            setName(t, m.name);
            setType_Dimension(t, m.shipType, m.dimensionReference);
          }
          return r;
        }
      },
      record);
}

// ---- Merge steps -----------------------------------------------------------------

namespace {

// Copies one group when the decoded record holds it, else withdraws the
// stored group's validity and keeps its values. 1 when copied.
template <typename Copy>
int MergeGroup(uint32_t decodedValid, uint32_t &storedValid, Copy copy)
{
  // A stored group follows the latest message that carries it. When a ship reports speed 12.3 and
  // later "not available", the 12.3 stays in the record but sogValid drops to 0.
  if (decodedValid == 1) {
    copy();
    storedValid = 1;
    return 1;
  }
  storedValid = 0;
  return 0;
}

}  // namespace

int AISManager::updateMMSI_LastMsg(const aisTargetINFO &d, aisTargetINFO &s)
{
  int copied = MergeGroup(d.mmsiValid, s.mmsiValid, [&] { s.mmsi = d.mmsi; });
  // The `|=` matters here and in the functions below: it always evaluates the right-hand side,
  // whereas `||` would skip the remaining groups as soon as one had been copied.
  copied |= MergeGroup(d.lastMsgValid, s.lastMsgValid, [&] { s.lastMsg = d.lastMsg; });
  return copied;
}

int AISManager::updateNavStatus_Rot(const aisTargetINFO &d, aisTargetINFO &s)
{
  int copied = MergeGroup(d.navStatusValid, s.navStatusValid, [&] { s.navStatus = d.navStatus; });
  // rotSet travels with rot, so the stored record tells a real rate of 0 from one that was never
  // received, even after rotValid has been withdrawn.
  copied |= MergeGroup(d.rotValid, s.rotValid, [&] {
    s.rot = d.rot;
    s.rotSet = d.rotSet;
  });
  return copied;
}

int AISManager::updateSog_PosAccuracy_Cog(const aisTargetINFO &d, aisTargetINFO &s)
{
  int copied = MergeGroup(d.sogValid, s.sogValid, [&] { s.sog = d.sog; });
  copied |= MergeGroup(d.posAccuracyValid, s.posAccuracyValid, [&] { s.posAccuracy = d.posAccuracy; });
  copied |= MergeGroup(d.cogValid, s.cogValid, [&] { s.cog = d.cog; });
  return copied;
}

int AISManager::updateShipPosition(const aisTargetINFO &d, aisTargetINFO &s)
{
  // Latitude and longitude move together under one flag, so the stored position never mixes
  // coordinates from two reports.
  return MergeGroup(d.positionValid, s.positionValid, [&] {
    s.latitude = d.latitude;
    s.longitude = d.longitude;
  });
}

int AISManager::updateTrueHeading(const aisTargetINFO &d, aisTargetINFO &s)
{
  return MergeGroup(d.trueHeadingValid, s.trueHeadingValid, [&] { s.trueHeading = d.trueHeading; });
}

int AISManager::updateUTCSec(const aisTargetINFO &d, aisTargetINFO &s)
{
  return MergeGroup(d.utcSecValid, s.utcSecValid, [&] { s.utcSec = d.utcSec; });
}

int AISManager::updateAltitude(const aisTargetINFO &d, aisTargetINFO &s)
{
  return MergeGroup(d.altitudeValid, s.altitudeValid, [&] { s.altitude = d.altitude; });
}

int AISManager::updateName(const aisTargetINFO &d, aisTargetINFO &s)
{
  // CopyText clears the stored name first, so a shorter name leaves nothing of the old one behind.
  // Its result is not needed, because nameValid has already settled that the text has content.
  return MergeGroup(d.nameValid, s.nameValid, [&] { CopyText(s.name, AIS_NAME_SIZE, d.name); });
}

int AISManager::updateType_Dimension(const aisTargetINFO &d, aisTargetINFO &s)
{
  int copied = MergeGroup(d.shipTypeValid, s.shipTypeValid, [&] { s.shipType = d.shipType; });
  copied |= MergeGroup(d.dimensionValid, s.dimensionValid, [&] {
    s.dimA = d.dimA;
    s.dimB = d.dimB;
    s.dimC = d.dimC;
    s.dimD = d.dimD;
  });
  return copied;
}

int AISManager::updateCallSign_Destination(const aisTargetINFO &d, aisTargetINFO &s)
{
  int copied =
      MergeGroup(d.callSignValid, s.callSignValid, [&] { CopyText(s.callSign, AIS_CALLSIGN_SIZE, d.callSign); });
  copied |= MergeGroup(d.destinationValid, s.destinationValid,
                       [&] { CopyText(s.destination, AIS_DESTINATION_SIZE, d.destination); });
  return copied;
}

int AISManager::updateImo_Eta_Draught(const aisTargetINFO &d, aisTargetINFO &s)
{
  int copied = MergeGroup(d.imoValid, s.imoValid, [&] { s.imo = d.imo; });
  // Date and time are copied as one group, matching the single etaValid that setImo_Eta_Draught
  // sets for both.
  copied |= MergeGroup(d.etaValid, s.etaValid, [&] {
    s.etaDate = d.etaDate;
    s.etaTime = d.etaTime;
  });
  copied |= MergeGroup(d.draughtValid, s.draughtValid, [&] { s.draught = d.draught; });
  return copied;
}

// ---- Merge -----------------------------------------------------------------------

QMX_Status AISManager::UpdateData(int type, aisTargetINFO decoded, aisTargetINFO &stored)
{
  // `decoded` is passed by value, so it is separate from `stored` even if a caller names the same
  // target twice. The text copies depend on that, as they wipe the destination before reading the
  // source.
  const aisTargetINFO &d = decoded;
  aisTargetINFO &s = stored;
  int copied = 0;
  // Each case lists exactly the groups that DecodeData fills for that type. Merging a group the
  // message does not carry would withdraw its stored validity, since the decoded flag is 0. This
  // is how a name from type 5 survives the position reports that follow it. inUse and the
  // collision values are left alone for all types.
  switch (type) {
  case 1:
  case 2:
  case 3:
    copied |= updateMMSI_LastMsg(d, s);
    copied |= updateNavStatus_Rot(d, s);
    copied |= updateSog_PosAccuracy_Cog(d, s);
    copied |= updateShipPosition(d, s);
    copied |= updateTrueHeading(d, s);
    copied |= updateUTCSec(d, s);
    break;
  case 5:
    copied |= updateMMSI_LastMsg(d, s);
    copied |= updateName(d, s);
    copied |= updateType_Dimension(d, s);
    copied |= updateCallSign_Destination(d, s);
    copied |= updateImo_Eta_Draught(d, s);
    break;
  case 9:
    copied |= updateMMSI_LastMsg(d, s);
    copied |= updateSog_PosAccuracy_Cog(d, s);
    copied |= updateShipPosition(d, s);
    copied |= updateUTCSec(d, s);
    copied |= updateAltitude(d, s);
    break;
  case 18:
    copied |= updateMMSI_LastMsg(d, s);
    copied |= updateSog_PosAccuracy_Cog(d, s);
    copied |= updateShipPosition(d, s);
    copied |= updateTrueHeading(d, s);
    copied |= updateUTCSec(d, s);
    break;
  case 19:
    copied |= updateMMSI_LastMsg(d, s);
    copied |= updateSog_PosAccuracy_Cog(d, s);
    copied |= updateShipPosition(d, s);
    copied |= updateTrueHeading(d, s);
    copied |= updateUTCSec(d, s);
    copied |= updateName(d, s);
    copied |= updateType_Dimension(d, s);
    break;
  default: return AIS_NOT_UPDATED;
  }
  // Reached with nothing copied only if every listed group was not available, the MMSI included.
  // The stored flags of those groups have been withdrawn by then, so AIS_NOT_UPDATED does not mean
  // an unchanged record here, as it does for an unknown type.
  if (!copied) return AIS_NOT_UPDATED;
  return QMX_SUCCESS;
}

}  // namespace ais_manager
