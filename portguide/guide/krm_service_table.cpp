// The guide's service table, filled from the port database and the service
// objects of the chart's ".krm" companion around the port.
#include "portguide/guide/krm_service_table.h"

#include <cstring>
#include <string_view>

#include "chart/slots/cha_files.h"
#include "chart/slots/cdt_context.h"
#include "chart/ports/sx_context.h"
#include "chart/ports/sx_locate.h"
#include "chart/ports/sx_services.h"
#include "chart/ports/sx_sites.h"
#include "chart/records/ch2_attr.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "kernel/navmaths/nv_position.h"
#include "menus/menubar/mm_display_setup.h"
#include "portguide/guide/krm_guide.h"

// Rebuilds a fixed table of service rows for the guide's port. Init_KRM3_Info resets the table,
// matches the port's service tree to the rows by English name, flags the chart categories found
// around the port, and then combines both results into each row's presence. kNames, kCategories,
// kGroups and the index tests in the code share one row numbering, so inserting or moving a name
// means changing them all. Results and work buffers are static, so a new build overwrites the
// previous port's data.
ServiceTypeEntry Services_buff[KRM_SERVICE_TYPES];
uint8_t CatserPresence[KRM_CATEGORIES];
int32_t PrivServCode = 0;

namespace {

// Leaves the calling function only on a fatal status; warnings go on to the next statement. The
// expression is evaluated once.
#define ST_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// The status of the service tree read that makes Init_KRM3_Info skip the name matching.
constexpr QMX_Status kNoServices = 0x10010004u;
constexpr uint16_t kAttrCatser = 204;

// The position is the row number used everywhere else. Names are not unique: "Diesel" is row 2 for
// fuel and row 6 for repair, and "Details..." is row 0 and row 4.
const char *const kNames[KRM_SERVICE_TYPES] = {"Details...",
                                               "Fuel",
                                               "Diesel",
                                               "Gasoline",
                                               "Details...",
                                               "Boatyard",
                                               "Diesel",
                                               "Electrics",
                                               "Electronics",
                                               "Fiberglass",
                                               "Gas",
                                               "Propellor",
                                               "Rigging",
                                               "Sail",
                                               "Wood",
                                               "Power",
                                               "Maximum Amps",
                                               "Telephone",
                                               "TV",
                                               "Water",
                                               "Garbage",
                                               "Laundry",
                                               "Public Phone",
                                               "Pumpout",
                                               "Restrooms",
                                               "Showers",
                                               "Towing",
                                               "Weather",
                                               "Dinghydock",
                                               "Ramp",
                                               "Water Taxi",
                                               "Crane",
                                               "Lift",
                                               "Rail",
                                               "Trailer",
                                               "CNG",
                                               "Ice",
                                               "LPG",
                                               "Fishing-Diving",
                                               "Stores",
                                               "Marine Shops",
                                               "Beauty Shops",
                                               "First Aid",
                                               "Restaurants-Bars",
                                               "Taxi",
                                               "Airport",
                                               "Banks",
                                               "Campsites",
                                               "Car Services",
                                               "Fitness",
                                               "Golf",
                                               "Ground Transportation",
                                               "Hotels",
                                               "House & Babysitting",
                                               "Museums",
                                               "Police",
                                               "Pool",
                                               "Post Office",
                                               "Regulating Agencies",
                                               "Tennis",
                                               "Travel Agencies",
                                               "Water Transportation",
                                               "Yacht Clubs"};

// Ties a table row to as many as four chart category codes. Unused places are zero, which means no
// category. A row without an entry here can be offered but never reaches KRM_WITH_DETAILS.
struct Categories {
  int32_t entry;
  uint8_t codes[4];
};
// One code may serve several rows: 26 belongs to both row 38 and row 40, so one nearby object can
// raise both if the port offers them.
const Categories kCategories[] = {
    {0, {21}},
    {4, {1, 2, 41, 40}},
    {21, {33}},
    {26, {11}},
    {27, {49}},
    {38, {25, 26}},
    {39, {20, 19}},
    {40, {26, 22, 3}},
    {41, {34, 35}},
    {42, {45, 46, 47}},
    {43, {23, 24}},
    {44, {6}},
    {45, {14}},
    {46, {27, 28, 29, 30}},
    {47, {32}},
    {48, {37, 38, 39}},
    {49, {42}},
    {50, {43}},
    {51, {17, 4, 5}},
    {52, {31}},
    {53, {36}},
    {54, {48}},
    {55, {50, 51, 52}},
    {57, {7, 18}},
    {58, {53}},
    {60, {16, 15}},
    {61, {8, 9, 13, 10}},
    {62, {44}},
};

struct Group {
  const char *name;
  int32_t first, last;
};
// Ranges include both ends and may overlap. "Sports" spans 49 to 59 to reach Fitness, Golf, Pool
// and Tennis, and so also covers rows such as Hotels at 52; a row still has to match by its own
// name.
const Group kGroups[] = {
    {"Fuel", 1, 3},
    {"Repair", 5, 14},
    {"Hookups", 15, 19},
    {"Utilities", 20, 27},
    {"Ramp", 28, 30},
    {"Lift", 31, 34},
    {"Supplies", 35, 37},
    {"Fishing-Diving", 38, 38},
    {"Stores", 39, 39},
    {"Marine Shops", 40, 40},
    {"Beauty Shops", 41, 41},
    {"First Aid", 42, 42},
    {"Restaurants-Bars", 43, 43},
    {"Taxi", 44, 44},
    {"Airport", 45, 45},
    {"Banks", 46, 46},
    {"Car Services", 48, 48},
    {"Campsites", 47, 47},
    {"Sports", 49, 59},
    {"Ground Transportation", 51, 51},
    {"Hotels", 52, 52},
    {"House & Babysitting", 53, 53},
    {"Museums", 54, 54},
    {"Police", 55, 55},
    {"Post Office", 57, 57},
    {"Regulating Agencies", 58, 58},
    {"Travel Agencies", 60, 60},
    {"Water Transportation", 61, 61},
    {"Yacht Clubs", 62, 62},
};

// Indexed by the language setting. fe_FindLanguageCode compares these names exactly with those in
// the database, so spelling and case matter.
const char *const kLanguages[10] = {"English", "French", "Spanish",   "German",  "Italian",
                                    "Danish",  "Dutch",  "Norvegian", "Finnish", "Swedish"};

// One word for the count, then for each language its code, one word per character of the name and
// a closing zero.
enum : int32_t { kLanguageSlots = 19, kLanguageWords = 1 + kLanguageSlots * (2 + SX_LANGUAGE_NAME_MAX) };
enum : int32_t { kServiceList = 512 };

ServiceTreeNode gTree[KRM_TREE_NODES];
// Word 0 holds the number of entries, followed by a kind and a number for each, which is why the
// size is 1 + 2 * kServiceList.
int32_t gPrincipal[1 + 2 * kServiceList];
int32_t gSubs[1 + 2 * kServiceList];

void ResetTable(void)
{
  for (int32_t i = 0; i < KRM_SERVICE_TYPES; ++i) {
    ServiceTypeEntry &e = Services_buff[i];
    std::memset(&e, 0, sizeof e);
    // The memset above leaves the last byte zero, so a name cut to fit is still terminated.
    std::strncpy(e.name, kNames[i], sizeof e.name - 1);
    // This is only the starting value: Match can still change these rows to KRM_OFFERED when the
    // port lists them.
    const bool byOtherData = i == 15 || i == 16 || (i >= 31 && i <= 34);
    e.presence = byOtherData ? KRM_BY_OTHER_DATA : KRM_ABSENT;
  }
  std::memset(CatserPresence, 0, sizeof CatserPresence);
  // Has to follow the loop above, whose memset clears the category codes. The fifth place of each
  // row stays zero.
  for (const Categories &c : kCategories)
    for (int32_t k = 0; k < 4; ++k) Services_buff[c.entry].categories[k] = c.codes[k];
}

// The range of entries a principal service's title-case name selects.
void RangeOf(const char *name, int32_t *first, int32_t *last)
{
  // A name without a group gives the range 0 to 0, so Match then compares the sub-service with row
  // 0 only.
  for (const Group &g : kGroups) {
    if (std::strcmp(name, g.name) == 0) {
      *first = g.first;
      *last = g.last;
      return;
    }
  }
  *first = *last = 0;
}

// A service's name in title case; false when the database cannot give it.
bool TitleName(const SerrindexContext *sx, int32_t kind, int32_t number, char *out)
{
  char raw[KRM_TOKEN_TEXT];
  raw[0] = '\0';
  const QMX_Status st = sx_GetToken(sx, kind, number, raw, sizeof raw);
  // Warnings count as failure too, so callers skip the service instead of matching a doubtful
  // name.
  if (st != QMX_SUCCESS) return false;
  raw[sizeof raw - 1] = '\0';
  fe_ConverttoLowerString(raw, out, KRM_TOKEN_TEXT);
  return true;
}

void Match(const char *sub, int32_t first, int32_t last, int32_t kind, int32_t number)
{
  for (int32_t i = first; i <= last; ++i) {
    char title[KRM_SERVICE_NAME];
    // The table's name goes through the same conversion as the database's, so names such as "TV"
    // or "LPG" compare equal whatever case it gives them.
    fe_ConverttoLowerString(Services_buff[i].name, title, sizeof title);
    if (std::strcmp(sub, title) != 0) continue;
    Services_buff[i].presence = KRM_OFFERED;
    // Keeps the identifiers of the sub-service that matched. If two sub-services match the same
    // row, the later one stays.
    Services_buff[i].token[0] = kind;
    Services_buff[i].token[1] = number;
    // Rows 0 and 4 stand for the whole fuel and repair groups. They are only marked here; the end
    // of Init_KRM3_Info decides whether they stay.
    if (i >= 1 && i <= 3) Services_buff[0].presence = KRM_OFFERED;
    if (i >= 5 && i <= 14) Services_buff[4].presence = KRM_OFFERED;
    return;
  }
}

// Step 3: the port's services matched against the table, in English.
QMX_Status MatchServices(SerrindexContext *sx)
{
  gPrincipal[0] = 0;
  QMX_Status st = sx_GetPortPrincipalServices(&gTree[0], gPrincipal, kServiceList);
  ST_TRY(st);
  // A full list still counts and its entries are used. After any other warning there are no
  // principal services to go through.
  const int32_t principals = st == QMX_SUCCESS || st == SX_LIST_FULL ? gPrincipal[0] : 0;
  for (int32_t p = 0; p < principals && p < kServiceList; ++p) {
    // Entries are pairs after the count: entry 0 is in words 1 and 2, entry 1 in words 3 and 4.
    const int32_t kind = gPrincipal[1 + 2 * p], number = gPrincipal[2 + 2 * p];
    gSubs[0] = 0;
    st = sx_GetPortSubServices(&gTree[0], kind, number, gSubs, kServiceList);
    ST_TRY(st);
    if (st != QMX_SUCCESS && st != SX_LIST_FULL) continue;  // none, or unreadable
    char principal[KRM_TOKEN_TEXT];
    if (!TitleName(sx, kind, number, principal)) continue;
    int32_t first = 0, last = 0;
    // The group decides which of two equal names is meant: "Diesel" under "Fuel" searches rows 1
    // to 3 and finds row 2, under "Repair" rows 5 to 14 and finds row 6.
    RangeOf(principal, &first, &last);
    const int32_t subs = gSubs[0] < kServiceList ? gSubs[0] : kServiceList;
    for (int32_t s = 0; s < subs; ++s) {
      char sub[KRM_TOKEN_TEXT];
      const int32_t subKind = gSubs[1 + 2 * s], subNumber = gSubs[2 + 2 * s];
      if (TitleName(sx, subKind, subNumber, sub)) Match(sub, first, last, subKind, subNumber);
    }
  }
  return QMX_SUCCESS;
}

bool KeepsSearching(QMX_Status st)
{
  // A batch of which some objects are not in the companion still counts:
  // the objects located are used and the search goes on.
  return st == QMX_SUCCESS || st == SX_MORE || st == CH2_MORE_FOLLOWS || st == CH2_FEWER_LOCATED;
}

// Step 5: the categories of the service objects within 4 NM of the port.
QMX_Status FlagNearbyCategories(FrontEndDB *ctx, int32_t port, QMX_Status *last)
{
  const FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  const int32_t chart = portDb->serrindexChart;
  // Without a loaded companion chart this step succeeds with no category flagged, and the caller's
  // last status stays as it was.
  if (chart < 0 || cha_IsChartLoaded(chart % 50 + 100) != 1) return QMX_SUCCESS;
  MapContext *map = nullptr;
  ST_TRY(fe_GetMapContext(&map, 2));
  MapDirectory *krmDir = nullptr, *ppDir = nullptr;
  ST_TRY(fe_GetMapDirectory(&krmDir, 2));
  ST_TRY(fe_GetMapDirectory(&ppDir, 1));
  char base[24] = {};
  ST_TRY(cha_GetChartFileName(chart, base));
  base[sizeof base - 1] = '\0';
  static GuideObjectQuery query;
  // The query is static and keeps the previous port's values, so it is cleared before each use.
  std::memset(&query, 0, sizeof query);
  // The companion files use chart numbers derived from the base chart: base chart 7 gives 107 here
  // and 57 for the second file below.
  query.krm.chart = chart % 50 + 100;
  query.krm.dir = krmDir;
  std::snprintf(query.krm.fileName, sizeof query.krm.fileName, "%s.krm", base);
  query.pp.chart = chart % 50 + 50;
  query.pp.dir = ppDir;
  query.site = port;
  query.classSelector = SX_CLASS_SERVICE_OBJECT;
  MeterPos centre{0, 0}, low{0, 0}, high{0, 0};
  ST_TRY(sx_GetPortCoord(&portDb->sxDraw, port, &centre.x, &centre.y));
  ST_TRY(nv_CenteredSquare(&centre, 4.0, &low, &high));
  const int32_t area[4] = {low.x, low.y, high.x, high.y};
  static GuideObjectList list;
  static MultipleFindResult found;
  static AttributeInfo info;
  QMX_Status st = QMX_SUCCESS;
  for (int32_t call = 0; call < KRM_OBJECT_CALLS; ++call) {
    // The flag is 1 on the first call, to start the search, and 0 on the later ones, which carry
    // on with the same query and list. KRM_OBJECT_CALLS limits the number of batches.
    st = krm3tk_GetMultipleXF2ObjectsByPortInView(&portDb->sxDraw, area, &query, call == 0 ? 1 : 0, &list, &found);
    ST_TRY(st);
    // Any other warning ends the search but not the build: the categories flagged so far remain,
    // and the status reaches the caller through last.
    if (!KeepsSearching(st)) break;
    const int32_t n = found.count < CH2_FIND_BATCH ? found.count : CH2_FIND_BATCH;
    for (int32_t k = 0; k < n; ++k) {
      // An object whose attribute cannot be read is passed over on a warning; a fatal status ends
      // the whole step.
      const QMX_Status a = ch2_GetSpecificAttribute(&found.map[k], &found.feature[k], &info, kAttrCatser);
      ST_TRY(a);
      // Categories outside 0-53 do not exist: such a value is ignored.
      if (a == QMX_SUCCESS && info.value < KRM_CATEGORIES) CatserPresence[info.value] = 1;
    }
    if (st == QMX_SUCCESS) break;  // the last batch
  }
  *last = st;
  return QMX_SUCCESS;
}

}  // namespace

