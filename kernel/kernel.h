// Kernel and platform services: what the rest of the plotter may use.
#pragma once

#include "kernel/qmx_status.h"
#include "kernel/qmx.h"
#include "kernel/sys_path.h"
#include "kernel/qmx_queue.h"
#include "kernel/qmx_event.h"
#include "kernel/qmx_page.h"
#include "kernel/startup.h"
#include "kernel/ut_string.h"
#include "kernel/ut_calendar.h"
#include "kernel/pc_file.h"
#include "kernel/sys_card.h"
