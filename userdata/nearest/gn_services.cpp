// The goto-nearest services list: built from the port databases of the
// loaded charts, ordered for the menu, and named in the chosen language.
#include "userdata/nearest/gn_services.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "chart/slots/cha_files.h"
#include "userdata/memory/rtm_chart_services.h"
#include "chart/ports/sx_sites.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_flags.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/chartscreen/fe_portdb.h"

// Entries in one global list are keyed by icon number, or by a fixed key for port, tide and
// current, so one service found in several charts becomes one entry with a record per chart. A
// reset comes first, then one load per chart while that chart's database is selected, then the
// window step, which fetches icons, orders the rows and, if the languages differ, reads the names
// again. Group and item numbers mean something only in the database of their own chart, so the
// later steps select each chart in turn and finish by selecting the current one.
GNServicesList GN_ServicesList;
GNIconList GN_IconList;
int32_t EnglishOnly = 0;

namespace {

// Returns from the enclosing function only on a fatal status; lesser statuses are dropped and the
// work goes on.
#define GN_TRY(expr)                  \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kServicePairs = 256;  // 512 codes
constexpr int32_t kPremiumOrder[] = {GN_KEY_PORT, GN_KEY_FUEL, GN_KEY_REPAIR, GN_KEY_FIRST_AID,
                                     GN_KEY_28,   GN_KEY_TIDE, GN_KEY_CURRENT};

// With the other-services row in use, these keys still get an icon and a row of their own; further
// database services share the one extra row.
bool KeepsOwnRow(int32_t key)
{
  return key == GN_KEY_FUEL || key == GN_KEY_FIRST_AID || key == GN_KEY_REPAIR || key == GN_KEY_28;
}

bool IsFixed(int32_t key) { return key == GN_KEY_PORT || key == GN_KEY_TIDE || key == GN_KEY_CURRENT; }

// Entries move whenever the list is ordered, so an index holds only until the next move and has to
// be looked up again.
int32_t IndexOf(int32_t key)
{
  for (int32_t i = 0; i < GN_ServicesList.count; ++i)
    if (GN_ServicesList.entry[i].key == key) return i;
  return -1;
}

void CopyName(char *to, const char *from)
{
  std::snprintf(to, GN_NAME_CHARS + 1, "%.*s", static_cast<int>(GN_NAME_CHARS), from);
}

// The chart a context's database belongs to: a companion (id + 150) stands
// for its chart.
int32_t ChartOf(const SerrindexContext &sx) { return sx.chart >= 150 ? sx.chart - 150 : sx.chart; }

// The chart in view, whose database is selected again after a walk over
// the charts.
QMX_Status SelectCurrentChart(FrontEndDB *ctx)
{
  const int32_t chart = KT2MapContext.header.chart;
  return chart > 0 ? fe_initDrawSXContext(ctx, chart) : QMX_SUCCESS;
}

// Selects the database language whose name begins "Engl" in the context.
void SelectEnglish(SerrindexContext *sx)
{
  // Word 0 is the number of languages; each language then takes a code word and a zero-ended name
  // with one character per word.
  std::vector<int32_t> list(1 + 19 * (SX_LANGUAGE_NAME_MAX + 2), 0);
  if (qmx_IsFatal(sx_GetSupportedLanguage(sx, list.data(), 19))) return;
  const int32_t size = static_cast<int32_t>(list.size());
  for (int32_t k = 0, at = 1; k < std::clamp(list[0], 0, 19) && at < size; ++k) {
    const int32_t code = list[at++];
    char name[5] = {};
    for (int32_t c = 0; at < size; ++c) {
      const int32_t ch = list[at++];
      if (ch == 0) break;
      // Only four letters are kept, but the loop reads on to the zero so that the next pass starts
      // at the following language's code.
      if (c < 4) name[c] = static_cast<char>(ch);
    }
    if (std::strcmp(name, "Engl") == 0) {
      sx_SetLanguage(sx, static_cast<uint16_t>(code));
      return;
    }
  }
}

}  // namespace

