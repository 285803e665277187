// Aerial-photo index.
#include "chart/search/ap_index.h"

#include <cmath>
#include <cstring>

#include "chart/card/cfa_card.h"
#include "chart/files/cha_reader.h"
#include "chart/card/dc_file.h"
#include "kernel/navmaths/nv_position.h"

// ---- Record cursor ----------------------------------------------------------------------------

void ap_SetRecordContext(RecordContext *ctx, int32_t chart, uint32_t position)
{
  *ctx = {};
  ctx->chart = chart;
  ctx->position = position;
}

void ap_SetRecordPointer(RecordContext *ctx, uint32_t position) { ctx->position = position; }

// A negative n steps back, since the unsigned addition wraps to the same result as a subtraction.
// Nothing is bounded here; the file limit is checked when the next record header is read.
void ap_MoveRecordPointer(RecordContext *ctx, int32_t n) { ctx->position += static_cast<uint32_t>(n); }

// recordEnd is set by reading a record header. On a context that was only just set up it is 0, so
// this would go to the start of the file.
void ap_NextRecord(RecordContext *ctx) { ctx->position = ctx->recordEnd; }

// Decodes the record header at the cursor and leaves the cursor on the first data byte. A record
// that does not fit in the file sets fault and is reported as CH2_REC_LINK with length 0, so
// callers must test fault before they treat a link as a regular one.
uint32_t ap_GetRecordTypeAndLength(RecordContext *ctx)
{
  const uint64_t size = cha_GetFileSize(ctx->chart);
  const uint32_t at = ctx->position;
  // The smallest record is a two-byte header word plus a one-byte length. The sum is formed in 64
  // bits so that a position near the top of the 32-bit range cannot wrap and pass the test.
  if (uint64_t{at} + 3 > size) {
    ctx->fault = 1;
    ctx->header = 0;
    ctx->length = 0;
    ctx->dataStart = ctx->recordEnd = static_cast<uint32_t>(size);
    ctx->position = ctx->dataStart;
    return CH2_REC_LINK;
  }
  ctx->header = ap_ReadWord(ctx);
  uint32_t code = (ctx->header >> CH2_HDR_LENGTH_SHIFT) & 3;
  // Codes 2 and 3 both select a four-byte length, so the data starts 3, 4 or 6 bytes after the
  // start of the record.
  ctx->lengthSize = code == 0 ? 1 : code == 1 ? 2 : 4;
  if (ctx->lengthSize == 1)
    ctx->length = ap_ReadByte(ctx);
  else if (ctx->lengthSize == 2)
    ctx->length = ap_ReadWord(ctx);
  else
    ctx->length = ap_ReadLong(ctx);
  ctx->dataStart = ctx->position;
  // Data at 4 with length 130 ends at 134, which is accepted in a file of 134 bytes and is a fault
  // in one of 133.
  uint64_t end = uint64_t{ctx->dataStart} + ctx->length;
  if (end > size) {
    ctx->fault = 1;
    ctx->dataStart = ctx->recordEnd = ctx->position = static_cast<uint32_t>(size);
    ctx->length = 0;
    return CH2_REC_LINK;
  }
  ctx->recordEnd = static_cast<uint32_t>(end);
  return ctx->header & CH2_HDR_TYPE_MASK;
}

uint32_t ap_GetNextRecordTypeAndLength(RecordContext *ctx)
{
  ap_NextRecord(ctx);
  return ap_GetRecordTypeAndLength(ctx);
}

// Walks forward from the cursor until a record of this type with its valid bit set is found, and
// leaves the cursor on that record's data. A return of 0 means not found when fault is clear, and
// a broken sequence when it is set.
uint32_t ap_FindRecord(RecordContext *ctx, uint32_t type)
{
  // Every record takes at least 3 bytes: more visits than that means a loop.
  const uint64_t limit = cha_GetFileSize(ctx->chart) / 3 + 1;
  for (uint64_t visits = 0; visits <= limit; ++visits) {
    uint32_t t = ap_GetRecordTypeAndLength(ctx);
    if (ctx->fault) return 0;
    if (t == type && (ctx->header & CH2_HDR_VALID)) return type;
    // A link holds the absolute file position where the sequence goes on. It may point backwards,
    // which is why the visits are counted.
    if (t == CH2_REC_LINK) {
      uint32_t next = ap_ReadLong(ctx);
      if (next == CH2_NO_ADDRESS) return 0;
      ctx->position = next;
      continue;
    }
    ap_NextRecord(ctx);
  }
  ctx->fault = 1;
  return 0;
}

bool ap_IsEndOfRecord(const RecordContext *ctx) { return ctx->position >= ctx->recordEnd; }

// Judges the header read last, so it must follow ap_GetRecordTypeAndLength or one of the calls
// built on it.
bool ap_IsRecordDeleted(const RecordContext *ctx) { return (ctx->header & CH2_HDR_VALID) == 0; }

