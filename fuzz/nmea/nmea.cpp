// NMEA input: each line of the input through the framing check (which
// cuts the fields, compared with the check and the split made apart) and the
// decoder of its sentence into one NmeaDB, as an input task does, so that
// sequences (GSV cycles, fix groups) build up; the field split and the text
// unescaping on every line too.
#include "backend/nmea/nm_db.h"
#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/line_split.h"

namespace {

QMX_Status Decode(NmeaDB *db, int id, const NmeaSplit *line)
{
  switch (id) {
  case NM_SENTENCE_RMA: return nm_DecodeSplitRMA(db, line);
  case NM_SENTENCE_RMC: return nm_DecodeSplitRMC(db, line);
  case NM_SENTENCE_GGA: return nm_DecodeSplitGGA(db, line);
  case NM_SENTENCE_GLL: return nm_DecodeSplitGLL(db, line);
  case NM_SENTENCE_DBK: return nm_DecodeSplitDBK(db, line);
  case NM_SENTENCE_DBS: return nm_DecodeSplitDBS(db, line);
  case NM_SENTENCE_DBT: return nm_DecodeSplitDBT(db, line);
  case NM_SENTENCE_DPT: return nm_DecodeSplitDPT(db, line);
  case NM_SENTENCE_MTW: return nm_DecodeSplitMTW(db, line);
  case NM_SENTENCE_VTG: return nm_DecodeSplitVTG(db, line);
  case NM_SENTENCE_ZDA: return nm_DecodeSplitZDA(db, line);
  case NM_SENTENCE_GSV: return nm_DecodeSplitGSV(db, line);
  case NM_SENTENCE_GSA: return nm_DecodeSplitGSA(db, line);
  case NM_SENTENCE_VWR: return nm_DecodeSplitVWR(db, line);
  case NM_SENTENCE_MWV: return nm_DecodeSplitMWV(db, line);
  case NM_SENTENCE_VHW: return nm_DecodeSplitVHW(db, line);
  case NM_SENTENCE_HDM: return nm_DecodeSplitHDM(db, line);
  case NM_SENTENCE_GNS: return nm_DecodeSplitGNS(db, line);
  case NM_SENTENCE_DTM: return nm_DecodeSplitDTM(db, line);
  default: return QMX_SUCCESS;
  }
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static NmeaDB db;
  nm_InitStruct(&db);
  fuzz_ForEachLine(data, size, [](const char *line) {
    int id = NM_SENTENCE_NONE;
    static NmeaSplit split;
    QMX_Status r = nm_MsgCheckSplit(line, &id, &split);
    // The one pass takes what the check and the split take in two.
    int twoPassId = NM_SENTENCE_NONE;
    if (nm_MsgCheck(line, &twoPassId) != r || twoPassId != id) __builtin_trap();
    if (r == QMX_SUCCESS || r == NM_NO_CHECKSUM) {
      NmeaSpan spans[NM_FIELD_COUNT];
      if (nm_SplitFields(line, spans) != split.count) __builtin_trap();
      for (int i = 0; i < split.count; i++) {
        if (spans[i].text != split.field[i].text || spans[i].length != split.field[i].length) __builtin_trap();
      }
      Decode(&db, id, &split);
    }
    static NmeaFieldTable fields;
    nm_MsgBreak(line, fields);
    char text[sizeof(NmeaField)];
    for (const NmeaField &f : fields) nm_NMEAToAsciiText(f, text);
    SatellitesInView sats;
    nm_GetSatellites(&db, &sats);
  });
  return 0;
}
