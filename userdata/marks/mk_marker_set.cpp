// The marker set: its attributes, default names, sorted places, the side
// table kept in step, placing, editing and deleting.
#include <cstdio>
#include <cstring>

#include "frontend/task/fd_heap.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/settings/fe_main.h"
#include "frontend/format/fe_time.h"
#include "kernel/tasks/qmx_page.h"
#include "userdata/routes/rt_route.h"
#include "kernel/utilities/ut_string.h"
#include "userdata/marks/mk_marks.h"

// Keeps the marker set: a line of points in the marker page with HOME first and the others sorted
// by name, and a side table holding depth and temperature under the same indexes. Placing and
// editing end in mk_InsertMarker and mk_RemoveMarker, which change both together, update the chart
// and start the flash backup. MarkerAttr carries the user's last choices and the newest-goto list,
// held as pointers here and as indexes in the settings. The operations hold the marker page's lock
// while they work, and since they call one another, that lock must bear being taken again while
// held.
MarkerAttributes MarkerAttr;
// Starts raised and is raised again by Finish whenever the set has changed.
int32_t MarkListRebuild = 1;

namespace {

constexpr char kHomeName[] = "HOME    ";

#define MK_TRY(expr)                  \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// Page 9 locked for the life of the object.
class MarkerLock {
 public:
  MarkerLock() : status_(mk_LockMarkers()) {}
  ~MarkerLock()
  {
    if (!qmx_IsFatal(status_)) mk_UnlockMarkers();
  }
  QMX_Status status() const { return status_; }

 private:
  QMX_Status status_;
};

void Unknown(RTMDate *date, RTMTime *time)
{
  *date = {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
  *time = {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
}

// A failing read leaves the count at 0.
int16_t Count(RTMPage *page)
{
  int16_t count = 0;
  rtm_GetCountOfLine(page, &count);
  return count;
}

// A marker page that was never formatted holds no markers and takes none.
bool Formatted(const RTMPage *page) { return rtm_SUB_CheckPage(page) == QMX_SUCCESS; }

bool IsHome(const RTMShapePoint *p) { return p != nullptr && mk_Shape(p->attribute) == MK_SHAPE_HOME; }

// Null stands for an empty line as well as for a failing read, so loops over First and Next end in
// both cases.
RTMShapePoint *First(RTMPage *page)
{
  RTMShapePoint *p = nullptr;
  return rtm_GetFirstOfLine(page, &p) == QMX_SUCCESS ? p : nullptr;
}

RTMShapePoint *Next(RTMPage *page, const RTMShapePoint *p)
{
  RTMShapePoint *n = nullptr;
  return rtm_SHPH_GetNext(page, p, &n) == QMX_SUCCESS ? n : nullptr;
}

// The number of a MARKnnnn name, else 0.
int32_t MarkNumber(const char *name)
{
  if (std::strncmp(name, "MARK", 4) != 0) return 0;
  int32_t n = 0;
  for (int i = 4; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  // A ninth character makes it another name.
  return name[8] == '\0' ? n : 0;
}

// Shifts the side records from index up (insert) or down (removal).
void OpenSideRecord(int32_t count, int16_t index, const MarkerAddInfo &record)
{
  MarkerAddInfo *table = mk_SideTable();
  // With a full table the last record is given up, so the move stays inside the table.
  if (count >= MK_CAPACITY) count = MK_CAPACITY - 1;
  std::memmove(&table[index + 1], &table[index], (size_t)(count - index) * sizeof(MarkerAddInfo));
  table[index] = record;
}

// count is the number before the removal and must be above index. With 5 records and index 2,
// records 3 and 4 move down and record 4 becomes empty. The removed record is returned so that it
// can follow its marker.
MarkerAddInfo CloseSideRecord(int32_t count, int16_t index)
{
  MarkerAddInfo *table = mk_SideTable();
  MarkerAddInfo out = table[index];
  std::memmove(&table[index], &table[index + 1], (size_t)(count - index - 1) * sizeof(MarkerAddInfo));
  table[count - 1] = {RTM_NO_DEPTH, RTM_NO_TEMPERATURE};
  return out;
}

void Finish(FrontEndDB *ctx)
{
  (void)ctx;
  MarkListRebuild = 1;
}

}  // namespace

RTMPage *mk_MarkerPage(void) { return reinterpret_cast<RTMPage *>(QMXPage_RTMMarkerPageID); }
// The table lies in another page than the markers, but the functions here change it while holding
// the marker page's lock.
MarkerAddInfo *mk_SideTable(void) { return reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID)->markers; }
QMX_Status mk_LockMarkers(void) { return qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_MARKS]); }
QMX_Status mk_UnlockMarkers(void) { return qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_MARKS]); }