// ---- Presence and information -------------------------------------------------------------------

QMX_Status ap_ChartPresence(int32_t chart)
{
  RecordContext ctx;
  ap_SetRecordContext(&ctx, chart, 4);
  // The magic takes bytes 4 to 7, so a file below 8 bytes is refused before anything is read.
  if (cha_GetFileSize(chart) < 8) return AP_NOT_AN_INDEX;
  return ap_ReadLong(&ctx) == AP_MAGIC ? QMX_SUCCESS : AP_NOT_AN_INDEX;
}

// Checks the magic, finds record 16 from the start of the file, and then reads its fields in file
// order. All failures return before the first field is stored, so info is then left as the caller
// had it.
QMX_Status ap_ChartInfo(int32_t chart, ChartInfo *info)
{
  QMX_Status status = ap_ChartPresence(chart);
  if (status != QMX_SUCCESS) return status;
  RecordContext ctx;
  ap_SetRecordContext(&ctx, chart, 0);
  if (ap_FindRecord(&ctx, 16) == 0) return ctx.fault ? AP_BAD_INDEX : AP_NO_INFO;
  if (ctx.length < CH2_CHART_INFO_MIN_LENGTH) return AP_SHORT_INFO;
  ap_MoveRecordPointer(&ctx, 4);  // magic
  // Each call moves the cursor by the size it reads, so the order of the assignments below is the
  // file layout. The numbers in the field names are data offsets: the magic fills 0 to 3, kind is
  // byte 4, and word5 starts at 5. Swapping, adding or dropping a read shifts all fields after it.
  auto b = [&] { return ap_ReadByte(&ctx); };
  auto w = [&] { return ap_ReadWord(&ctx); };
  auto l = [&] { return ap_ReadLong(&ctx); };
  info->kind = b();
  info->word5 = w();
  info->long7 = l();
  info->word11 = w();
  info->nameTextId = w();
  info->word15 = w();
  info->word17 = w();
  info->secondTitleTextId = w();
  info->word21 = w();
  info->product = w();
  for (int k = 0; k < 8; ++k) info->editionDate[k] = static_cast<char>(b());
  info->editionDate[8] = '\0';
  for (int k = 0; k < 8; ++k) info->updateDate[k] = static_cast<char>(b());
  info->updateDate[8] = '\0';
  for (uint32_t &v : info->long41) v = l();
  info->word57 = w();
  for (uint16_t &v : info->words59) v = w();
  info->horizontalDatum = b();
  info->word80 = w();
  info->word82 = w();
  info->verticalDatumTextId = b();
  info->byte85 = b();
  info->word86 = w();
  for (uint32_t &v : info->long88) v = l();
  info->word116 = w();
  info->long118 = l();
  info->word122 = w();
  return QMX_SUCCESS;
}

// A path that cannot be built counts as a missing file.
int32_t ap_CheckFile(const char *name)
{
  char path[CFA_PATH_MAX];
  if (cfa_MakeFullPath(name, "", CFA_DIR_PHOTOS, path) != QMX_SUCCESS) return 0;
  return dc_Check_File(path) == QMX_SUCCESS ? 1 : 0;
}

// ---- Geometry -------------------------------------------------------------------------------------

int32_t ap_ZoomLevel(double range)
{
  // Written as a negation so that NaN is caught along with zero and negative ranges.
  if (!(range > 0.0)) return -1000;
  // Rounds log2 to the nearest whole number and adds 3: range 1 gives floor(3.5) = 3, and range
  // 1.5 gives floor(4.08) = 4.
  double level = std::floor(std::log2(range) + 3.5);
  // An infinite range would otherwise reach the integer cast, which is undefined for it.
  if (level > 1000.0) return 1000;
  return static_cast<int32_t>(level);
}

uint32_t ap_Outcode(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
  // With x2 < x1 the area crosses the date line, and plain comparisons would put its left edge
  // right of its right edge. The point and both edges go through the same mapping so that they
  // stay comparable.
  if (x2 < x1) {
    x = nv_AllAround(x);
    x1 = nv_AllAround(x1);
    x2 = nv_AllAround(x2);
  }
  uint32_t code = 0;
  if (y > y2)
    code |= 1;
  else if (y < y1)
    code |= 2;
  if (x > x2)
    code |= 4;
  else if (x < x1)
    code |= 8;
  return code;
}

