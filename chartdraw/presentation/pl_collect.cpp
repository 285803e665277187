// Navaid abbreviations and photo markers.
#include "chartdraw/presentation/pl_collect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chartdraw/presentation/pl_attr_text.h"

// Keeps, for each drawing slot, a bounded list of text labels and a bounded list of photo records,
// both with screen positions. The two collectors read a feature's attributes, build a record and
// append it to the list of the slot in presentDrawingIndex; the searches take their slot as an
// argument and return the first entry near a point. The counters alone say how much of each array
// is valid: clearing a list only resets its counter, so older records stay behind it and must not
// be read.
NavaidAbbrvInfo pl_NavaidAbbrvInfoArray[PL_COLLECT_SLOTS][PL_NAVAID_LABELS];
int32_t pl_NavaidAbbrvCounter[PL_COLLECT_SLOTS];
PhotoInfo pl_PhotoInfoArray[PL_COLLECT_SLOTS][PL_PHOTOS];
int32_t pl_PhotoCounter[PL_COLLECT_SLOTS];
int32_t presentDrawingIndex = 0;

namespace {

// An index outside the array range falls back to list 0, so -1 and 16 both use the first list.
int32_t Slot(int32_t slot) { return slot >= 0 && slot < PL_COLLECT_SLOTS ? slot : 0; }

// The test is a square, not a circle: an offset of (8, 8) matches, (9, 0) does not.
bool Near(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
  return std::abs(ax - bx) <= PL_SEARCH_DISTANCE && std::abs(ay - by) <= PL_SEARCH_DISTANCE;
}

// Limits the low end of first and the high end of last only. A range wholly outside becomes empty:
// 20 to 30 turns into 20 to 15, and the callers' loops clear nothing.
void ClampRange(int32_t *first, int32_t *last)
{
  if (*first < 0) *first = 0;
  if (*last >= PL_COLLECT_SLOTS) *last = PL_COLLECT_SLOTS - 1;
}

}  // namespace

QMX_Status pl_AddNavaidAbbrv(int32_t x, int32_t y, const char *text)
{
  const int32_t s = Slot(presentDrawingIndex);
  // A full list drops the label but still reports success, so the caller cannot tell the
  // difference.
  if (pl_NavaidAbbrvCounter[s] >= PL_NAVAID_LABELS) return QMX_SUCCESS;
  NavaidAbbrvInfo &e = pl_NavaidAbbrvInfoArray[s][pl_NavaidAbbrvCounter[s]];
  e.x = x;
  e.y = y;
  // A short text is padded with zeros; one of 20 characters or more fills the field without a
  // terminator, so e.text must not be used as a C string.
  std::strncpy(e.text, text, PL_LABEL_CHARS);
  ++pl_NavaidAbbrvCounter[s];
  return QMX_SUCCESS;
}

