// The simulator's script "simul.cnf": its head, its parameter blocks and
// the line readers behind them.
#include <fcntl.h>

#include <cstring>

#include "backend/testmodes/dc_card_files.h"
#include "backend/testmodes/dc_simul.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_card.h"
#include "kernel/utilities/ut_string.h"

namespace {

// Keywords, values and skipped texts: at most 99 characters each.
enum { WORD = 100 };

const char kDegree = (char)0xB0;

// Offset of the next parameter block (0: the head comes next) and the
// first-read flag; process-wide, one simulator per process.
long cnfOffset = 0;
bool cnfFirstRead = true;

// One line of the script, read piece by piece. Once the line has ended,
// further pieces are empty, so a short line never eats the next one.
struct Line {
  int fd;
  int used = 0;
  int ended = 0;

  explicit Line(int file, int alreadyEnded = 0) : fd(file), ended(alreadyEnded) {}

  // The next piece up to `stop` into buf (WORD bytes).
  char *Piece(char stop, char *buf)
  {
    buf[0] = '\0';
    if (!ended) used += dc_Read_File_Till(fd, buf, WORD, stop, &ended);
    return buf;
  }
  // Skips what is left of the line; the bytes consumed by the whole line.
  int Finish()
  {
    char rest[WORD];
    while (!ended) Piece('\n', rest);
    return used;
  }
};

// A number text: a UTF-8 lead byte left in front of the degree sign is not
// part of the number.
const char *Number(char *text)
{
  size_t n = strlen(text);
  if (n > 0 && (unsigned char)text[n - 1] == 0xC2) text[n - 1] = '\0';
  return text;
}

int SkipLines(int fd, int count)
{
  int used = 0;
  for (int i = 0; i < count; ++i) used += Line(fd).Finish();
  return used;
}

void WaveOf(Line &line, WaveFactor *wave)
{
  char buf[WORD];
  line.Piece('(', buf);
  wave->amplitude = (uint16_t)ut_atoi(Number(line.Piece(' ', buf)));
  wave->period = (uint16_t)ut_atoi(Number(line.Piece(')', buf)));
}

// "value<stop> (amplitude period)" into a value and its wave.
int ValueAndWave(int fd, char stop, double *value, WaveFactor *wave)
{
  Line line(fd);
  char buf[WORD];
  *value = ut_atof(Number(line.Piece(stop, buf)));
  WaveOf(line, wave);
  return line.Finish();
}

bool Is(const char *word, const char *keyword) { return strcmp(word, keyword) == 0; }

}  // namespace

int dc_Read_File_Till(int file, char *buffer, int capacity, char stop, int *lineEnded)
{
  int consumed = 0, stored = 0, ended = 0;
  for (;;) {
    char c;
    if (po_read(file, &c, 1) != 1) {
      ended = 1;
      break;
    }
    ++consumed;
    if (c == '\n') {
      ended = 1;
      break;
    }
    if (c == stop) break;
    if (c == '\r') continue;
    if (stored < capacity - 1) buffer[stored++] = c;
  }
  if (capacity > 0) buffer[stored] = '\0';
  if (lineEnded != nullptr) *lineEnded = ended;
  return consumed;
}

int dc_Read_Latlong(int file, SimLatLon *value)
{
  Line line(file);
  char buf[WORD];
  line.Piece(' ', buf);  // the word
  value->degrees = (int16_t)ut_atoi(Number(line.Piece(kDegree, buf)));
  line.Piece(' ', buf);  // the space after the sign
  value->minutes = ut_atof(line.Piece('\'', buf));
  line.Piece('\n', buf);  // " N"
  value->hemisphere = strlen(buf) >= 2 ? buf[1] : '\0';
  return line.Finish();
}

int dc_Read_Date(int file, SimDate *date)
{
  Line line(file);
  char buf[WORD];
  line.Piece(' ', buf);
  date->day = (int16_t)ut_atoi(line.Piece('-', buf));
  date->month = (int16_t)ut_atoi(line.Piece('-', buf));
  date->year = (int16_t)ut_atoi(line.Piece('\n', buf));
  return line.Finish();
}

int dc_Read_Time(int file, SimTime *time)
{
  Line line(file);
  char buf[WORD];
  line.Piece(' ', buf);
  time->hours = (int16_t)ut_atoi(line.Piece(':', buf));
  time->minutes = (int16_t)ut_atoi(line.Piece(':', buf));
  time->seconds = (int16_t)ut_atoi(line.Piece('\n', buf));
  return line.Finish();
}

int dc_Read_Heading(int file, SimulationParameters *p)
{
  Line line(file);
  char buf[WORD];
  p->heading = (int16_t)ut_atoi(Number(line.Piece(kDegree, buf)));
  return line.Finish();
}

int dc_Read_Ship_Speed(int file, SimulationParameters *p)
{
  Line line(file);
  char buf[WORD];
  p->shipSpeed = ut_atof(line.Piece(' ', buf));
  return line.Finish();
}

int dc_Read_Wave_Factor(int file, WaveFactor *wave)
{
  Line line(file);
  WaveOf(line, wave);
  return line.Finish();
}

