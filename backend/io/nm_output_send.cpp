// NMEA output sentences on port 3, the own position and the commands for
// the sensor box on port 4.
#include <cstring>

#include "backend/engine/be_engine.h"
#include "backend/engine/be_navdata.h"
#include "backend/nmea/nm_encode.h"
#include "backend/io/nm_output_task.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/engine/sb_protocol.h"
#include "kernel/kernel.h"

namespace {

// The unsigned difference stays right when the tick counter wraps: with tick 0xFFFFFFFB and now 5
// it is 10. The comparison is strict, so a row with period 206 is due from tick 207 on.
inline bool Later(uint32_t now, uint32_t tick, uint32_t limit) { return now - tick > limit; }

NmeaPoolPage *Page(int page) { return static_cast<NmeaPoolPage *>(QMX_Pages_Table[page].data); }
const NmeaDB *OutDb() { return &Page(QMX_PAGE_NMEA_OUTPUT)->db; }

// A value whose status says it cannot be used.
bool Unusable(QMX_Status s)
{
  // Only these statuses rule a value out. Another status that is not NM_VALID still lets BuildGLL
  // and BuildVTG use what the getter wrote.
  return s == NM_EMPTY || s == NM_INVALID || s == NM_NEVER || s == 0x11000007u || s == 0x11000009u;
}

// The RMC status 'A', the quality '1'-'3'; never received counts as 'A'
// and '1'.
bool RmcActive(const NmeaDB *db)
{
  char c = 0;
  QMX_Status s = nm_GetRMCStatus(db, &c);
  // NM_NEVER passes so that a source that has not sent this sentence does not hold the output at
  // 'V'. Once something has arrived, only a valid 'A' passes; an empty or invalid field gives
  // false.
  return s == NM_NEVER || (s == NM_VALID && c == 'A');
}
bool QualityGood(const NmeaDB *db)
{
  char q = 0;
  QMX_Status s = nm_GetGPSQI(db, &q);
  return s == NM_NEVER || (s == NM_VALID && q >= '1' && q <= '3');
}
bool GllActive(const NmeaDB *db)
{
  char c = 0;
  QMX_Status s = nm_GetGLLStatus(db, &c);
  return s == NM_NEVER || (s == NM_VALID && c == 'A');
}

// Status character of XTE, APB, APA and RMB.
char RouteStatus(const NmeaDB *db) { return RmcActive(db) && GllActive(db) && QualityGood(db) ? 'A' : 'V'; }

double Variation(const NmeaDB *db)
{
  double v = 0;
  // With no valid variation the conversions between true and magnetic are given 0, so callers need
  // no case of their own for it.
  return nm_GetMagVar(db, &v) == NM_VALID ? v : 0.0;
}

// The waypoint name: the identifier with four digits, zero-filled.
void WaypointName(int32_t id, char *name) { ut_sprintf(name, "%04.0", static_cast<double>(id)); }

// What the route sentences need from the navigation data page, read under
// its lock.
struct RouteData {
  uint32_t mobActive;
  uint32_t followActive;
  int16_t wptId;
  double wptLat, wptLon, bod, rng, brg, hts, xte;
  uint32_t arrival, perpendicular;
  double mobBod, mobHts, mobXte;
};

// Copies everything under one lock, so waypoint, bearings and flags belong to the same state of
// the page, and the lock is free again before any encoding or port output. Only the lock and
// unlock results are returned; the getters' statuses are not looked at.
QMX_Status ReadRoute(RouteData *d)
{
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_NAVDATA];
  QMX_Status r = qmx_LockPage(page);
  if (qmx_IsFatal(r)) return r;
  const NavDataBkendDB *nd = static_cast<const NavDataBkendDB *>(page->data);
  MD_GetActive(nd, &d->mobActive);
  FD_GetActive(nd, &d->followActive);
  TD_GetWptId(nd, &d->wptId);
  TD_GetLatDeg(nd, &d->wptLat);
  TD_GetLonDeg(nd, &d->wptLon);
  TD_GetBod(nd, &d->bod);
  ND_GetRng(nd, &d->rng);
  ND_GetBrg(nd, &d->brg);
  ND_GetHts(nd, &d->hts);
  ND_GetXte(nd, &d->xte);
  ND_GetPrxFlag(nd, &d->arrival);
  ND_GetOvsFlag(nd, &d->perpendicular);
  MD_GetBod(nd, &d->mobBod);
  MD_GetHts(nd, &d->mobHts);
  MD_GetXte(nd, &d->mobXte);
  return qmx_UnlockPage(page);
}