// ---- Factory defaults and start ------------------------------------------

void fe_MarkerInfoInit(void)
{
  // Also drops the HOME pointer and the newest-goto pointers, which matters when the page is
  // formatted anew.
  MarkerAttr = MarkerAttributes{};
  std::memcpy(MarkerAttr.name, "MARKER01", 9);
  MarkerAttr.nameState = 1;
  MarkerAttr.colour = MK_HOME_COLOUR;
  MarkerAttr.shapeBackground = 15;
  MarkerAttr.lastColour = MK_HOME_COLOUR;
  // The shape offered once a HOME exists; lastShape is meant for the markers other than HOME.
  MarkerAttr.lastShape = 1;
  MarkerAttr.shape = 0;
  Unknown(&MarkerAttr.insertDate, &MarkerAttr.insertTime);
  Unknown(&MarkerAttr.editDate, &MarkerAttr.editTime);
}

QMX_Status fe_InitMarkerAddInfo(void)
{
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  MarkerAddInfo *table = mk_SideTable();
  for (int32_t i = 0; i < MK_CAPACITY; ++i) table[i] = {RTM_NO_DEPTH, RTM_NO_TEMPERATURE};
  return QMX_SUCCESS;
}

void fe_InitMrkGotoList(ConstDB *settings)
{
  // The count decides which entries are valid. An unused slot holds 0, which would otherwise be a
  // real index.
  fe_PCONST_SetNrNewestGotoMarker(settings, 0);
  for (int32_t i = 0; i < MK_NEWEST; ++i) fe_PCONST_SetNewestGotoMarker(settings, i, 0);
}

// The factory defaults of the marker state and the side table.
void fe_ClearMarkerInfoTable(void)
{
  fe_MarkerInfoInit();
  ConstDB *db = fe_CtxHeader(fe_GetFrontendDB())->constDB;
  // Without a settings database just the state in memory is reset.
  if (db != nullptr) fe_InitMrkGotoList(db);
}
// The side table is reset by this call and not by fe_ClearMarkerInfoTable.
void fe_ClearMarkerAddInfo(void) { fe_InitMarkerAddInfo(); }

// Turns the stored indexes back into pointers. Indexes beyond the line, HOME and repeated points
// are dropped and the rest closes up: with 10 markers, stored indexes 4 and 90 leave just the
// first.
QMX_Status fe_RestoreMrkGotoList(FrontEndDB *ctx)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  const int16_t count = Count(page);
  int32_t stored = fe_PCONST_GetNrNewestGotoMarker(db);
  // The stored count is brought into 0 to MK_NEWEST before it is used as a loop limit.
  if (stored < 0) stored = 0;
  if (stored > MK_NEWEST) stored = MK_NEWEST;
  int32_t kept = 0;
  for (int32_t i = 0; i < MK_NEWEST; ++i) MarkerAttr.newest[i] = nullptr;
  for (int32_t i = 0; i < stored; ++i) {
    const int32_t index = fe_PCONST_GetNewestGotoMarker(db, i);
    RTMShapePoint *p = nullptr;
    // Compared with count before the cast, so a large stored value is not cut down to a valid
    // index.
    if (index >= count || rtm_SHSI_GetPointHandle(page, (int16_t)index, &p) != QMX_SUCCESS) continue;
    if (IsHome(p)) continue;
    bool twice = false;
    for (int32_t k = 0; k < kept; ++k) twice = twice || MarkerAttr.newest[k] == p;
    if (!twice) MarkerAttr.newest[kept++] = p;
  }
  // Set before the update below, which takes its count from here.
  MarkerAttr.newestCount = kept;
  // Something was dropped, so the cleaned list is written back to the settings.
  if (kept != stored) return fe_UpdateMrkGotoList(ctx);
  return QMX_SUCCESS;
}

