// The decoder of each NMEA sentence, as the input task's table has them,
// for the tests, benchmarks and fuzz targets that decode lines without the
// task.
#pragma once

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"

typedef QMX_Status (*NmeaDecoder)(NmeaDB *, const char *);

// The decoder of a sentence number, or null for a sentence not decoded.
inline NmeaDecoder NmeaDecoderOf(int id)
{
  static const NmeaDecoder table[NM_SENTENCE_COUNT] = {
      nm_DecodeRMA, nm_DecodeRMC, nm_DecodeGGA, nm_DecodeGLL, nm_DecodeDBK, nm_DecodeDBS, nm_DecodeDBT, nm_DecodeDPT,
      nm_DecodeMTW, nm_DecodeVTG, nm_DecodeZDA, nm_DecodeGSV, nm_DecodeVHW, nullptr,      nullptr,      nm_DecodeVWR,
      nullptr,      nullptr,      nm_DecodeHDM, nullptr,      nullptr,      nullptr,      nullptr,      nullptr,
      nullptr,      nullptr,      nullptr,      nullptr,      nullptr,      nm_DecodeGSA, nullptr,      nullptr,
      nm_DecodeMWV, nm_DecodeGNS, nm_DecodeDTM, nullptr,      nullptr,
  };
  return id >= 0 && id < NM_SENTENCE_COUNT ? table[id] : nullptr;
}

typedef QMX_Status (*NmeaSplitDecoder)(NmeaDB *, const NmeaSplit *);

// The decoder of split fields of a sentence number, or null.
inline NmeaSplitDecoder NmeaSplitDecoderOf(int id)
{
  static const NmeaSplitDecoder table[NM_SENTENCE_COUNT] = {
      nm_DecodeSplitRMA, nm_DecodeSplitRMC, nm_DecodeSplitGGA, nm_DecodeSplitGLL, nm_DecodeSplitDBK, nm_DecodeSplitDBS,
      nm_DecodeSplitDBT, nm_DecodeSplitDPT, nm_DecodeSplitMTW, nm_DecodeSplitVTG, nm_DecodeSplitZDA, nm_DecodeSplitGSV,
      nm_DecodeSplitVHW, nullptr,           nullptr,           nm_DecodeSplitVWR, nullptr,           nullptr,
      nm_DecodeSplitHDM, nullptr,           nullptr,           nullptr,           nullptr,           nullptr,
      nullptr,           nullptr,           nullptr,           nullptr,           nullptr,           nm_DecodeSplitGSA,
      nullptr,           nullptr,           nm_DecodeSplitMWV, nm_DecodeSplitGNS, nm_DecodeSplitDTM, nullptr,
      nullptr,
  };
  return id >= 0 && id < NM_SENTENCE_COUNT ? table[id] : nullptr;
}
