// Routes, marks and tracks: what the rest of the plotter may use.
#pragma once

#include "userdata/backup/bk_task.h"
#include "userdata/memory/rtm_chart_services.h"
#include "kernel/devices/sys_flash.h"