QMX_Status fe_SetTheUserSelectedColorToMarker(FrontEndDB *ctx)
{
  // The settings hold the colour as a colour value, as mk_InsertMarker writes it, whereas
  // MarkerAttr holds its index.
  MarkerAttr.lastColour = (uint8_t)fe_GetColorIndex(fe_PCONST_GetMarkerColor(fe_CtxHeader(ctx)->constDB));
  return QMX_SUCCESS;
}

// Writes the pointers out as places in the line. A removal shifts the places of later markers,
// which is why fe_DeleteMarker calls this after taking the point out.
QMX_Status fe_UpdateMrkGotoList(FrontEndDB *ctx)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  for (int32_t i = 0; i < MK_NEWEST; ++i) {
    // Slots beyond the list are written as 0.
    int16_t index = 0;
    if (i < MarkerAttr.newestCount) MK_TRY(rtm_SHPH_GetSequentialIndex(page, MarkerAttr.newest[i], &index));
    fe_PCONST_SetNewestGotoMarker(db, i, (uint16_t)index);
  }
  fe_PCONST_SetNrNewestGotoMarker(db, MarkerAttr.newestCount);
  return QMX_SUCCESS;
}

// ---- The marker set ---------------------------------------------------------

QMX_Status mk_CountMarkers(int32_t *count, int32_t *homePresent)
{
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  *count = Formatted(page) ? Count(page) : 0;
  *homePresent = *count > 0 && IsHome(First(page)) ? 1 : 0;
  return QMX_SUCCESS;
}

// name must have room for 12 bytes. HOME gets its fixed name, other shapes a free MARKnnnn.
QMX_Status mk_DefaultName(RTMPage *page, int32_t shape, char *name)
{
  std::memset(name, 0, 12);
  if (shape == MK_SHAPE_HOME) {
    std::memcpy(name, kHomeName, 8);
    return QMX_SUCCESS;
  }
  // One pass over the line marks the numbers in use; the candidates are
  // then tried in order from the count without HOME plus one.
  static uint8_t used[MK_CAPACITY + 1];
  std::memset(used, 0, sizeof used);
  int32_t others = 0;
  for (RTMShapePoint *p = First(page); p != nullptr; p = Next(page, p)) {
    if (IsHome(p)) continue;
    ++others;
    const int32_t n = MarkNumber(p->name);
    if (n > 0 && n <= MK_CAPACITY) used[n] = 1;
  }
  // With MARK0001, MARK0002 and MARK0004 present the search starts at 4, finds it used and takes
  // 5. The gap at 3 would be reached just after wrapping round.
  int32_t number = others + 1;
  for (int32_t attempt = 0; attempt < MK_CAPACITY; ++attempt) {
    if (number > MK_CAPACITY) number = 1;
    if (!used[number]) break;
    ++number;
  }
  // If no number was free, the loop can end one past the capacity; this brings the number back
  // into range.
  if (number > MK_CAPACITY) number = 1;
  std::snprintf(name, 12, "MARK%04d", static_cast<int>(number % 10000));
  return QMX_SUCCESS;
}

// Gives the index before the first marker with a greater name, or the end of the line: BRAVO into
// HOME, ALPHA, DELTA gets 2. HOME's name counts for exists but not for the place.
QMX_Status mk_FindNamePlace(RTMPage *page, const char *name, const RTMShapePoint *skip, int16_t *place, int32_t *exists)
{
  *exists = 0;
  int16_t index = 0;
  int16_t found = -1;
  for (RTMShapePoint *p = First(page); p != nullptr; p = Next(page, p), ++index) {
    // The skipped marker still counts in index, so the place refers to the line with it in.
    // mk_EditMarker corrects for that.
    if (p == skip) continue;
    if (ut_strcmp(p->name, name) == 0) *exists = 1;
    if (found < 0 && !IsHome(p) && ut_strcmp(p->name, name) > 0) found = index;
  }
  *place = found < 0 ? index : found;
  return QMX_SUCCESS;
}

