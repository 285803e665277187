// The aerial-photo index: a chart's ".ap" companion (chart id mod 50 + 200)
// lists the top-down photos of its area in a tree of area and photo records.
// The searches find, ten at a time and in index order, the photos whose area
// meets a view and whose zoom range holds the view's zoom level; the photo
// files themselves lie in the card's top-down directory.
//
//   TopDownSearchState state;
//   TopDownPhotoList list;
//   QMX_Status s = ap_GetBestTopdownPhotosInfoInViewInDevice(ap, 1, range, x1, y1, x2, y2, &state, &list);
//   for (;;) {
//     draw(list);
//     if (s != AP_MORE) break;
//     s = ap_GetBestTopdownPhotosInfoInViewInDevice(ap, 0, range, x1, y1, x2, y2, &state, &list);
//   }
//
// The index is card data: a broken record sequence (a record out of the file,
// a jump backwards, a loop) ends the search with the warning AP_BAD_INDEX,
// which callers treat as "no photos"; photo names holding "/" or ".." are
// left out like photos whose file is missing.
#pragma once

#include <cstdint>

#include "chart/files/ch2_record.h"
#include "kernel/utilities/qmx_status.h"

inline constexpr QMX_Status AP_NOT_AN_INDEX = 0x10040001u;  // magic missing
inline constexpr QMX_Status AP_NO_INFO = 0x10040005u;       // no valid information record
inline constexpr QMX_Status AP_MORE = 0x1004000Du;          // 10 photos listed, more may follow
inline constexpr QMX_Status AP_NONE = 0x1004000Eu;          // no photo found since the first call
inline constexpr QMX_Status AP_BAD_INDEX = 0x10040011u;     // the record sequence is broken
inline constexpr QMX_Status AP_SHORT_INFO = 0x10040018u;    // information record below 130 bytes

inline constexpr uint32_t AP_MAGIC = 0x1103EF70u;

enum : uint32_t { AP_REC_PHOTO = 17, AP_REC_AREA = 19 };
enum : int32_t { AP_BATCH = 10, AP_NAME = 256 };

struct TopDownPhotoInfo {
  char name[AP_NAME];  // file name, NUL-terminated
  int32_t x1, y1, x2, y2;
  uint32_t width, height;
  int32_t lowest, highest;  // zoom levels
};

struct TopDownPhotoList {
  TopDownPhotoInfo photo[AP_BATCH];
  int16_t count;
};

struct TopDownSearchState {
  uint32_t next;  // file position at which the next call goes on
  int16_t found;  // photos found since the first call
};

// ---- Searches -------------------------------------------------------------------------------
// AP_MORE when the list holds 10 photos and the search can go on; success at
// the end of the index with photos found since the first call; AP_NONE
// without; AP_BAD_INDEX when the index is not well formed. The view area is
// x1, y1, x2, y2 in Mercator metres (x2 < x1 across the date line).

// Area test, zoom test, the file must exist.
QMX_Status ap_GetBestTopdownPhotosInfoInViewInDevice(int32_t chart, int32_t first, double range, int32_t x1, int32_t y1,
                                                     int32_t x2, int32_t y2, TopDownSearchState *state,
                                                     TopDownPhotoList *list);
// Area and zoom tests.
QMX_Status ap_GetBestTopdownPhotosInfoInView(int32_t chart, int32_t first, double range, int32_t x1, int32_t y1,
                                             int32_t x2, int32_t y2, TopDownSearchState *state, TopDownPhotoList *list);
// Area test, the file must exist.
QMX_Status ap_GetTopdownPhotosInfoInViewInDevice(int32_t chart, int32_t first, int32_t x1, int32_t y1, int32_t x2,
                                                 int32_t y2, TopDownSearchState *state, TopDownPhotoList *list);
// Area test only.
QMX_Status ap_GetTopdownPhotosInfoInView(int32_t chart, int32_t first, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                         TopDownSearchState *state, TopDownPhotoList *list);
// Every photo record (areas passed over) up to `total` photos since the
// first call, 10 per call; success as soon as the total is reached.
QMX_Status ap_GetTopDownHandlesInDevice(int32_t chart, int32_t first, int32_t total, TopDownSearchState *state,
                                        TopDownPhotoList *list);
QMX_Status ap_GetAllTopDownHandles(int32_t chart, int32_t first, int32_t total, TopDownSearchState *state,
                                   TopDownPhotoList *list);

// ---- Supporting operations ----------------------------------------------------------------------

// floor(log2(range) + 3.5).
int32_t ap_ZoomLevel(double range);
// Outcode of a point against an area: 1 above, 2 below, 4 right, 8 left.
uint32_t ap_Outcode(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Area a against area b: 2 a inside b, 0 apart, 1 overlapping.
int32_t ap_AreaAgainstArea(const int32_t a[4], const int32_t b[4]);
// 1 when the photo file exists in the top-down directory, else 0.
int32_t ap_CheckFile(const char *name);
// Success when the u32 at file offset 4 is the index magic, else AP_NOT_AN_INDEX.
QMX_Status ap_ChartPresence(int32_t chart);
// The index's information record, laid out like a chart's.
QMX_Status ap_ChartInfo(int32_t chart, ChartInfo *info);

// Record cursor operations over the index, bounded by the file like their
// chart twins (a record out of the file marks the cursor's fault).
void ap_SetRecordContext(RecordContext *ctx, int32_t chart, uint32_t position);
void ap_SetRecordPointer(RecordContext *ctx, uint32_t position);
void ap_MoveRecordPointer(RecordContext *ctx, int32_t n);
void ap_NextRecord(RecordContext *ctx);
uint32_t ap_GetRecordTypeAndLength(RecordContext *ctx);
uint32_t ap_GetNextRecordTypeAndLength(RecordContext *ctx);
uint32_t ap_FindRecord(RecordContext *ctx, uint32_t type);
bool ap_IsEndOfRecord(const RecordContext *ctx);
bool ap_IsRecordDeleted(const RecordContext *ctx);
