// Navaid abbreviations and photo markers collected while a picture is
// drawn, with their screen positions, so that the front end can find the
// label or the photo under the cursor and the port guide can open the photo.
//
// One list of each per fast-zoom slot; the drawing task writes the list of
// the slot it draws (presentDrawingIndex).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum : int32_t {
  PL_COLLECT_SLOTS = 16,
  PL_NAVAID_LABELS = 500,
  PL_PHOTOS = 100,
  PL_LABEL_CHARS = 20,
  PL_PHOTO_NAME = 50,
  PL_PHOTO_PATH = 138,
  PL_SEARCH_DISTANCE = 8,
};

struct NavaidAbbrvInfo {
  int32_t x, y;
  char text[PL_LABEL_CHARS];  // not terminated when full
};
static_assert(sizeof(NavaidAbbrvInfo) == 28, "label record");

struct PhotoInfo {
  int32_t x, y;
  char name[3][PL_PHOTO_NAME];
  char path[PL_PHOTO_PATH];
  double orientation;
};
static_assert(sizeof(PhotoInfo) == 304, "photo record");

extern NavaidAbbrvInfo pl_NavaidAbbrvInfoArray[PL_COLLECT_SLOTS][PL_NAVAID_LABELS];
extern int32_t pl_NavaidAbbrvCounter[PL_COLLECT_SLOTS];
extern PhotoInfo pl_PhotoInfoArray[PL_COLLECT_SLOTS][PL_PHOTOS];
extern int32_t pl_PhotoCounter[PL_COLLECT_SLOTS];
// The fast-zoom slot the drawing task is drawing.
extern int32_t presentDrawingIndex;

// Records a label at (x, y) in the list of the slot being drawn (its first
// 20 characters); nothing once the list holds 500. 0x80000000.
QMX_Status pl_AddNavaidAbbrv(int32_t x, int32_t y, const char *text);
// The first recorded label within 8 pixels of (x, y) in both directions:
// *found 1 and the label, at most 20 characters and a terminator (text holds
// 21 bytes); else *found 0 and an empty text. 0x80000000.
QMX_Status pl_SearchNavaidAbbrvString(int32_t x, int32_t y, int32_t *found, char *text, int32_t slot);
QMX_Status pl_InitializeNavaidAbbrvInfoArray(int32_t first, int32_t last);

// Photo records: appended by the collector (false once the list holds 100).
bool pl_AddPhoto(const PhotoInfo *photo);
// 1 and the index of the first photo within 8 pixels of (x, y), else 0 and 0.
int32_t pl_SearchForPhoto(int32_t x, int32_t y, int32_t *index, int32_t slot);
QMX_Status pl_InitializePhotoInfoArray(int32_t first, int32_t last);

// Card form of a stored image path, in place: backslashes become slashes,
// a-z upper case. 0x80000000.
QMX_Status krm_FormatImagesPath(char *path);
// Splits an object name text at ';' into up to three names, each terminated
// and at most 49 characters.
void pl_SplitPhotoNames(const char *text, char names[3][PL_PHOTO_NAME]);
// The card path of a photo: the stored path (at most 128 characters) in card
// form, then the image number in decimal when `image` is not negative; cut
// to fit the 138-byte field.
void pl_MakePhotoPath(const char *stored, int64_t image, char path[PL_PHOTO_PATH]);

struct MapContext;
struct ResourceContext;
struct FeatureInfo;
// Records the abbreviation (`abrchr`) of a navaid object drawn at (x, y):
// its text in the description language, cut at 255 characters, of which
// the first 20 are kept. The attribute reader's or text lookup's status when
// the object has no abbreviation.
QMX_Status pl_CollectNavaidsAbbrInfo(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, int32_t x,
                                     int32_t y);
// Records a photo object drawn at (x, y): up to three names from OBJNAM, the
// card path from flpath and imgfil, the orientation. A fatal status of a
// lookup is returned and nothing recorded.
QMX_Status pl_CollectPhotoInfo(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, int32_t x, int32_t y);