MarkerAddInfo mk_CurrentSideRecord(const FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  MarkerAddInfo out = {RTM_NO_DEPTH, RTM_NO_TEMPERATURE};
  const SensorBody &s = fe_CtxNav(ctx)->nav.last[BE_KIND_SENSOR].sensor;
  const double depth = s.depthTrans;
  const double temperature = s.waterTemp;
  // Kept in hundredths: 12.5 becomes 1250. Without depth status 2, or with a negative depth, the
  // record keeps its no-depth value.
  if (fix->depthStatus == 2 && depth != -1.0 && depth >= 0.0) out.depth = (int32_t)(depth * 100.0);
  if (fix->tempStatus == 2 && temperature != -1000.0) {
    double t = temperature * 100.0;
    int32_t v = (int32_t)t;
    // The cast cuts towards zero, so a negative value needs one less: -1.234 gives -123.4, cut to
    // -123 and lowered to -124.
    if (v > t) --v;  // floor
    // The upper limit keeps a measured value from being equal to the mark for no temperature.
    if (v > -30000 && v < RTM_NO_TEMPERATURE) out.temperature = v;
  }
  return out;
}

void mk_PlacingTime(FrontEndDB *ctx, RTMDate *date, RTMTime *time)
{
  Unknown(date, time);
  // Without fix state 4 and a valid date the marker is stored with unknown date and time.
  if (fe_CtxFix(ctx)->fixState != 4 || fe_CtxNav(ctx)->utcDate <= 0.0) return;
  double d = 0.0, t = 0.0;
  fe_LocalDateTime(ctx, &d, &t);
  // Date and time come as six-digit numbers and are split in pairs: 134507 gives 13, 45 and 7.
  const int32_t dd = (int32_t)d, tt = (int32_t)t;
  *date = {(uint8_t)(dd / 10000), (uint8_t)(dd / 100 % 100), (uint8_t)(dd % 100)};
  *time = {(uint8_t)(tt / 10000), (uint8_t)(tt / 100 % 100), (uint8_t)(tt % 100)};
}

// place must come from mk_FindNamePlace for the line as it is now, or be 0 for HOME; nothing here
// checks the order. side must not be null, out may be.
QMX_Status mk_InsertMarker(FrontEndDB *ctx, int16_t place, MeterPos position, uint16_t attribute, const char *name,
                           const RTMDate *date, const RTMTime *time, const MarkerAddInfo *side, RTMShapePoint **out)
{
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  const int16_t count = Count(page);
  if (count >= MK_CAPACITY) return RTM_ERR_ROOM;
  const uint8_t props = 0;
  char stored[12] = {};
  // Names are cut to eight characters; the cleared buffer supplies the terminator.
  std::strncpy(stored, name, 8);
  RTMShapePoint *p = nullptr;
  MK_TRY(rtm_SHPH_InsertPoint(page, place, position.x, position.y, date, time, &props, &attribute, stored, &p));
  // Done after the point is in, so a failed insertion leaves the side table alone. count is still
  // the number before it, as OpenSideRecord needs.
  OpenSideRecord(count, place, *side);
  if (mk_Shape(attribute) == MK_SHAPE_HOME) MarkerAttr.home = p;
  MK_TRY(fe_SUB_DrawMarker(ctx, p));
  // Remembers the colour for the next start and for the HOME that fe_AddNewMarker makes.
  fe_PCONST_SetMarkerColor(fe_CtxHeader(ctx)->constDB, fe_GetColorvalue(mk_ColourIndex(attribute)));
  if (out != nullptr) *out = p;
  Finish(ctx);
  return fe_FlashBackup(FE_BKP_MARKERS);
}

// Use this instead of fe_DeleteMarker for a single marker, since fe_DeleteMarker leaves the side
// table as it is.
QMX_Status mk_RemoveMarker(FrontEndDB *ctx, RTMShapePoint *marker, MarkerAddInfo *side)
{
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  int16_t index = 0;
  MK_TRY(rtm_SHPH_GetSequentialIndex(page, marker, &index));
  // Taken out before the point goes, while index and count still describe the same line.
  const MarkerAddInfo record = CloseSideRecord(Count(page), index);
  if (side != nullptr) *side = record;
  return fe_DeleteMarker(ctx, marker);
}

