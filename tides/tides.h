// Tides and currents: the fixed-point prediction engine and its interface.
#pragma once

#include "tides/prediction/tc_fixed.h"
#include "tides/prediction/tc_constituents.h"
#include "tides/prediction/tc_tide.h"
#include "tides/prediction/tc_secondary.h"
#include "tides/prediction/tc_current.h"
#include "tides/prediction/tc_sunmoon.h"
#include "tides/prediction/tc_bridge.h"
#include "tides/stations/tc_station.h"
#include "tides/stations/tc_ba_station.h"
#include "tides/prediction/tc_ba_core.h"
#include "tides/stations/tc_ba_tide.h"
#include "tides/stations/tc_ba_stream.h"
#include "tides/stations/tc_noaa.h"
#include "tides/stations/tc_interface.h"
#include "tides/stations/tc_portcode.h"
