// The simulator task: plays the script second by second into input page 1.
#include <cstring>

#include "backend/engine/be_nmea_page.h"
#include "backend/testmodes/dc_simul.h"
#include "backend/testmodes/dc_testmode.h"
#include "backend/nmea/nm_decode.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/devices/sys_log.h"
#include "kernel/startup/startup.h"

// The overview puts every simulator and test file in the card's log folder.
const char *const DC_SENTENCE_LOG = "/mnt/CF/log/nmeastr.txt";

namespace {

QMX_Page *Page() { return &QMX_Pages_Table[QMX_PAGE_NMEA_INPUT2]; }
NmeaPoolPage *PageData() { return (NmeaPoolPage *)Page()->data; }

typedef QMX_Status (*Decoder)(NmeaDB *, const char *);

// Says in the log and on screen that the script gives nothing to play, and
// why; the task then ends.
void RefuseScript(QMX_Status read)
{
  uint32_t why = read == QMX_SUCCESS ? DC_SCRIPT_NO_BLOCK : DC_SCRIPT_UNREADABLE;
  if (why == DC_SCRIPT_UNREADABLE)
    sys_Log(SYS_LOG_WARNING, "simulator script /mnt/CF/log/simul.cnf refused: it cannot be read (0x%x)",
            (unsigned)read);
  else
    sys_Log(SYS_LOG_WARNING,
            "simulator script /mnt/CF/log/simul.cnf refused: no first parameter block ends with CONTINUE");
  AlarmMsg alarm = {};
  alarm.code = DC_ALARM_SCRIPT_REFUSED;
  alarm.data[0] = why;
  Send_Alarm(alarm, 1);
}

// Logs and decodes one sentence into page 1; *published counts it. Without
// a decoder the sentence is only logged.
void Publish(const SimulationScenario *sc, const char *line, Decoder decode, uint32_t bit, int *published)
{
  Handle_Error(qmx_LockPage(Page()));
  if (sc->logOn == 1) {
    char text[DC_SENTENCE_BUFFER];
    size_t n = strcspn(line, "\r\n");
    memcpy(text, line, n);
    text[n] = '\0';
    dc_Arm_Debugger(DC_SENTENCE_LOG, text);  // a failed log write is ignored
  }
  if (decode != nullptr) {
    decode(&PageData()->db, line);
    PageData()->receivedMask |= bit;
  }
  Handle_Error(qmx_UnlockPage(Page()));
  ++*published;
}

}  // namespace

void dc_Simulation_Step(const SimulationSwitches *sw, SimulationScenario *sc, const SimulationParameters *p,
                        uint32_t *ticks, uint32_t *second)
{
  dc_Get_Latitude(sc, p);
  dc_Get_Longitude(sc, p);
  dc_Get_Date(sc);

  // The seconds keep their pace: the sleep ends 103 ticks after the last
  // one ended, whatever the work in between took (a task held up for a
  // whole second or more starts its pace again from now).
  const uint32_t now = Qmx_Retrieve_Clock();
  if ((uint32_t)(now - *second) >= 103) *second = now;
  *second += 103;
  Qmx_SleepUntil(*second);
  *ticks += 103;
  const uint32_t k = *ticks / 103;

  // The output task is told once, after the second's last sentence: it
  // runs below this task's priority, so it would not have looked earlier.
  char line[DC_SENTENCE_BUFFER];
  int published = 0;
  if (sw->on[DC_GLL] == 1) {
    dc_BulidGLL(sc, line);
    Publish(sc, line, nm_DecodeGLL, 0x8, &published);
  }
  if (sw->on[DC_VTG] == 1) {
    dc_BulidVTG(p, line);
    Publish(sc, line, nm_DecodeVTG, 0x200, &published);
  }
  if (sw->on[DC_GGA] == 1) {
    dc_BulidGGA(sc, line);
    Publish(sc, line, nm_DecodeGGA, 0x4, &published);
    dc_BulidGSA(line);
    Publish(sc, line, nm_DecodeGSA, 0x1000, &published);
  }
  if (sw->on[DC_RMC] == 1) {
    dc_BulidRMC(sc, p, line);
    Publish(sc, line, nm_DecodeRMC, 0x2, &published);
  }
  if (sw->on[DC_ZDA] == 1) {
    dc_BulidZDA(sc, line);
    Publish(sc, line, dc_DecodeZDA, 0x400, &published);
  }
  if (sw->on[DC_DPT] == 1 && k % 2 == 0) {
    dc_BulidDPT(p, line);
    Publish(sc, line, nm_DecodeDPT, 0x80, &published);
  }
  if (sw->on[DC_MWV] == 1 && k % 3 == 0) {
    dc_BulidMWV(p, line);
    Publish(sc, line, nullptr, 0, &published);
  }
  if (sw->on[DC_MTW] == 1 && k % 5 == 0) {
    dc_BulidMTW(p, line);
    Publish(sc, line, nm_DecodeMTW, 0x100, &published);
  }
  if (published > 0) Handle_Error(Set_Event(NMEA_EV, 0x2));

  dc_Get_UTC_Time(sc);
}

void *dc_Start_Simulation(void *argument)
{
  (void)argument;
  SimulationSwitches sw = {};
  SimulationScenario sc = {};
  SimulationParameters p = {};

  dc_fe_SUB_HwSysDescInit();
  dc_Reset_CNF_Reader();
  dc_Reset_Clock();
  // A missing card or script leaves everything at 0: the task ends below.
  QMX_Status read = dc_Read_CNF_File(&sw, &sc, &p);
  dc_Get_UTC_Time(&sc);

  Handle_Error(qmx_LockPage(Page()));
  NmeaPoolPage *page = PageData();
  nm_InitStruct(&page->db);
  page->receivedMask = 0;
  page->echoedMask = 0;
  nm_ResetGLLFields(&page->db);
  nm_ResetVTGFields(&page->db);
  nm_ResetGGAFields(&page->db);
  nm_ResetGSAFields(&page->db);
  nm_ResetDPTFields(&page->db);
  nm_ResetRMCFields(&page->db);
  nm_ResetZDAFields(&page->db);
  nm_ResetMTWFields(&page->db);
  nm_ResetMWVFields(&page->db);
  Handle_Error(qmx_UnlockPage(Page()));
  Handle_Error(Release_Semaphore(EI2_INT));

  if (p.continueFlag != 1) {
    RefuseScript(read);
    return nullptr;
  }

  uint32_t ticks = 0;
  uint32_t second = Qmx_Retrieve_Clock();
  for (;;) {
    if (p.cycleSeconds == 0) Qmx_Sleep(1);
    for (unsigned i = 0; i < p.cycleSeconds; ++i) dc_Simulation_Step(&sw, &sc, &p, &ticks, &second);

    if (p.continueFlag == 1) {
      const uint16_t previous = p.cycleSeconds;
      dc_Read_CNF_File(&sw, &sc, &p);
      if (p.restartFlag == 1) dc_Read_CNF_File(&sw, &sc, &p);
      if (p.continueFlag == 0) {
        // The script ended without CONTINUE: its last values go on for ever.
        p.cycleSeconds = previous;
      } else if (p.continueFlag != 1) {
        return nullptr;
      }
    }
  }
}
