// Selecting a chart's port-services database into the front end's two
// contexts, and the merged index of the port names of all loaded charts.
#include "frontend/chartscreen/fe_portdb.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chart/files/ch2_record.h"
#include "chart/slots/cha_files.h"
#include "chart/ports/sx_sites.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"

// Binds a chart's port-services database to the draw and search contexts and builds one name index
// over the loaded charts. fe_InitSerrindex handles one chart: it binds the database, counts sites
// and, while IndxBuff is empty, appends port names to TmpBuff. fe_MergeSort then merges the
// charts' runs into IndxBuff, whose entries are positions in TmpBuff. Paging, name lookup and
// search read both buffers. A filled index stops further storing, so fe_ResetBuffer has to run
// before the names of a new set of charts are collected.
PortNameBuffer TmpBuff;
PortIndexBuffer IndxBuff;
// Next free slot of TmpBuff; storing and resetting keep it equal to TmpBuff.total.
int32_t PortCnt = 0;

namespace {

// Leaves the calling function on a fatal status only; other statuses are dropped and the work goes
// on.
#define PDB_TRY(expr)                 \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kCompanionBase = 150;
constexpr int32_t kLanguages = 19;
// One count word, then for each language its code, the name with one character per word, and a
// closing zero: the + 2 is the code and the zero.
constexpr int32_t kLanguageWords = 1 + kLanguages * (SX_LANGUAGE_NAME_MAX + 2);
constexpr int32_t kGraphicModes = 512;

const char *const kLanguageNames[] = {"English", "French", "Spanish",   "German",  "Italian",
                                      "Danish",  "Dutch",  "Norvegian", "Finnish", "Swedish"};

// The chart whose port database the contexts were last set up with; -1
// when none is.
int32_t DatabaseChart = -1;

// Charts 50 apart share a companion: 3 and 53 both give 153.
int32_t CompanionOf(int32_t chart) { return chart % 50 + kCompanionBase; }

void MarkAbsent(FrontEndDB *ctx)
{
  // In both presence words 1 means absent and 2 present.
  ctx->portDbPresent = 1;
  ctx->tcDbPresent = 1;
  ctx->serrindexChart = -1;
}

// The chart's own database (inside the chart file) bound to the context;
// a status other than success when the chart has none or it cannot be read.
QMX_Status BindChartDatabase(SerrindexContext *sx, int32_t chart)
{
  SerrindexDirectory dir;
  QMX_Status st = ch2_LoadSerrindexDirectory(chart, &dir);
  if (st != QMX_SUCCESS) return SX_NOT_PRESENT;
  uint32_t address = 0;
  st = ch2_GetSerrindexAddress(&dir, &address, 1);
  if (st != QMX_SUCCESS || address == 0xFFFFFFFFu) return SX_NOT_PRESENT;
  // Up to here the context is untouched, so a chart without a directory or address leaves it as
  // the caller passed it.
  sx_ResetSXTable(sx);
  sx_SetSerrindexStatus(sx, SX_FORM_CHART, address);
  return sx_ReadSXTableAddr(sx, chart);
}

// The companion's database when it is open (not in the demo), else the
// chart's own. Success when one is bound.
QMX_Status BindDrawDatabase(FrontEndDB *ctx, int32_t chart)
{
  const int32_t companion = CompanionOf(chart);
  if (cha_IsChartLoaded(companion) && ctx->status != FE_ST_DEMO) {
    sx_ResetSXTable(&ctx->sxDraw);
    sx_SetSerrindexStatus(&ctx->sxDraw, SX_FORM_COMPANION, 0);
    // An open companion that cannot be read is no error: the chart's own database is tried next.
    if (sx_ReadSXTableAddr(&ctx->sxDraw, companion) == QMX_SUCCESS) return QMX_SUCCESS;
  }
  return BindChartDatabase(&ctx->sxDraw, chart);
}

void KeepMaxSiteRange(FrontEndDB *ctx)
{
  double range = 0.0;
  sx_GetMaxSiteRange(&ctx->sxDraw, &range, 0);
  // The field is not declared as a double, so the value goes in as raw bytes; fe_GetMaxSiteRange
  // reads it back the same way.
  static_assert(sizeof ctx->maxSiteRange == sizeof range);
  std::memcpy(ctx->maxSiteRange, &range, sizeof range);
}

// Scans the flag word and item count of the listed sites until both flags
// are cleared.
void ScanFlags(const SerrindexContext *sx, const int32_t *list, bool *noFlag, bool *noItems)
{
  // list[0] is the number of codes and the codes start at list[1]. The flags are only ever cleared
  // here, so their result adds up over batches and passes.
  for (int32_t k = 1; k <= list[0] && (*noFlag || *noItems); ++k) {
    uint16_t word = 0;
    if (sx_GetPortFlag(sx, list[k], &word) == QMX_SUCCESS && word != 0) *noFlag = false;
    int32_t items = 0;
    sx_GetPortNumItems(sx, list[k], &items);
    if (items != 0) *noItems = false;
  }
}

// One counting pass: the count of the qualifier's sites, then its sites in
// name order in batches; pass 0 stores the names while the index is empty.
QMX_Status CountingPass(SerrindexContext *sx, int32_t qualifier, int32_t chart, bool store, int32_t *count,
                        bool *noFlag, bool *noItems)
{
  *count = 0;
  // A refused filter counts as no sites, not as a failure.
  if (sx_SetSiteFilters(sx, qualifier, SX_SITE_ALL, nullptr) != QMX_SUCCESS) return QMX_SUCCESS;
  PDB_TRY(sx_GetPortsNumber(sx, count));
  std::vector<int32_t> list(1 + FE_PORT_BATCH);
  std::vector<char[FE_PORT_NAME_BYTES]> names(FE_PORT_BATCH);
  int32_t read = 0;
  // With 5000 sites the batches are 2048, 2048 and 904, after which read reaches the count and the
  // walk ends.
  for (int32_t mode = SX_PAGE_FIRST; read < *count; mode = SX_PAGE_NEXT) {
    // All of the names are read while they are being stored; otherwise the
    // walk stops once both flags are known.
    if (!store && !*noFlag && !*noItems) break;
    // Cleared so that a call that writes no count ends the walk instead of repeating the last
    // batch.
    list[0] = 0;
    const QMX_Status st = sx_GetSiteCodesByNameIdx(sx, mode, list.data(), FE_PORT_BATCH);
    if (qmx_IsFatal(st)) return st;
    if (list[0] > FE_PORT_BATCH) return 0x04000012u;
    // An empty batch ends the walk even below the count; without this read would stop growing and
    // the loop would not end.
    if (list[0] <= 0) break;
    if (store) {
      for (int32_t k = 0; k < list[0]; ++k) {
        // A name that cannot be read may stay empty, but its slot is kept so that names and codes
        // remain in step.
        names[k][0] = '\0';
        sx_GetPortName(sx, list[k + 1], names[k], FE_PORT_NAME_BYTES);
      }
      // The result is ignored: a batch that does not fit is left out of the index, yet its sites
      // are still counted.
      fe_SUB_StorePortBatch(chart, list.data() + 1, names.data(), list[0]);
    }
    ScanFlags(sx, list.data(), noFlag, noItems);
    read += list[0];
  }
  return QMX_SUCCESS;
}

// The chart of buffer position i: the first contributing chart whose end
// lies above it, the last one when none does; -1 without charts.
int32_t ChartOfPosition(int32_t i)
{
  if (TmpBuff.charts <= 0) return -1;
  // With chart ends 300 and 450, position 299 belongs to the first chart and 300 to the second.
  for (int32_t c = 0; c < TmpBuff.charts; ++c)
    if (TmpBuff.chartEnd[c] > i) return TmpBuff.chartId[c];
  return TmpBuff.chartId[TmpBuff.charts - 1];
}

bool SameLetter(char a, char b, bool anyCase)
{
  // toupper is undefined for negative values, which accented letters would give where char is
  // signed.
  const auto ua = static_cast<unsigned char>(a), ub = static_cast<unsigned char>(b);
  if (ua == ub) return true;
  // Codes up to 64, among them blanks, digits and the hyphen, have to match exactly.
  if (!anyCase || ua <= 64 || ub <= 64) return false;
  return std::toupper(ua) == std::toupper(ub);
}

bool StartsWith(const char *string, const char *text, bool anyCase)
{
  // An empty text matches every string.
  for (; *text; ++string, ++text)
    if (*string == '\0' || !SameLetter(*string, *text, anyCase)) return false;
  return true;
}

void CopyName(const char *name, char *buffer)
{
  // Copies the full 50 bytes whatever the name's length, so both sides need that much room.
  std::memcpy(buffer, name, FE_PORT_NAME_BYTES);
  buffer[FE_PORT_NAME_BYTES - 1] = '\0';
}

// The database just bound into the draw context made ready: the search
// context on the same chart, the ports qualifier, the language, the site
// range and the graphic mode. *drawable false when the database offers no
// graphic mode that is drawn.
QMX_Status PrepareDrawDatabase(FrontEndDB *ctx, int32_t chart, bool *drawable)
{
  *drawable = false;
  ctx->serrindexChart = ctx->sxDraw.chart;
  // Comes before the language setting, which works on both contexts and needs the search context
  // to be on this chart already.
  PDB_TRY(fe_LoadTCsxContext(ctx, chart));
  sx_SetFilterQualifier(&ctx->sxDraw, SX_QUALIFIER_PORTS);
  PDB_TRY(fe_InitSXLanguage(ctx));
  KeepMaxSiteRange(ctx);
  // A status that is neither fatal nor success leaves the database bound but not drawable; the
  // caller decides what follows.
  const QMX_Status mode = fe_SUB_InitSXGrphMode(&ctx->sxDraw);
  if (qmx_IsFatal(mode)) return mode;
  *drawable = mode == QMX_SUCCESS;
  return QMX_SUCCESS;
}

// The database of the chart set up before (still loaded) selected again in
// both contexts with its go-to-port counts; *kept false when there is none.
QMX_Status KeepEarlierDatabase(FrontEndDB *ctx, int32_t chart, const int32_t (&counts)[3], bool *kept)
{
  *kept = false;
  const int32_t earlier = DatabaseChart;
  // DatabaseChart is set only after a drawable database was found, so this is the last chart that
  // was fully set up, provided it is still loaded.
  if (earlier < 0 || earlier == chart || !cha_IsChartLoaded(earlier)) return QMX_SUCCESS;
  if (BindDrawDatabase(ctx, earlier) != QMX_SUCCESS) return QMX_SUCCESS;
  bool drawable = false;
  PDB_TRY(PrepareDrawDatabase(ctx, earlier, &drawable));
  if (!drawable) return QMX_SUCCESS;
  sx_SetSiteFilters(&ctx->sxDraw, SX_QUALIFIER_PORTS, SX_SITE_ALL, nullptr);
  // fe_InitSerrindex zeroed these counts before coming here; they belong to the earlier chart and
  // are valid again with its database.
  for (int32_t k = 0; k < 3; ++k) ctx->gotoPorts[k].count = counts[k];
  ctx->portDbPresent = 2;
  *kept = true;
  return QMX_SUCCESS;
}

}  // namespace