// A built sentence: anything an encoder answers that is not fatal (a
// refused field is left empty in the sentence).
QMX_Status Built(QMX_Status encoder) { return qmx_IsFatal(encoder) ? encoder : QMX_SUCCESS; }

QMX_Status BuildGLL(char *out)
{
  const NmeaDB *db = OutDb();
  double lat, lon;
  // Without a usable position there is no GLL at all, whereas doubt about the fix only turns the
  // status character to 'V' below.
  if (Unusable(nm_GetShipPosition(db, &lat, &lon))) return TXO_NOTHING_BUILT;
  NmeaTime t = {};
  nm_GetFixTime(db, &t);
  char status = RmcActive(db) && QualityGood(db) ? 'A' : 'V';
  return Built(nm_EncodeGLL(out, lat, lon, t, status, 'A'));
}

QMX_Status BuildVTG(char *out)
{
  const NmeaDB *db = OutDb();
  double knots = 0, kmh = 0, course = 0, mag = 0;
  nm_GetSOG(db, &knots, &kmh);
  double var = Variation(db);
  // One course is always derived from the other, so the two in the sentence agree. The true course
  // is preferred; the magnetic one is read only when the true one is unusable, and is then
  // converted with the same variation.
  if (Unusable(nm_GetTrueCOG(db, &course))) {
    nm_GetMagCOG(db, &mag);
    course = nv_TrueHead(mag, var);
  } else {
    mag = nv_MagHead(course, var);
  }
  return Built(nm_EncodeVTG(out, course, mag, knots, kmh, 'A'));
}

QMX_Status BuildRoute(int row, char *out)
{
  RouteData d;
  QMX_Status r = ReadRoute(&d);
  if (qmx_IsFatal(r)) return r;
  const NmeaDB *db = OutDb();
  const double var = Variation(db);
  const char status = RouteStatus(db);
  // An active man-overboard goto suppresses BWC, XTE and RMB even while a destination is followed.
  // Only APB and APA have a man-overboard form.
  const bool follow = d.mobActive == 0 && d.followActive == 1;
  char name[16];
  WaypointName(d.wptId, name);

  switch (row) {
  case TXO_OUT_BWC: {
    if (!follow) return TXO_NOTHING_BUILT;
    NmeaTime t = {};
    nm_GetFixTime(db, &t);
    return Built(nm_EncodeBWC(out, t, d.wptLat, d.wptLon, d.brg, nv_MagHead(d.brg, var), d.rng, name, 'A'));
  }
  case TXO_OUT_XTE:
    if (!follow) return TXO_NOTHING_BUILT;
    return Built(nm_EncodeXTE(out, status, 'A', d.xte, 'A'));
  case TXO_OUT_RMB: {
    if (!follow) return TXO_NOTHING_BUILT;
    char origin[16];
    // The origin is taken as the identifier just before the destination: wptId 5 gives an origin
    // made from 4. No leg start is read from the page.
    WaypointName(d.wptId - 1, origin);
    return Built(nm_EncodeRMB(out, status, d.xte, origin, name, d.wptLat, d.wptLon, d.rng, d.brg,
                              d.arrival == 1 ? 'A' : 'V', 'A'));
  }
  case TXO_OUT_APB:
  case TXO_OUT_APA: {
    double xte, bod, brg, hts;
    char arrival, perpendicular;
    // Man overboard is tested before the followed destination, so it wins when both are active.
    if (d.mobActive != 0) {
      xte = d.mobXte;
      // RouteData holds a single man-overboard bearing, so it fills both bearing fields of APB.
      bod = brg = d.mobBod;
      hts = d.mobHts;
      // Arrival and perpendicular passing are not reported during a man-overboard goto; the page's
      // two flags belong to the followed destination.
      arrival = perpendicular = 'V';
      // Replaces the name made from wptId above, which would otherwise label the man-overboard
      // position with the followed waypoint.
      std::strcpy(name, "0001");
    } else if (d.followActive == 1) {
      xte = d.xte;
      bod = d.bod;
      brg = d.brg;
      hts = d.hts;
      arrival = d.arrival == 1 ? 'A' : 'V';
      perpendicular = d.perpendicular == 1 ? 'A' : 'V';
    } else {
      return TXO_NOTHING_BUILT;
    }
    // APA takes only the magnetic bod from the angles; brg and hts matter to APB alone.
    if (row == TXO_OUT_APA)
      return Built(nm_EncodeAPA(out, status, 'A', xte, arrival, perpendicular, nv_MagHead(bod, var), name));
    // All three angles are converted with the same variation, which is what the 'M' after each of
    // them states.
    return Built(nm_EncodeAPB(out, status, 'A', xte, arrival, perpendicular, nv_MagHead(bod, var), 'M', name,
                              nv_MagHead(brg, var), 'M', nv_MagHead(hts, var), 'M', 'A'));
  }
  default: return TXO_NOTHING_BUILT;
  }
}

