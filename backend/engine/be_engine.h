// The navigation engine (task NAV_ENG): it executes the front end's
// commands from the COMMAND queue and, in every running pass, computes the
// fix state, the sensor-box data state, the route-leg and bearing-line
// data, the limit, arrival and AIS alarms, and sends the requested data
// kinds on the ANSWER queue. It reads the back-end page (page 6) and is
// the only writer of the navigation data page (page 7).
//
// A front-end sender:
//   BackEndCommandMsg m = {1, BE_CMD_DATA_REQUEST, {BE_KIND_FIX, 1, 1}};
//   Handle_Error(Send_To_Queue(QMX_QUEUE_COMMAND, &m, 0));
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/engine/be_answer.h"
#include "backend/engine/be_navdata.h"
#include "backend/engine/be_nmea_page.h"
#include "backend/nmea/nm_db.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/navmaths/nv_position.h"

// ---- Status words of the engine --------------------------------------------

enum : QMX_Status {
  BE_ERR_NO_HANDLER = 0x04000010u,  // command id outside 0-11
  BE_ERR_BAD_SWITCH = 0x04000012u,  // an on word or variation mode out of range
  BE_ERR_BAD_PHASE = 0x04000013u,   // a request phase outside 0-2
  // A command whose parameters are out of range is ignored with this
  // warning; the engine changes nothing for it.
  BE_CMD_IGNORED = 0x10000850u,
};

// ---- COMMAND queue message ---------------------------------------------------

enum BackEndCommandId : uint32_t {
  BE_CMD_STARTUP = 0,
  BE_CMD_NMEA_IO_ENABLE = 1,
  BE_CMD_GPS_TRIM = 2,
  BE_CMD_MANUAL_MODE = 3,
  BE_CMD_FOLLOW_MODE = 4,
  BE_CMD_MAGVAR_MODE = 5,
  BE_CMD_DATA_REQUEST = 6,
  BE_CMD_SET_ALARM = 7,
  BE_CMD_SENSOR_INIT = 8,
  BE_CMD_SET_ALTIMETER = 9,
  BE_CMD_SENSOR_REQUEST = 10,
  BE_CMD_SHUTDOWN = 11,
  BE_CMD_COUNT = 12
};

// Type word 1, then the 40-byte payload: the command id and nine parameter
// words. A double takes two consecutive words, most significant first.
struct BackEndCommandMsg {
  uint32_t type;
  uint32_t id;
  uint32_t p[9];
};
static_assert(sizeof(BackEndCommandMsg) == 4 + 40);

// ---- Engine context ----------------------------------------------------------

enum EngineState : uint32_t {
  BE_STATE_NOT_STARTED = 0,
  BE_STATE_RUNNING = 1,
  BE_STATE_IO_SUSPENDED = 3,
  BE_STATE_SHUT_DOWN = 4,
};

enum RequestPhase : uint32_t { BE_PHASE_NEW = 0, BE_PHASE_FOLLOWING = 1, BE_PHASE_IDLE = 2 };

enum FixState : uint32_t { BE_FIX_NONE = 0, BE_FIX_BAD = 1, BE_FIX_VALID = 2 };

enum : uint32_t {
  BE_COMMAND_WAIT = 10,        // ticks one pass waits for a command
  BE_KIND_PAUSE = 10,          // ticks after every due data kind
  BE_SENSOR_BOX_PERIOD = 103,  // ticks: the box's values go out once a second at most
  BE_FIX_LOST_DELAY = 515,     // ticks: no fix or wrong datum reported
  BE_FIX_BAD_DELAY = 1030,     // ticks: bad fix reported
  BE_ALARM_BAD_FIX = 0x2000,
  BE_ALARM_NO_FIX = 0x2001,
  BE_ALARM_WRONG_DATUM = 0x2002,
  BE_ALARM_PROXIMITY = 0x4000,  // arrival: less than 25 s to go
  BE_ALARM_OVERSHOOT = 0x4001,  // arrival: the target was passed
  BE_ALARM_XTE_LIMIT = 0x8002,  // cross-track error limit
  BE_NAV_ALARMS = 4,
  BE_USER_ALARMS = 9,
};