const char *fe_SXLanguageName(uint32_t language)
{
  return language < 10 ? kLanguageNames[language] : kLanguageNames[0];
}

QMX_Status fe_SUB_InitSXGrphMode(SerrindexContext *context)
{
  std::vector<int32_t> modes(1 + kGraphicModes, 0);
  const QMX_Status st = sx_GetSupportedGrphMode(context, modes.data(), kGraphicModes);
  if (qmx_IsFatal(st)) return st;
  // The reported count is clamped so that the loop stays inside the vector.
  const int32_t n = std::clamp(modes[0], 0, kGraphicModes);
  for (int32_t k = 1; k <= n; ++k)
    if (modes[k] == 1) return sx_SetGrphMode(context, 1);
  return FE_NO_GRAPHIC_MODE;
}

QMX_Status fe_InitSXLanguage(FrontEndDB *ctx)
{
  uint32_t language = ctx->constDB != nullptr ? fe_PCONST_GetLanguage(ctx->constDB) : 0;
  if (language > 9) language = 0;
  ctx->languageWord = static_cast<int32_t>(language);
  const char *wanted = fe_SXLanguageName(language);
  // Each context gets its own lookup, because the code of a language comes from that database's
  // own list.
  for (SerrindexContext *sx : {&ctx->sxDraw, &ctx->sxSearch}) {
    std::vector<int32_t> list(kLanguageWords, 0);
    const QMX_Status st = sx_GetSupportedLanguage(sx, list.data(), kLanguages);
    if (qmx_IsFatal(st)) return st;
    int32_t chosen = -1, english = -1;
    const int32_t n = std::clamp(list[0], 0, kLanguages);
    // The records vary in length, so they are walked word by word, and at is checked against the
    // end of the list at each read.
    for (int32_t k = 0, at = 1; k < n && at < kLanguageWords; ++k) {
      const int32_t code = list[at++];
      char name[SX_LANGUAGE_NAME_MAX + 1] = {};
      for (int32_t c = 0; at < kLanguageWords; ++c) {
        const int32_t ch = list[at++];
        if (ch == 0) break;
        // Characters beyond the limit are skipped but still consumed, so that the next record
        // starts at its code.
        if (c < SX_LANGUAGE_NAME_MAX) name[c] = static_cast<char>(ch);
      }
      if (chosen < 0 && std::strcmp(name, wanted) == 0) chosen = code;
      if (english < 0 && std::strcmp(name, "English") == 0) english = code;
    }
    if (chosen < 0) {
      // Falls back to English. The language word is shared, so one context without the wanted
      // language is enough to set it to 0.
      chosen = english;
      ctx->languageWord = 0;
    }
    // With neither language in the list the context's language is left alone.
    if (chosen >= 0) sx_SetLanguage(sx, static_cast<uint16_t>(chosen));
  }
  return QMX_SUCCESS;
}

