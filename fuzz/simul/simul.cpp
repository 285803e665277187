// Simulator script: the input is the card's simul.cnf. It is read block by
// block as the simulator task does (RESTART included), and each block plays
// a few seconds: every sentence built into the task's 96-byte buffer and
// decoded again, the clock and the position moving on.
#include "backend/testmodes/dc_simul.h"
#include "backend/nmea/nm_decode.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kBlocks = 8;
constexpr int kSeconds = 3;

void Second(SimulationScenario *sc, const SimulationParameters *p, NmeaDB *db)
{
  dc_Get_Latitude(sc, p);
  dc_Get_Longitude(sc, p);
  dc_Get_Date(sc);
  char line[DC_SENTENCE_BUFFER];
  dc_BulidGLL(sc, line);
  nm_DecodeGLL(db, line);
  dc_BulidVTG(p, line);
  nm_DecodeVTG(db, line);
  dc_BulidGGA(sc, line);
  nm_DecodeGGA(db, line);
  dc_BulidRMC(sc, p, line);
  nm_DecodeRMC(db, line);
  dc_BulidZDA(sc, line);
  dc_DecodeZDA(db, line);
  dc_BulidDPT(p, line);
  nm_DecodeDPT(db, line);
  dc_BulidMWV(p, line);
  dc_BulidMTW(p, line);
  nm_DecodeMTW(db, line);
  dc_Get_UTC_Time(sc);
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_WriteFile("/mnt/CF/log/simul.cnf", data, size);
  static NmeaDB db;
  nm_InitStruct(&db);
  SimulationSwitches sw = {};
  SimulationScenario sc = {};
  SimulationParameters p = {};
  dc_Reset_CNF_Reader();
  dc_Reset_Clock();
  dc_Read_CNF_File(&sw, &sc, &p);
  dc_Get_UTC_Time(&sc);
  for (int block = 0; block < kBlocks; ++block) {
    for (int s = 0; s < kSeconds; ++s) Second(&sc, &p, &db);
    if (p.continueFlag != 1) break;
    dc_Read_CNF_File(&sw, &sc, &p);
    if (p.restartFlag == 1) dc_Read_CNF_File(&sw, &sc, &p);
  }
  return 0;
}
