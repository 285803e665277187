// NmeaPoolPage: the layout of the seven NMEA pages (shared pages 0-6):
// the input pages of EXT_IN1-EXT_IN3, the private pages, the NMEA output
// page and the back-end page that the navigation engine reads.
//
//   NmeaPoolPage *bk = (NmeaPoolPage *)QMX_Pages_Table[QMX_PAGE_BKEND].data;
//   Handle_Error(qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]));
//   ... nm_GetShipPosition(&bk->db, &lat, &lon) ...
//   Handle_Error(qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]));
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/ais/ais_target.h"
#include "backend/nmea/nm_db.h"
#include "backend/engine/sb_pool.h"
#include "kernel/tasks/qmx_page.h"

struct NmeaPoolPage {
  uint32_t receivedMask;     // one bit per input sentence decoded in time
  uint32_t sensorMask;       // sensor-box sentences decoded, not yet merged
  uint32_t echoedMask;       // one bit per input sentence repeated in time
  NmeaDB db;                 // the decoded values
  SensorBoxPool sensorPool;  // sensor-box values and pending commands
  uint32_t aisReceivedMask;  // one bit per AIS sentence kind received in time
  AISPOOL aisPool;           // AIS target table
};
static_assert(offsetof(NmeaPoolPage, db) == 12);
static_assert(offsetof(NmeaPoolPage, sensorPool) == 964);
static_assert(offsetof(NmeaPoolPage, aisPool) == 8160);
static_assert(sizeof(NmeaPoolPage) == QMX_NMEA_POOL_PAGE_SIZE);
static_assert(alignof(NmeaPoolPage) <= 8, "the page storage is 8-byte aligned");