QMX_Status GN_InitServicesList(void)
{
  GN_ServicesList.firstVisible = 0;
  GN_ServicesList.barShown = 0;
  GN_ServicesList.selected = -1;
  GN_ServicesList.shown = 0;
  GN_ServicesList.count = 0;
  // Old records may stay in the array, since a record count of 0 keeps them from being read.
  for (GNServiceEntry &e : GN_ServicesList.entry) {
    e.key = 0;
    e.records = 0;
    e.name[0] = '\0';
  }
  GN_IconList.count = 0;
  EnglishOnly = 0;
  return QMX_SUCCESS;
}

QMX_Status GN_AddServiceToList(GNServicesList *list, int32_t key, const char *name, const GNServiceRecord *record)
{
  GNServiceEntry *e = nullptr;
  for (int32_t i = 0; i < list->count && e == nullptr; ++i)
    if (list->entry[i].key == key) e = &list->entry[i];
  if (e == nullptr) {
    // The list holds 100 services; further ones are not offered.
    if (list->count >= GN_MAX_SERVICES) return QMX_SUCCESS;
    e = &list->entry[list->count++];
    e->key = key;
    e->records = 0;
    CopyName(e->name, name);
  }
  // The name and the first record come from the chart that was loaded first. Records beyond 50 are
  // dropped without an error.
  for (int32_t r = 0; r < e->records; ++r)
    if (e->record[r].chart == record->chart) return QMX_SUCCESS;  // one record per chart
  if (e->records < GN_MAX_RECORDS) e->record[e->records++] = *record;
  return QMX_SUCCESS;
}

int32_t GN_IsServicePresent(int32_t key) { return IndexOf(key) >= 0 ? 1 : 0; }

QMX_Status GN_MoveServiceToPos(int32_t key, int32_t position)
{
  const int32_t from = IndexOf(key);
  if (from < 0 || position < 0 || position >= GN_ServicesList.count) return QMX_SUCCESS;
  std::swap(GN_ServicesList.entry[from], GN_ServicesList.entry[position]);
  return QMX_SUCCESS;
}

QMX_Status GN_AlignServiceList(void)
{
  GNServicesList &l = GN_ServicesList;
  if (fe_OtherServicePresent()) {
    int32_t moved = 0;
    // Keys are swapped into rows 0, 1, 2 and so on, skipping absent ones. With X, fuel, port: port
    // swaps with X, giving port, fuel, X, and fuel then stays in row 1. Placed keys are never
    // displaced, as each target row lies after them.
    for (int32_t key : kPremiumOrder)
      if (GN_IsServicePresent(key)) GN_MoveServiceToPos(key, moved++);
    std::stable_sort(l.entry + moved, l.entry + l.count,
                     [](const GNServiceEntry &a, const GNServiceEntry &b) { return std::strcmp(a.name, b.name) < 0; });
    // The rest share one extra row: 12 entries with 5 moved show 6 rows.
    l.shown = moved + (l.count > moved ? 1 : 0);
    return QMX_SUCCESS;
  }
  if (GN_IsServicePresent(GN_KEY_PORT)) GN_MoveServiceToPos(GN_KEY_PORT, 0);
  const bool tide = GN_IsServicePresent(GN_KEY_TIDE), current = GN_IsServicePresent(GN_KEY_CURRENT);
  if (tide && current) {
    // Rotate so that the order of the others is kept.
    for (int32_t key : {GN_KEY_TIDE, GN_KEY_CURRENT}) {
      // Looked up afresh because the first rotation shifts the entries behind it. Port, tide,
      // current, 5 becomes port, current, 5, tide and then port, 5, tide, current.
      const int32_t at = IndexOf(key);
      std::rotate(l.entry + at, l.entry + at + 1, l.entry + l.count);
    }
  } else if (current) {
    const int32_t at = IndexOf(GN_KEY_CURRENT);
    std::rotate(l.entry + at, l.entry + at + 1, l.entry + l.count);
  }
  l.shown = l.count;
  return QMX_SUCCESS;
}