const char *krm_LanguageName(uint32_t language) { return language < 10 ? kLanguages[language] : kLanguages[0]; }

QMX_Status fe_FindLanguageCode(FrontEndDB *ctx, int32_t *code, int32_t *defaultCode)
{
  static int32_t list[kLanguageWords];
  const char *wanted = krm_LanguageName(fe_PCONST_GetLanguage(fe_CtxHeader(ctx)->constDB));
  // Cleared first, so that a call which writes nothing leaves an empty list and the default code
  // is used.
  list[0] = 0;
  const QMX_Status st = sx_GetSupportedLanguage(&fe_CtxPortDb(ctx)->sxDraw, list, kLanguageSlots);
  const int32_t count = list[0] < kLanguageSlots ? list[0] : kLanguageSlots;
  // Position of the next code. If the first language is English, its code is in word 1, the
  // letters in words 2 to 8, the zero in word 9, and the next code in word 10.
  int32_t at = 1;
  bool found = false;
  for (int32_t k = 0; k < count && at < kLanguageWords; ++k) {
    *code = list[at++];
    char name[SX_LANGUAGE_NAME_MAX + 1];
    int32_t n = 0;
    while (at < kLanguageWords && list[at] != 0) {
      // Characters beyond the buffer are dropped, but the walk still goes on to the zero,
      // otherwise the next code would be read from the middle of a name.
      if (n < SX_LANGUAGE_NAME_MAX) name[n++] = static_cast<char>(list[at]);
      ++at;
    }
    ++at;  // the terminating zero
    name[n] = '\0';
    // Tested before the wanted name, so that when English itself is wanted both codes are set
    // before the loop ends.
    if (std::strcmp(name, "English") == 0) *defaultCode = *code;
    if (std::strcmp(name, wanted) == 0) {
      found = true;
      break;
    }
  }
  // The caller has to give *defaultCode a starting value, since it stays untouched when the list
  // has no English. Init_KRM3_Info starts with 1.
  if (!found) *code = *defaultCode;
  return st;
}