// The length comes from strlen, so the buffer must hold a terminated string. The port's status is
// handed back unchanged because callers treat fatal and other failures differently.
QMX_Status WriteSensor(const char *buffer)
{
  return Write_Port(TXO_SENSOR_PORT, buffer, static_cast<uint32_t>(std::strlen(buffer)));
}

}  // namespace

void txo_SetOutTableItem(OutputSentenceEntry *row, int32_t sentence, int32_t kind, const int32_t *ports,
                         int32_t portCount, uint32_t period, uint32_t tick)
{
  *row = OutputSentenceEntry{sentence, kind, portCount, (ports && portCount > 0) ? ports[0] : 0, period, tick};
}

void txo_SetSensorOutTableItem(OutputSentenceEntry *row, int32_t sentence, int32_t kind, int32_t port,
                               int32_t portCount, uint32_t period, uint32_t tick)
{
  *row = OutputSentenceEntry{sentence, kind, portCount, port, period, tick};
}

QMX_Status txo_EchoNmeaStrings(const char *buffer, int32_t portCount, const int32_t *ports, QMX_Status status)
{
  // A sentence that was not built counts as success, so the caller's loop goes on to its next row
  // instead of stopping.
  if (status == TXO_NOTHING_BUILT || portCount <= 0 || ports == nullptr) return QMX_SUCCESS;
  for (int32_t i = 0; i < portCount; ++i) {
    QMX_Status r = Write_Port(ports[i], buffer, static_cast<uint32_t>(std::strlen(buffer)));
    // Any status other than success ends the loop, fatal or not, and the remaining ports are not
    // written.
    if (r != QMX_SUCCESS) return r;
  }
  return QMX_SUCCESS;
}

QMX_Status txo_BuildRMBString(OutputSentenceEntry *row, uint32_t now, char *buffer)
{
  (void)row;
  (void)now;
  return BuildRoute(TXO_OUT_RMB, buffer);
}