QMX_Status fe_LoadTCsxContext(FrontEndDB *ctx, int32_t chart)
{
  // Binds the chart's own database and does not try the companion. Having none is not an error; it
  // shows only in tcDbPresent.
  if (BindChartDatabase(&ctx->sxSearch, chart) != QMX_SUCCESS) {
    ctx->tcDbPresent = 1;
    return QMX_SUCCESS;
  }
  ctx->tcDbPresent = 2;
  // The hook gets the offset cut toward zero to a multiple of 10000: 53000 gives 50000 and -53000
  // gives -50000.
  const double offset = ctx->constDB != nullptr ? cdb_GetDouble(ctx->constDB, CDB_LOCAL_TIME_OFFSET) : 0.0;
  (void)fe_HookRun(FE_HOOK_PORTDB_OFFSET, ctx, static_cast<int32_t>(offset / 10000.0) * 10000);
  return sx_SetFilterQualifier(&ctx->sxSearch, SX_QUALIFIER_PORTS);
}

double fe_GetMaxSiteRange(const FrontEndDB *ctx)
{
  double range = 0.0;
  static_assert(sizeof ctx->maxSiteRange == sizeof range);
  std::memcpy(&range, ctx->maxSiteRange, sizeof range);
  return range;
}

QMX_Status fe_initDrawSXContext(FrontEndDB *ctx, int32_t chart)
{
  if (chart < 0) return QMX_SUCCESS;
  // The context may hold the chart's own number or its companion's; either one means the database
  // is already selected.
  if (ctx->sxDraw.chart == chart || ctx->sxDraw.chart == CompanionOf(chart)) return QMX_SUCCESS;
  // Unless the card is reported present, only chart 0 goes on.
  if (cfa_IsPresent() != 1 && chart != 0) return QMX_SUCCESS;
  if (BindDrawDatabase(ctx, chart) != QMX_SUCCESS) return QMX_SUCCESS;
  bool drawable = false;
  PDB_TRY(PrepareDrawDatabase(ctx, chart, &drawable));
  if (drawable) sx_SetSiteFilters(&ctx->sxDraw, SX_QUALIFIER_PORTS, SX_SITE_ALL, nullptr);
  return QMX_SUCCESS;
}

