// The loader: builds the run-time world in a fixed order and starts the
// tasks one by one.
#include "shell/startup/sh_task_loader.h"
#include "shell/controller/fe_loop.h"
#include "shell/startup/sh_upcalls.h"

#include <sched.h>

#include "backend/be_tasks.h"
#include "backend/io/be_pages.h"
#include "chart/card/dc_file.h"
#include "chartdraw/upcalls/drch_services.h"
#include "frontend/task/fe_tasks.h"
#include "kernel/kernel.h"
#include "userdata/ud_services.h"

// Line parameters of the instrument ports (4800 baud) and the sensor-box
// port (9600 baud): 8 data bits, no parity, one stop bit, whole lines ending
// in a line feed.
static const SerialParams commGPSParams = {4800, 48, 0, 0, 0, 1, 10};
// Same layout as the table above: only the baud rate differs, and the last two fields are what
// make a read end at character 10, the line feed. Port 4 takes this set, ports 1 and 3 the other.
static const SerialParams commSBParams = {9600, 48, 0, 0, 0, 1, 10};

// Any one of these three files asks for simulation. ld_SimulationSelected reads them to decide and
// deletes all three when the preparation fails.
static const char *const ld_FlagFiles[] = {
    "/mnt/CF/log/simul.flg",
    "/mnt/CF/log/replay.flg",
    "/mnt/CF/log/acquire.flg",
};

// The simulation decision. A missing card, missing simulation files or a
// failed flash preparation only switch simulation off.
static bool ld_SimulationSelected(void)
{
  // This return comes before pc_system_init, so nothing has been opened yet and pc_system_close is
  // not called.
  if (sys_Removable_Card_Presence() != 1) return false;
  // pc_system_init reports success as nonzero, unlike the QMX_Status calls beside it. The
  // configuration file is looked for only after that, and without it the flag files are neither
  // read nor deleted.
  if (pc_system_init() != 0 && dc_Check_File("/mnt/CF/log/simul.cnf") == QMX_SUCCESS) {
    bool flagged = false;
    for (const char *flag : ld_FlagFiles) {
      if (dc_Check_File(flag) == QMX_SUCCESS) {
        flagged = true;
        break;
      }
    }
    if (flagged) {
      // The chosen simulation returns with the pc system still open; every later exit of this
      // function closes it.
      if (dc_ScratchNoScratch() == QMX_SUCCESS) return true;
      // Removing the flags keeps the next start from trying the same preparation again. Delete
      // results are ignored, since usually not all three files exist.
      for (const char *flag : ld_FlagFiles) dc_Delete_File(flag);
    }
  }
  pc_system_close(0);
  return false;
}

