// Decoders of the depth sounder (DBK, DBS, DBT, DPT), water temperature
// (MTW), compass (HDM), log and course (VHW, VTG) and wind (MWV, VWR).
#include <cmath>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_fields.h"

using namespace nm_fields;

namespace {

// Fills all three units from one metre value, so the stored units agree. It checks no range and
// sets no status: callers refuse a negative depth beforehand and write the status themselves.
void StoreDepthMetres(NmeaDepth *d, double metres)
{
  d->metres = metres;
  d->feet = metres / kMetresPerFoot;
  d->fathoms = metres / kMetresPerFathom;
}

// DBK, DBS, DBT: feet 'f', metres 'M', fathoms 'F'; the first unit whose
// two fields are present decides.
QMX_Status DecodeDepth(NmeaDepth *d, QMX_Status *status, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  // Numbers sit in the even fields and their unit letters in the odd field after each.
  bool feetOk = Usable(f[0]), metresOk = Usable(f[2]), fathomsOk = Usable(f[4]);
  if (!feetOk && !metresOk && !fathomsOk) {
    *status = NM_EMPTY;
    // The depth itself keeps its earlier value here; only the status tells a reader that it is no
    // longer current.
    return NM_NOTHING_DECODED;
  }
  // A number without its letter does not count as present: with "12.0,,3.7,M" the feet are passed
  // over and the metres decide. Once both feet fields are present, a negative value or wrong
  // letter ends the decoding, and the metres are not tried.
  if (OneChar(f[1]) && feetOk) {
    double feet = f[0].Value();
    if (feet < 0 || f[1][0] != 'f') {
      *status = NM_INVALID;
      // The return code only says that the sentence carried something; whether the depth may be
      // used is told by the status.
      return QMX_SUCCESS;
    }
    d->feet = feet;
    d->metres = feet * kMetresPerFoot;
    d->fathoms = (double)d->metres / kMetresPerFathom;
  } else if (OneChar(f[3]) && metresOk) {
    double metres = f[2].Value();
    if (metres < 0 || f[3][0] != 'M') {
      *status = NM_INVALID;
      return QMX_SUCCESS;
    }
    StoreDepthMetres(d, metres);
  } else if (OneChar(f[5]) && fathomsOk) {
    double fathoms = f[4].Value();
    if (fathoms < 0 || f[5][0] != 'F') {
      *status = NM_INVALID;
      return QMX_SUCCESS;
    }
    d->fathoms = fathoms;
    d->metres = fathoms * kMetresPerFathom;
    d->feet = (double)d->metres / kMetresPerFoot;
  } else {
    *status = NM_EMPTY;
    return QMX_SUCCESS;
  }
  *status = NM_VALID;
  return QMX_SUCCESS;
}

// An angle 0 <= a < 360 with its one-letter reference `want`.
void SetHeading(NmeaDouble *value, QMX_Status *status, const Field &num, const Field &letter, char want)
{
  // Presence is tested before content, so NM_EMPTY means a missing field and NM_INVALID one that
  // is there but not allowed. Neither case touches the stored value.
  if (!OneChar(letter) || !Usable(num)) {
    *status = NM_EMPTY;
    return;
  }
  double a = num.Value();
  // 360 itself is refused, since north is written as 0.
  if (a < 0 || a >= 360 || letter[0] != want) {
    *status = NM_INVALID;
    return;
  }
  *value = a;
  *status = NM_VALID;
}

// VHW and VTG: true angle, magnetic angle, their difference as the
// variation's value, and the speed in knots or km/h.
void SetAnglesAndSpeed(NmeaDB *db, const Fields &f, NmeaDouble *trueValue, QMX_Status *trueStatus, NmeaDouble *magValue,
                       QMX_Status *magStatus, NmeaSpeed2 *speed, QMX_Status *speedStatus)
{
  // Both angles must be decoded before the variation, which reads the statuses these two calls
  // set.
  SetHeading(trueValue, trueStatus, f[0], f[1], 'T');
  SetHeading(magValue, magStatus, f[2], f[3], 'M');
  if (*trueStatus == NM_VALID && *magStatus == NM_VALID) {
    // Both angles lie in [0, 360): their difference is its own remainder.
    double v = (double)*trueValue - (double)*magValue;
    if (!(std::fabs(v) < 360.0)) v = std::fmod(v, 360.0);
    // Brings the difference into -180 to 180 across north: true 10 and magnetic 350 give -340,
    // which becomes 20; true 350 and magnetic 10 give 340, which becomes -20. A positive result
    // means true exceeds magnetic.
    if (v < -180) v += 360;
    if (v > 180) v -= 360;
    db->magVar = v;  // the variation's status stays as it was
  }

  // The fallback of -1 fails the >= 0 tests below, so an absent number cannot be taken for a speed
  // of zero.
  double knots = Num(f[4], -1.0), kmh = Num(f[6], -1.0);
  // NM_EMPTY needs both pairs to be incomplete. Unlike the depths, a faulty first pair does not
  // decide: "5.0,X,9.3,K" is still stored from its km/h.
  if (!(OneChar(f[5]) && Usable(f[4])) && !(OneChar(f[7]) && Usable(f[6]))) {
    *speedStatus = NM_EMPTY;
  } else if (knots >= 0 && Is(f[5], 'N')) {
    speed->knots = knots;
    speed->kmh = knots * kKmhPerKnot;
    *speedStatus = NM_VALID;
  } else if (kmh >= 0 && Is(f[7], 'K')) {
    speed->kmh = kmh;
    speed->knots = kmh / kKmhPerKnot;
    *speedStatus = NM_VALID;
  } else {
    *speedStatus = NM_INVALID;
  }
}

// A wind speed in knots ('N'), m/s ('M') or km/h ('K').
bool StoreWindSpeed(NmeaSpeed3 *s, double value, char unit)
{
  // Knots and m/s are converted into each other by way of km/h, so kmh must be assigned before the
  // unit derived from it.
  switch (unit) {
  case 'N':
    s->knots = value;
    s->kmh = value * kKmhPerKnot;
    s->ms = (double)s->kmh * kMsPerKmh;
    return true;
  case 'M':
    s->ms = value;
    s->kmh = value * kKmhPerMs;
    s->knots = (double)s->kmh / kKmhPerKnot;
    return true;
  case 'K':
    s->kmh = value;
    s->knots = value / kKmhPerKnot;
    s->ms = value * kMsPerKmh;
    return true;
  // An unknown unit leaves the target untouched; callers rely on the false result to detect it.
  default: return false;
  }
}

// An MWV whose angle, reference, speed and unit all hold allowed values.
bool MwvWellFormed(const Fields &f)
{
  if (!Usable(f[0]) || !Usable(f[2]) || !OneChar(f[1]) || !OneChar(f[3])) return false;
  double angle = f[0].Value(), speed = f[2].Value();
  // StoreWindSpeed is called only for its verdict on the unit letter, so its output goes to a
  // scratch value.
  NmeaSpeed3 unused;
  return angle >= 0 && angle <= 359 && (f[1][0] == 'T' || f[1][0] == 'R') && speed >= 0 &&
         StoreWindSpeed(&unused, speed, f[3][0]);
}

}  // namespace