QMX_Status fe_InitSerrindex(FrontEndDB *ctx, int32_t chart)
{
  int32_t counts[3] = {};
  for (int32_t k = 0; k < 3; ++k) {
    // Saved before clearing, since KeepEarlierDatabase puts them back when this chart has no
    // usable database.
    counts[k] = ctx->gotoPorts[k].count;
    ctx->gotoPorts[k].count = 0;
  }
  if (chart < 0 || !cha_IsChartLoaded(chart)) {
    // Forgets the earlier chart too, so the next chart without a database has nothing to fall back
    // on.
    DatabaseChart = -1;
    MarkAbsent(ctx);
    return QMX_SUCCESS;
  }
  if (BindDrawDatabase(ctx, chart) != QMX_SUCCESS) {
    // A chart without a database leaves an earlier chart's in use: its
    // ports are in the merged index and on the charts drawn.
    bool kept = false;
    PDB_TRY(KeepEarlierDatabase(ctx, chart, counts, &kept));
    if (!kept) MarkAbsent(ctx);
    return QMX_SUCCESS;
  }
  bool drawable = false;
  PDB_TRY(PrepareDrawDatabase(ctx, chart, &drawable));
  ctx->portDbPresent = 2;
  // A database without the drawn graphic mode is treated like a missing one; the presence word set
  // above is then set again by KeepEarlierDatabase or MarkAbsent.
  if (!drawable) {
    bool kept = false;
    PDB_TRY(KeepEarlierDatabase(ctx, chart, counts, &kept));
    if (!kept) MarkAbsent(ctx);
    return QMX_SUCCESS;
  }
  DatabaseChart = chart;

  // Shared by the three passes: a single flagged site, or a single site with items, among ports,
  // tides or currents clears the flag for the whole chart.
  bool noFlag = true, noItems = true;
  // Remembered because the counting pass sets its own site filters; the draw context is filtered
  // with it again afterwards.
  const int32_t qualifier = ctx->sxDraw.qualifier;
  // Names are stored only while the merged index is empty, that is while the charts are being
  // loaded. Selecting a chart later just counts its sites.
  PDB_TRY(
      CountingPass(&ctx->sxDraw, qualifier, chart, IndxBuff.count == 0, &ctx->gotoPorts[0].count, &noFlag, &noItems));
  if (ctx->tcDbPresent == 2) {
    PDB_TRY(
        CountingPass(&ctx->sxSearch, SX_QUALIFIER_TIDES, chart, false, &ctx->gotoPorts[1].count, &noFlag, &noItems));
    PDB_TRY(
        CountingPass(&ctx->sxSearch, SX_QUALIFIER_CURRENTS, chart, false, &ctx->gotoPorts[2].count, &noFlag, &noItems));
    // The passes leave the search context on currents; it goes back to ports.
    sx_SetFilterQualifier(&ctx->sxSearch, SX_QUALIFIER_PORTS);
  }
  sx_SetSiteFilters(&ctx->sxDraw, qualifier, SX_SITE_ALL, nullptr);
  // 1 when at least one site has the property, 2 when none was found.
  ctx->portsWithFlags = noFlag ? 2 : 1;
  ctx->portsWithItems = noItems ? 2 : 1;
  return fe_HookRun(FE_HOOK_PORTDB_SELECTED, ctx, 0);
}