struct DataRequestEntry {
  uint32_t on;       // 1 requested
  uint32_t period;   // ticks
  uint32_t lastDue;  // clock at which the kind was last due
};

struct SatelliteCycle {
  uint16_t groupCount;  // groups of four satellites in the snapshot
  uint16_t nextGroup;   // 0: take a new snapshot at the next due time
  SatellitesInView inView;
  ActiveSatellites active;
};

struct GpsTrim {
  double latOffset;    // degrees
  double lonOffset;    // degrees
  int32_t timeHours;   // local time offset (kept, not used); every
  int8_t timeMinutes;  // part carries the offset's sign
  int8_t timeSeconds;
  double magVar;     // manual variation, degrees
  uint32_t varMode;  // 0, 1: true COG; 2: COG minus the manual variation
};

struct ManualRequest {  // follow a bearing line
  uint32_t on;
  double bearing;            // degrees
  int32_t originX, originY;  // Mercator metres
  uint32_t phase;
};

struct FollowRequest {                     // follow a route leg
  uint32_t mode;                           // 1 follow the leg, 0 none
  int16_t targetIndex;                     // sequential index of the target point, -1 none
  int32_t prevX, prevY, targetX, targetY;  // Mercator metres
  uint32_t phase;
};

struct NavAlarmEntry {
  uint32_t code;
  uint32_t shown;  // 1 after a message with state on
  uint32_t on;     // 1 enabled
  int16_t targetIndex;
  int32_t prevX, prevY, targetX, targetY;
};

struct UserAlarmEntry {
  uint32_t code;
  uint32_t shown;
  uint32_t on;
  double low, high;  // limits, both inclusive
};

struct FixStatusRecord {
  uint32_t ggaStatus;          // 1 quality '0', 2 otherwise or no data
  uint32_t rmcStatus;          // 1 status 'V', 2 otherwise or no data
  uint32_t gllStatus;          // 1 status 'V', 2 otherwise or no data
  uint32_t datumStatus;        // 0 a local datum other than "W84", 2 otherwise
  double latitude, longitude;  // last usable position, trim applied
  uint32_t positionStatus;     // 0 no usable position, 2 otherwise
  double cog;                  // true or magnetic by the variation mode
  double sog;                  // knots
  double magVar;               // of the database, whatever its status
  uint32_t delay;              // ticks the state must last before it is reported
  uint32_t timeOfEntry;        // clock at which the state was entered
  uint32_t lastReported;       // state carried by the last fix alarm
  uint32_t state;              // FixState
  uint32_t alarmCode;          // code to send for the current state
};

struct NavEngineContext {
  uint32_t commandWait;
  uint32_t state;
  uint32_t previousState;  // 0 also marks the first fix report as pending
  DataRequestEntry request[BE_KIND_COUNT];
  SatelliteCycle satellites;
  GpsTrim trim;
  ManualRequest manual;
  FollowRequest follow;
  NavAlarmEntry navAlarm[BE_NAV_ALARMS];
  UserAlarmEntry userAlarm[BE_USER_ALARMS];
  FixStatusRecord fix;
  // The pauses of a pass's due kinds (10 ticks each) run together after
  // its last answer, in the next pass's wait for a command (one wake-up a
  // pass): they end at pauseEnd, a clock value, while pauseOwed is 1.
  uint32_t pauseOwed;
  uint32_t pauseEnd;
};

// ---- Task and commands ---------------------------------------------------------

// NAV_ENG: sets up its context and page 7, initialises the sensor-box pool
// of page 6, posts NE_INIT and runs its passes forever.
void *Task_Navigation_Engine(void *argument);

// Steps 1-3 of the start: every field to its initial value, page 7 and
// the sensor-box pool of page 6 initialised. Returns the first fatal status.
QMX_Status NavEngine_Init(NavEngineContext *context);