// Places a marker without the editor: HOME if there is none yet, else one with the shape and
// colour used last and a default name.
QMX_Status fe_AddNewMarker(FrontEndDB *ctx, int32_t x, int32_t y)
{
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  if (!Formatted(page)) return QMX_SUCCESS;
  if (Count(page) >= MK_CAPACITY) return fe_SetAlarmToShow(MK_ALARM_NO_MORE);
  char name[12];
  int32_t shape = MK_SHAPE_HOME, colour = 0;
  int16_t place = 0;
  // For HOME the place stays 0, so no name place is looked up.
  if (!IsHome(First(page))) {
    mk_DefaultName(page, MK_SHAPE_HOME, name);
    colour = fe_GetColorIndex(fe_PCONST_GetMarkerColor(fe_CtxHeader(ctx)->constDB));
  } else {
    mk_DefaultName(page, 1, name);
    shape = MarkerAttr.lastShape;
    colour = MarkerAttr.lastColour;
    int32_t exists = 0;
    mk_FindNamePlace(page, name, nullptr, &place, &exists);
  }
  RTMDate date;
  RTMTime time;
  mk_PlacingTime(ctx, &date, &time);
  const MarkerAddInfo side = mk_CurrentSideRecord(ctx);
  return mk_InsertMarker(ctx, place, MeterPos{x, y}, mk_Attribute(shape, colour), name, &date, &time, &side, nullptr);
}

// placed stays 0 when the marker is refused, so a successful status alone does not mean that it
// was stored.
QMX_Status mk_PlaceMarker(FrontEndDB *ctx, MeterPos position, const char *name, int32_t shape, int32_t colour,
                          int32_t *placed)
{
  *placed = 0;
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  if (!Formatted(page)) return QMX_SUCCESS;
  RTMShapePoint *home = IsHome(First(page)) ? First(page) : nullptr;
  int16_t place = 0;
  int32_t exists = 0;
  // A new HOME may take over the name of the one it replaces, so the old one is left out of the
  // search.
  mk_FindNamePlace(page, name, shape == MK_SHAPE_HOME ? home : nullptr, &place, &exists);
  if (exists) return fe_SetAlarmToShow(MK_ALARM_ALREADY_PRESENT);
  // HOME goes first whatever its name.
  if (shape == MK_SHAPE_HOME) place = 0;
  if (shape != MK_SHAPE_HOME && Count(page) >= MK_CAPACITY) return fe_SetAlarmToShow(MK_ALARM_NO_MORE);
  // HOME's shape and colour are not kept, so the next normal marker does not start out as HOME.
  if (shape != MK_SHAPE_HOME) {
    MarkerAttr.lastShape = shape;
    MarkerAttr.lastColour = (uint8_t)colour;
  }
  RTMDate date;
  RTMTime time;
  mk_PlacingTime(ctx, &date, &time);
  MarkerAddInfo side = mk_CurrentSideRecord(ctx);
  if (shape == MK_SHAPE_HOME && home != nullptr) {
    // The old HOME goes; its side record stays and takes what is known now.
    MarkerAddInfo old = mk_SideTable()[0];
    // Depth and temperature are judged separately: a value measured now wins, and a missing one is
    // taken from the old HOME.
    if (side.depth == RTM_NO_DEPTH) side.depth = old.depth;
    if (side.temperature == RTM_NO_TEMPERATURE) side.temperature = old.temperature;
    // The old position is read here, before the point is removed.
    MK_TRY(fe_DrawWptNumber(ctx, home->position.x, home->position.y, 0));
    MK_TRY(mk_RemoveMarker(ctx, home, nullptr));
  }
  MK_TRY(mk_InsertMarker(ctx, place, position, mk_Attribute(shape, colour), name, &date, &time, &side, nullptr));
  *placed = 1;
  return QMX_SUCCESS;
}

