// The NMEA simulator: a ship that sails at a scripted heading and speed
// from a scripted position, with depth, water temperature, wind and
// magnetic variation swinging around scripted values. Its sentences are
// decoded into input page 1 as if EXT_IN2 had received them on port 1.
//
// The script is the card file "/mnt/CF/log/simul.cnf": a head (log switch,
// sentence switches, start position, date and time) and parameter blocks
// played one after another (CONTINUE n: play n seconds, then the next
// block; RESTART: back to the first block, the ship going on from where it
// is). In simulation mode the loader runs dc_Start_Simulation as EXT_IN2.
//
//   SimulationSwitches sw; SimulationScenario sc; SimulationParameters p;
//   dc_Read_CNF_File(&sw, &sc, &p);          // head and first block
//   dc_Get_Latitude(&sc, &p); dc_Get_Longitude(&sc, &p);   // one second on
#pragma once

#include <cstdint>

#include "backend/nmea/nm_db.h"
#include "kernel/utilities/qmx_status.h"

// Card statuses of the simulator and the test modes.
enum : QMX_Status {
  DC_NO_CARD = 0x18000102u,     // no card in the slot
  DC_FILE_ERROR = 0x18000105u,  // open, seek, write or close failed
  DC_NO_FILE = 0x18001118u,     // the file cannot be opened
};

// The alarm the simulator sends the front end when it refuses its script
// and ends; data[0] says why.
constexpr uint32_t DC_ALARM_SCRIPT_REFUSED = 0x1006u;
enum : uint32_t {
  DC_SCRIPT_UNREADABLE = 1,  // no card, or the file cannot be opened or read
  DC_SCRIPT_NO_BLOCK = 2,    // no first parameter block ending with CONTINUE
};

// A swing: value × (1 + sin(2π t / period) × amplitude / 100), t the kernel
// clock in whole seconds. A period of 0 means no swing.
struct WaveFactor {
  uint16_t amplitude;  // percent
  uint16_t period;     // seconds
};

struct SimLatLon {
  int16_t degrees;  // whole degrees (taken as unsigned)
  double minutes;
  char hemisphere;  // 'N'/'S' or 'E'/'W'
};

struct SimDate {
  int16_t day, month, year;  // year within the century
};

struct SimTime {
  int16_t hours, minutes, seconds;  // hours may stand at 24 for one step
};

struct SimulationScenario {
  int32_t logOn;  // 1: every sentence is also appended to the log file
  SimLatLon latitude;
  SimLatLon longitude;
  SimDate date;
  SimTime time;
};

// The sentence switches (1 = on), in the file's order.
enum DcSentence { DC_GLL, DC_VTG, DC_GGA, DC_RMC, DC_ZDA, DC_DPT, DC_MTW, DC_MWV, DC_SENTENCE_COUNT };
struct SimulationSwitches {
  int32_t on[DC_SENTENCE_COUNT];
};

// One parameter block; a later block changes only the values it names.
struct SimulationParameters {
  double depth;
  WaveFactor depthWave;  // metres
  double temperature;
  WaveFactor temperatureWave;  // degrees Celsius
  double windDirection;
  WaveFactor windDirectionWave;  // true, degrees
  double windSpeed;
  WaveFactor windSpeedWave;  // true, knots
  int16_t heading;           // degrees, also the course
  double shipSpeed;          // knots
  double magneticVariation;  // degrees, east positive
  char variationHemisphere;  // read, not used: the sign tells
  WaveFactor variationWave;
  uint16_t cycleSeconds;  // duration of the block
  int32_t continueFlag;   // 1: the block ended with CONTINUE
  int32_t restartFlag;    // 1: the block ended with RESTART
};

// The log of generated sentences (appended to, never truncated).
extern const char *const DC_SENTENCE_LOG;

// ---- Task --------------------------------------------------------------------

// EXT_IN2 in simulation mode (task 4, priority 70, init semaphore EI2_INT).
// Reads the script, prepares input page 1, posts EI2_INT and plays the
// blocks for ever. Returns (ending the task) when the first block does not
// end with CONTINUE.
void *dc_Start_Simulation(void *argument);

// One second of simulation: dead reckoning, date rollover, a 103-tick
// sleep, the sentences due at step k = *ticks / 103 decoded into input page
// 1 (NMEA_EV bit 0x2 set once after the last of them), then the clock one
// second on. *second is the clock at which the last sleep ended (at first,
// the clock before the first step): the sleep ends 103 ticks after it.
void dc_Simulation_Step(const SimulationSwitches *sw, SimulationScenario *sc, const SimulationParameters *p,
                        uint32_t *ticks, uint32_t *second);

// ---- simul.cnf ---------------------------------------------------------------

// Reads the head (first call, or after RESTART) and the next parameter
// block, keeping the offset of the next block between calls. DC_NO_CARD,
// DC_NO_FILE, DC_FILE_ERROR (seek or close), else 0x80000000.
QMX_Status dc_Read_CNF_File(SimulationSwitches *sw, SimulationScenario *sc, SimulationParameters *p);

// Forgets the stored offset: the next read starts with the head, as at
// power-on. Called when the simulator task starts.
void dc_Reset_CNF_Reader(void);

// Reads one parameter block from the open file; the bytes consumed, 0 when
// the file ended before CONTINUE or RESTART (the values read still apply).
int dc_Read_Parameters(int file, SimulationParameters *p);

