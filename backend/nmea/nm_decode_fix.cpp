// Decoders of position, time, datum and satellite sentences: GGA, GNS,
// GLL, RMC, RMA, ZDA, GSA, GSV, DTM.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_fields.h"

using namespace nm_fields;

namespace {

// Fields 5-13 of GGA and 6-13 of GNS: satellites in use, HDOP, antenna
// altitude with its unit, age of differential data, differential station.
void SetGgaTail(NmeaDB *db, const Fields &f)
{
  // The uint32_t cast in the range test also catches negative counts: -1 becomes 4294967295 and
  // fails the limit of 12. A refused field changes only the status and leaves the last valid
  // number in place.
  if (!Usable(f[6])) {
    db->satsInUseStatus = NM_EMPTY;
  } else if ((uint32_t)Int(f[6]) > 12) {
    db->satsInUseStatus = NM_INVALID;
  } else {
    db->satsInUse = (uint32_t)Int(f[6]);
    db->satsInUseStatus = NM_VALID;
  }

  if (!Usable(f[7])) {
    db->hdopStatus = NM_EMPTY;
  } else if (f[7].Value() < 0) {
    db->hdopStatus = NM_INVALID;
  } else {
    db->hdop = f[7].Value();
    db->hdopStatus = NM_VALID;
  }

  // Number and unit letter must both be there. There is no range test, since an antenna below the
  // reference level gives a negative altitude.
  if (!Usable(f[8]) || !OneChar(f[9])) {
    db->antennaAltitudeStatus = NM_EMPTY;
  } else if (f[9][0] != 'M') {
    db->antennaAltitudeStatus = NM_INVALID;
  } else {
    db->antennaAltitude = f[8].Value();
    db->antennaAltitudeStatus = NM_VALID;
  }

  // An age of 0 is marked invalid, whereas an absent field is marked empty.
  if (!Usable(f[12])) {
    db->diffAgeStatus = NM_EMPTY;
  } else if (f[12].Value() <= 0) {
    db->diffAgeStatus = NM_INVALID;
  } else {
    db->diffAge = f[12].Value();
    db->diffAgeStatus = NM_VALID;
  }

  if (!Usable(f[13])) {
    db->diffStationStatus = NM_EMPTY;
  } else if (Int(f[13]) <= 0) {
    db->diffStationStatus = NM_INVALID;
  } else {
    db->diffStation = Int(f[13]);
    db->diffStationStatus = NM_VALID;
  }
}

// True only if every listed field is unusable, so a single usable number lets the decoder go on
// and judge each group by itself. Indexes count from 0 at the first data field, and the callers
// leave letter fields out of the list.
bool NoneUsable(const Fields &f, std::initializer_list<int> fields)
{
  for (int i : fields) {
    if (Usable(f[i])) return false;
  }
  return true;
}

// Speed over ground in knots (RMC, RMA).
void SetSogKnots(NmeaDB *db, const Field &f)
{
  if (!Usable(f)) {
    db->sogStatus = NM_EMPTY;
    return;
  }
  double knots = f.Value();
  if (knots < 0) {
    db->sogStatus = NM_INVALID;
    return;
  }
  // Both units are written from the same number before the status turns valid, so a valid group
  // always holds a matching pair.
  db->sog.knots = knots;
  db->sog.kmh = knots * kKmhPerKnot;
  db->sogStatus = NM_VALID;
}

// True course 0 <= c < 360 (RMC, RMA).
void SetTrueCourse(NmeaDB *db, const Field &f)
{
  if (!Usable(f)) {
    db->trueCogStatus = NM_EMPTY;
    return;
  }
  double c = f.Value();
  // 360 itself is refused, not folded to 0; 359.9 still passes.
  if (c < 0 || c >= 360) {
    db->trueCogStatus = NM_INVALID;
    return;
  }
  db->trueCog = c;
  db->trueCogStatus = NM_VALID;
}

// Magnetic variation and E/W (RMC, RMA), east positive.
void SetVariation(NmeaDB *db, const Field &value, const Field &letter)
{
  if (!Usable(value) || !OneChar(letter)) {
    db->magVarStatus = NM_EMPTY;
    return;
  }
  double v = value.Value();
  // The sign comes from the letter alone, so a negative number is refused: 3.5 with W is stored as
  // -3.5, but -3.5 with E is invalid.
  if (v < 0 || v > 180 || (letter[0] != 'E' && letter[0] != 'W')) {
    db->magVarStatus = NM_INVALID;
    return;
  }
  db->magVar = letter[0] == 'W' ? -v : v;
  db->magVarStatus = NM_VALID;
}

// ddmmyy from its integer value.
void SetDate(NmeaDB *db, int32_t d)
{
  // 050724 arrives as 50724: 50724 / 10000 = 5, 724 / 100 = 7 and 50724 % 100 = 24. The lost
  // leading zero does no harm. Nothing is checked here and the status becomes valid regardless, so
  // callers must have validated the date.
  db->utcDate.day = (uint8_t)(d / 10000);
  db->utcDate.month = (uint8_t)(d % 10000 / 100);
  db->utcDate.year = (uint8_t)(d % 100);
  db->utcDateStatus = NM_VALID;
}

}  // namespace

