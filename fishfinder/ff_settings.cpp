// The fishfinder block of the settings record: one-setting
// operations and the depth and temperature source switch.
#include "fishfinder/ff_settings.h"

#include <cmath>
#include <initializer_list>

#include "backend/engine/be_nmea_page.h"
#include "fishfinder/ff_services.h"
#include "fishfinder/ff_setup_services.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_page.h"

// Maps an engine code into the program's status range; 0x80000000 passes unchanged. With bit
// 0x40000 set the addition carries that bit away: 0x00040001 becomes 0x04002091, while a plain
// 0x00000001 becomes 0x14002091. It only computes, so a caller that drops the result goes on
// whatever the engine answered.
QMX_Status Handle_FF_Error(uint32_t code)
{
  if (code == 0x80000000u) return code;
  if ((code & 0x40000u) != 0) return code + 0x03FC2090u;
  return code + 0x14002090u;
}

namespace {

constexpr uint32_t kFromNmea = 1, kFromFishfinder = 2;

// One source: its event group, the engine's switch and the page reset.
QMX_Status SwitchSource(int group, int32_t toFishfinder, uint32_t (*update)(int32_t), QMX_Status (*reset)(void))
{
  // The group is emptied before the new flag is set, so that the flags of both sources do not
  // stand together.
  QMX_Status st = Reset_Events(group);
  if (qmx_IsFatal(st)) return st;
  st = Set_Event(group, toFishfinder ? kFromFishfinder : kFromNmea);
  if (qmx_IsFatal(st)) return st;
  Handle_FF_Error(update(toFishfinder ? 1 : 0));
  // Only a change to NMEA clears the stored reading, so a value left from the fishfinder is not
  // taken for one from an instrument.
  return toFishfinder ? st : reset();
}

}  // namespace

// Field numbers count from the start of the fishfinder block; this and the three accessors below
// add CDB_FISHFINDER, so callers must not add it themselves.
int32_t ff_GetField(const FrontEndDB *ctx, uint32_t field)
{
  return cdb_GetI32(fe_CtxHeader(ctx)->constDB, CDB_FISHFINDER + field);
}
void ff_SetField(FrontEndDB *ctx, uint32_t field, int32_t value)
{
  cdb_SetI32(fe_CtxHeader(ctx)->constDB, CDB_FISHFINDER + field, value);
}
double ff_GetDouble(const FrontEndDB *ctx, uint32_t field)
{
  return cdb_GetDouble(fe_CtxHeader(ctx)->constDB, CDB_FISHFINDER + field);
}
void ff_SetDouble(FrontEndDB *ctx, uint32_t field, double value)
{
  cdb_SetDouble(fe_CtxHeader(ctx)->constDB, CDB_FISHFINDER + field, value);
}

// The settings and the engine number the layouts differently: setting 1 is engine layout 3, 2 is 1
// and 3 is 2, while 0 and 4 are the same. A value outside 0 to 4 gives layout 4.
int32_t ff_EngineDisplayMode(int32_t mode)
{
  static const int32_t kLayout[5] = {0, 3, 1, 2, 4};
  return mode >= 0 && mode <= 4 ? kLayout[mode] : 4;
}

// A mode out of range is ignored and still answers success. The setting keeps its own numbering;
// only the engine call gets the translated one.
QMX_Status ff_SetDisplayMode(FrontEndDB *ctx, int32_t mode)
{
  if (mode < 0 || mode > 4) return QMX_SUCCESS;
  ff_SetField(ctx, FFDB_DISPLAY_MODE, mode);
  Handle_FF_Error(FFI_SetDisplayMode(ff_EngineDisplayMode(mode)));
  return QMX_SUCCESS;
}

QMX_Status ff_SetChartSpeed(FrontEndDB *ctx, int32_t speed)
{
  if (speed < 0 || speed > 3) return QMX_SUCCESS;
  ff_SetField(ctx, FFDB_CHART_SPEED, speed);
  Handle_FF_Error(FFI_SetChartSpeed(speed));
  return QMX_SUCCESS;
}

