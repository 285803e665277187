// Routes, marks and tracks: what the rest of the plotter may use.
#pragma once

#include "userdata/bk_task.h"
#include "userdata/rtm_chart_services.h"
#include "userdata/sys_flash.h"