int32_t fe_SUB_StorePortBatch(int32_t chart, const int32_t *codes, const char (*names)[FE_PORT_NAME_BYTES],
                              int32_t count)
{
  // All or nothing: with 4000 names stored, a batch of 2048 is refused whole, while a smaller
  // later one can still fit.
  if (count < 0 || PortCnt + count > FE_PORT_NAMES) return 0;
  for (int32_t k = 0; k < count; ++k) {
    TmpBuff.codes[PortCnt + k] = codes[k];
    CopyName(names[k], TmpBuff.names[PortCnt + k]);
  }
  PortCnt += count;
  TmpBuff.total = PortCnt;
  // A chart's batches share one entry; a new chart opens the next one.
  int32_t c = TmpBuff.charts;
  // Only the last entry is compared, so the batches of one chart have to arrive one after another.
  if (c == 0 || TmpBuff.chartId[c - 1] != chart) {
    if (c >= FE_PORT_CHARTS) return 1;
    TmpBuff.charts = ++c;
  }
  // Moves forward with each batch, so the entry covers all of the chart's names stored so far.
  TmpBuff.chartEnd[c - 1] = PortCnt;
  TmpBuff.chartId[c - 1] = chart;
  return 1;
}

QMX_Status fe_MergeSort(FrontEndDB *ctx)
{
  std::vector<int32_t> merged, next;
  int32_t begin = 0;
  // Merges one chart's run at a time into the result so far. If positions 0 and 1 hold Bari and
  // Rome, and 2 and 3 of the next chart hold Bari and Oslo, the result is 0, 3, 1: Bari, Oslo,
  // Rome. Each run must already be in name order.
  for (int32_t c = 0; c < TmpBuff.charts; ++c) {
    const int32_t end = std::clamp(TmpBuff.chartEnd[c], begin, FE_PORT_NAMES);
    next.clear();
    size_t a = 0;
    int32_t b = begin;
    while (a < merged.size() || b < end) {
      if (b >= end) {
        next.push_back(merged[a++]);
      } else if (a >= merged.size()) {
        next.push_back(b++);
      } else {
        // Compares bytes, so capitals sort before small letters. A run ordered by another rule
        // would not merge into a sorted list.
        const int cmp = std::strcmp(TmpBuff.names[merged[a]], TmpBuff.names[b]);
        if (cmp < 0) {
          next.push_back(merged[a++]);
        } else if (cmp > 0) {
          next.push_back(b++);
        } else {
          next.push_back(merged[a++]);  // the first chart's entry is kept
          // The equal name of the later chart is passed over; it stays in TmpBuff but gets no
          // place in the index.
          ++b;
        }
      }
    }
    merged.swap(next);
    begin = end;
  }
  IndxBuff.count = static_cast<int32_t>(std::min<size_t>(merged.size(), FE_PORT_NAMES));
  std::copy_n(merged.begin(), IndxBuff.count, IndxBuff.position);
  // Replaces the single chart's count by the number of distinct names in the merged list.
  ctx->gotoPorts[0].count = IndxBuff.count;
  return QMX_SUCCESS;
}

