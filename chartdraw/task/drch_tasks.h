// Entries of the chart drawing task and its controller: Task_DrawChart and
// Task_ControlDrawChart, declared in chartdraw/upcalls/drch_services.h where the
// loader and the card code find them.
#pragma once

#include "chartdraw/upcalls/drch_services.h"