QMX_Status nm_DecodeSplitGGA(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  // The quality digit in field 5 is not in this list, so a sentence carrying nothing but that
  // digit ends here with its quality marked empty.
  if (NoneUsable(f, {0, 1, 3, 6, 7, 8, 12, 13})) {
    db->fixTimeStatus = db->positionStatus = db->gpsQualityStatus = db->satsInUseStatus = db->hdopStatus =
        db->antennaAltitudeStatus = db->diffAgeStatus = db->diffStationStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  SetTime(&db->fixTime, &db->fixTimeStatus, f[0]);
  SetPosition(db, f, 1, false);
  // The length test comes first so that a longer field such as 12 is not taken for quality 1.
  if (!OneChar(f[5])) {
    db->gpsQualityStatus = NM_EMPTY;
  } else if (f[5][0] < '0' || f[5][0] > '8') {
    db->gpsQualityStatus = NM_INVALID;
  } else {
    db->gpsQuality = f[5][0];
    db->gpsQualityStatus = NM_VALID;
  }
  SetGgaTail(db, f);
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitGNS(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (NoneUsable(f, {0, 1, 3, 6, 7, 8, 12, 13})) {
    db->fixTimeStatus = db->positionStatus = db->satsInUseStatus = db->hdopStatus = db->antennaAltitudeStatus =
        db->diffAgeStatus = db->diffStationStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  SetTime(&db->fixTime, &db->fixTimeStatus, f[0]);
  SetPosition(db, f, 1, false);
  SetMode(db, f[5], true);
  SetGgaTail(db, f);
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitGLL(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (NoneUsable(f, {0, 2, 4})) {
    db->gllStatusStatus = db->positionStatus = db->fixTimeStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  // GLL begins with the position, so latitude is field 0 here, against field 1 in GGA, GNS and RMA
  // and field 2 in RMC.
  SetPosition(db, f, 0, false);
  SetTime(&db->fixTime, &db->fixTimeStatus, f[4]);
  SetStatusLetter(&db->gllStatus, &db->gllStatusStatus, f[5]);
  SetMode(db, f[6], false);
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitRMC(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (NoneUsable(f, {0, 2, 4, 6, 7, 8, 9})) {
    db->positionStatus = db->trueCogStatus = db->sogStatus = db->magVarStatus = db->rmcStatusStatus =
        db->fixTimeStatus = db->utcDateStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  SetTime(&db->fixTime, &db->fixTimeStatus, f[0]);
  SetStatusLetter(&db->rmcStatus, &db->rmcStatusStatus, f[1]);
  SetPosition(db, f, 2, true);
  SetSogKnots(db, f[6]);
  SetTrueCourse(db, f[7]);
  if (!Usable(f[8])) {
    db->utcDateStatus = NM_EMPTY;
  } else if (!DateText(f[8])) {
    db->utcDateStatus = NM_INVALID;
  } else {
    // The integer is taken only after DateText has accepted the field, because SetDate splits
    // whatever number it gets.
    SetDate(db, f[8].Integer());
  }
  SetVariation(db, f[9], f[10]);
  SetMode(db, f[11], false);

  // The magnetic course follows from the two; its status is VTG's to set.
  if (db->magVarStatus == NM_VALID && db->trueCogStatus == NM_VALID) {
    // Must stay behind SetTrueCourse and SetVariation: their statuses show that both operands come
    // from this sentence and are not left over from an earlier one.
    double m = (double)db->trueCog - (double)db->magVar;
    db->magCog = m < 0 ? m + 360.0 : m;
  }
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitRMA(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (NoneUsable(f, {1, 3, 7, 8, 9})) {
    db->magVarStatus = db->rmaStatusStatus = db->sogStatus = db->trueCogStatus = db->positionStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  SetStatusLetter(&db->rmaStatus, &db->rmaStatusStatus, f[0]);
  SetPosition(db, f, 1, false);
  SetSogKnots(db, f[7]);
  SetTrueCourse(db, f[8]);
  SetVariation(db, f[9], f[10]);
  SetMode(db, f[11], false);
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitZDA(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  if (NoneUsable(f, {0, 1, 2, 3})) {
    db->utcDateStatus = db->utcTimeStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  SetTime(&db->utcTime, &db->utcTimeStatus, f[0], true);

  // The date needs all three parts. The time has been handled already, so a missing part costs
  // only the date and the sentence still counts as taken.
  if (!Usable(f[1]) || !Usable(f[2]) || !Usable(f[3])) {
    db->utcDateStatus = NM_EMPTY;
    return QMX_SUCCESS;
  }
  // day + month + the last two characters of a four-character year; the
  // fields are at most 50 characters each.
  char text[2 * NM_FIELD_CHARS + 3];
  // The buffer has room for two fields of full length, two year digits and the terminator. 05, 07
  // and 2024 are joined to 050724, the same ddmmyy form that RMC delivers.
  size_t dl = (size_t)f[1].length, ml = (size_t)f[2].length;
  memcpy(text, f[1].text, dl);
  memcpy(text + dl, f[2].text, ml);
  size_t n = dl + ml;
  if (f[3].length == 4) {
    text[n++] = f[3][2];
    text[n++] = f[3][3];
  }
  text[n] = '\0';
  // The joined text keeps only two year digits, so 2000 and 0000 both add 00. Testing the parts
  // separately tells them apart and refuses year 0000, along with a zero day or month.
  if (ut_ValidDate(text, 1) == 1 && f[1].Value() > 0 && f[2].Value() > 0 && f[3].Value() > 0) {
    SetDate(db, ut_atoi(text));
  } else {
    db->utcDateStatus = NM_INVALID;
  }
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitGSA(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  // All fields up to the last satellite slot are checked before anything is stored, so one bad
  // satellite number refuses the whole sentence and the old list is not half overwritten. Empty
  // slots are allowed.
  bool ok = (Is(f[0], 'A') || Is(f[0], 'M')) && (Is(f[1], '1') || Is(f[1], '2') || Is(f[1], '3'));
  for (int i = 2; ok && i <= 13; i++) {
    if (f[i][0] != '\0' && (!Usable(f[i]) || f[i].Value() < 0)) ok = false;
  }
  if (!ok) {
    db->hdopStatus = db->activeSats.status = db->gsaSelectionStatus = db->fixModeStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  db->gsaSelection = f[0][0];
  db->gsaSelectionStatus = NM_VALID;
  db->fixMode = f[1][0];
  db->fixModeStatus = NM_VALID;
  int count = 0;
  for (int i = 2; i <= 13; i++) {
    // Empty slots are closed up: 04, empty, 09, 05 gives 4, 9, 5 and a count of 3. Twelve slots
    // are read, so the index cannot pass the array. Entries from count onwards keep older numbers
    // and must not be read.
    if (f[i][0] != '\0') db->activeSats.number[count++] = f[i].Integer();
  }
  db->activeSats.count = count;
  db->activeSats.status = NM_VALID;

  struct {
    const Field &field;
    NmeaDouble *value;
    QMX_Status *status;
  } dops[] = {
      {f[15], &db->hdop, &db->hdopStatus},
      {f[14], &db->pdop, &db->pdopStatus},
      {f[16], &db->vdop, &db->vdopStatus},
  };
  // Each dilution value gets its own status, so one missing value does not affect the other two.
  // HDOP is shared with GGA and GNS, and the sentence decoded last determines it.
  for (auto &d : dops) {
    if (!Usable(d.field)) {
      *d.status = NM_EMPTY;
    } else if (d.field.Value() < 0) {
      *d.status = NM_INVALID;
    } else {
      *d.value = d.field.Value();
      *d.status = NM_VALID;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status nm_DecodeSplitGSV(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  SatellitesInView &sv = db->satsInView;
  int32_t total = Int(f[0]), msg = Int(f[1]), inView = Int(f[2]);
  if (!Usable(f[0]) || !Usable(f[1]) || !Usable(f[2]) || total < 1 || total > 9 || msg < 1 || msg > 9 || inView < 0 ||
      inView > NM_GSV_MAX_IN_VIEW) {
    for (SatInView &s : sv.sat) s.status = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  // Message 1 restarts the block at any time, even in the middle of a cycle. Any other message
  // must carry the next number and repeat the total and the satellite count of the cycle. A
  // repeated message 2 is refused because 3 is expected by then; the refusal changes nothing, so
  // message 3 can still follow.
  if (msg == 1) {
    sv.nextEntry = 0;
  } else if (msg != sv.lastMessage + 1 || total != sv.totalMessages || msg > total || inView != sv.inView) {
    return NM_OUT_OF_SEQUENCE;
  }
  sv.totalMessages = total;
  sv.lastMessage = msg;
  sv.inView = inView;

  // Four satellites a message; the last one holds the rest. Fields behind
  // them (the signal id of newer receivers) are not satellites.
  int count = 4;
  if (msg == total) {
    // With 10 in view, message 3 of 3 holds 10 - 8 = 2 satellites. The rest is negative when a
    // cycle has more messages than it needs: 3 in view and message 2 of 2 gives -1, taken as 0.
    int rest = inView - 4 * (msg - 1);
    count = rest < 0 ? 0 : (rest < 4 ? rest : 4);
  }
  // Satellites beyond the block's twelve entries are left out; the cycle
  // still completes with the first twelve.
  const int32_t room = inView < NM_MAX_SATELLITES ? inView : NM_MAX_SATELLITES;
  bool overflow = false;
  for (int k = 0; k < count; k++) {
    const Field &num = f[3 + 4 * k], &elev = f[4 + 4 * k], &azim = f[5 + 4 * k], &snr = f[6 + 4 * k];
    const int32_t position = 4 * (msg - 1) + k;  // in the cycle
    // With 14 in view, message 4 carries positions 12 and 13. They are announced but have no
    // entry, so they are skipped without counting as overflow.
    if (position >= NM_MAX_SATELLITES && position < inView) continue;
    // Never beyond the satellites in view, nor beyond the block: a cycle
    // that announces fewer satellites than it carries is broken.
    if (sv.nextEntry >= room || sv.nextEntry < 0) {
      // Empty padding is passed over and only a filled field breaks the cycle. With 3 in view, a
      // fourth satellite in message 1 of 2 ends up here.
      if (num[0] != '\0' || elev[0] != '\0' || azim[0] != '\0' || snr[0] != '\0') overflow = true;
      continue;
    }
    // The entry is used up even if its fields turn out empty or invalid. Otherwise later
    // satellites would move up and nextEntry would never reach the number that
    // nm_SatsCycleComplete expects.
    SatInView &e = sv.sat[sv.nextEntry++];
    // The signal strength is not required, as receivers leave it empty for a satellite they do not
    // track.
    if (!Usable(num) || !Usable(elev) || !Usable(azim)) {
      e.status = NM_EMPTY;
    } else if ((uint32_t)Int(elev) > 90 || (uint32_t)Int(azim) >= 360 || (uint32_t)Int(snr) > 99 ||
               (uint32_t)Int(num) > 99) {
      e.status = NM_INVALID;
    } else {
      e.elevation = Int(elev);
      e.azimuth = Int(azim);
      e.snr = Int(snr);
      e.number = Int(num);
      e.status = NM_VALID;
    }
  }
  if (overflow) {
    // With 0 here only message 1 is accepted next, since a later message would have to be number 1
    // to follow. The completeness test fails too, because totalMessages is at least 1.
    sv.lastMessage = 0;  // neither complete nor continued
    return NM_OUT_OF_SEQUENCE;
  }
  return QMX_SUCCESS;
}

int nm_SatsCycleComplete(const SatellitesInView *sv)
{
  const int32_t room = sv->inView < NM_MAX_SATELLITES ? sv->inView : NM_MAX_SATELLITES;
  // The test for at least one message keeps a block with all counters at zero from passing as
  // complete. A real cycle with 0 in view does pass, with no entries filled. Entries may still be
  // empty or invalid, so check each status.
  return sv->totalMessages >= 1 && sv->lastMessage == sv->totalMessages && sv->nextEntry == room ? 1 : 0;
}

QMX_Status nm_DecodeSplitDTM(NmeaDB *db, const NmeaSplit *sentence)
{
  Fields f(*sentence);
  // The three-character datum code decides whether the sentence is taken, not the numeric fields
  // as in most decoders here.
  if (f[0].length != 3) {
    db->localDatumStatus = db->refDatumStatus = db->datumOffsetStatus = db->datumAltOffsetStatus = NM_EMPTY;
    return NM_NOTHING_DECODED;
  }
  memcpy(db->localDatum, f[0].text, 3);
  // The fourth byte holds the subdivision letter, not a terminator, so localDatum must not be used
  // as a C string when a letter is present.
  db->localDatum[3] = OneChar(f[1]) ? f[1][0] : '\0';
  db->localDatumStatus = NM_VALID;

  size_t refLen = (size_t)f[7].length;
  if (refLen == 0) {
    db->refDatumStatus = db->datumOffsetStatus = db->datumAltOffsetStatus = NM_EMPTY;
    return QMX_SUCCESS;
  }
  if (refLen == 3) {
    memcpy(db->refDatum, f[7].text, 3);
    db->refDatum[3] = '\0';
    db->refDatumStatus = NM_VALID;
  }
  // The altitude offset is required as well: without it the latitude and longitude offsets are
  // dropped too, while the datum codes stored above stay valid.
  if (!Usable(f[2]) || !Usable(f[4]) || !Usable(f[6])) {
    db->datumOffsetStatus = db->datumAltOffsetStatus = NM_EMPTY;
    return QMX_SUCCESS;
  }
  // Offsets in minutes of arc, south and west negative; a magnitude is
  // signed by its letter, so the field itself must not be negative.
  double dlat = f[2].Value(), dlon = f[4].Value();
  // The limits are in minutes: 90 * 60 = 5400 for latitude and 180 * 60 = 10800 for longitude.
  // Both offsets share one status, so a fault in either refuses the pair.
  if (!OneChar(f[3]) || !OneChar(f[5])) {
    db->datumOffsetStatus = NM_EMPTY;
  } else if ((f[3][0] != 'N' && f[3][0] != 'S') || (f[5][0] != 'E' && f[5][0] != 'W') || dlat < 0 || dlat > 90 * 60 ||
             dlon < 0 || dlon > 180 * 60) {
    db->datumOffsetStatus = NM_INVALID;
  } else {
    db->datumOffset[0] = f[3][0] == 'S' ? -dlat : dlat;
    db->datumOffset[1] = f[5][0] == 'W' ? -dlon : dlon;
    db->datumOffsetStatus = NM_VALID;
  }
  // Stored whatever the outcome for the horizontal offsets. It has no direction letter, so the
  // field carries its own sign.
  db->datumAltOffset = f[6].Value();
  db->datumAltOffsetStatus = NM_VALID;
  return QMX_SUCCESS;
}

// The same decoders on a line not split yet.
QMX_Status nm_DecodeGGA(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitGGA); }
// The split decoders share one signature, so a wrapper paired with the wrong one would still
// compile and write the groups of another sentence.
QMX_Status nm_DecodeGNS(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitGNS); }
QMX_Status nm_DecodeGLL(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitGLL); }
QMX_Status nm_DecodeRMC(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitRMC); }
QMX_Status nm_DecodeRMA(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitRMA); }
QMX_Status nm_DecodeZDA(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitZDA); }
QMX_Status nm_DecodeGSA(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitGSA); }
QMX_Status nm_DecodeGSV(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitGSV); }
QMX_Status nm_DecodeDTM(NmeaDB *db, const char *sentence) { return DecodeLine(db, sentence, nm_DecodeSplitDTM); }