// Four cases: HOME turns normal, a marker turns HOME, a rewrite in place, and a move to a new
// name's place. out gives the point that holds the marker afterwards, which may differ from the
// one passed in.
QMX_Status mk_EditMarker(FrontEndDB *ctx, RTMShapePoint *marker, const char *name, int32_t shape, int32_t colour,
                         int32_t *edited, RTMShapePoint **out)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  *edited = 0;
  *out = marker;
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  // A copy, since the point is removed in three of the cases and its position, date and time are
  // needed for the new one.
  const RTMShapePoint stored = *marker;
  const int32_t oldShape = mk_Shape(stored.attribute);
  const uint16_t attribute = mk_Attribute(shape, colour);
  RTMShapePoint *home = IsHome(First(page)) ? First(page) : nullptr;
  int16_t place = 0;
  int32_t exists = 0;
  // The marker itself is left out, so keeping its name does not count as a duplicate.
  mk_FindNamePlace(page, name, marker, &place, &exists);
  if (exists) return fe_SetAlarmToShow(MK_ALARM_ALREADY_PRESENT);

  if (oldShape == MK_SHAPE_HOME && shape != MK_SHAPE_HOME) {
    // HOME becomes a normal marker.
    MarkerAddInfo side;
    MK_TRY(mk_RemoveMarker(ctx, marker, &side));
    // Looked up again, because the removal has shifted the line and the place found above no
    // longer fits.
    mk_FindNamePlace(page, name, nullptr, &place, &exists);
    MK_TRY(mk_InsertMarker(ctx, place, stored.position, attribute, name, &stored.date, &stored.time, &side, out));
  } else if (oldShape != MK_SHAPE_HOME && shape == MK_SHAPE_HOME) {
    // A marker becomes HOME; an existing HOME node takes its place.
    MarkerAddInfo side;
    MK_TRY(mk_RemoveMarker(ctx, marker, &side));
    if (home != nullptr) {
      // Erases the old HOME while its position, name and attribute are still the drawn ones. The
      // drawing further down then shows the new state.
      MK_TRY(fe_SUB_DrawMarker(ctx, home));
      MK_TRY(rtm_SHPH_SetPosition(page, home, stored.position.x, stored.position.y));
      MK_TRY(rtm_SHPH_SetProperties(page, home, home->properties, attribute));
      char n[12] = {};
      std::strncpy(n, name, 8);
      MK_TRY(rtm_SHPH_SetComment(page, home, n));
      const RTMTime t = stored.time;
      const RTMDate d = stored.date;
      // One byte for each part, lowest first: 13:45:07 becomes 13 + 45 * 256 + 7 * 65536 = 470285.
      MK_TRY(rtm_SHPH_SetTimeDate(page, home, (uint32_t)(t.hours | t.minutes << 8 | t.seconds << 16),
                                  (uint32_t)(d.day | d.month << 8 | d.year << 16)));
      // HOME is at index 0, and the moved marker's record replaces the old HOME's.
      mk_SideTable()[0] = side;
      MarkerAttr.lastColour = (uint8_t)colour;
      MK_TRY(fe_SUB_DrawMarker(ctx, home));
      fe_PCONST_SetMarkerColor(hdr->constDB, fe_GetColorvalue(colour));
      *out = home;
      Finish(ctx);
      MK_TRY(fe_FlashBackup(FE_BKP_MARKERS));
    } else {
      MK_TRY(mk_InsertMarker(ctx, 0, stored.position, attribute, name, &stored.date, &stored.time, &side, out));
    }
  } else if (oldShape == MK_SHAPE_HOME || stored.properties == 1 || ut_strcmp(stored.name, name) == 0) {
    // Rewritten in place: HOME stays first, an unchanged name keeps its place.
    MK_TRY(fe_SUB_DrawMarker(ctx, marker));
    char n[12] = {};
    std::strncpy(n, name, 8);
    MK_TRY(rtm_SHPH_SetProperties(page, marker, stored.properties, attribute));
    MK_TRY(rtm_SHPH_SetComment(page, marker, n));
    MK_TRY(fe_SUB_DrawMarker(ctx, marker));
    fe_PCONST_SetMarkerColor(hdr->constDB, fe_GetColorvalue(colour));
    MarkerAttr.lastColour = (uint8_t)colour;
    Finish(ctx);
    MK_TRY(fe_FlashBackup(FE_BKP_MARKERS));
  } else {
    // Moved to the new name's place, with its side record.
    int16_t index = 0;
    MK_TRY(rtm_SHPH_GetSequentialIndex(page, marker, &index));
    // place was counted with the marker still in the line. Renaming ALPHA to DELTA in HOME, ALPHA,
    // BRAVO, CHARLIE finds 4, and with ALPHA gone from index 1 the right place is 3.
    if (place > index) --place;
    MarkerAddInfo side;
    MK_TRY(mk_RemoveMarker(ctx, marker, &side));
    MK_TRY(mk_InsertMarker(ctx, place, stored.position, attribute, name, &stored.date, &stored.time, &side, out));
  }
  *edited = 1;
  return QMX_SUCCESS;
}

