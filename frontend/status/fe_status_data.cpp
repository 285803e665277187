// The state the status machines share with the features: the plan
// status's quiet period, the new-marker flag and the front end's copies of
// the tide and current stations the drawing task placed. The machines that
// change it sit with the shell; the features only read or reset it. (The
// rejoin record of manual steering is the keys': keys/fe_dialog_knob.cpp.)
#include "frontend/status/fe_coding.h"
#include "frontend/status/fe_status.h"

uint32_t Plan_Info[2] = {0, 0};
int32_t MarkWinOpen = 0;

int32_t TC_FixStat = 0;
TideStationList feTideInfoList;
CurrStationList feCurrInfoList;