QMX_Status fe_ResetBuffer(FrontEndDB *ctx)
{
  // Clearing the counts is enough: the old codes and names stay in memory, but the range checks no
  // longer let them through.
  TmpBuff.total = 0;
  TmpBuff.charts = 0;
  IndxBuff.count = 0;
  PortCnt = 0;
  ctx->gotoPorts[0].count = 0;
  return QMX_SUCCESS;
}

int32_t fe_Chk_PortIdx(int32_t n) { return n < 0 || n >= IndxBuff.count ? 1 : 0; }

QMX_Status fe_GetPortName(int32_t n, char *buffer)
{
  buffer[0] = '\0';
  // An invalid position gives an empty name and still success, so callers have to look at the
  // buffer.
  if (fe_Chk_PortIdx(n)) return QMX_SUCCESS;
  return fe_GetPortNameFromIndexes(IndxBuff.position[n], buffer);
}

QMX_Status fe_GetPortNameFromIndexes(int32_t i, char *buffer)
{
  buffer[0] = '\0';
  if (i >= 0 && i < PortCnt) CopyName(TmpBuff.names[i], buffer);
  return QMX_SUCCESS;
}

QMX_Status fe_GetPortCode(int32_t n, int32_t *code)
{
  *code = fe_Chk_PortIdx(n) ? 0 : TmpBuff.codes[IndxBuff.position[n]];
  return QMX_SUCCESS;
}

