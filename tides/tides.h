// Tides and currents: the fixed-point prediction engine and its interface.
#pragma once

#include "tides/tc_fixed.h"
#include "tides/tc_constituents.h"
#include "tides/tc_tide.h"
#include "tides/tc_secondary.h"
#include "tides/tc_current.h"
#include "tides/tc_sunmoon.h"
#include "tides/tc_bridge.h"
#include "tides/tc_station.h"
#include "tides/tc_ba_station.h"
#include "tides/tc_ba_core.h"
#include "tides/tc_ba_tide.h"
#include "tides/tc_ba_stream.h"
#include "tides/tc_noaa.h"
#include "tides/tc_interface.h"
#include "tides/tc_portcode.h"
