// NMEA sentence decoders: one checked sentence into the values and status
// words of an NmeaDB.
//
// Each decoder takes the NmeaDB of the page its caller holds locked and a
// sentence that nm_MsgCheck identified as the decoder's own; it writes only
// the groups of its sentence. A numeric field is usable when it is a plain
// decimal number ("-" optional, digits, optional "." and digits); a letter
// field when it holds exactly one character. A group is marked empty when a
// field it needs is unusable, invalid when present but out of range or with
// a wrong letter, and valid (values overwritten) otherwise.
//
// Results: QMX_SUCCESS when the sentence was taken (groups may still be
// empty or invalid); NM_NOTHING_DECODED when no numeric field was usable,
// after marking the decoder's groups empty; nm_DecodeGSV also
// NM_OUT_OF_SEQUENCE. Nothing is fatal.
//
//   if (nm_MsgCheck(line, &id) == QMX_SUCCESS && id == NM_SENTENCE_GGA)
//     nm_DecodeGGA(&page->db, line);
#pragma once

#include "backend/nmea/nm_db.h"
#include "backend/nmea/nm_sentence.h"
#include "kernel/utilities/qmx_status.h"

enum : QMX_Status {
  NM_NOTHING_DECODED = 0x10000801u,
  NM_OUT_OF_SEQUENCE = 0x10000803u,
};

// Most satellites in view a GSV cycle can list: nine messages of four.
enum { NM_GSV_MAX_IN_VIEW = 36 };

// Position, time, datum and satellites.
QMX_Status nm_DecodeGGA(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeGNS(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeGLL(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeRMC(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeRMA(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeZDA(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeGSA(NmeaDB *db, const char *sentence);
// Assembles one cycle of GSV messages into the satellites-in-view block.
// Each message holds four satellites, the last one min(4, V - 4(n - 1)) of
// the V in view (0-36); fields behind them (a signal id) are ignored. Only
// the first 12 satellites of a larger cycle are stored; `inView` keeps V.
// A message carrying satellites beyond V breaks the cycle
// (NM_OUT_OF_SEQUENCE) until the next message 1.
QMX_Status nm_DecodeGSV(NmeaDB *db, const char *sentence);
// 1 when the block holds a complete cycle: its last message taken and
// min(V, 12) entries filled.
int nm_SatsCycleComplete(const SatellitesInView *sv);
QMX_Status nm_DecodeDTM(NmeaDB *db, const char *sentence);

// Depth, temperature, heading, speed and wind.
QMX_Status nm_DecodeDBK(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeDBS(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeDBT(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeDPT(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeMTW(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeHDM(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeVHW(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeVTG(NmeaDB *db, const char *sentence);
// MWV: taken with status 'A', or without the status field (four fields)
// when angle, reference, speed and unit are all well formed; status 'V' or
// an empty status field is refused.
QMX_Status nm_DecodeMWV(NmeaDB *db, const char *sentence);
QMX_Status nm_DecodeVWR(NmeaDB *db, const char *sentence);

// The same decoders on the fields nm_MsgCheckSplit cut, without a second
// pass over the line.
QMX_Status nm_DecodeSplitGGA(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitGNS(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitGLL(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitRMC(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitRMA(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitZDA(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitGSA(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitGSV(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitDTM(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitDBK(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitDBS(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitDBT(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitDPT(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitMTW(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitHDM(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitVHW(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitVTG(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitMWV(NmeaDB *db, const NmeaSplit *sentence);
QMX_Status nm_DecodeSplitVWR(NmeaDB *db, const NmeaSplit *sentence);
