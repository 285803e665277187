// Least forms of the back-end data intake, the input and fix
// status and the fix status bar: every handler keeps the
// body of its kind in the context and answers event 4; a fix with a valid
// position moves the ship and gives fix state 4.
#include "frontend/fe_bedata.h"

#include "kernel/nv_position.h"

namespace {

QMX_Status Keep(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  if (m->kind < BE_KIND_COUNT) {
    ctx->nav.last[m->kind] = m->body;
    ctx->nav.lastValid[m->kind] = 1;
  }
  *event = ME_NEW_DATA;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_FixDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  Keep(m, ctx, event);
  const FixBody &fix = m->body.fix;
  if (fix.latFlag == 1 && fix.lonFlag == 1) {
    ctx->ship.latitude = fix.latitude;
    ctx->ship.longitude = fix.longitude;
    if (ctx->fixState != 4 && ctx->fixState != 5) {
      ctx->prevFixState = ctx->fixState;
      ctx->fixState = 4;
      ctx->fixRegained = 1;
    }
  } else if (fix.latFlag == 0 && fix.lonFlag == 0 && fix.cogFlag == 0 && fix.sogFlag == 0 &&
             fix.magVarFlag == 0 && fix.altitudeFlag == 0) {
    *event = ME_NONE;
  }
  return QMX_SUCCESS;
}

#define FE_KEEP(Name) \
  QMX_Status Name(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event) { return Keep(m, ctx, event); }
FE_KEEP(fe_SignalQualDataManagement)
FE_KEEP(fe_SatellitesDataManagement)
FE_KEEP(fe_SensorDataManagement)
FE_KEEP(fe_TimeDataManagement)
FE_KEEP(fe_UsualNavDataManagement)
FE_KEEP(fe_SpecialNavDataManagement)
FE_KEEP(fe_WindDataManagement)
FE_KEEP(fe_SpecialSensorDataManagement)
FE_KEEP(fe_BarometerLogDataManagement)
FE_KEEP(fe_TargetDataManagement)
#undef FE_KEEP

QMX_Status fe_VHW_DataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *event)
{
  *event = ME_NONE;
  return QMX_SUCCESS;
}

QMX_Status fe_AISAlarmManagement(FrontEndDB *, uint32_t, int32_t *event)
{
  *event = ME_NONE;
  return QMX_SUCCESS;
}

QMX_Status fe_InitInputAndFixStatus(FrontEndDB *ctx)
{
  ctx->fixState = 1;
  ctx->prevFixState = 1;
  ctx->fixLost = 0;
  ctx->fixRegained = 0;
  ctx->inputStatus = ctx->prevInputStatus = 1;
  for (int32_t &s : ctx->sourceStatus) s = 1;
  ctx->depthStatus = ctx->prevDepthStatus = 1;
  ctx->tempStatus = ctx->prevTempStatus = 1;
  ctx->windStatus = ctx->prevWindStatus = 1;
  return QMX_SUCCESS;
}

// The status change is taken here: a machine that hands its event on
// (the dialog status) must not see it again.
QMX_Status fe_GpsStatusVarMgm(FrontEndDB *ctx)
{
  if (ctx->event == ME_FIX_STATUS) ctx->event = ME_NONE;
  return QMX_SUCCESS;
}
QMX_Status fe_DepthStatusVarMgm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_TemperStatusVarMgm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_WindStatusVarMgm(FrontEndDB *) { return QMX_SUCCESS; }
