// Map directory and map headers: the maps of every open chart of one chart
// level, read from the chart's map-directory record (type 4) and the map
// header records (type 17) it points at.
#pragma once

#include <cstdint>

#include "chart/files/ch2_record.h"

enum : int32_t { CH2_MAX_MAPS = 3000 };

enum : QMX_Status {
  CH2_ERR_LATITUDE = 0x8105u,    // a latitude (Mercator y) beyond the limit
  CH2_ERR_MAP_HEADER = 0x8118u,  // a directory entry does not point at a map header
  CH2_DIRECTORY_FULL = 0x10008105u,
};

struct MapHeader {
  int32_t chart;  // ChartId of the chart holding the map
  int32_t index;  // position in its chart's map-directory record
  int32_t zmax;   // coarsest zoom shift
  uint16_t word0, word2;
  int32_t x1, y1, x2, y2;  // Mercator metres; x2 < x1 across 180 degrees
  uint16_t word20, word22;
  int32_t width, height;  // map pixels
  uint16_t word32, word34;
  uint32_t long36, long40, long44;
  uint32_t firstLayer;  // address of the first layer or block record
  double lengthAtZmax;  // reference lengths, metres
  double lengthAtZero;
  int32_t zoomOutAllowance;  // 6
  int32_t coarseShift;       // 14
};

struct MapDirectory {
  int32_t count;
  MapHeader map[CH2_MAX_MAPS];
};

// Count 0 and every entry cleared. 0x80000000.
QMX_Status ch2_ClearMapDirectory(MapDirectory *dir);
// The same for a directory whose entries past its count are zero already
// (static storage, and every directory once cleared, since a load writes
// only the entry at the count): only the entries up to the count are
// written, so the pages of entries never used stay untouched.
QMX_Status ch2_EmptyMapDirectory(MapDirectory *dir);
// Appends the maps of one chart; *count := the directory's count.
// 0x1000810D not a chart, 0x8101 no map directory, 0x8118 a bad entry (the
// maps read so far stay), 0x10008105 the directory is full.
QMX_Status ch2_LoadMapDirectory(int32_t chart, MapDirectory *dir, int32_t *count);
// Reads the type-17 record at the cursor's position.
QMX_Status ch2_ReadMapHeader(RecordContext *ctx, int32_t index, MapHeader *header);
// North-south length between two Mercator y values scaled by 2^-(zoomA - zoomB).
QMX_Status ch2_CalcField(int32_t yA, int32_t yB, int32_t zoomA, int32_t zoomB, double *length);
// Clears `dir` and loads the maps of `n` charts in turn (every chart even
// after a failure); *count := the final count. The last fatal status met,
// else the status of the last load.
QMX_Status ctk2r_InitMapDirectory(MapDirectory *dir, const int32_t *charts, int32_t n, int32_t *count);
// The same on the kernel's default directory.
QMX_Status ctk2_InitMapDirectory(const int32_t *charts, int32_t n, int32_t *count);