QMX_Status txo_BuildAndSendNmeaStrings(OutputSentenceEntry *table, uint32_t now)
{
  static const int kOrder[7] = {TXO_OUT_GLL, TXO_OUT_VTG, TXO_OUT_BWC, TXO_OUT_XTE,
                                TXO_OUT_APB, TXO_OUT_APA, TXO_OUT_RMB};
  // Read without the page lock, which is possible because the mask is written by this same task,
  // in MergeEchoed.
  const uint32_t echoed = Page(QMX_PAGE_NMEA_OUTPUT)->echoedMask;
  char buffer[NM_ENCODE_BUFFER];
  for (int k : kOrder) {
    OutputSentenceEntry &row = table[k];
    if (!Later(now, row.lastSentTick, row.period)) continue;
    // Stamped before building, so a row that is echoed or yields nothing also waits a full period
    // before its next try. The new period counts from now, so missed periods are not made up.
    row.lastSentTick = now;
    if (row.kind == 2) {
      // The bits follow the sentence order of CopyFuncTable: GLL is bit 3 (0x8) and VTG bit 9
      // (0x200). A further row of kind 2 would need its own bit here, since everything but GLL is
      // tested against VTG's.
      const uint32_t bit = k == TXO_OUT_GLL ? 0x8 : 0x200;
      if (echoed & bit) continue;
    }
    buffer[0] = '\0';
    QMX_Status r;
    if (k == TXO_OUT_GLL)
      r = BuildGLL(buffer);
    else if (k == TXO_OUT_VTG)
      r = BuildVTG(buffer);
    else if (k == TXO_OUT_RMB)
      r = txo_BuildRMBString(&row, now, buffer);
    else
      r = BuildRoute(k, buffer);
    if (qmx_IsFatal(r)) return r;
    // A row stores one port, and the pointer passed below covers just this local, so portCount
    // must not exceed 1. txo_InitTask sets it to 1 in every row.
    const int32_t port = row.port;
    r = txo_EchoNmeaStrings(buffer, row.portCount, &port, r);
    if (r != QMX_SUCCESS) return r;  // a failed write ends the step
  }
  return QMX_SUCCESS;
}

QMX_Status txo_SetRMCGGAMask(uint32_t *flags)
{
  char mode = 0;
  QMX_Status s = nm_GetFixMode(OutDb(), &mode);
  if (s == NM_VALID && mode == '3') {
    *flags = 3;
  } else if (s == NM_VALID && mode == '2') {
    *flags = 1;
  } else {
    // The flags keep their value here. The zero makes Supervise call this function again on each
    // pass while the position stays fresh, so the box gets its position soon after the mode
    // becomes '2' or '3'.
    Time_MesToSen = 0;
  }
  return QMX_SUCCESS;
}

QMX_Status txo_BuildAndSendSensorNmeaStr(OutputSentenceEntry *table, uint32_t now, uint32_t *flags)
{
  const NmeaDB *db = OutDb();
  char buffer[NM_ENCODE_BUFFER];

  OutputSentenceEntry &rmc = table[TXO_OUT_RMC_SENSOR];
  // RMC goes out for any nonzero flags, because txo_Pass calls this only then; bit 0x1 itself is
  // not tested.
  if (Later(now, rmc.lastSentTick, rmc.period)) {
    rmc.lastSentTick = now;
    double lat = 0, lon = 0;
    NmeaTime t = {};
    nm_GetShipPosition(db, &lat, &lon);
    // Without a valid fix time no RMC is sent and Time_MesToSen keeps its value. The row has been
    // stamped already, so it waits out its period first.
    if (nm_GetFixTime(db, &t) == NM_VALID) {
      double knots = 0, kmh = 0, course = 0, var = 0;
      uint8_t day = 0, month = 0, year = 0;
      char mode = 0, status = 0;
      nm_GetSOG(db, &knots, &kmh);
      nm_GetTrueCOG(db, &course);
      nm_GetUTCDate(db, &day, &month, &year);
      nm_GetMagVar(db, &var);
      nm_GetModeIndicator(db, &mode);
      nm_GetRMCStatus(db, &status);
      QMX_Status r = nm_EncodeRMC(buffer, t, status, lat, lon, knots, course, NmeaDate{day, month, year}, var, mode);
      if (qmx_IsFatal(r)) return r;
      // Supervise measures FifteenMin from this clock before it asks for the position to be sent
      // again.
      Time_MesToSen = Qmx_Retrieve_Clock();
      r = WriteSensor(buffer);
      if (r != QMX_SUCCESS) return r;
    }
  }

  *flags &= 0x2;
  // Only the GGA bit is left at this point: flags 3 became 2 and go on, flags 1 became 0 and end
  // here.
  if (*flags == 0) return QMX_SUCCESS;

  OutputSentenceEntry &gga = table[TXO_OUT_GGA_SENSOR];
  if (!Later(now, gga.lastSentTick, gga.period)) return QMX_SUCCESS;
  gga.lastSentTick = now;
  double lat = 0, lon = 0;
  NmeaTime t = {};
  nm_GetShipPosition(db, &lat, &lon);
  if (nm_GetFixTime(db, &t) != NM_VALID) return QMX_SUCCESS;
  char quality = 0;
  // A quality that was never received is sent as '1', in line with QualityGood, which accepts that
  // case as a good fix.
  if (nm_GetGPSQI(db, &quality) == NM_NEVER) quality = '1';
  uint32_t sats = 0;
  double hdop = 0, altitude = 0, age = 0;
  int32_t station = 0;
  nm_GetNumSat(db, &sats);
  nm_GetHDOP(db, &hdop);
  nm_GetAntennaAltitude(db, &altitude);
  nm_GetDiffGPSAge(db, &age);
  nm_GetDiffStationID(db, &station);
  QMX_Status r =
      nm_EncodeGGA(buffer, lat, lon, t, quality, static_cast<int32_t>(sats), hdop, altitude, 0.0, age, station);
  if (qmx_IsFatal(r)) return r;
  Time_MesToSen = Qmx_Retrieve_Clock();
  return WriteSensor(buffer);
}