namespace {

// Moves the page as the mode asks; start and end stay within [0, count].
void MovePage(PortPage *page, int32_t mode, int32_t size)
{
  const int32_t count = std::max(page->count, 0);
  switch (mode) {
  case FE_PAGE_FIRST:
    page->start = page->first;
    page->end = page->first + size;
    break;
  case FE_PAGE_LAST:
    page->start = count - size;
    page->end = page->first == 0 ? count : page->first;
    break;
  case FE_PAGE_NEXT:
    if (page->end < count) {
      page->start = page->end;
      page->end += size;
    } else {
      // Past the last page the list starts again from its first position, with the page shortened
      // by NewestGPList.count.
      page->start = page->first;
      page->end = page->first + size - NewestGPList.count;
    }
    break;
  case FE_PAGE_PREVIOUS:
    // From position 0 this wraps to the list's end: with 25 entries and a size of 10 the page
    // becomes 15 to 25.
    page->end = page->start == 0 ? count : page->start;
    page->start = page->end - size;
    break;
  default: break;
  }
  // Cuts partial pages: with 25 entries, 20 to 30 becomes 20 to 25. start goes first because it is
  // the lower bound for end.
  page->start = std::clamp(page->start, 0, count);
  page->end = std::clamp(page->end, page->start, count);
}

QMX_Status PageCodes(PortPage *page, int32_t mode, int32_t *codes, int32_t size, int32_t limit,
                     int32_t (*codeAt)(const int32_t *, int32_t), const int32_t *positions)
{
  // Caps the caller's count itself, so that no page reaches past the index or the position list.
  page->count = std::min(page->count, limit);
  MovePage(page, mode, size);
  int32_t n = 0;
  for (int32_t p = page->start; p < page->end && n < FE_PORT_NAMES; ++p) codes[n++] = codeAt(positions, p);
  // The number sits in the slot after the last possible code, so codes needs 5001 entries whatever
  // the page size.
  codes[FE_PORT_NAMES] = n;
  return QMX_SUCCESS;
}

// A position outside the stored names gives code 0 instead of a read beyond them.
int32_t CodeOfPosition(int32_t i) { return i >= 0 && i < PortCnt ? TmpBuff.codes[i] : 0; }

}  // namespace

QMX_Status fe_GetPortCodes(FrontEndDB *, PortPage *page, int32_t mode, int32_t *codes, int32_t size)
{
  // The merged list needs no position array: each page entry goes through IndxBuff to its place in
  // TmpBuff.
  return PageCodes(
      page, mode, codes, size, IndxBuff.count,
      [](const int32_t *, int32_t p) { return CodeOfPosition(IndxBuff.position[p]); }, nullptr);
}

