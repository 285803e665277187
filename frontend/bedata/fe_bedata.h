// Back-end data intake: the data handlers of each kind, the AIS targets
// and the time intake, what the event coding calls.
#pragma once

#include "backend/engine/be_answer.h"
#include "frontend/task/fe_live_data.h"
#include "frontend/task/fe_ctx.h"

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
// The time a target was last heard: the table before this update (`before`,
// FE_AIS_TARGETS entries) keeps its time and date when it held the same
// MMSI with the same report (the CPA and TCPA aside, which follow the own
// ship) and that time has a date; a new or changed report, or one stamped
// before the fix gave a date, takes `time` and `date`.
void fe_AisStampReception(const FeAisTarget *before, FeAisTarget *target, double time, double date);
QMX_Status fe_AISAlarmManagement(FrontEndDB *ctx, uint32_t raised, int32_t *event);

// AIS input present (1) since the AIS source alarm ended; 0 at start.
extern int32_t InputAIS;
int32_t IsInputAISOK(void);
// Empties entry i of the front end's AIS target table.
void InitTarget(int32_t i, FrontEndDB *ctx);
// The set-clock flag of the time intake (1 on): on while a fix is held.
extern int32_t SetSystemDate;
void fe_SetSystemDateTimeFlag(int32_t flag);
// 1 while the magnetic model may be used (cleared when it reports expiry).
extern int32_t WmmValidity;