void krm_ResetPrevService(void) { PrivServCode = 0; }

QMX_Status Init_KRM3_Info(FrontEndDB *ctx)
{
  ResetTable();
  krm_ResetPrevService();
  KrmPortInfo port{};
  krm_GetPortInfo(&port);
  SerrindexContext *sx = &fe_CtxPortDb(ctx)->sxDraw;

  // Fills gTree, which MatchServices reads afterwards, so the tree must be loaded before any
  // matching.
  QMX_Status st = sx_GetPortSXServices(sx, port.code, gTree, KRM_TREE_NODES);
  ST_TRY(st);
  if (st != kNoServices) {
    int32_t user = 1, english = 1;
    ST_TRY(fe_FindLanguageCode(ctx, &user, &english));
    // The names in the table and in kGroups are English, so the database has to answer in English
    // while they are compared.
    ST_TRY(sx_SetLanguage(sx, static_cast<uint16_t>(english)));
    // The status is held back until the user's language is set again. Returning a fatal one at
    // once would leave the database in English.
    const QMX_Status matched = MatchServices(sx);
    ST_TRY(sx_SetLanguage(sx, static_cast<uint16_t>(user)));
    ST_TRY(matched);
  }

  QMX_Status last = QMX_SUCCESS;
  // Runs even for a port without listed services, so CatserPresence is filled independently of the
  // matching.
  ST_TRY(FlagNearbyCategories(ctx, port.code, &last));

  for (int32_t i = 0; i < KRM_SERVICE_TYPES; ++i) {
    ServiceTypeEntry &e = Services_buff[i];
    // Nearby objects alone do not make a service appear: rows that are absent or depend on other
    // data keep their presence.
    if (e.presence != KRM_OFFERED) continue;
    // Airport, row 45, has code 14: if the port offers it and CatserPresence[14] is set, it
    // becomes KRM_WITH_DETAILS. The codes index the array directly, so those in kCategories must
    // stay below KRM_CATEGORIES.
    for (uint8_t c : e.categories)
      if (c != 0 && CatserPresence[c]) e.presence = KRM_WITH_DETAILS;
  }
  // The two "Details..." rows make sense only with objects to show. Still being merely offered
  // after the loop means none was found, so they are hidden; this must come after the loop.
  if (Services_buff[0].presence == KRM_OFFERED) Services_buff[0].presence = KRM_ABSENT;
  if (Services_buff[4].presence == KRM_OFFERED) Services_buff[4].presence = KRM_ABSENT;
  return last;
}