QMX_Status pl_SearchNavaidAbbrvString(int32_t x, int32_t y, int32_t *found, char *text, int32_t slot)
{
  const int32_t s = Slot(slot);
  *found = 0;
  text[0] = '\0';
  for (int32_t i = 0; i < pl_NavaidAbbrvCounter[s]; ++i) {
    const NavaidAbbrvInfo &e = pl_NavaidAbbrvInfoArray[s][i];
    if (Near(e.x, e.y, x, y)) {
      *found = 1;
      // Copies the whole field because it may lack a terminator, then adds one behind it.
      std::memcpy(text, e.text, PL_LABEL_CHARS);
      text[PL_LABEL_CHARS] = '\0';
      break;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status pl_InitializeNavaidAbbrvInfoArray(int32_t first, int32_t last)
{
  ClampRange(&first, &last);
  for (int32_t s = first; s <= last; ++s) pl_NavaidAbbrvCounter[s] = 0;
  return QMX_SUCCESS;
}

bool pl_AddPhoto(const PhotoInfo *photo)
{
  const int32_t s = Slot(presentDrawingIndex);
  if (pl_PhotoCounter[s] >= PL_PHOTOS) return false;
  // The record is copied, so the caller may pass a local one.
  pl_PhotoInfoArray[s][pl_PhotoCounter[s]++] = *photo;
  return true;
}

int32_t pl_SearchForPhoto(int32_t x, int32_t y, int32_t *index, int32_t slot)
{
  const int32_t s = Slot(slot);
  *index = 0;
  for (int32_t i = 0; i < pl_PhotoCounter[s]; ++i) {
    if (Near(pl_PhotoInfoArray[s][i].x, pl_PhotoInfoArray[s][i].y, x, y)) {
      *index = i;
      return 1;
    }
  }
  return 0;
}

QMX_Status pl_InitializePhotoInfoArray(int32_t first, int32_t last)
{
  ClampRange(&first, &last);
  for (int32_t s = first; s <= last; ++s) pl_PhotoCounter[s] = 0;
  return QMX_SUCCESS;
}

QMX_Status krm_FormatImagesPath(char *path)
{
  for (char *p = path; *p; ++p) {
    if (*p == '\\')
      *p = '/';
    else if (*p >= 'a' && *p <= 'z')
      *p = static_cast<char>(*p - 'a' + 'A');
  }
  return QMX_SUCCESS;
}

void pl_SplitPhotoNames(const char *text, char names[3][PL_PHOTO_NAME])
{
  for (int i = 0; i < 3; ++i) names[i][0] = '\0';
  const char *p = text;
  // Empty parts keep their place: "A;;B" gives "A", "" and "B". Text after a third ';' is dropped,
  // and p becomes null after the last part.
  for (int i = 0; i < 3 && p; ++i) {
    const char *end = std::strchr(p, ';');
    size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    // Only the copy is shortened; end still marks the real separator, so the next name starts in
    // the right place.
    if (n > PL_PHOTO_NAME - 1) n = PL_PHOTO_NAME - 1;
    std::memcpy(names[i], p, n);
    names[i][n] = '\0';
    p = end ? end + 1 : nullptr;
  }
}

void pl_MakePhotoPath(const char *stored, int64_t image, char path[PL_PHOTO_PATH])
{
  size_t n = stored ? std::strlen(stored) : 0;
  // With 128 characters stored, 9 of the 138 bytes remain for digits besides the terminator.
  if (n > 128) n = 128;
  if (n > 0) std::memcpy(path, stored, n);
  path[n] = '\0';
  // The path must be terminated before this call, which runs up to the terminator.
  krm_FormatImagesPath(path);
  if (image >= 0) {
    char number[24];
    std::snprintf(number, sizeof number, "%lld", static_cast<long long>(image));
    std::strncat(path, number, PL_PHOTO_PATH - 1 - n);
  }
}

namespace {

enum : uint16_t { kOBJNAM = 109, kORIENT = 110, kABRCHR = 152, kIMGFIL = 213, kFLPATH = 214 };

// Separates statuses that abort a collection from those that merely mean an attribute gave no
// value.
bool IsFatal(QMX_Status s) { return s < QMX_WARNING_FLOOR; }

}  // namespace

QMX_Status pl_CollectNavaidsAbbrInfo(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, int32_t x,
                                     int32_t y)
{
  // Tested before the attribute is read, so a full list costs no lookup.
  if (pl_NavaidAbbrvCounter[Slot(presentDrawingIndex)] >= PL_NAVAID_LABELS) return QMX_SUCCESS;
  char text[256];
  const QMX_Status s = pl_GetAttributeText(map, rc, feature, kABRCHR, text, sizeof text);
  if (s != QMX_SUCCESS) return s;
  return pl_AddNavaidAbbrv(x, y, text);
}

QMX_Status pl_CollectPhotoInfo(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, int32_t x, int32_t y)
{
  if (pl_PhotoCounter[Slot(presentDrawingIndex)] >= PL_PHOTOS) return QMX_SUCCESS;
  // Zeroed so that names stay empty when their lookup gives nothing.
  PhotoInfo p{};
  p.x = x;
  p.y = y;
  // Room for 128 characters and a terminator, the longest stored path pl_MakePhotoPath takes.
  char text[129];
  QMX_Status s = pl_GetAttributeText(map, rc, feature, kOBJNAM, text, sizeof text);
  if (IsFatal(s)) return s;
  if (s == QMX_SUCCESS) pl_SplitPhotoNames(text, p.name);
  s = pl_GetAttributeText(map, rc, feature, kFLPATH, text, sizeof text);
  if (IsFatal(s)) return s;
  // Kept apart because s is overwritten by the image number lookup before the path is built.
  const bool hasPath = s == QMX_SUCCESS;
  double image = 0;
  s = pl_GetAttributeNumber(map, feature, kIMGFIL, &image);
  if (IsFatal(s)) return s;
  // A missing path or number is no error: null gives an empty path, and -1 leaves the digits out.
  pl_MakePhotoPath(hasPath ? text : nullptr, s == QMX_SUCCESS ? static_cast<int64_t>(image) : -1, p.path);
  s = pl_GetAttributeNumber(map, feature, kORIENT, &p.orientation);
  if (IsFatal(s)) return s;
  pl_AddPhoto(&p);
  return QMX_SUCCESS;
}
