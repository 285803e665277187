// NMEA input: each line of the input through the framing check and the
// decoder of its sentence into one NmeaDB, as an input task does, so that
// sequences (GSV cycles, fix groups) build up; the field split and the text
// unescaping on every line too.
#include "backend/nmea/nm_db.h"
#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/line_split.h"

namespace {

QMX_Status Decode(NmeaDB *db, int id, const char *line)
{
  switch (id) {
  case NM_SENTENCE_RMA: return nm_DecodeRMA(db, line);
  case NM_SENTENCE_RMC: return nm_DecodeRMC(db, line);
  case NM_SENTENCE_GGA: return nm_DecodeGGA(db, line);
  case NM_SENTENCE_GLL: return nm_DecodeGLL(db, line);
  case NM_SENTENCE_DBK: return nm_DecodeDBK(db, line);
  case NM_SENTENCE_DBS: return nm_DecodeDBS(db, line);
  case NM_SENTENCE_DBT: return nm_DecodeDBT(db, line);
  case NM_SENTENCE_DPT: return nm_DecodeDPT(db, line);
  case NM_SENTENCE_MTW: return nm_DecodeMTW(db, line);
  case NM_SENTENCE_VTG: return nm_DecodeVTG(db, line);
  case NM_SENTENCE_ZDA: return nm_DecodeZDA(db, line);
  case NM_SENTENCE_GSV: return nm_DecodeGSV(db, line);
  case NM_SENTENCE_GSA: return nm_DecodeGSA(db, line);
  case NM_SENTENCE_VWR: return nm_DecodeVWR(db, line);
  case NM_SENTENCE_MWV: return nm_DecodeMWV(db, line);
  case NM_SENTENCE_VHW: return nm_DecodeVHW(db, line);
  case NM_SENTENCE_HDM: return nm_DecodeHDM(db, line);
  case NM_SENTENCE_GNS: return nm_DecodeGNS(db, line);
  case NM_SENTENCE_DTM: return nm_DecodeDTM(db, line);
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
    QMX_Status r = nm_MsgCheck(line, &id);
    if (r == QMX_SUCCESS || r == NM_NO_CHECKSUM) Decode(&db, id, line);
    static NmeaFieldTable fields;
    nm_MsgBreak(line, fields);
    char text[sizeof(NmeaField)];
    for (const NmeaField &f : fields) nm_NMEAToAsciiText(f, text);
    SatellitesInView sats;
    nm_GetSatellites(&db, &sats);
  });
  return 0;
}