QMX_Status GN_LoadServicesList(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  const uint32_t language = hdr->constDB != nullptr ? fe_PCONST_GetLanguage(hdr->constDB) : 0;
  // A language above 9 counts as 0 here. One differing chart sets the flag for the whole list, and
  // it stays set until the next reset.
  if (static_cast<int32_t>(language > 9 ? 0 : language) != fe_CtxFlags(ctx)->languageWord) EnglishOnly = 1;
  // Companion 153 is recorded as chart 3, so a chart and its companion count as one in the
  // one-record-per-chart check.
  const int16_t chart = static_cast<int16_t>(ChartOf(portDb->sxDraw));

  int32_t sites = 0;
  sx_GetPortsNumber(&portDb->sxDraw, &sites);
  if (sites > 0) {
    const GNServiceRecord port = {0, GN_KIND_PORT, chart};
    GN_TRY(GN_AddServiceToList(&GN_ServicesList, GN_KEY_PORT, "Port", &port));
  }

  if (portDb->portDbPresent == 2 && portDb->portsWithFlags == 1 && portDb->portsWithItems == 1) {
    std::vector<int32_t> list(1 + 2 * kServicePairs, 0);
    const QMX_Status st = sx_GetAllPrincipalServices(&portDb->sxDraw, list.data(), kServicePairs);
    if (qmx_IsFatal(st)) return st;
    const int32_t pairs = std::clamp(list[0], 0, kServicePairs);
    for (int32_t k = 0; k < pairs; ++k) {
      // Pairs follow the count word: pair 0 is in words 1 and 2, and pair 255 in words 511 and
      // 512, the last of the buffer.
      const int32_t kind = list[1 + 2 * k], number = list[2 + 2 * k];
      if (sx_CheckSitesForService(&portDb->sxDraw, kind, number) != QMX_SUCCESS) continue;
      int32_t icon = 0;
      if (sx_GetIconCode(&portDb->sxDraw, kind, number, &icon) != QMX_SUCCESS) continue;
      char name[GN_NAME_CHARS + 1] = {};
      sx_GetToken(&portDb->sxDraw, kind, number, name, sizeof name);
      const GNServiceRecord record = {kind, number, chart};
      // The icon number is the key, so services with the same icon merge across charts; within one
      // chart only the first of them keeps a record.
      GN_TRY(GN_AddServiceToList(&GN_ServicesList, icon, name, &record));
    }
  }

  if (portDb->tcDbPresent == 2) {
    for (int32_t qualifier : {SX_QUALIFIER_TIDES, SX_QUALIFIER_CURRENTS}) {
      int32_t count = 0;
      if (sx_SetSiteFilters(&portDb->sxSearch, qualifier, SX_SITE_ALL, nullptr) != QMX_SUCCESS) continue;
      sx_GetPortsNumber(&portDb->sxSearch, &count);
      if (count <= 0) continue;
      const bool tide = qualifier == SX_QUALIFIER_TIDES;
      const GNServiceRecord record = {0, tide ? GN_KIND_TIDE : GN_KIND_CURRENT, chart};
      GN_TRY(GN_AddServiceToList(&GN_ServicesList, tide ? GN_KEY_TIDE : GN_KEY_CURRENT, tide ? "Tide" : "Current",
                                 &record));
    }
  }
  return QMX_SUCCESS;
}

QMX_Status GN_CreateGNWindow(FrontEndDB *ctx)
{
  const bool premium = fe_OtherServicePresent() == 1;
  for (int32_t i = 0; i < GN_ServicesList.count; ++i) {
    const GNServiceEntry &e = GN_ServicesList.entry[i];
    if (IsFixed(e.key) || e.records == 0 || (premium && !KeepsOwnRow(e.key))) continue;
    bool known = false;
    for (int32_t k = 0; k < GN_IconList.count; ++k) known = known || GN_IconList.entry[k].number == e.key;
    if (known || GN_IconList.count >= GN_MAX_ICONS) continue;
    // The icon is read with the first record's numbers, so that record's chart must be selected
    // first.
    GN_TRY(fe_initDrawSXContext(ctx, e.record[0].chart));
    GNIconEntry &icon = GN_IconList.entry[GN_IconList.count];
    if (sx_GetIcon(&fe_CtxPortDb(ctx)->sxDraw, e.record[0].group, e.record[0].item, &icon.icon) != QMX_SUCCESS)
      continue;
    icon.number = e.key;
    // Counted only after a successful read, so a slot whose icon failed is used again by the next
    // service.
    ++GN_IconList.count;
  }
  GN_TRY(SelectCurrentChart(ctx));
  GN_TRY(GN_AlignServiceList());
  if (EnglishOnly) GN_TRY(GN_LoadAllServiceNames(ctx));
  return QMX_SUCCESS;
}