namespace {

// Tests two opposite corners of a. If they share an outside bit, all of a lies beyond that side of
// b: against b = {0, 0, 10, 10}, a = {-5, 2, -3, 8} gives 8 and 8, so 0, while {-5, 5, 5, 15}
// gives 8 and 1, so 1. The shared bit proves nothing when a crosses the date line, hence the check
// of a[2] against a[0].
int32_t AgainstArea(const int32_t a[4], const int32_t b[4])
{
  uint32_t c1 = ap_Outcode(a[0], a[1], b[0], b[1], b[2], b[3]);
  uint32_t c2 = ap_Outcode(a[2], a[3], b[0], b[1], b[2], b[3]);
  if (c1 == 0 && c2 == 0) return 2;
  if (c1 != 0 && c2 != 0 && (c1 & c2) != 0 && a[2] >= a[0]) return 0;
  return 1;
}

}  // namespace

int32_t ap_AreaAgainstArea(const int32_t a[4], const int32_t b[4])
{
  if (a[2] < a[0] && b[2] >= b[0]) {
    // An area across the date line is tested as its east and west parts, so
    // that it is not taken to meet every view.
    const int32_t east[4] = {a[0], a[1], NV_MERC_X_MAX, a[3]};
    const int32_t west[4] = {-NV_MERC_X_MAX, a[1], a[2], a[3]};
    int32_t r1 = AgainstArea(east, b), r2 = AgainstArea(west, b);
    if (r1 == 0 && r2 == 0) return 0;
    // The whole of a is inside b only if both parts are.
    return r1 == 2 && r2 == 2 ? 2 : 1;
  }
  return AgainstArea(a, b);
}

// ---- Searches --------------------------------------------------------------------------------------

namespace {

struct SearchKind {
  bool areaTest;
  bool zoomTest;
  bool fileTest;
  int32_t total;  // > 0: stop when that many were found since the first call
};

// Areas are stored ahead of the records below them, so one forward walk covers the tree, and an
// area apart from the view is passed over with a single jump. Between calls only the state is
// kept; view, range and kind must stay the same for the batches to form one search.
QMX_Status Search(int32_t chart, int32_t first, double range, const int32_t view[4], const SearchKind &kind,
                  TopDownSearchState *state, TopDownPhotoList *list)
{
  list->count = 0;
  const uint64_t size = cha_GetFileSize(chart);
  RecordContext ctx;
  ap_SetRecordContext(&ctx, chart, 0);
  if (ap_FindRecord(&ctx, 16) == 0) return AP_BAD_INDEX;
  ap_NextRecord(&ctx);
  // The directory must directly follow the information record; its first long is the position of
  // the first tree record.
  if (ap_GetRecordTypeAndLength(&ctx) != CH2_REC_MAP_DIRECTORY || ctx.fault) return AP_BAD_INDEX;
  if (first) {
    ctx.position = ap_ReadLong(&ctx);
    state->found = 0;
  } else {
    ctx.position = state->next;
  }
  const int32_t level = ap_ZoomLevel(range);

  // Every record moves the walk forward by at least 3 bytes.
  for (uint64_t visits = 0; visits <= size / 3 + 1; ++visits) {
    const uint32_t at = ctx.position;
    uint32_t type = ap_GetRecordTypeAndLength(&ctx);
    // Must come before the link test, since a fault is also reported as a link and would pass for
    // the regular end of the index.
    if (ctx.fault) return AP_BAD_INDEX;
    if (type == CH2_REC_LINK) {
      ctx.position = at;
      // Repeating the call stops at this link again. With exactly 10 matches the first call
      // returns AP_MORE and the second returns success with an empty list.
      state->next = at;
      return state->found > 0 ? QMX_SUCCESS : AP_NONE;
    }
    if (type != AP_REC_AREA && type != AP_REC_PHOTO) return AP_BAD_INDEX;
    uint32_t next = ctx.recordEnd;
    if (type == AP_REC_AREA) {
      int32_t area[4];
      for (int32_t &v : area) v = static_cast<int32_t>(ap_ReadLong(&ctx));
      uint32_t subtreeEnd = ap_ReadLong(&ctx);
      // A deleted area is not used for pruning; the walk goes on into the records behind it. For
      // an area record ending at 500 with subtreeEnd 2000, the walk resumes at 2000 when apart
      // from the view, else at 500.
      if (kind.areaTest && !ap_IsRecordDeleted(&ctx) && ap_AreaAgainstArea(view, area) == 0) {
        // The jump must go forward and stay in the file.
        if (subtreeEnd < ctx.recordEnd || subtreeEnd > size) return AP_BAD_INDEX;
        next = subtreeEnd;
      }
      ctx.position = next;
      continue;
    }
    ctx.position = next;
    if (ap_IsRecordDeleted(&ctx)) continue;

    // A photo record.
    TopDownPhotoInfo &p = list->photo[list->count];
    // The fields are read through a copy, because ctx already stands on the next record. Each
    // continue below can thus drop the photo without losing the walk, and its list slot is simply
    // filled again.
    RecordContext r = ctx;
    r.position = ctx.dataStart + 4;
    int32_t photo[4];
    for (int32_t &v : photo) v = static_cast<int32_t>(ap_ReadLong(&r));
    // One answer other than apart, in either direction, keeps the photo.
    if (kind.areaTest && ap_AreaAgainstArea(view, photo) == 0 && ap_AreaAgainstArea(photo, view) == 0) continue;
    r.position = ctx.dataStart + 24;
    p.width = ap_ReadLong(&r);
    p.height = ap_ReadLong(&r);
    ap_MoveRecordPointer(&r, 4);
    p.highest = static_cast<int32_t>(ap_ReadLong(&r));
    p.lowest = static_cast<int32_t>(ap_ReadLong(&r));
    if (kind.zoomTest && (level < p.lowest || level > p.highest)) continue;
    // The byte at 52 counts 16-byte entries that precede the name. With 2 entries the name length
    // is at 53 + 32 = 85 and the name starts at 86.
    r.position = ctx.dataStart + 52;
    uint32_t skipped = ap_ReadByte(&r);
    ap_MoveRecordPointer(&r, static_cast<int32_t>(16 * skipped));
    uint32_t length = ap_ReadByte(&r);
    // Keeps the name inside its record. The length is one byte, so at most 255 characters and the
    // NUL fill the AP_NAME buffer.
    if (r.position + length > ctx.recordEnd) return AP_BAD_INDEX;
    for (uint32_t k = 0; k < length; ++k) p.name[k] = static_cast<char>(ap_ReadByte(&r));
    p.name[length] = '\0';
    // A name from the card never leaves the top-down directory.
    if (std::strlen(p.name) != length || std::strchr(p.name, '/') != nullptr || std::strstr(p.name, "..") != nullptr)
      continue;
    // Comes last, so that only photos passing the other tests cost a file lookup.
    if (kind.fileTest && !ap_CheckFile(p.name)) continue;
    p.x1 = photo[0];
    p.y1 = photo[1];
    p.x2 = photo[2];
    p.y2 = photo[3];
    ++list->count;
    ++state->found;
    // The total runs across calls: 25 gives lists of 10, 10 and 5. It is tested before the batch
    // size, so a total of 10 ends with success and not AP_MORE.
    if (kind.total > 0 && state->found >= kind.total) {
      state->next = ctx.position;
      return QMX_SUCCESS;
    }
    if (list->count == AP_BATCH) {
      state->next = ctx.position;
      return AP_MORE;
    }
  }
  // Reached only when the visits run out without meeting a closing link.
  return AP_BAD_INDEX;
}

}  // namespace