// Makes the semaphores in two batches with the input mutexes between them. A fatal status ends the
// work at once, and what was already made stays; a status that is not fatal is passed over.
static QMX_Status ld_CreateSemaphores(void)
{
  struct Made {
    int n;
    const char *name;
    unsigned count;
  };
  // A count of 0 makes the first wait block until somebody posts, as with NE_INIT, on which the
  // creation of NAV_ENG waits. A count of 1 lets the first taker straight through, as a lock
  // needs.
  static const Made first[] = {
      {NE_INIT, "NE_INIT", 0}, {EO_INIT, "EO_INIT", 0}, {EI1_INT, "EI1_INT", 0}, {EI2_INT, "EI2_INT", 0},
      {EI3_INT, "EI3_INT", 0}, {FE_INT, "FE_INT", 0},   {KBD_INT, "KBD_INT", 0}, {DRC_INT, "DRC_INT", 0},
      {CDR_INT, "CDR_INT", 0}, {BKP_INT, "BKP_INT", 1}, {BKP_SEM, "BKP_SEM", 1}, {DGN_END, "DGN_END", 0},
  };
  static const Made then[] = {
      {PCAS_FL, "PCAS_FL", 1},     {FZ_STR, "FZ_STR", 1}, {TCL_SEM, "TCL_SEM", 1},
      {CFINT_SEM, "CFINT_SEM", 0}, {TIME, "TIME", 1},
  };
  for (const Made &m : first) {
    QMX_Status st = Create_QMX_Semaphore(m.n, m.name, m.count);
    if (qmx_IsFatal(st)) return st;
  }
  // These three guard the NMEA input pages. They are made here and not in ld_CreatePageMutexes, so
  // both functions must have run before ld_InitPages.
  for (int n : {QMX_MUTEX_NMEA_INPUT1, QMX_MUTEX_NMEA_INPUT2, QMX_MUTEX_NMEA_INPUT3}) {
    QMX_Status st = Create_QMX_Mutex(n, QMX_MUTEX_FAST);
    if (qmx_IsFatal(st)) return st;
  }
  for (const Made &m : then) {
    QMX_Status st = Create_QMX_Semaphore(m.n, m.name, m.count);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

static QMX_Status ld_CreateEventGroups(void)
{
  // The position in this list is the event group's number. A larger QMX_EVENT_GROUP_COUNT without
  // a new name here would still compile and pass a null name.
  static const char *const names[QMX_EVENT_GROUP_COUNT] = {
      "NMEA_EV", "SHUT_MGT", "RTM_MGT", "GPS_SRC", "DEPTHSOURCE_EVT", "TEMPSOURCE_EVT",
  };
  for (int n = 0; n < QMX_EVENT_GROUP_COUNT; n++) {
    QMX_Status st = Create_QMX_Event_Group(n, names[n]);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

static QMX_Status ld_CreatePageMutexes(void)
{
  struct Made {
    int n;
    int kind;
  };
  // A recursive mutex may be locked again by the thread that already holds it, where a fast one
  // would block that thread on itself. Changing a kind therefore means checking for nested locking
  // of routes, marks, tracks and side tables.
  static const Made made[] = {
      {QMX_MUTEX_BKEND, QMX_MUTEX_FAST},       {QMX_MUTEX_NAVDATA, QMX_MUTEX_FAST},
      {QMX_MUTEX_ROUTE, QMX_MUTEX_RECURSIVE},  {QMX_MUTEX_MARKS, QMX_MUTEX_RECURSIVE},
      {QMX_MUTEX_TRACKS, QMX_MUTEX_RECURSIVE}, {QMX_MUTEX_SIDE_TABLES, QMX_MUTEX_RECURSIVE},
      {QMX_MUTEX_NMEA_OUTPUT, QMX_MUTEX_FAST},
  };
  for (const Made &m : made) {
    QMX_Status st = Create_QMX_Mutex(m.n, m.kind);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

static QMX_Status ld_InitPages(void)
{
  struct Made {
    int page;
    int mutex;
    uint8_t *data;
  };
  // A mutex of -1 marks a page without a lock: the two private input pages are set up with a null
  // lock.
  const Made made[] = {
      {QMX_PAGE_NMEA_INPUT1, QMX_MUTEX_NMEA_INPUT1, QMXPage_NmeaInput1},
      {QMX_PAGE_PRIVATE_INPUT1, -1, QMXPage_PrivateInput1},
      {QMX_PAGE_NMEA_INPUT2, QMX_MUTEX_NMEA_INPUT2, QMXPage_NmeaInput2},
      {QMX_PAGE_PRIVATE_INPUT2, -1, QMXPage_PrivateInput2},
      {QMX_PAGE_NMEA_INPUT3, QMX_MUTEX_NMEA_INPUT3, QMXPage_NmeaInput3},
      {QMX_PAGE_NMEA_OUTPUT, QMX_MUTEX_NMEA_OUTPUT, QMXPage_NmeaOutput},
      {QMX_PAGE_BKEND, QMX_MUTEX_BKEND, QMXPage_NmeaBkendDB},
      {QMX_PAGE_NAVDATA, QMX_MUTEX_NAVDATA, QMXPage_NavDataBkendDB},
  };
  for (const Made &m : made) {
    // The negative number must be caught before it is used as an index into the mutex table.
    pthread_mutex_t *lock = m.mutex < 0 ? nullptr : &QMX_Mutexes_Table[m.mutex];
    QMX_Status st = qmx_InitPage(&QMX_Pages_Table[m.page], lock, m.data, -1, 0);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

// Turns a device code into a status: 0 stays success, and any other code, say 5, becomes 5 with
// the device layer's bits added.
static QMX_Status ld_Device(int code) { return code == 0 ? QMX_SUCCESS : (QMX_Status)code | QMX_DEVICE_LAYER; }

// A port that cannot be opened (nothing attached to its path yet) does not
// stop the start: the device layer keeps it as a quiet line, says so once,
// and opens it when the instrument appears.
static QMX_Status ld_OpenPort(int port, const SerialParams &p)
{
  // The result is dropped on purpose, so the checks on ld_OpenPort in ld_OpenDevices always pass.
  sys_SD_Open(port, p.baud, p.char_size, p.flags1, p.flags2, p.flags3, p.end_switch, p.end_char);
  return QMX_SUCCESS;
}

// Sensor board, console mode, port locks, sonar power, serial ports, keypad
// and encoder; stops at the first failure.
static QMX_Status ld_OpenDevices(void)
{
  QMX_Status st;
  if ((st = ld_Device(sys_SB_Open())) != QMX_SUCCESS) return st;
  if ((st = ld_Device(sys_Reset_SB())) != QMX_SUCCESS) return st;
  if ((st = ld_Device(sys_Set_LCD_mode(1))) != QMX_SUCCESS) return st;
  // Only a fatal status stops here, unlike the device calls around it, where anything but success
  // does.
  if (qmx_IsFatal(st = SD_Initialize())) return st;
  if ((st = ld_Device(sys_FF_Enable(0, 1))) != QMX_SUCCESS) return st;
  if ((st = ld_OpenPort(1, commGPSParams)) != QMX_SUCCESS) return st;
  if ((st = ld_OpenPort(3, commGPSParams)) != QMX_SUCCESS) return st;
  if ((st = ld_OpenPort(4, commSBParams)) != QMX_SUCCESS) return st;
  // The encoder is opened only if the keypad was, and a failure of either gives the same status.
  if (sys_KB_Open() != 0 || sys_Encoder_Open() != 0) return QMX_ERR_KEYPAD_OPEN;
  return QMX_SUCCESS;
}

// The slot goes in twice, as the place in the task table and as a number among the task's own
// parameters. The init argument names the semaphore on which the creation waits, so it must exist
// before this call.
static void ld_CreateTask(int slot, const char *name, QMX_TaskEntry entry, void *argument, int stack, int priority,
                          int init)
{
  Handle_Error(Create_QMX_Task(slot, name, entry, slot, argument, stack, priority, init));
}

void *Task_Loader(void *argument)
{
  sh_ConnectUpcalls();
  Handle_Error(dc_fe_SUB_HwSysDescInit());
  // Decided once, before any device or task exists; the same answer is announced to the host and
  // later picks the input tasks.
  const bool simulation = ld_SimulationSelected();
  sys_AnnounceHost(simulation);

  Handle_Error(ld_CreateSemaphores());

  Handle_Error(Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 5));
  Handle_Error(Frontend_Queues_Create());
  Handle_Error(Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5));
  Handle_Error(Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15));

  Handle_Error(ld_CreateEventGroups());
  Handle_Error(ld_CreatePageMutexes());
  // The pages take pointers to mutexes, so both mutex steps come first.
  Handle_Error(ld_InitPages());
  Handle_Error(fd_Alloc_Frontend_Heap());
  Handle_Error(ld_OpenDevices());

  ld_CreateTask(NAV_ENG, "NAV_ENG", Task_Navigation_Engine, argument, 8192, 50, NE_INIT);
  ld_CreateTask(EXT_OUT, "EXT_OUT", Task_External_Output, argument, 4096, 60, EO_INIT);
  if (simulation) {
    // Simulation replaces all three input tasks with one, which uses the slot and semaphore of the
    // second; slots EXT_IN1 and EXT_IN3 get no task.
    ld_CreateTask(EXT_IN2, "EXT_IN2", dc_Start_Simulation, nullptr, 4096, 70, EI2_INT);
  } else {
    // One number for the three input tasks: each reads it before it posts.
    int input = 1;
    // The variable may change for the next task, and go out of scope after the third, only because
    // creation returns after the task has posted.
    ld_CreateTask(EXT_IN1, "EXT_IN1", Task_External_Input, &input, 4096, 70, EI1_INT);
    input = 2;
    ld_CreateTask(EXT_IN2, "EXT_IN2", Task_External_Input, &input, 4096, 70, EI2_INT);
    input = 3;
    ld_CreateTask(EXT_IN3, "EXT_IN3", Task_External_Input, &input, 4096, 70, EI3_INT);
  }
  ld_CreateTask(FR_END, "FR_END", Task_Frontend, argument, 65536, 50, FE_INT);
  ld_CreateTask(DRAWCH, "DRAWCH", Task_DrawChart, argument, 16384, 45, DRC_INT);
  ld_CreateTask(CNTDRCH, "CNTDRCH", Task_ControlDrawChart, argument, 4096, 60, CDR_INT);
  ld_CreateTask(FL_BKP, "FL_BKP", Task_Backup, argument, 20480, 20, BKP_INT);
  ld_CreateTask(KBD_MGR, "KBD_MGR", Task_Keyboard, argument, 4096, 60, KBD_INT);
  // Ending this thread leaves the tasks running and releases the join in Task_Loader_Creation.
  return nullptr;
}

QMX_Status Task_Loader_Creation(void)
{
  if (mtThread_Create(&QMX_Task_Table[LOADER_TASK], SCHED_RR, 45, Task_Loader, nullptr) != 0) {
    return QMX_ERR_TASK_CREATE;
  }
  // The join comes before the wait for FR_END because the loader thread is what creates that task.
  if (pthread_join(QMX_Task_Table[LOADER_TASK], nullptr) != 0) return QMX_ERR_TASK_CREATE;
  if (Wait_QMX_Task(FR_END) != QMX_SUCCESS) return QMX_ERR_TASK_CREATE;
  return QMX_SUCCESS;
}
