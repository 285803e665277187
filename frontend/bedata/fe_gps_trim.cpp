// The GPS-trim command: the calibration offsets, the magnetic variation and
// the local time offset handed to the navigation engine.
#include <cmath>

#include "backend/engine/be_engine.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/utilities/ut_double.h"

void fe_SplitTimeOffset(double offset, int32_t *hours, int8_t *minutes, int8_t *seconds)
{
  // The magnitude is split and every part takes the sign, so that -1:30:00
  // is -1 h -30 min (never -1 h +70 min).
  const double magnitude = std::fabs(offset);
  const int32_t sign = offset < 0.0 ? -1 : 1;
  const int32_t whole = static_cast<int32_t>(std::trunc(magnitude));
  *hours = sign * (whole / 10000);
  *minutes = static_cast<int8_t>(sign * (whole / 100 % 100));
  *seconds = static_cast<int8_t>(sign * (whole % 100));
}

QMX_Status fe_SendGpsTrim(const ConstDB *db, double latOffset, double lonOffset)
{
  BackEndCommandMsg m{};
  m.type = 1;
  m.id = BE_CMD_GPS_TRIM;
  ut_DoubleToWords(latOffset, &m.p[0], &m.p[1]);
  ut_DoubleToWords(lonOffset, &m.p[2], &m.p[3]);
  ut_DoubleToWords(fe_PCONST_GetMagVar(db), &m.p[4], &m.p[5]);
  int32_t hours = 0;
  int8_t minutes = 0, seconds = 0;
  fe_SplitTimeOffset(cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET), &hours, &minutes, &seconds);
  m.p[6] = static_cast<uint32_t>(hours);
  // Minutes and seconds are the two bytes that follow the hours.
  m.p[7] = static_cast<uint32_t>(static_cast<uint8_t>(minutes)) | static_cast<uint32_t>(static_cast<uint8_t>(seconds))
                                                                      << 8;
  return Send_To_Queue(QMX_QUEUE_COMMAND, &m, -1);
}