QMX_Status ap_GetBestTopdownPhotosInfoInViewInDevice(int32_t chart, int32_t first, double range, int32_t x1, int32_t y1,
                                                     int32_t x2, int32_t y2, TopDownSearchState *state,
                                                     TopDownPhotoList *list)
{
  const int32_t view[4] = {x1, y1, x2, y2};
  return Search(chart, first, range, view, {true, true, true, 0}, state, list);
}

QMX_Status ap_GetBestTopdownPhotosInfoInView(int32_t chart, int32_t first, double range, int32_t x1, int32_t y1,
                                             int32_t x2, int32_t y2, TopDownSearchState *state, TopDownPhotoList *list)
{
  const int32_t view[4] = {x1, y1, x2, y2};
  return Search(chart, first, range, view, {true, true, false, 0}, state, list);
}

QMX_Status ap_GetTopdownPhotosInfoInViewInDevice(int32_t chart, int32_t first, int32_t x1, int32_t y1, int32_t x2,
                                                 int32_t y2, TopDownSearchState *state, TopDownPhotoList *list)
{
  const int32_t view[4] = {x1, y1, x2, y2};
  // With the zoom test off, the range of 1.0 has no influence on the result.
  return Search(chart, first, 1.0, view, {true, false, true, 0}, state, list);
}

QMX_Status ap_GetTopdownPhotosInfoInView(int32_t chart, int32_t first, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                         TopDownSearchState *state, TopDownPhotoList *list)
{
  const int32_t view[4] = {x1, y1, x2, y2};
  return Search(chart, first, 1.0, view, {true, false, false, 0}, state, list);
}

QMX_Status ap_GetTopDownHandlesInDevice(int32_t chart, int32_t first, int32_t total, TopDownSearchState *state,
                                        TopDownPhotoList *list)
{
  const int32_t view[4] = {0, 0, 0, 0};
  // The zero view is never looked at, as the area test is off; no subtree is skipped.
  return Search(chart, first, 1.0, view, {false, false, true, total}, state, list);
}

QMX_Status ap_GetAllTopDownHandles(int32_t chart, int32_t first, int32_t total, TopDownSearchState *state,
                                   TopDownPhotoList *list)
{
  const int32_t view[4] = {0, 0, 0, 0};
  return Search(chart, first, 1.0, view, {false, false, false, total}, state, list);
}
