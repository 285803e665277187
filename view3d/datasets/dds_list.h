// The terrain datasets of the card for the 3D view: the list of datasets
// with their extents, the lookup of the dataset that covers a position,
// opening and closing (each switch empties tiles, textures and geometry),
// the "DUMMY" placeholder when no dataset covers the boat, and the texture
// link index of the open dataset.
//
//   InitDdsmgr();                       // at 3D initialisation
//   char **names = GetDdsnameList();    // filled by the caller, then
//   UpdateDdsRects(count);
//   char name[32];
//   if (LookForValidDds(x, y, name) == 0) M3dOpenDataset(name);
//   else M3dOpenDummyDataset();
//
// Positions are Mercator metres. Opening, closing and resetting run on the
// 3D loop's thread, or on the interface's while the loop is stopped.
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <cstdint>

constexpr int32_t DDS_MAX = 100;
constexpr int32_t DDS_NAME_SIZE = 32;
// Half the Mercator circumference: a dataset reaching beyond it crosses the
// date line.
constexpr double DDS_HALF_WORLD = 20038300.0;

enum : int32_t {
  DDS_ERR_TOO_MANY = -23,
  DDS_ERR_NOT_INIT = -24,
  DDS_ERR_OPEN = -15,
  DDS_ERR_LINK_FILE = -21,
  DDS_ERR_NONE = -28,
  DDS_ERR_NO_TILE = -29,
};

struct DdsRect {
  int32_t valid;  // 1 when the extents could be read
  double x0, y0, x1, y1;
};

extern char sDdsNameMatrix[DDS_MAX][DDS_NAME_SIZE];
extern char *sDdsNameList[DDS_MAX];
extern int32_t sDdsCount;
extern DdsRect sDdsmgrRectList[DDS_MAX];
extern int32_t gDummyDDS;
extern int32_t gTextureLinkFileOpen;
extern pthread_mutex_t gOperationLinkFileMutex;
// Held while a texture link index is open; released by whichever thread
// closes it, so a binary semaphore.
extern sem_t gTextureLinkFileMutex;

void InitDdsmgr(void);
void ResetDdsmgr(void);
char **GetDdsnameList(void);
// Reads the extents of the first count listed datasets: 0 when one could
// be read, -23 above 100 (nothing stored), -28 for count <= 0 or none read.
int32_t UpdateDdsRects(int32_t count);
// A dataset file's extents: 0; -24 before 3D initialisation; -15 (all 0.0)
// when it cannot be read. adjust = 1 moves extents across the date line.
int32_t M3dGetDatasetBounds(const char *name, double *x0, double *y0, double *x1, double *y1, int32_t adjust);
// The date-line type of extents: 360, -360 or 0.
int32_t DdsTypeOf(double x0, double x1);
// Opens a listed dataset covering the position with a tile there: 0 with
// the name; -28 when none covers it (or none covering it opens); -29 with
// the last opened one when none has a tile there (it stays open). `name`
// holds DDS_NAME_SIZE bytes.
int32_t LookForValidDds(double x, double y, char *name);
// 1 when the open dataset has a tile at the position.
int32_t M3dIsInDataset(double x, double y);
int32_t M3dOpenDataset(const char *name);
void M3dOpenDummyDataset(void);
void M3dCloseDataset(void);
void M3dResetTileAndTxt(void);
int32_t M3dOpenTextureLinkFile(const char *name);
void M3dCloseTextureLinkFile(void);