// Reads bytes until `stop`, LF or the end of the file; the stop character
// and LF are consumed, not stored; CR is dropped. At most capacity - 1
// bytes are stored (the rest of the text is consumed and dropped), then a
// NUL. *lineEnded (when given) becomes 1 when LF or the end of the file
// ended the text. Returns the bytes consumed.
int dc_Read_File_Till(int file, char *buffer, int capacity, char stop, int *lineEnded);

// Single-line readers; each returns the bytes it consumed and leaves the
// file at the start of the next line.
int dc_Read_Latlong(int file, SimLatLon *value);
int dc_Read_Date(int file, SimDate *date);
int dc_Read_Time(int file, SimTime *time);
int dc_Read_Heading(int file, SimulationParameters *p);
int dc_Read_Ship_Speed(int file, SimulationParameters *p);
int dc_Read_Wave_Factor(int file, WaveFactor *wave);
int dc_Read_Mag_Variation(int file, SimulationParameters *p);
int dc_Read_Wind_Speed(int file, SimulationParameters *p);
int dc_Read_Wind_Direction(int file, SimulationParameters *p);
int dc_Read_Temperature(int file, SimulationParameters *p);
int dc_Read_Depth(int file, SimulationParameters *p);

// Appends `text` and CR LF to a card file, creating it when needed.
// DC_NO_CARD, DC_FILE_ERROR, else 0x80000000.
QMX_Status dc_Arm_Debugger(const char *path, const char *text);

// ---- Model -------------------------------------------------------------------

// Dead reckoning over one second; latitude first (held within 75°N and
// 60°S), then longitude with the new latitude (wrapped into ±180).
void dc_Get_Latitude(SimulationScenario *sc, const SimulationParameters *p);
void dc_Get_Longitude(SimulationScenario *sc, const SimulationParameters *p);
// Degrees, negative for 'S' and 'W'.
double dc_LatToDouble(const SimLatLon *lat);
double dc_LongToDouble(const SimLatLon *lon);

// The clock one second on (no second on the very first call after
// dc_Reset_Clock); hours may reach 24, kept until a sentence or the next
// second brings them back.
void dc_Get_UTC_Time(SimulationScenario *sc);
void dc_Reset_Clock(void);
int32_t dc_UTC_Sub_TimeToSec(const SimTime *time);
// At exactly 24:00:00 the date advances by one day (Gregorian leap years,
// year 99 wrapping to 0).
void dc_Get_Date(SimulationScenario *sc);
// NmeaTime and NmeaDate of the scenario; an hour above 23 becomes 0 in both
// the scenario and the result.
NmeaTime dc_TimeToGPtime(SimulationScenario *sc);
NmeaDate dc_DateToGPdate(const SimulationScenario *sc);

// `value` swung by `wave` at the present kernel clock.
double dc_Wave(double value, WaveFactor wave);
double dc_Get_WaterDepth(const SimulationParameters *p);
double dc_Get_WaterTemperature(const SimulationParameters *p);
double dc_Get_MagneticVariation(const SimulationParameters *p);
double dc_Get_COG(const SimulationParameters *p);
double dc_Get_SOG(const SimulationParameters *p);
// Apparent wind on board: angle from the bow clockwise in [0, 360) and
// speed in knots, from the swung true wind and the ship's motion.
void dc_Get_WindData(const SimulationParameters *p, double *angle, double *speed);

// ---- Sentences (talker "SW") ---------------------------------------------------

// Each builds one sentence (at most 95 bytes with CR, LF and NUL) and
// returns 1 when every field was written, 0 when one was left empty.
enum { DC_SENTENCE_BUFFER = 96 };
int dc_BulidGLL(SimulationScenario *sc, char *out);
int dc_BulidVTG(const SimulationParameters *p, char *out);
int dc_BulidGGA(SimulationScenario *sc, char *out);
// The receiver's fix mode, sent with every GGA: a three-dimensional fix in
// automatic selection, HDOP as in the GGA. Without it the back end takes
// none of the simulated times (they count only with a 2D or 3D fix mode).
int dc_BulidGSA(char *out);
int dc_BulidRMC(SimulationScenario *sc, const SimulationParameters *p, char *out);
int dc_BulidZDA(SimulationScenario *sc, char *out);
int dc_BulidDPT(const SimulationParameters *p, char *out);
int dc_BulidMTW(const SimulationParameters *p, char *out);
int dc_BulidMWV(const SimulationParameters *p, char *out);

// The encoders behind them: QMX_SUCCESS when every field was written, else
// 0x10000800 | the number of the first empty field.
QMX_Status dc_EncodeGLL(char *out, double latitude, double longitude, NmeaTime time);
QMX_Status dc_EncodeGGA(char *out, double latitude, double longitude, NmeaTime time);
QMX_Status dc_EncodeGSA(char *out);
QMX_Status dc_EncodeRMC(char *out, NmeaTime time, double latitude, double longitude, double sog, double course,
                        NmeaDate date, double variation);
QMX_Status dc_EncodeZDA(char *out, NmeaTime time, NmeaDate date);
QMX_Status dc_EncodeDPT(char *out, double depth);
QMX_Status dc_EncodeMTW(char *out, double temperature);
QMX_Status dc_EncodeMWV(char *out, double angle, double speed);

// The library's ZDA decoder with the seconds' fraction dropped, not rounded.
QMX_Status dc_DecodeZDA(NmeaDB *db, const char *line);