QMX_Status fe_GetPortCodesFromIndexes(const int32_t *positions, PortPage *page, int32_t mode, int32_t *codes,
                                      int32_t size)
{
  return PageCodes(
      page, mode, codes, size, FE_PORT_SEARCH, [](const int32_t *list, int32_t p) { return CodeOfPosition(list[p]); },
      positions);
}

QMX_Status fe_LoadChartFileName(FrontEndDB *ctx, int32_t n, int32_t merged)
{
  int32_t i = n;
  if (merged == 1) {
    // The index is read only after this check; an invalid position leaves the drawing context as
    // it is.
    if (fe_Chk_PortIdx(n)) return QMX_SUCCESS;
    i = IndxBuff.position[n];
  }
  const int32_t chart = ChartOfPosition(i);
  return chart < 0 ? QMX_SUCCESS : fe_initDrawSXContext(ctx, chart);
}

int32_t fe_stristrindex(const char *string, const char *text, int32_t start, int32_t mode)
{
  const int32_t length = static_cast<int32_t>(std::strlen(string));
  // Runs up to the terminator itself, so an empty text is also found at the end of the string; a
  // start beyond it gives -1.
  for (int32_t at = std::max(start, 0); at <= length; ++at)
    if (StartsWith(string + at, text, mode == 1)) return at;
  return -1;
}

int32_t fe_stristr(const char *string, const char *text, int32_t mode)
{
  if (mode != 1) return std::strstr(string, text) != nullptr ? 1 : 0;
  // Goes on past hits inside a word: "por" is found in "New Port" but not in "Airport".
  for (int32_t at = fe_stristrindex(string, text, 0, 1); at >= 0; at = fe_stristrindex(string, text, at + 1, 1))
    if (at == 0 || string[at - 1] == ' ') return 1;
  return 0;
}

QMX_Status fe_GetSiteCodesByNameFromBuffer(const char *text, int32_t *positions, int32_t *count)
{
  std::vector<int32_t> matches;
  int32_t firstPrefix = -1, prefixCount = 0;
  // A text beginning with a capital A switches off the prefix-first order, and the matches stay in
  // index order.
  const bool plainOrder = text[0] == 'A';
  for (int32_t k = 0; k < IndxBuff.count; ++k) {
    const int32_t pos = IndxBuff.position[k];
    const char *name = TmpBuff.names[pos];
    // An empty text lets every name through.
    if (text[0] != '\0' && !fe_stristr(name, text, 1)) continue;
    if (!plainOrder && StartsWith(name, text, true)) {
      if (firstPrefix < 0) firstPrefix = static_cast<int32_t>(matches.size());
      ++prefixCount;
    }
    matches.push_back(pos);
  }
  std::vector<int32_t> ordered;
  ordered.reserve(matches.size());
  // Moves the block of prefix matches to the front and keeps the order within each part. For
  // "por", the matches New Port, Porto, Portsmouth, Saint Port give firstPrefix 1 and prefixCount
  // 2, so the result is Porto, Portsmouth, New Port, Saint Port. The prefix matches are taken to
  // stand together in the index.
  if (firstPrefix >= 0) {
    const int32_t n = static_cast<int32_t>(matches.size());
    const int32_t endPrefix = std::min(firstPrefix + prefixCount, n);
    ordered.insert(ordered.end(), matches.begin() + firstPrefix, matches.begin() + endPrefix);
    ordered.insert(ordered.end(), matches.begin(), matches.begin() + firstPrefix);
    ordered.insert(ordered.end(), matches.begin() + endPrefix, matches.end());
  } else {
    ordered = matches;
  }
  *count = static_cast<int32_t>(std::min<size_t>(ordered.size(), FE_PORT_SEARCH));
  // Clears all 15000 entries, so the caller's array needs the full room even for a few matches.
  std::fill(positions, positions + FE_PORT_SEARCH, 0);
  std::copy_n(ordered.begin(), *count, positions);
  return QMX_SUCCESS;
}