QMX_Status GN_LoadAllServiceNames(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  std::vector<int32_t> charts;
  for (int32_t i = 0; i < GN_ServicesList.count; ++i) {
    const GNServiceEntry &e = GN_ServicesList.entry[i];
    if (!IsFixed(e.key) && e.records > 0 && std::find(charts.begin(), charts.end(), e.record[0].chart) == charts.end())
      charts.push_back(e.record[0].chart);
  }
  const uint32_t language = hdr->constDB != nullptr ? fe_PCONST_GetLanguage(hdr->constDB) : 0;
  for (int32_t chart : charts) {
    GN_TRY(fe_initDrawSXContext(ctx, chart));
    if (EnglishOnly) SelectEnglish(&portDb->sxDraw);
    // Without the English flag, names are read again only for charts whose language word equals
    // the interface language.
    if (static_cast<int32_t>(language) != fe_CtxFlags(ctx)->languageWord && !EnglishOnly) continue;
    for (int32_t i = 0; i < GN_ServicesList.count; ++i) {
      GNServiceEntry &e = GN_ServicesList.entry[i];
      // Each entry takes its name from its first record's chart alone; a failed read leaves the
      // earlier name in place.
      if (IsFixed(e.key) || e.records == 0 || e.record[0].chart != chart) continue;
      char name[GN_NAME_CHARS + 1] = {};
      if (sx_GetToken(&portDb->sxDraw, e.record[0].group, e.record[0].item, name, sizeof name) == QMX_SUCCESS)
        CopyName(e.name, name);
    }
  }
  // Ordered again because the alphabetical part was sorted by the names just replaced.
  GN_TRY(GN_AlignServiceList());
  return SelectCurrentChart(ctx);
}

int32_t GN_BuiltInName(int32_t key, int32_t premium)
{
  switch (key) {
  case GN_KEY_PORT: return 344;
  case GN_KEY_TIDE: return 281;
  case GN_KEY_CURRENT: return 282;
  default: break;
  }
  // Here 732 names the shared row and 0 leaves the database name: key 3 gives 732, but 501 without
  // the shared row; key 27 gives 0, but 503 without it.
  if (premium) return key == 2 || key == 5 || key == 7 || key == 27 || key == 28 ? 0 : 732;
  switch (key) {
  case 2: return 500;
  case 3: return 501;
  case 4: return 502;
  case 5:
  case 27: return 503;
  case 6: return 504;
  case 7: return 505;
  case 8: return 506;
  default: return 0;
  }
}

// Letters at the start or after a space or hyphen are left as they are, not raised: "FIRST-AID
// POST" becomes "First-Aid Post". The size must be at least 1, as the closing zero is always
// written.
void fe_ConvertToLowerString(const char *text, char *out, int32_t size)
{
  int32_t n = 0;
  for (; text[n] != '\0' && n < size - 1; ++n) {
    const auto c = static_cast<unsigned char>(text[n]);
    const bool keep = n == 0 || text[n - 1] == ' ' || text[n - 1] == '-';
    out[n] = keep ? static_cast<char>(c) : static_cast<char>(std::tolower(c));
  }
  out[n] = '\0';
}

void fe_PrintServiceName(int32_t, const char *text, char *out, int32_t size)
{
  char name[GN_NAME_CHARS + 2] = {};
  std::strncpy(name, text, GN_NAME_CHARS + 1);
  // Cuts at the second space, index 15, so the shown name is "Other Utilities".
  if (std::strcmp(name, "OTHER UTILITIES O") == 0) name[15] = '\0';
  fe_ConvertToLowerString(name, out, size);
}

int32_t GN_ServicesListLength(void) { return GN_ServicesList.shown; }

// The clamp keeps the shown count within the filled entries.
void GN_SetServicesListLength(int32_t length) { GN_ServicesList.shown = std::clamp(length, 0, GN_ServicesList.count); }

int32_t fe_OtherServicePresent(void) { return cha_IsZirconelChartLoaded() == 1 ? 1 : 0; }