// One pass of the task loop: commands, then (while running) the managers
// and the data kinds. Fatal statuses go to Handle_Error.
void NavEngine_Pass(NavEngineContext *context);

// Takes at most one COMMAND message, waiting up to the command wait, and
// executes it. 0x80000000, BE_CMD_IGNORED, or a fatal status
// (BE_ERR_NO_HANDLER, a failed suspend or resume).
QMX_Status Process_FrontEnd_Cmds(NavEngineContext *context);

typedef QMX_Status (*BackEndCommandFunc)(const uint32_t *p, NavEngineContext *context);
extern const BackEndCommandFunc CommandFuncTable[BE_CMD_COUNT];

QMX_Status Cmd_StartUp(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_Nmea_Io_Enable(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_Gps_Trim(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_Manual_Mode(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_Follow_Mode(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_MagVar_Mode(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_Data_Request(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_Set_Alarm(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_SensorInit(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_SetAltimeter(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_SensorRequest(const uint32_t *p, NavEngineContext *context);
QMX_Status Cmd_ShutDown(const uint32_t *p, NavEngineContext *context);

// The flag of a requested barometric log not yet delivered.
void SetBDLReqFlag(uint32_t flag);
uint32_t GetBDLReqFlag(void);

// ---- Fix manager -------------------------------------------------------------

// Reads the fix groups of page 6 into the record, decides the fix state
// and reports a settled change with alarm 0x2000, 0x2001 or 0x2002.
QMX_Status Fix_Manager(QMX_Page *page6, NavEngineContext *context, FixStatusRecord *fix, uint32_t now);
// Adds the latitude and longitude offsets in place (latitude clamped to
// +-90, longitude into -180..180). 0x80000000.
QMX_Status Add_Ship_Offsets(const GpsTrim *trim, DegrPos *position);

typedef QMX_Status (*NmeaAngleGetter)(const NmeaDB *db, double *angle);
// An angle of the database by the trim's variation mode (the second getter
// serves mode 1, the first modes 0 and 2; mode 2 subtracts the manual
// variation). `out` is written only when the getter reports valid. The
// getter's status; BE_ERR_BAD_SWITCH for a mode outside 0-2. The caller
// holds page 6's lock.
QMX_Status Get_Angle(const NmeaPoolPage *page6, NmeaAngleGetter first, NmeaAngleGetter second, const GpsTrim *trim,
                     double *out);
// hours x 3600 + minutes x 60 + seconds.
double Convert_Time_In_Seconds(const NavTime *time);

// ---- Navigation manager ------------------------------------------------------

// Keeps page 7 up to date for the followed leg and the followed line and
// raises the arrival alarms. 0x80000000, a fatal page-7 lock status, or
// BE_ERR_BAD_PHASE.
QMX_Status Navigation_Manager(QMX_Page *page7, NavEngineContext *context, const FixStatusRecord *fix);
QMX_Status Calcs_Navig_Data(const FixStatusRecord *fix, const GpsTrim *trim, const FollowRequest *follow,
                            NavFollowPart *data);
QMX_Status Calcs_Manual_Data(const FixStatusRecord *fix, const GpsTrim *trim, const ManualRequest *manual,
                             NavManualPart *data);
QMX_Status Calc_RngBrg(const MeterPos *from, const MeterPos *to, const FixStatusRecord *fix, const GpsTrim *trim,
                       int trueBearing, RangeBearing *out);
QMX_Status Calcs_Klat_Of_ActLeg(const MeterPos *a, const MeterPos *b, double *out);
QMX_Status Extract_Ship_MeterPos(const DegrPos *degrees, MeterPos *out);
// out := sin((bearingA - bearingB) / 57.29577951308232) x range.
QMX_Status nv_CalcXte(double bearingA, double bearingB, double range, double *out);
QMX_Status Update_Follow_Data(QMX_Page *page7, const NavFollowPart *follow);
QMX_Status Update_Manual_Data(QMX_Page *page7, const NavManualPart *manual);

// ---- Data bodies ---------------------------------------------------------------

// Offers one kind: when it is due, builds and sends its body(ies) on ANSWER
// without waiting (a full queue drops them) and pauses 10 ticks.
// 0x80000000 or the first fatal status.
QMX_Status Send_BackEnd_Data(DataRequestEntry *requests, uint32_t kind, SatelliteCycle *satellites, uint32_t now,
                             const GpsTrim *trim);
// Whether the kind of this request entry is due at `now`.
bool be_KindDue(const DataRequestEntry *request, uint32_t now);
// Send_BackEnd_Data without its pause: true when the kind was due (its
// answer sent, or tried), so that the caller owes the pause.
bool be_OfferKind(DataRequestEntry *requests, uint32_t kind, SatelliteCycle *satellites, uint32_t now,
                  const GpsTrim *trim, QMX_Status *status);

typedef QMX_Status (*BuildDataBodyFunc)(BackEndDataBody *body);
extern const BuildDataBodyFunc BuildDataBodyFuncTable[BE_KIND_COUNT];

QMX_Status Build_Sign_Qual_Data_Body(BackEndDataBody *body);
QMX_Status Build_Sensor_Data_Body(BackEndDataBody *body);
QMX_Status Build_Time_Data_Body(BackEndDataBody *body);
QMX_Status Build_VHW_Data_Body(BackEndDataBody *body);
QMX_Status Build_Usual_Nav_Data_Body(BackEndDataBody *body);
QMX_Status Build_Special_Nav_Data_Body(BackEndDataBody *body);
QMX_Status Build_MWD_Wind_Data_Body(BackEndDataBody *body);
QMX_Status Build_TrueRel_Wind_Data_Body(BackEndDataBody *body);
QMX_Status Build_Flow_Data_Body(BackEndDataBody *body);
QMX_Status Build_SpecialSensor_Data_Body(BackEndDataBody *body);
QMX_Status Build_BarometricLog_Data_Body(BackEndDataBody *body);

// Getter wrappers of the builders, on page 6 (whose lock the caller holds):
// the value is copied whatever the status; a valid status sets the flag to
// 1, a "no value" status (NM_EMPTY, NM_INVALID, NM_NEVER, SB_NO_FIELD,
// SB_NEVER_SET) to 0, and 0x80000000 is returned; any other status leaves
// the flag and is returned. Two values (the position) share the verdict;
// of three unit variants the first value is kept.
QMX_Status Get_One_NMEAData(QMX_Status (*getter)(const NmeaDB *, double *), StoredDouble *value, uint32_t *flag);
QMX_Status Get_Two_NMEAData(QMX_Status (*getter)(const NmeaDB *, double *, double *), StoredDouble *value1,
                            StoredDouble *value2, uint32_t *flag1, uint32_t *flag2);
QMX_Status Get_Three_NMEAData(QMX_Status (*getter)(const NmeaDB *, double *, double *, double *), StoredDouble *value,
                              uint32_t *flag);
QMX_Status Get_One_SensorData(QMX_Status (*getter)(const SensorBoxPool *, int32_t *), int32_t *value, uint32_t *flag);

// The HDOP of a database and its status word.
QMX_Status nm_GetHDOP(const NmeaDB *db, double *hdop);

// ---- Sensor box ----------------------------------------------------------------

// Switches kinds 11 and 12 on while page 6 has new sensor-box data for
// them. 0x80000000 or a fatal status.
QMX_Status SensorManager(QMX_Page *page6, NavEngineContext *context, uint32_t now);

// ---- Alarm managers ------------------------------------------------------------

// One arrival alarm: a message on a change of on/shown.
QMX_Status Nav_Alarm_Manager(NavAlarmEntry *entry);
// The limit alarms first..last of the table.
QMX_Status User_Alarm_Manager(UserAlarmEntry *table, int first, int last);
// Kind 13 on while a target of page 6's table is in use.
QMX_Status AisManager(QMX_Page *page6, NavEngineContext *context);
// Front end: copies the AIS target table of page 6 into `destination`.
QMX_Status AisReadData(AISPOOL *destination);