// The three depth sentences share one layout and differ only in the value and status they fill;
// the two pointers must belong to the same depth.
QMX_Status nm_DecodeSplitDBK(NmeaDB *db, const NmeaSplit *sentence)
{
  return DecodeDepth(&db->depthKeel, &db->depthKeelStatus, sentence);
}

QMX_Status nm_DecodeSplitDBS(NmeaDB *db, const NmeaSplit *sentence)
{
  return DecodeDepth(&db->depthSurf, &db->depthSurfStatus, sentence);
}

QMX_Status nm_DecodeSplitDBT(NmeaDB *db, const NmeaSplit *sentence)
{
  return DecodeDepth(&db->depthTrans, &db->depthTransStatus, sentence);
}

// Takes the depth in metres, an offset whose sign selects a second depth, and a maximum range.
// Depth 10 with offset 0.5 also stores a surface depth of 10.5; with offset -1.5 it stores a keel
// depth of 8.5.
QMX_Status nm_DecodeSplitDPT(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (!Usable(f[0]) && !Usable(f[1]) && !Usable(f[2])) {
    // The surface and keel statuses are left alone, as they may come from DBS or DBK sentences.
    db->depthTransStatus = db->dptMaxRangeStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  if (!Usable(f[0])) {
    db->depthTransStatus = NM_EMPTY;
  } else if (f[0].Value() < 0) {
    db->depthTransStatus = NM_INVALID;
  } else {
    double depth = f[0].Value();
    StoreDepthMetres(&db->depthTrans, depth);
    db->depthTransStatus = NM_VALID;
    // The offset is used only with a valid depth, as it means nothing alone. When it is absent or
    // zero, surface and keel depths keep their earlier values and statuses.
    if (Usable(f[1])) {
      double offset = f[1].Value();
      if (offset > 0) {
        StoreDepthMetres(&db->depthSurf, depth + offset);
        db->depthSurfStatus = NM_VALID;
      } else if (offset < 0) {
        StoreDepthMetres(&db->depthKeel, depth + offset);
        db->depthKeelStatus = NM_VALID;
      }
    }
  }
  // The range is judged apart from the depth, so it is stored even when the depth was missing or
  // negative.
  if (!Usable(f[2])) {
    db->dptMaxRangeStatus = NM_EMPTY;
  } else {
    db->dptMaxRange = f[2].Value();
    db->dptMaxRangeStatus = NM_VALID;
  }
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitMTW(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (!Usable(f[0])) {
    db->waterTempStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  if (!OneChar(f[1])) {
    db->waterTempStatus = NM_EMPTY;
  } else if (f[1][0] != 'C') {
    db->waterTempStatus = NM_INVALID;
  } else {
    // No lower limit is applied, because water can be below zero Celsius.
    db->waterTemp = f[0].Value();
    db->waterTempStatus = NM_VALID;
  }
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitHDM(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  // Only a missing number counts as nothing decoded. A number without its letter goes on to
  // SetHeading, which marks it NM_EMPTY while the call still succeeds.
  if (!Usable(f[0])) {
    db->magHeadingStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  SetHeading(&db->magHeading, &db->magHeadingStatus, f[0], f[1], 'M');
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitVHW(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (!Usable(f[0]) && !Usable(f[2]) && !Usable(f[4]) && !Usable(f[6])) {
    db->magHeadingStatus = db->waterSpeedStatus = db->trueHeadingStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  // The magnetic heading is the same entry that HDM fills, so the later sentence wins, even when
  // it only marks the heading empty.
  SetAnglesAndSpeed(db, f, &db->trueHeading, &db->trueHeadingStatus, &db->magHeading, &db->magHeadingStatus,
                    &db->waterSpeed, &db->waterSpeedStatus);
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitVTG(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (!Usable(f[0]) && !Usable(f[2]) && !Usable(f[4]) && !Usable(f[6])) {
    db->trueCogStatus = db->sogStatus = db->magCogStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  // Same field layout as VHW, but stored as course and speed over ground. Valid angles here update
  // the variation too.
  SetAnglesAndSpeed(db, f, &db->trueCog, &db->trueCogStatus, &db->magCog, &db->magCogStatus, &db->sog, &db->sogStatus);
  SetMode(db, f[8], false);
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitMWV(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  bool angleOk = Usable(f[0]), speedOk = Usable(f[2]);
  // Some gateways leave the status field out: their sentences are taken
  // when every other field is well formed.
  bool stated = Is(f[4], 'A') || (FieldCount(sentence->sentence) == 4 && MwvWellFormed(f));
  if (!stated || (!angleOk && !speedOk)) {
    // Without an accepted status the reference letter is not consulted, so true and relative wind
    // are both marked empty.
    db->trueWindSpeedStatus = db->relWindAngleStatus = db->trueWindAngleStatus = db->relWindSpeedStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  // A missing reference becomes '\0', which matches neither letter: the angle is then marked
  // empty, but a complete speed is marked invalid.
  char ref = OneChar(f[1]) ? f[1][0] : '\0';

  if (!angleOk || !OneChar(f[1])) {
    db->trueWindAngleStatus = db->relWindAngleStatus = NM_EMPTY;
  } else {
    double a = f[0].Value();
    if (a < 0 || a > 359 || (ref != 'T' && ref != 'R')) {
      // A bad reference does not tell which wind was meant, so both angles are marked.
      db->trueWindAngleStatus = db->relWindAngleStatus = NM_INVALID;
    } else {
      // Turns the full circle into a signed angle: 270 becomes -90, while 180 stays 180. This
      // matches VWR, where the left side is negative.
      if (a > 180) a -= 360;
      // Only the wind named by the reference is updated; the other keeps its value and status, so
      // alternating T and R sentences do not erase each other.
      if (ref == 'T') {
        db->trueWindAngle = a;
        db->trueWindAngleStatus = NM_VALID;
      } else {
        db->relWindAngle = a;
        db->relWindAngleStatus = NM_VALID;
      }
    }
  }

  if (!speedOk || !OneChar(f[3])) {
    db->trueWindSpeedStatus = db->relWindSpeedStatus = NM_EMPTY;
  } else if (ref != 'R' && ref != 'T') {
    db->trueWindSpeedStatus = db->relWindSpeedStatus = NM_INVALID;
  } else {
    NmeaSpeed3 *s = ref == 'R' ? &db->relWindSpeed : &db->trueWindSpeed;
    QMX_Status *st = ref == 'R' ? &db->relWindSpeedStatus : &db->trueWindSpeedStatus;
    double v = f[2].Value();
    if (v < 0) {
      *st = NM_INVALID;
    } else {
      // Converts into a copy, so the stored speed changes only once the unit has been accepted.
      NmeaSpeed3 tmp = *s;
      *st = StoreWindSpeed(&tmp, v, f[3][0]) ? NM_VALID : NM_INVALID;
      if (*st == NM_VALID) *s = tmp;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitVWR(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (!Usable(f[0]) && !Usable(f[2]) && !Usable(f[4]) && !Usable(f[6])) {
    db->relWindAngleStatus = db->relWindSpeedStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  if (!OneChar(f[1]) || !Usable(f[0])) {
    db->relWindAngleStatus = NM_EMPTY;
  } else {
    double a = f[0].Value();
    // The angle counts from the bow to either side, so it ends at 180 and the letter gives the
    // side.
    if (a < 0 || a > 180 || (f[1][0] != 'L' && f[1][0] != 'R')) {
      db->relWindAngleStatus = NM_INVALID;
    } else {
      // 45 L is stored as -45, the same as 315 R in an MWV sentence.
      db->relWindAngle = f[1][0] == 'L' ? -a : a;
      db->relWindAngleStatus = NM_VALID;
    }
  }

  double knots = Num(f[2], -1.0), ms = Num(f[4], -1.0), kmh = Num(f[6], -1.0);
  bool anyPair = (OneChar(f[3]) && Usable(f[2])) || (OneChar(f[5]) && Usable(f[4])) || (OneChar(f[7]) && Usable(f[6]));
  // The pairs are tried as knots, m/s, then km/h, and a faulty pair gives way to the next.
  // NM_INVALID remains for sentences with a complete pair but no acceptable one.
  if (!anyPair) {
    db->relWindSpeedStatus = NM_EMPTY;
  } else if (knots >= 0 && Is(f[3], 'N')) {
    // The result can be ignored, as the unit passed is a constant that StoreWindSpeed knows.
    StoreWindSpeed(&db->relWindSpeed, knots, 'N');
    db->relWindSpeedStatus = NM_VALID;
  } else if (ms >= 0 && Is(f[5], 'M')) {
    StoreWindSpeed(&db->relWindSpeed, ms, 'M');
    db->relWindSpeedStatus = NM_VALID;
  } else if (kmh >= 0 && Is(f[7], 'K')) {
    StoreWindSpeed(&db->relWindSpeed, kmh, 'K');
    db->relWindSpeedStatus = NM_VALID;
  } else {
    db->relWindSpeedStatus = NM_INVALID;
  }
  return QMX_SUCCESS;
}

// The same decoders on a line not split yet.
QMX_Status nm_DecodeDBK(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitDBK); }
// Each wrapper passes its split decoder to DecodeLine, so both entry points follow the same field
// rules.
QMX_Status nm_DecodeDBS(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitDBS); }
QMX_Status nm_DecodeDBT(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitDBT); }
QMX_Status nm_DecodeDPT(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitDPT); }
QMX_Status nm_DecodeMTW(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitMTW); }
QMX_Status nm_DecodeHDM(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitHDM); }
QMX_Status nm_DecodeVHW(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitVHW); }
QMX_Status nm_DecodeVTG(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitVTG); }
QMX_Status nm_DecodeMWV(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitMWV); }
QMX_Status nm_DecodeVWR(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitVWR); }