QMX_Status txo_SendSensorCommands(void)
{
  SensorBoxPool *bk = &Page(QMX_PAGE_BKEND)->sensorPool;
  SensorBoxPool *out = &Page(QMX_PAGE_NMEA_OUTPUT)->sensorPool;

  // Copy and reset happen under the locks of both pages, so a command entered on page 6 afterwards
  // is not wiped by the reset and is picked up by a later call. The port is written only after
  // both locks are released.
  QMX_Status r = txo_OnOutputPage(QMX_PAGE_BKEND, [&] {
    sb_CopySesorInitStruct(bk, out);
    sb_CopySensorRequestStruct(bk, out);
    sb_ResetSensorInitStruct(bk);
    sb_ResetSensorRequestStruct(bk);
    sb_CopyHDAFields(bk, out);
    sb_ResetHDAFields(bk);
    return QMX_SUCCESS;
  });
  if (qmx_IsFatal(r)) return r;

  char buffer[SB_ENCODE_BUFFER];
  // A write that fails without being fatal clears this, which skips the remaining HDF and HDA
  // commands but does not end the function.
  bool written = true;
  for (int k = 0; k < SB_SENSORS && written; ++k) {
    if (out->rate[k].send != 1) continue;
    sb_EncodeHDF(buffer, k, out->rate[k].rate);
    r = WriteSensor(buffer);
    if (qmx_IsFatal(r)) return r;
    written = r == QMX_SUCCESS;
  }
  if (written && out->hdaSend == 1) {
    sb_EncodeHDA(buffer, out->hdaAltitude, out->hdaUnit);
    r = WriteSensor(buffer);
    if (qmx_IsFatal(r)) return r;
    written = r == QMX_SUCCESS;
  }
  // The rate and HDA commands are cleared on page 5 only when every one of them was written; after
  // a failed write they stay set there.
  if (written) {
    r = txo_OnOutputPage(-1, [&] {
      sb_ResetSensorInitStruct(out);
      sb_ResetHDAFields(out);
      return QMX_SUCCESS;
    });
    if (qmx_IsFatal(r)) return r;
  }

  // Starts afresh, so the MDR requests are tried even if a rate or HDA command could not be
  // written.
  written = true;
  for (int request = 0; request < 2 && written; ++request) {
    if (out->request[request] != 1) continue;
    sb_EncodeMDR(buffer, request);
    r = WriteSensor(buffer);
    if (qmx_IsFatal(r)) return r;
    written = r == QMX_SUCCESS;
  }
  // Unlike the rate commands, the requests are cleared even when a write failed without being
  // fatal, so they are not repeated from page 5.
  return txo_OnOutputPage(-1, [&] {
    sb_ResetSensorRequestStruct(out);
    return QMX_SUCCESS;
  });
}