int dc_Read_Mag_Variation(int file, SimulationParameters *p)
{
  Line line(file);
  char buf[WORD];
  p->magneticVariation = ut_atof(Number(line.Piece(kDegree, buf)));
  line.Piece(' ', buf);  // the one space
  p->variationHemisphere = line.Piece(' ', buf)[0];
  WaveOf(line, &p->variationWave);
  return line.Finish();
}

int dc_Read_Wind_Speed(int file, SimulationParameters *p)
{
  return ValueAndWave(file, ' ', &p->windSpeed, &p->windSpeedWave);
}

int dc_Read_Wind_Direction(int file, SimulationParameters *p)
{
  return ValueAndWave(file, kDegree, &p->windDirection, &p->windDirectionWave);
}

int dc_Read_Temperature(int file, SimulationParameters *p)
{
  return ValueAndWave(file, ' ', &p->temperature, &p->temperatureWave);
}

int dc_Read_Depth(int file, SimulationParameters *p) { return ValueAndWave(file, ' ', &p->depth, &p->depthWave); }

int dc_Read_Parameters(int file, SimulationParameters *p)
{
  typedef int (*Reader)(int, SimulationParameters *);
  static const struct {
    const char *keyword;
    Reader read;
  } readers[] = {
      {"DEPTH", dc_Read_Depth},
      {"TEMPERATURE", dc_Read_Temperature},
      {"WIND_DIRECTION", dc_Read_Wind_Direction},
      {"WIND_SPEED", dc_Read_Wind_Speed},
      {"HEADING", dc_Read_Heading},
      {"SHIP_SPEED", dc_Read_Ship_Speed},
      {"MAGNETIC_VARIATION", dc_Read_Mag_Variation},
  };
  int used = 0;
  for (;;) {
    char word[WORD];
    int ended = 0;
    int n = dc_Read_File_Till(file, word, WORD, ' ', &ended);
    if (n == 0) return 0;  // end of file: the offset stays
    used += n;
    if (Is(word, "CONTINUE")) {
      char buf[WORD];
      Line line(file, ended);
      p->cycleSeconds = (uint16_t)ut_atoi(line.Piece('\n', buf));
      p->continueFlag = 1;
      return used + line.Finish();
    }
    if (Is(word, "RESTART")) {
      p->restartFlag = 1;
      return used + Line(file, ended).Finish();
    }
    for (const auto &r : readers) {
      // A keyword alone on its line names no value.
      if (Is(word, r.keyword) && !ended) {
        used += r.read(file, p);
        break;
      }
    }
  }
}

void dc_Reset_CNF_Reader(void)
{
  cnfOffset = 0;
  cnfFirstRead = true;
}

QMX_Status dc_Read_CNF_File(SimulationSwitches *sw, SimulationScenario *sc, SimulationParameters *p)
{
  if (sys_Removable_Card_Presence() != 1) return DC_NO_CARD;
  int fd = po_open(DC_SIMUL_CNF, O_RDONLY, 0);
  if (fd < 0) return DC_NO_FILE;

  p->cycleSeconds = 0;
  p->continueFlag = 0;
  if (cnfFirstRead) {
    p->restartFlag = 0;
    cnfFirstRead = false;
  }

  if (cnfOffset != 0) {
    if (po_lseek(fd, cnfOffset, SEEK_SET) != cnfOffset) {
      po_close(fd);
      return DC_FILE_ERROR;
    }
    cnfOffset += dc_Read_Parameters(fd, p);
  } else {
    char buf[WORD];
    int used = SkipLines(fd, 3);
    Line log(fd);
    sc->logOn = Is(log.Piece('\n', buf), "LOG ON") ? 1 : 0;
    used += log.Finish();
    used += SkipLines(fd, 1);
    if (p->restartFlag == 1) {
      // Switches, position, date and time keep their values.
      p->restartFlag = 0;
      used += SkipLines(fd, 13);
    } else {
      for (int i = 0; i < DC_SENTENCE_COUNT; ++i) {
        Line line(fd);
        line.Piece('\n', buf);
        sw->on[i] = strlen(buf) >= 6 && buf[4] == 'O' && buf[5] == 'N' ? 1 : 0;
        used += line.Finish();
      }
      used += SkipLines(fd, 1);
      used += dc_Read_Latlong(fd, &sc->latitude);
      used += dc_Read_Latlong(fd, &sc->longitude);
      used += dc_Read_Date(fd, &sc->date);
      used += dc_Read_Time(fd, &sc->time);
    }
    used += SkipLines(fd, 1);
    used += dc_Read_Parameters(fd, p);
    cnfOffset += used;
  }

  if (po_close(fd) != 0) return DC_FILE_ERROR;
  if (p->restartFlag == 1) cnfOffset = 0;
  return QMX_SUCCESS;
}

QMX_Status dc_Arm_Debugger(const char *path, const char *text)
{
  if (sys_Removable_Card_Presence() != 1) return DC_NO_CARD;
  int fd = po_open(path, O_WRONLY | O_CREAT | O_APPEND, 0666);
  if (fd < 0) return DC_FILE_ERROR;
  int n = (int)strlen(text);
  po_write(fd, text, n);
  po_write(fd, "\r\n", 2);
  if (po_close(fd) != 0) return DC_FILE_ERROR;
  return QMX_SUCCESS;
}
