// Entries of the tasks of the NMEA and navigation subsystem, and the two
// start-up steps the loader asks of it.
//
// Every entry follows the kernel's hand-shake: read the argument, set up
// its own state, post its init semaphore, then wait for its work forever.
#pragma once

#include "kernel/utilities/qmx_status.h"

// Hardware description step of the start-up: nothing to describe on this
// board; always 0x80000000.
QMX_Status dc_fe_SUB_HwSysDescInit(void);

// Flash preparation for an armed test mode (key logging: "acquire.flg" and
// "repmode" in the card's log folder; replay: "replay.flg", "keyboard.log"
// and "repmode"): reads "repmode" and returns the status of that read.
// 0x80000000 at once when no test mode is armed. The loader starts the
// simulator only on 0x80000000.
QMX_Status dc_ScratchNoScratch(void);

// NAV_ENG (slot 2, priority 50): sets up its context, page 7 and the
// sensor-box pool of page 6, posts NE_INIT, then runs the navigation engine
// (backend/engine/be_engine.h). The argument is not used.
void *Task_Navigation_Engine(void *argument);

// EXT_OUT (slot 6, priority 60): sets up pages 5 and 6, posts EO_INIT, then
// waits on NMEA_EV (mask 0x307, 103 tries) and runs its pass: source
// supervision, merges, output sentences (backend/io/nm_output_task.h). The
// argument is not used.
void *Task_External_Output(void *argument);

// EXT_IN1-EXT_IN3 (slots 3-5, priority 70): `argument` points to the input
// number n (1-3), read before anything else, because the loader reuses its
// storage for the next input task; then posts semaphore n + 1 (EI1_INT,
// EI2_INT, EI3_INT) and serves its serial port: n = 1 port 3, 2 port 1,
// 3 port 4 (backend/io/nm_input_task.h).
void *Task_External_Input(void *argument);

// The simulator, run as EXT_IN2 (slot 4, priority 70) in simulation mode,
// with no argument: posts EI2_INT, then plays the card's script into input
// page 1 (backend/testmodes/dc_simul.h).
void *dc_Start_Simulation(void *argument);
