// Storage of the NMEA pages and the navigation data page.
#include "backend/io/be_pages.h"

// Gives the kernel's shared pages their memory: static buffers that start out zero and are aligned
// to 8 bytes, because page structs are laid over the raw bytes.
alignas(8) uint8_t QMXPage_NmeaInput1[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) uint8_t QMXPage_NmeaInput2[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) uint8_t QMXPage_NmeaInput3[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) uint8_t QMXPage_PrivateInput1[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) uint8_t QMXPage_PrivateInput2[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) uint8_t QMXPage_NmeaOutput[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) uint8_t QMXPage_NmeaBkendDB[QMX_NMEA_POOL_PAGE_SIZE];
alignas(8) uint8_t QMXPage_NavDataBkendDB[QMX_NAVDATA_PAGE_SIZE];

// The NMEA pages share one size constant, so these checks hold for all seven.
static_assert(sizeof QMXPage_NmeaInput1 == 47764, "an NMEA page is 47,764 bytes");
static_assert(sizeof QMXPage_NmeaBkendDB == 47764, "an NMEA page is 47,764 bytes");
static_assert(sizeof QMXPage_NavDataBkendDB == 168, "the navigation data page is 168 bytes");