// Takes the point out of the chart, the line and the goto list. The side record is the caller's
// task; mk_RemoveMarker closes it before calling.
QMX_Status fe_DeleteMarker(FrontEndDB *ctx, RTMShapePoint *marker)
{
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  // Erases by drawing a second time, so it needs the point while it still exists.
  MK_TRY(fe_SUB_DrawMarker(ctx, marker));
  int16_t index = 0;
  MK_TRY(rtm_SHPH_GetSequentialIndex(page, marker, &index));
  // Read now, because the point may not be looked at after its removal.
  const bool home = IsHome(marker);
  MK_TRY(rtm_SHPH_RemovePoint(page, index, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  if (home)
    MarkerAttr.home = nullptr;
  else
    gm_MARK_DelNewest(marker);
  // Follows both removals, so the stored indexes match the shortened line and list.
  MK_TRY(fe_UpdateMrkGotoList(ctx));
  Finish(ctx);
  return fe_FlashBackup(FE_BKP_MARKERS);
}

QMX_Status fe_DeleteAllMarkers(FrontEndDB *ctx)
{
  MarkerLock lock;
  if (qmx_IsFatal(lock.status())) return lock.status();
  RTMPage *page = mk_MarkerPage();
  // Every route point placed on a marker gets its number back.
  MK_TRY(fe_DrawWptNumber(ctx, 0, 0, 1));
  // The pictures are erased one by one before the page is formatted, as their positions are lost
  // after that.
  for (RTMShapePoint *p = First(page); p != nullptr; p = Next(page, p)) MK_TRY(fe_SUB_DrawMarker(ctx, p));
  MK_TRY(rtm_InitPage(page, FD_MARKER_PAGE_SIZE));
  MK_TRY(rtm_InitLine(page, RTM_KIND_MARKERS));
  // The last colour is the one choice that outlives the reset of the marker state.
  const uint8_t last = MarkerAttr.lastColour;
  fe_MarkerInfoInit();
  MarkerAttr.lastColour = last;
  MK_TRY(fe_InitMarkerAddInfo());
  // The reset has emptied the list, so this writes a count of 0 to the settings.
  MK_TRY(fe_UpdateMrkGotoList(ctx));
  Finish(ctx);
  return fe_FlashBackup(FE_BKP_MARKERS);
}

// ---- Newest-goto list --------------------------------------------------------

void mk_PushNewestGoto(RTMShapePoint *marker)
{
  if (marker == nullptr || IsHome(marker)) return;
  int32_t at = MarkerAttr.newestCount < MK_NEWEST ? MarkerAttr.newestCount : MK_NEWEST - 1;
  // A marker already listed is moved from its own slot, so it does not appear twice and the count
  // stays.
  for (int32_t i = 0; i < MarkerAttr.newestCount; ++i)
    if (MarkerAttr.newest[i] == marker) at = i;
  if (at == MarkerAttr.newestCount) ++MarkerAttr.newestCount;
  for (int32_t i = at; i > 0; --i) MarkerAttr.newest[i] = MarkerAttr.newest[i - 1];
  MarkerAttr.newest[0] = marker;
}

// Compares pointers and does not read the point, so it may be called after the removal from the
// line.
void gm_MARK_DelNewest(RTMShapePoint *marker)
{
  for (int32_t i = 0; i < MarkerAttr.newestCount; ++i) {
    if (MarkerAttr.newest[i] != marker) continue;
    // The later entries close up and keep their order, and the freed last slot is set to null.
    for (int32_t k = i; k + 1 < MK_NEWEST; ++k) MarkerAttr.newest[k] = MarkerAttr.newest[k + 1];
    MarkerAttr.newest[MK_NEWEST - 1] = nullptr;
    --MarkerAttr.newestCount;
    return;
  }
}
