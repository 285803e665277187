// Storage of the NMEA pages (shared pages 0-6) and of the navigation data
// page (shared page 7). The loader registers them as shared pages; the input
// tasks, the simulator, the output task and the navigation engine fill them.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_page.h"

alignas(8) extern uint8_t QMXPage_NmeaInput1[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_NmeaInput2[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_NmeaInput3[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_PrivateInput1[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_PrivateInput2[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_NmeaOutput[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_NmeaBkendDB[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) extern uint8_t QMXPage_NavDataBkendDB[QMX_NAVDATA_PAGE_SIZE];
