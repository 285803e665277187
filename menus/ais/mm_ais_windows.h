// The AIS windows: the target list, the target details and the CPA and
// TCPA limit dialogs, built with the table windows of mm_aisw.h.
#pragma once

#include "menus/mm_aisw.h"

extern AisWindow ListTarWinWD, TargetWinWD, AISCpaWinWD, AISTCpaWinWD;
