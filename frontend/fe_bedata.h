// Back-end data intake, input and fix status and
// the fix status bar: what the event coding and the loop call.
#pragma once

#include "backend/be_answer.h"
#include "frontend/fe_context.h"

// Data handlers, one per kind (8 and 10 have none): they take the message,
// the context and the place for the event.
typedef QMX_Status (*FeBeDataHandler)(const BackEndDataMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_FixDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_SignalQualDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_SatellitesDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_SensorDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_TimeDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_VHW_DataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_UsualNavDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_SpecialNavDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_WindDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_SpecialSensorDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_BarometerLogDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_TargetDataManagement(const BackEndDataMsg *, FrontEndDB *, int32_t *);
QMX_Status fe_AISAlarmManagement(FrontEndDB *ctx, uint32_t raised, int32_t *event);

QMX_Status fe_InitInputAndFixStatus(FrontEndDB *ctx);
QMX_Status fe_GpsStatusVarMgm(FrontEndDB *ctx);
QMX_Status fe_DepthStatusVarMgm(FrontEndDB *ctx);
QMX_Status fe_TemperStatusVarMgm(FrontEndDB *ctx);
QMX_Status fe_WindStatusVarMgm(FrontEndDB *ctx);
QMX_Status fe_StatusBarInit(FrontEndDB *ctx);
QMX_Status fe_FixStatusBarUpdate(FrontEndDB *ctx);