QMX_Status ff_SetWaterType(FrontEndDB *ctx, int32_t type)
{
  if (type != 0 && type != 1) return QMX_SUCCESS;
  ff_SetField(ctx, FFDB_WATER_TYPE, type);
  // The type is stored in any case but sent to the engine only when FFDB_SIMULATION_OFF is 1, the
  // same condition the keel offset is sent under.
  if (ff_GetField(ctx, FFDB_SIMULATION_OFF) == 1) Handle_FF_Error(FFI_SetCalibrationParameter(4, type));
  return QMX_SUCCESS;
}

// Takes both sources from the fishfinder while the engine is initialised and from NMEA otherwise,
// overwriting the stored choice. Both fields are written first; a fatal status from the
// temperature switch returns before the depth switch starts.
QMX_Status ff_CheckForDepthTempSources(FrontEndDB *ctx)
{
  const int32_t usable = feFFIsInCriticalError() == 1 ? 0 : 1;
  ff_SetField(ctx, FFDB_DEPTH_SOURCE, usable);
  ff_SetField(ctx, FFDB_TEMP_SOURCE, usable);
  QMX_Status st = SwitchSource(TEMPSOURCE_EVT, usable, FFI_Temp_DBUpdate, ff_ResetTempNMEADB);
  if (qmx_IsFatal(st)) return st;
  return SwitchSource(DEPTHSOURCE_EVT, usable, FFI_Depth_DBUpdate, ff_ResetDepthNMEADB);
}

int32_t ff_KeelOffsetMillimetres(double offset, uint32_t depthUnit)
{
  double metres = offset;
  if (depthUnit == 2)
    metres = nv_FeetMeters(offset, 1);
  else if (depthUnit == 3)
    metres = nv_FathomsMeters(offset, 1);
  // A hair away from zero, so that a value stored as 1.19999... is 1200.
  const double mm = metres * 1000.0;
  // The fraction is cut off, not rounded: 4 feet are 1219.2 mm and give 1219. The nudge follows
  // the sign, so negative offsets are treated the same way.
  return static_cast<int32_t>(std::trunc(mm + (mm < 0 ? -1e-6 : 1e-6)));
}

// ---- Navigation pages ------------------------------------------------------

namespace {

// Runs `write` on the NMEA databases of the back-end page (locked first)
// and of the NMEA output page, the order every writer of the output page
// keeps (backend/io/nm_output_task.h).
template <typename Write>
QMX_Status OnBothPages(Write write)
{
  QMX_Page *bk = &QMX_Pages_Table[QMX_PAGE_BKEND], *out = &QMX_Pages_Table[QMX_PAGE_NMEA_OUTPUT];
  QMX_Status st = qmx_LockPage(bk);
  if (qmx_IsFatal(st)) return st;
  st = qmx_LockPage(out);
  // Without the second lock nothing is written, and the first must be released here or the
  // back-end page would stay locked.
  if (qmx_IsFatal(st)) {
    qmx_UnlockPage(bk);
    return st;
  }
  // A page without data is skipped; the other one is still written.
  for (QMX_Page *p : {bk, out})
    if (p->data != nullptr) write(&static_cast<NmeaPoolPage *>(p->data)->db);
  // Both pages are unlocked even if the first unlock fails, and the first fatal status is the one
  // returned.
  st = qmx_UnlockPage(bk);
  const QMX_Status st2 = qmx_UnlockPage(out);
  return qmx_IsFatal(st) ? st : st2;
}

}  // namespace

// The status is reset along with the three unit values, because a zero alone could be read as a
// measured depth of 0.
QMX_Status ff_ResetDepthNMEADB(void)
{
  return OnBothPages([](NmeaDB *db) {
    db->depthTrans.metres = 0.0;
    db->depthTrans.feet = 0.0;
    db->depthTrans.fathoms = 0.0;
    db->depthTransStatus = NM_NEVER;
  });
}

QMX_Status ff_ResetTempNMEADB(void)
{
  return OnBothPages([](NmeaDB *db) {
    db->waterTemp = 0.0;
    db->waterTempStatus = NM_NEVER;
  });
}
