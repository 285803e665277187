// Port database site queries.
#include "chart/ports/sx_sites.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "kernel/utilities/ut_string.h"

namespace {

// Answers queries about port sites: names, positions, services, and lists of site codes by name
// prefix, name order, service, distance, main port or area. Site records are reached by 1-based
// code; the name index, sorted by name, and the position table, sorted by x, lead back to codes
// through sx_CalcPortCode. A list query checks its sections with Begin, walks one of these tables,
// drops sites the filters refuse, and writes codes behind a count in list[0]. Paged searches
// resume from a range or scan state that the caller or ctx->scan keeps, so pages depend on the
// calls before them.
const SxSection &Names(const SerrindexContext *ctx) { return ctx->section[SX_SLOT_NAMES]; }
const SxSection &Positions(const SerrindexContext *ctx) { return ctx->section[SX_SLOT_POSITIONS]; }
const SxSection &Sites(const SerrindexContext *ctx) { return ctx->section[SX_SLOT_SITES]; }

// Ends a site read: the qualifier check after the result, then presence.
QMX_Status FinishSiteRead(const SerrindexContext *ctx, int32_t code, QMX_Status result)
{
  // Only a successful read is checked, so an earlier failure keeps its status. The caller's
  // outputs are already filled by then: SX_OTHER_QUALIFIER comes along with valid values.
  if (result == QMX_SUCCESS && ctx->qualifier != SX_QUALIFIER_ALL) {
    int32_t qualifier = 0;
    QMX_Status s = sx_ConvertSiteQualifier(sx_SiteWord(ctx, code), &qualifier);
    if (s != QMX_SUCCESS)
      result = s;
    else if (qualifier != ctx->qualifier)
      result = SX_OTHER_QUALIFIER;
  }
  return sx_AfterRead(ctx, result);
}

// Presence and the sections a query needs. The site, name and position
// tables are arrays of fixed-size entries: one whose entry size is 0 (card
// data) cannot be indexed and counts as missing.
QMX_Status Begin(const SerrindexContext *ctx, std::initializer_list<int32_t> slots, QMX_Status missing)
{
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  for (int32_t slot : slots)
    if (ctx->section[slot].start == 0 || ctx->section[slot].entrySize == 0) return missing;
  return QMX_SUCCESS;
}

uint32_t PositionEntryAddr(const SerrindexContext *ctx, int32_t code)
{
  // The site header holds offsets from the start of the target sections: the position entry's at 4
  // and the name entry's at 8.
  return Positions(ctx).start + sx_Read32(ctx, sx_SiteHeaderAddr(ctx, code) + 4);
}

// Code of the site of a name-index entry.
int32_t CodeOfNameEntry(const SerrindexContext *ctx, uint32_t entry)
{
  int32_t code = 0;
  // A name entry has its text offset at 0 and, at 8, the site reference that is turned into a
  // code.
  sx_CalcPortCode(ctx, sx_Read32(ctx, entry + 8), &code, nullptr);
  return code;
}

// Whether the name of an entry starts with the prefix (case-insensitive).
bool NameMatches(const SerrindexContext *ctx, uint32_t entry, const char *prefix, int32_t n)
{
  // The caller must keep n within SX_PREFIX_MAX. Reading with length n + 1 cuts the name to the
  // prefix's length, so the comparison sees no more than n characters.
  char name[SX_PREFIX_MAX + 1];
  sx_ReadText(ctx, Names(ctx).start + sx_Read32(ctx, entry), 0, name, n + 1);
  return ut_strnicmp(prefix, name, n) == 0;
}

int CompareName(const SerrindexContext *ctx, uint32_t entry, const char *prefix, int32_t n)
{
  char name[SX_PREFIX_MAX + 1];
  sx_ReadText(ctx, Names(ctx).start + sx_Read32(ctx, entry), 0, name, n + 1);
  // Negative when the prefix sorts before the name, which sends the binary search to the lower
  // half.
  return ut_strnicmp(prefix, name, n);
}

QMX_Status OffersService(const SerrindexContext *ctx, int32_t code, int32_t kind, int32_t service, int32_t *offered)
{
  // A kind other than SX_KIND_ITEM is treated as a group.
  return kind == SX_KIND_ITEM ? sx_PortSupportItem(ctx, code, service, offered)
                              : sx_PortSupportGroup(ctx, code, service, offered);
}

// There is no capacity check here; callers make sure there is room. With 2 codes stored, the next
// goes to list[3] and the count becomes 3.
void Append(int32_t *list, int32_t code) { list[1 + list[0]++] = code; }

}  // namespace

// ---- Site reads ---------------------------------------------------------------------------------

QMX_Status sx_GetPortName(const SerrindexContext *ctx, int32_t code, char *buffer, int32_t length)
{
  if (length > 0) buffer[0] = '\0';
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_NAMES}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  // Two steps lead to the text: the site header gives the name entry, and the entry gives the
  // text, both as offsets from the start of the names section.
  uint32_t entry = Names(ctx).start + sx_Read32(ctx, sx_SiteHeaderAddr(ctx, code) + 8);
  sx_ReadText(ctx, Names(ctx).start + sx_Read32(ctx, entry), 0, buffer, length);
  return FinishSiteRead(ctx, code, QMX_SUCCESS);
}

QMX_Status sx_GetPortCoord(const SerrindexContext *ctx, int32_t code, int32_t *x, int32_t *y)
{
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_POSITIONS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  uint32_t entry = PositionEntryAddr(ctx, code);
  *x = static_cast<int32_t>(sx_Read32(ctx, entry));
  *y = static_cast<int32_t>(sx_Read32(ctx, entry + 4));
  return FinishSiteRead(ctx, code, QMX_SUCCESS);
}

QMX_Status sx_GetPortIconCoord(const SerrindexContext *ctx, int32_t code, int32_t *x, int32_t *y)
{
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_POSITIONS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  uint32_t entry = PositionEntryAddr(ctx, code);
  uint32_t record = sx_SiteRecordAddr(ctx, code);
  // The sums are formed in 64 bits because a position near the 32-bit limit plus an offset could
  // overflow. The offsets are signed 16-bit words: 0xFFF6 is -10 and moves x from 1000 to 990.
  int64_t px = static_cast<int32_t>(sx_Read32(ctx, entry));
  int64_t py = static_cast<int32_t>(sx_Read32(ctx, entry + 4));
  px += static_cast<int16_t>(sx_Read16(ctx, record + 2));
  py += static_cast<int16_t>(sx_Read16(ctx, record + 4));
  *x = static_cast<int32_t>(px);
  *y = static_cast<int32_t>(py);
  return FinishSiteRead(ctx, code, QMX_SUCCESS);
}

QMX_Status sx_GetMainPort(const SerrindexContext *ctx, int32_t code, int32_t *mainCode)
{
  *mainCode = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_NAMES}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  s = sx_MainPortCode(ctx, code, mainCode);
  // Without a main port code the qualifier is not checked, and the status of the lookup is what
  // the caller sees.
  if (s != QMX_SUCCESS) return sx_AfterRead(ctx, s);
  return FinishSiteRead(ctx, code, s);
}

QMX_Status sx_GetPortNumItems(const SerrindexContext *ctx, int32_t code, int32_t *count)
{
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  *count = sx_Read16(ctx, sx_SiteRecordAddr(ctx, code) + 6);
  return FinishSiteRead(ctx, code, QMX_SUCCESS);
}

QMX_Status sx_SiteServiceList(const SerrindexContext *ctx, int32_t code, uint32_t *first, uint32_t *count)
{
  // A site record has the icon offsets at 2 and 4, the number of services at 6 and the 6-byte
  // service references from 8 on.
  uint32_t record = sx_SiteRecordAddr(ctx, code);
  *count = sx_Read16(ctx, record + 6);
  *first = record + 8;
  // Formed in 64 bits so that a large address or count cannot wrap and pass the check. A record at
  // 1000 with 5 references ends at 1038.
  uint64_t end = uint64_t{record} + 8 + 6ull * *count;
  // The count is cleared as well, so a loop over the references does nothing after a failure.
  if (record < Sites(ctx).start || end > Sites(ctx).end) {
    *count = 0;
    return SX_LIST_OVERRUN;
  }
  return QMX_SUCCESS;
}

QMX_Status sx_PortSupportItem(const SerrindexContext *ctx, int32_t code, int32_t itemId, int32_t *supported)
{
  *supported = 0;
  uint32_t ref = 0, n = 0;
  QMX_Status s = sx_SiteServiceList(ctx, code, &ref, &n);
  if (s != QMX_SUCCESS) return s;
  // No presence or qualifier check is made here; that is left to the queries that call this.
  for (uint32_t k = 0; k < n; ++k, ref += 6) {
    if (sx_Read16(ctx, ref) == static_cast<uint32_t>(itemId)) {
      *supported = 1;
      break;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status sx_PortSupportGroup(const SerrindexContext *ctx, int32_t code, int32_t group, int32_t *supported)
{
  *supported = 0;
  const SxSection &items = ctx->section[SX_SLOT_ITEMS];
  if (items.start == 0) return SX_NO_SECTION;
  uint32_t ref = 0, n = 0;
  QMX_Status s = sx_SiteServiceList(ctx, code, &ref, &n);
  if (s != QMX_SUCCESS) return s;
  for (uint32_t k = 0; k < n; ++k, ref += 6) {
    uint32_t item = sx_Read16(ctx, ref);
    // Item ids are 1-based positions in the items section; an id outside it is skipped, since item
    // - 1 would point at no entry.
    if (item < 1 || item > items.count) continue;
    // Only the item's direct parent is compared: an item in a subgroup does not count for the
    // group above it.
    if (sx_Read16(ctx, sx_Entry(items, item - 1) + 4) == static_cast<uint32_t>(group)) {
      *supported = 1;
      break;
    }
  }
  return QMX_SUCCESS;
}

// ---- Counts -------------------------------------------------------------------------------------

QMX_Status sx_GetPortsNumber(const SerrindexContext *ctx, int32_t *count)
{
  *count = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_NAMES}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  // Site codes run from 1 to the count, so the loop index is itself the code.
  for (uint32_t c = 1; c <= Sites(ctx).count; ++c) {
    int32_t pass = 0;
    s = sx_SitePassesFilters(ctx, static_cast<int32_t>(c), &pass);
    if (s != QMX_SUCCESS) return s;
    *count += pass;
  }
  return sx_AfterRead(ctx, QMX_SUCCESS);
}

QMX_Status sx_GetMaxSiteRange(const SerrindexContext *ctx, double *range, int32_t all)
{
  *range = 0.0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  for (uint32_t c = 1; c <= Sites(ctx).count; ++c) {
    uint16_t word = sx_SiteWord(ctx, static_cast<int32_t>(c));
    // The low five bits of the site word are the range class; class 0 adds nothing to the maximum.
    int32_t rangeClass = word & 0x1F;
    if (rangeClass == 0) continue;
    // With `all` set the qualifier is not even converted, so an odd one cannot end the search.
    if (!all) {
      int32_t qualifier = 0;
      s = sx_ConvertSiteQualifier(word, &qualifier);
      if (s != QMX_SUCCESS) return s;
      if (!sx_QualifierPasses(ctx, qualifier)) continue;
    }
    // Each class doubles the range: class 1 gives 0.125, class 4 gives 1 and class 10 gives 64.
    double r = std::ldexp(1.0, rangeClass - 4);
    if (r > *range) *range = r;
  }
  return sx_AfterRead(ctx, QMX_SUCCESS);
}

QMX_Status sx_GetMaxIconsRange(const SerrindexContext *ctx, double *range) { return sx_GetMaxSiteRange(ctx, range, 0); }

// ---- Prefix search ---------------------------------------------------------------------------------

QMX_Status sx_ReadPortsForName(const SerrindexContext *ctx, const char *prefix, int32_t one, SxNameRange *range,
                               bool backward, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  // Looking one character past the limit is enough to recognise a prefix that is too long.
  int32_t n = static_cast<int32_t>(strnlen(prefix, SX_PREFIX_MAX + 1));
  if (n > SX_PREFIX_MAX) return SX_NO_NAME;
  const uint32_t es = Names(ctx).entrySize;
  // An entry size of 0 must not reach the division below. With an empty prefix an exhausted range
  // is not a name failure, hence the other status.
  if (es == 0 || range->to <= range->from) return n > 0 ? SX_NO_NAME : SX_OTHER_QUALIFIER;
  const int64_t entries = (range->to - range->from) / es;
  if (entries == 0) return n > 0 ? SX_NO_NAME : SX_OTHER_QUALIFIER;
  auto addr = [&](int64_t i) { return range->from + static_cast<uint32_t>(i) * es; };

  int64_t start;
  // An empty prefix matches all names, so the scan begins at the edge of the range without a
  // search.
  if (n == 0) {
    start = backward ? entries - 1 : 0;
  } else {
    int64_t low = 0, high = entries - 1;
    start = -1;
    while (low <= high) {
      // Rounds up: for entries 0 and 1 it tries 1 first. Both branches below leave mid out, so the
      // interval shrinks each time.
      int64_t mid = (low + high + 1) / 2;
      int c = CompareName(ctx, addr(mid), prefix, n);
      // Any match will do here; the edge of the run is found afterwards.
      if (c == 0) {
        start = mid;
        break;
      }
      if (c < 0)
        high = mid - 1;
      else
        low = mid + 1;
    }
    if (start < 0) return SX_NO_NAME;
    // Names are sorted without regard to case: every name that matches the
    // prefix lies next to the one found, whatever its case.
    if (backward) {
      while (start + 1 < entries && NameMatches(ctx, addr(start + 1), prefix, n)) ++start;
    } else {
      while (start > 0 && NameMatches(ctx, addr(start - 1), prefix, n)) --start;
    }
  }

  const int32_t cap = capacity < 0 ? 0 : capacity;
  int32_t found = 0;
  int64_t i = start;
  const int64_t step = backward ? -1 : 1;
  while (i >= 0 && i < entries) {
    // Matching names are adjacent, so the first one that differs ends the scan with i resting on
    // it.
    if (n > 0 && !NameMatches(ctx, addr(i), prefix, n)) break;
    int32_t code = CodeOfNameEntry(ctx, addr(i));
    int32_t pass = 0;
    // A refused site takes no place in the list, but the scan still moves past it.
    QMX_Status s = sx_SitePassesFilters(ctx, code, &pass);
    if (s != QMX_SUCCESS) return s;
    if (pass && found < cap) {
      // A backward scan fills the list from its end.
      list[backward ? cap - found : 1 + found] = code;
      ++found;
    }
    i += step;
    // i already stands on the next unread entry. A full page answers SX_MORE without looking
    // further, so the call after it may find nothing.
    if (found == cap && cap > 0 && pass) {
      if (backward) {
        // Moves the codes to the front in ascending name order. With capacity 5 and 2 found, they
        // sit at 4 and 5 and go to 1 and 2; copying upwards is correct because the target never
        // lies behind the source.
        for (int32_t k = 0; k < found; ++k) list[1 + k] = list[1 + cap - found + k];
        range->to = addr(i + 1);
      } else {
        // addr counts from range->from, so this assignment has to be its last use.
        range->from = addr(i);
      }
      list[0] = found;
      return sx_AfterRead(ctx, SX_MORE);
    }
    // Stops after one entry has been examined, whether or not the filters passed it.
    if (one) break;
  }
  if (backward) {
    for (int32_t k = 0; k < found; ++k) list[1 + k] = list[1 + cap - found + k];
    // The upper end is excluded, so i + 1 keeps entry i for the next call; running off the front
    // leaves an empty range.
    range->to = i >= 0 ? addr(i + 1) : range->from;
  } else {
    range->from = addr(i);
  }
  list[0] = found;
  // Names did match in this case, so an empty list means that the filters refused them all.
  return sx_AfterRead(ctx, found > 0 ? QMX_SUCCESS : SX_OTHER_QUALIFIER);
}

namespace {

SxNameRange WholeIndex(const SerrindexContext *ctx)
{
  const SxSection &names = Names(ctx);
  // The upper end is the address just behind the last entry.
  return {sx_Entry(names, 0), sx_Entry(names, names.count)};
}

int32_t IndexOf(const SerrindexContext *ctx, uint32_t entry)
{
  const SxSection &names = Names(ctx);
  // The inverse of sx_Entry; it relies on Begin having refused an entry size of 0.
  return static_cast<int32_t>((entry - sx_Entry(names, 0)) / names.entrySize);
}

}  // namespace

QMX_Status sx_GetPortCodesByName(const SerrindexContext *ctx, const char *prefix, int32_t one, SxNameRange *range,
                                 int32_t restart, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_NAMES}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  // Without a restart the range must be the one the previous call left, used with the same prefix.
  if (restart) *range = WholeIndex(ctx);
  return sx_ReadPortsForName(ctx, prefix, one, range, false, list, capacity);
}

// Pages through the names with a prefix in both directions. The state keeps name-index positions:
// `forward` is where the next page starts and `backward` where the previous one does.
QMX_Status sx_GetSiteCodesByName(const SerrindexContext *ctx, const char *prefix, int32_t one, SxNameScan *state,
                                 int32_t mode, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_NAMES}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  // An unknown mode is no error: it returns success with an empty list and leaves the state alone.
  if (mode < SX_PAGE_FIRST || mode > SX_PAGE_PREVIOUS) return QMX_SUCCESS;
  const SxSection &names = Names(ctx);
  if (mode == SX_PAGE_FIRST || mode == SX_PAGE_LAST) {
    state->forward = state->first;
    state->backward = state->last;
  }
  SxNameRange range = WholeIndex(ctx);
  bool backward = mode == SX_PAGE_LAST || mode == SX_PAGE_PREVIOUS;
  if (mode == SX_PAGE_NEXT) range.from = sx_Entry(names, static_cast<uint32_t>(state->forward));
  // The + 1 includes the entry at `backward`, since the upper end of a range is excluded.
  if (mode == SX_PAGE_PREVIOUS) range.to = sx_Entry(names, static_cast<uint32_t>(state->backward) + 1);
  // A position left over beyond the index is brought back to its end.
  if (range.to > sx_Entry(names, names.count)) range.to = sx_Entry(names, names.count);

  QMX_Status result = sx_ReadPortsForName(ctx, prefix, one, &range, backward, list, capacity);
  // SX_MORE and an empty page still go on to update the positions; only data errors end here.
  if (sx_IsDataError(result)) return result;
  int32_t index = -1;
  if (!backward) {
    s = sx_SetNameNextIdx(ctx, IndexOf(ctx, range.from), &index);
    if (s != QMX_SUCCESS) return s;
    // With no passing entry left, the next page starts over at the first one.
    state->forward = index >= 0 ? index : state->first;
    if (mode == SX_PAGE_FIRST && list[0] > 0) {
      // The last passing entry before the first code found.
      for (int32_t k = 0; k < static_cast<int32_t>(names.count); ++k) {
        // The prefix search reports codes, not positions, so the index position of the first code
        // has to be looked up again.
        if (CodeOfNameEntry(ctx, sx_Entry(names, static_cast<uint32_t>(k))) == list[1]) {
          s = sx_SetNamePrevIdx(ctx, k - 1, &index);
          if (s != QMX_SUCCESS) return s;
          if (index >= 0) state->backward = index;
          break;
        }
      }
    }
  } else {
    // The last unread entry: with range.to at entry 7 this is 6. An emptied range gives -1.
    int32_t stop = range.to > range.from ? IndexOf(ctx, range.to) - 1 : -1;
    s = sx_SetNamePrevIdx(ctx, stop, &index);
    if (s != QMX_SUCCESS) return s;
    state->backward = index >= 0 ? index : state->last;
    if (mode == SX_PAGE_LAST && list[0] == 0) {
      s = sx_SetNameNextIdx(ctx, stop + 1, &index);
      if (s != QMX_SUCCESS) return s;
      if (index >= 0) state->forward = index;
    }
  }
  return result;
}

// ---- Name-index paging ----------------------------------------------------------------------------

QMX_Status sx_SetNameNextIdx(const SerrindexContext *ctx, int32_t from, int32_t *index)
{
  // Looks from this position on, the position itself included.
  return sx_FindPassingName(ctx, from < 0 ? 0 : from, 1, index);
}

QMX_Status sx_SetNamePrevIdx(const SerrindexContext *ctx, int32_t from, int32_t *index)
{
  int32_t top = static_cast<int32_t>(Names(ctx).count) - 1;
  // Limited to the last entry so that a start behind the index still finds the last passing name.
  return sx_FindPassingName(ctx, from > top ? top : from, -1, index);
}

namespace {

// One page of the name index; `kind` < 0: no service test.
QMX_Status ScanNames(const SerrindexContext *ctx, SxNameScan *st, int32_t mode, bool backward, int32_t kind,
                     int32_t service, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  const SxSection &names = Names(ctx);
  const int32_t count = static_cast<int32_t>(names.count);
  const int32_t cap = capacity < 0 ? 0 : capacity;
  int32_t index = -1;
  QMX_Status s = QMX_SUCCESS;
  if (mode == SX_PAGE_FIRST || mode == SX_PAGE_LAST) {
    st->forward = st->first;
    st->backward = st->last;
  } else if (mode == SX_PAGE_NEXT) {
    // The page before this one ends at the last passing entry ahead of its start, which makes a
    // change of direction possible.
    s = sx_SetNamePrevIdx(ctx, st->forward - 1, &index);
    if (s != QMX_SUCCESS) return s;
    if (index >= 0) st->backward = index;
  } else {
    s = sx_SetNameNextIdx(ctx, st->backward + 1, &index);
    if (s != QMX_SUCCESS) return s;
    if (index >= 0) st->forward = index;
  }

  int32_t found = 0;
  // Positions kept from earlier calls are brought into the index before use.
  int32_t i = backward ? (st->backward < count ? st->backward : count - 1) : (st->forward < 0 ? 0 : st->forward);
  // i ends on the first entry not examined, which becomes the basis of the next position. With
  // capacity 0 nothing is read.
  while (i >= 0 && i < count && found < cap) {
    int32_t code = CodeOfNameEntry(ctx, sx_Entry(names, static_cast<uint32_t>(i)));
    int32_t offered = 1;
    // The service is tested first, and the filters are then asked only about sites that offer it.
    if (kind >= 0) {
      s = OffersService(ctx, code, kind, service, &offered);
      if (s != QMX_SUCCESS) return s;
    }
    int32_t pass = 0;
    if (offered) {
      s = sx_SitePassesFilters(ctx, code, &pass);
      if (s != QMX_SUCCESS) return s;
    }
    if (offered && pass) {
      // A backward page fills the list from its end, so the codes come out in ascending name order
      // once moved to the front.
      list[backward ? cap - found : 1 + found] = code;
      ++found;
    }
    i += backward ? -1 : 1;
  }
  if (backward) {
    for (int32_t k = 0; k < found; ++k) list[1 + k] = list[1 + cap - found + k];
    s = sx_SetNamePrevIdx(ctx, i, &index);
    if (s != QMX_SUCCESS) return s;
    // Running off the front wraps round: the next backward page starts at the last passing entry
    // again.
    st->backward = index >= 0 && i >= 0 ? index : st->last;
  } else {
    s = sx_SetNameNextIdx(ctx, i, &index);
    if (s != QMX_SUCCESS) return s;
    // Running off the end wraps in the same way. i is tested too, so a scan that reached the end
    // counts as finished whatever the lookup returned.
    st->forward = index >= 0 && i < count ? index : st->first;
  }
  list[0] = found;
  // A full page answers plain success here, not SX_MORE as the prefix search does.
  return sx_AfterRead(ctx, found > 0 ? QMX_SUCCESS : SX_NO_NAME);
}

// Plain paging and paging by service share ctx->scan, so a switch between them, or to another
// service, should begin with the first or last page. A negative kind means no service test.
QMX_Status Page(SerrindexContext *ctx, int32_t mode, int32_t kind, int32_t service, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_NAMES}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  switch (mode) {
  case SX_PAGE_FIRST:
  case SX_PAGE_NEXT:
    return kind < 0 ? sx_ScanNamesForward(ctx, &ctx->scan, mode, list, capacity)
                    : sx_ScanNamesForwardByService(ctx, &ctx->scan, mode, kind, service, list, capacity);
  case SX_PAGE_LAST:
  case SX_PAGE_PREVIOUS:
    return kind < 0 ? sx_ScanNamesBackward(ctx, &ctx->scan, mode, list, capacity)
                    : sx_ScanNamesBackwardByService(ctx, &ctx->scan, mode, kind, service, list, capacity);
  // As in the prefix search, an unknown mode gives success with an empty list.
  default: return QMX_SUCCESS;
  }
}

}  // namespace

QMX_Status sx_ScanNamesForward(const SerrindexContext *ctx, SxNameScan *state, int32_t mode, int32_t *list,
                               int32_t capacity)
{
  return ScanNames(ctx, state, mode, false, -1, 0, list, capacity);
}

QMX_Status sx_ScanNamesBackward(const SerrindexContext *ctx, SxNameScan *state, int32_t mode, int32_t *list,
                                int32_t capacity)
{
  return ScanNames(ctx, state, mode, true, -1, 0, list, capacity);
}

QMX_Status sx_ScanNamesForwardByService(const SerrindexContext *ctx, SxNameScan *state, int32_t mode, int32_t kind,
                                        int32_t service, int32_t *list, int32_t capacity)
{
  // This 1 is compared with SX_KIND_ITEM again in OffersService, so the two values must stay
  // equal.
  return ScanNames(ctx, state, mode, false, kind == SX_KIND_ITEM ? 1 : 0, service, list, capacity);
}

QMX_Status sx_ScanNamesBackwardByService(const SerrindexContext *ctx, SxNameScan *state, int32_t mode, int32_t kind,
                                         int32_t service, int32_t *list, int32_t capacity)
{
  return ScanNames(ctx, state, mode, true, kind == SX_KIND_ITEM ? 1 : 0, service, list, capacity);
}

QMX_Status sx_GetSiteCodesByNameIdx(SerrindexContext *ctx, int32_t mode, int32_t *list, int32_t capacity)
{
  return Page(ctx, mode, -1, 0, list, capacity);
}

QMX_Status sx_GetAllPortCodesByService(SerrindexContext *ctx, int32_t mode, int32_t kind, int32_t service,
                                       int32_t *list, int32_t capacity)
{
  return Page(ctx, mode, kind == SX_KIND_ITEM ? 1 : 0, service, list, capacity);
}

// ---- Secondary sites ------------------------------------------------------------------------------

QMX_Status sx_ReadPortsForMainPortCode(const SerrindexContext *ctx, int32_t mainCode, SxNameRange *range, int32_t *list,
                                       int32_t capacity)
{
  list[0] = 0;
  const uint32_t es = Names(ctx).entrySize;
  const uint32_t end = sx_Entry(Names(ctx), Names(ctx).count);
  if (range->to > end) range->to = end;
  // The entry size test keeps the loop from standing still, and a partial entry at the end of the
  // range is not read.
  while (es > 0 && range->from + es <= range->to) {
    uint32_t entry = range->from;
    // Advanced before the tests, so that each `continue` below goes on to the next entry.
    range->from += es;
    if (sx_Read32(ctx, entry + 4) == 0) continue;
    int32_t code = CodeOfNameEntry(ctx, entry);
    int32_t qualifier = 0;
    QMX_Status s = sx_ConvertSiteQualifier(sx_SiteWord(ctx, code), &qualifier);
    if (s != QMX_SUCCESS) return s;
    if (!sx_QualifierPasses(ctx, qualifier)) continue;
    int32_t main = 0;
    s = sx_MainPortCode(ctx, code, &main);
    // A site without a main port is an ordinary case and does not end the scan; other failures do.
    if (s != QMX_SUCCESS && s != SX_NO_MAIN_PORT) return s;
    if (main != mainCode) continue;
    // Only a capacity below 1 gets here, as a filled list returns below. The entry is put back so
    // that the next call finds it again.
    if (list[0] >= capacity) {
      range->from = entry;
      return sx_AfterRead(ctx, SX_MORE);
    }
    Append(list, code);
    // Returned as soon as the list is full, before it is known whether another site follows; the
    // next call may therefore answer SX_NO_SITE.
    if (list[0] == capacity) return sx_AfterRead(ctx, SX_MORE);
  }
  return sx_AfterRead(ctx, list[0] > 0 ? QMX_SUCCESS : SX_NO_SITE);
}

QMX_Status sx_GetSecondaryPortCodesByMainPortCode(const SerrindexContext *ctx, int32_t mainCode, SxNameRange *range,
                                                  int32_t restart, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_NAMES}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  if (restart) *range = WholeIndex(ctx);
  return sx_ReadPortsForMainPortCode(ctx, mainCode, range, list, capacity);
}

// ---- Nearest sites ----------------------------------------------------------------------------------

QMX_Status sx_LinearDistance(const MeterPos *a, const MeterPos *b, double *miles)
{
  *miles = 0.0;
  if (a == nullptr || b == nullptr) return SX_BAD_POSITION_ARG;
  double course = 0.0;
  QMX_Status s = nv_RouteAngle(a, b, &course);
  // Coinciding points have no course but do have a distance, so they are let through to the
  // calculation.
  if (s != QMX_SUCCESS && s != NV_SAME_POINTS) return s;
  DegrPos da, db;
  s = nv_MeterToDegr(a, &da);
  if (s == QMX_SUCCESS) s = nv_MeterToDegr(b, &db);
  if (s != QMX_SUCCESS) return s;
  return nv_CalcDistance(&da, &db, course, miles);
}

namespace {

// Squared metres put sites in the same order as metres would, without taking a root.
enum class Metric { Miles, SquaredMetres };

// Keeps the nearest sites in a sorted array as long as the capacity while going through all
// positions once. A new site is inserted at its place and pushes the farthest one out.
QMX_Status Nearest(const SerrindexContext *ctx, int32_t x, int32_t y, Metric metric, int32_t kind, int32_t service,
                   int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_POSITIONS}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  const MeterPos query{x, y};
  // The converted position is not used further. The conversion shows early that the query point is
  // unusable; otherwise each site would be skipped one by one and the answer would be an empty
  // list.
  if (metric == Metric::Miles) {
    DegrPos d;
    s = nv_MeterToDegr(&query, &d);
    if (s != QMX_SUCCESS) return s;
  }
  const bool byService = kind >= 0;
  const int32_t cap = capacity < 0 ? 0 : capacity;
  // Free slots carry this value, so a site is listed only when its distance is below it.
  const double sentinel = metric == Metric::Miles ? 10800.0 : 40076600.0 * 40076600.0;
  std::vector<std::pair<double, int32_t>> slots(static_cast<size_t>(cap), {sentinel, 0});
  int32_t inserted = 0;

  const SxSection &pos = Positions(ctx);
  for (uint32_t k = 0; k < pos.count; ++k) {
    uint32_t entry = sx_Entry(pos, k);
    MeterPos site{static_cast<int32_t>(sx_Read32(ctx, entry)), static_cast<int32_t>(sx_Read32(ctx, entry + 4))};
    int32_t code = 0, qualifier = 0;
    s = sx_CalcPortCode(ctx, sx_Read32(ctx, entry + 8), &code, &qualifier);
    // Data errors end the search, while any other failure merely skips this position.
    if (sx_IsDataError(s)) return s;
    if (s != QMX_SUCCESS) continue;
    if (!byService && !sx_QualifierPasses(ctx, qualifier)) continue;
    if (byService) {
      int32_t offered = 0;
      s = OffersService(ctx, code, kind, service, &offered);
      if (s != QMX_SUCCESS) return s;
      if (!offered) continue;
    }
    double distance;
    if (metric == Metric::SquaredMetres) {
      // Taken in 64 bits, since two 32-bit coordinates of opposite sign can differ by more than 32
      // bits hold.
      int64_t dx = int64_t{x} - site.x;
      // On opposite sides of the date line the way round is shorter: a difference of NV_MERC_TURN
      // - 20 becomes 20. The lost sign does not matter once it is squared.
      if ((x < 0) != (site.x < 0) && (dx > NV_MERC_X_MAX || dx < -NV_MERC_X_MAX))
        dx = NV_MERC_TURN - (dx < 0 ? -dx : dx);
      int64_t dy = int64_t{y} - site.y;
      // One factor is converted before multiplying, so the products are formed in floating point
      // and cannot overflow an integer.
      distance = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    } else {
      // A site whose position the navigation maths refuses is not listed.
      if (sx_LinearDistance(&query, &site, &distance) != QMX_SUCCESS) continue;
    }
    // With slots 2, 5 and a free one, distance 4 goes to slot 1 and 5 moves to slot 2. Equal
    // distances do not give way, so the site earlier in the table stays first.
    size_t slot = 0;
    while (slot < slots.size() && !(slots[slot].first > distance)) ++slot;
    // Sites too far away leave before the filter reads. With capacity 0 every site leaves here,
    // which keeps slots.size() - 1 below from wrapping.
    if (slot == slots.size()) continue;
    int32_t pass = 0;
    // By service only the qualifier counts; the selection by type applies just to the plain
    // search.
    if (byService) {
      pass = sx_QualifierPasses(ctx, qualifier) ? 1 : 0;
    } else {
      s = sx_SelectSiteByType(ctx, code, &pass);
      if (s != QMX_SUCCESS) return s;
    }
    if (!pass) continue;
    // Shifted from the end so that no slot is overwritten before it has been copied; the last one
    // drops out.
    for (size_t m = slots.size() - 1; m > slot; --m) slots[m] = slots[m - 1];
    slots[slot] = {distance, code};
    ++inserted;
  }
  // `inserted` also counts sites pushed out later, so it can exceed the capacity.
  int32_t n = inserted < cap ? inserted : cap;
  for (int32_t k = 0; k < n; ++k) Append(list, slots[static_cast<size_t>(k)].second);
  return sx_AfterRead(ctx, n > 0 ? QMX_SUCCESS : SX_NO_SITE);
}

}  // namespace

QMX_Status sx_GetClosestPortCodes(const SerrindexContext *ctx, int32_t x, int32_t y, int32_t *list, int32_t capacity)
{
  // Kind -1 switches the service test off.
  return Nearest(ctx, x, y, Metric::Miles, -1, 0, list, capacity);
}

QMX_Status sx_SmartGetClosestPortCodes(const SerrindexContext *ctx, int32_t x, int32_t y, int32_t *list,
                                       int32_t capacity)
{
  return Nearest(ctx, x, y, Metric::SquaredMetres, -1, 0, list, capacity);
}

QMX_Status sx_GetPortCodesByService(const SerrindexContext *ctx, int32_t x, int32_t y, int32_t kind, int32_t service,
                                    int32_t *list, int32_t capacity)
{
  return Nearest(ctx, x, y, Metric::Miles, kind == SX_KIND_ITEM ? 1 : 0, service, list, capacity);
}

QMX_Status sx_SmartGetPortCodesByService(const SerrindexContext *ctx, int32_t x, int32_t y, int32_t kind,
                                         int32_t service, int32_t *list, int32_t capacity)
{
  return Nearest(ctx, x, y, Metric::SquaredMetres, kind == SX_KIND_ITEM ? 1 : 0, service, list, capacity);
}

// Tells whether at least one site with a passing qualifier offers the service, ending at the
// first. The list-building queries also apply other filters, so success here does not promise them
// a result.
QMX_Status sx_CheckSitesForService(const SerrindexContext *ctx, int32_t kind, int32_t service)
{
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  for (uint32_t c = 1; c <= Sites(ctx).count; ++c) {
    int32_t code = static_cast<int32_t>(c), qualifier = 0, offered = 0;
    s = sx_ConvertSiteQualifier(sx_SiteWord(ctx, code), &qualifier);
    if (s != QMX_SUCCESS) return s;
    if (!sx_QualifierPasses(ctx, qualifier)) continue;
    s = OffersService(ctx, code, kind == SX_KIND_ITEM ? 1 : 0, service, &offered);
    if (s != QMX_SUCCESS) return s;
    if (offered) return sx_AfterRead(ctx, QMX_SUCCESS);
  }
  return sx_AfterRead(ctx, SX_NO_SITE);
}

// ---- Area search ------------------------------------------------------------------------------------

namespace {

int32_t XAt(const SerrindexContext *ctx, int64_t i)
{
  return static_cast<int32_t>(sx_Read32(ctx, sx_Entry(Positions(ctx), static_cast<uint32_t>(i))));
}

// First entry with x >= bound, or count.
int64_t LowerBound(const SerrindexContext *ctx, int32_t bound)
{
  // Searches the half-open interval from low to high, for which the x values must ascend. With x
  // values 10, 20, 20, 30 and bound 20 the answer is 1.
  int64_t low = 0, high = Positions(ctx).count;
  while (low < high) {
    int64_t mid = (low + high) / 2;
    if (XAt(ctx, mid) < bound)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

// Last entry with x <= bound, or -1.
int64_t LastAtMost(const SerrindexContext *ctx, int32_t bound)
{
  int64_t low = 0, high = Positions(ctx).count;
  while (low < high) {
    int64_t mid = (low + high) / 2;
    if (XAt(ctx, mid) <= bound)
      low = mid + 1;
    else
      high = mid;
  }
  // low ends on the first entry beyond the bound, so the one before it is wanted: for 10, 20, 20,
  // 30 and bound 20, low is 3 and the answer 2.
  return low - 1;
}

}  // namespace

// Delivers the addresses of the first and last entry to read, both included, unlike the half-open
// name range. When the area crosses the date line the first can lie behind the last.
QMX_Status sx_FindRangeAddrForLon(const SerrindexContext *ctx, const SxArea *area, SxPositionRange *range)
{
  const SxSection &pos = Positions(ctx);
  const int64_t count = pos.count;
  auto addr = [&](int64_t i) { return sx_Entry(pos, static_cast<uint32_t>(i)); };
  // An xmin above xmax is how an area across the date line is recognised.
  if (area->xmin <= area->xmax) {
    int64_t low = 0, high = count - 1, found = -1;
    while (low <= high) {
      int64_t mid = (low + high + 1) / 2;
      int32_t x = XAt(ctx, mid);
      if (x > area->xmax) {
        high = mid - 1;
      } else if (x >= area->xmin) {
        found = mid;
        break;
      } else {
        low = mid + 1;
      }
    }
    if (found < 0) return SX_NO_LONGITUDE;
    int64_t from = found, to = found;
    while (from > 0 && XAt(ctx, from - 1) >= area->xmin) --from;
    while (to + 1 < count && XAt(ctx, to + 1) <= area->xmax) ++to;
    *range = {addr(from), addr(to)};
    return QMX_SUCCESS;
  }
  // Across the date line: the entries east of x min, then those west of x max.
  int64_t east = LowerBound(ctx, area->xmin);
  int64_t west = LastAtMost(ctx, area->xmax);
  // With entries on one side only, the range is an ordinary ascending one. With both it starts in
  // the east and ends in the west, and sx_ReadPortsForLat passes from the last entry to the first.
  bool hasEast = east < count, hasWest = west >= 0;
  if (!hasEast && !hasWest) return SX_NO_LONGITUDE;
  if (!hasWest)
    *range = {addr(east), addr(count - 1)};
  else if (!hasEast)
    *range = {addr(0), addr(west)};
  else
    *range = {addr(east), addr(west)};
  return QMX_SUCCESS;
}

// Walks the range as a ring, keeping sites whose y lies in the area. Only y is tested here,
// because the range already answers for x.
QMX_Status sx_ReadPortsForLat(const SerrindexContext *ctx, const SxArea *area, SxPositionRange *range, int32_t *list,
                              int32_t capacity)
{
  list[0] = 0;
  const SxSection &pos = Positions(ctx);
  if (pos.count == 0 || pos.entrySize == 0) return sx_AfterRead(ctx, SX_NO_AREA_SITE);
  const uint32_t first = sx_Entry(pos, 0), last = sx_Entry(pos, pos.count - 1);
  // Both ends must lie in the table: the walk stops only on meeting range->to, which it would
  // never do outside.
  if (range->from < first || range->from > last || range->to < first || range->to > last)
    return sx_AfterRead(ctx, SX_NO_AREA_SITE);
  uint32_t entry = range->from;
  for (;;) {
    int32_t y = static_cast<int32_t>(sx_Read32(ctx, entry + 4));
    if (y >= area->ymin && y <= area->ymax && list[0] < capacity) {
      int32_t code = 0, pass = 0;
      QMX_Status s = sx_CalcPortCode(ctx, sx_Read32(ctx, entry + 8), &code, nullptr);
      if (s == QMX_SUCCESS) s = sx_SitePassesFilters(ctx, code, &pass);
      // Other failures leave pass at 0, so the entry is skipped.
      if (sx_IsDataError(s)) return s;
      if (pass) Append(list, code);
    }
    // Tested before stepping because the last entry belongs to the range, and by equality because
    // its address may be below the start.
    if (entry == range->to) break;
    entry = entry == last ? first : entry + pos.entrySize;
    // Reached only while entries remain, so a list filled by the very last entry answers success.
    // The remaining entries may still hold no site in the area, and the next call then gives
    // SX_NO_AREA_SITE.
    if (list[0] >= capacity) {
      range->from = entry;
      return sx_AfterRead(ctx, SX_MORE);
    }
  }
  return sx_AfterRead(ctx, list[0] > 0 ? QMX_SUCCESS : SX_NO_AREA_SITE);
}

QMX_Status sx_GetPortCodesByArea(const SerrindexContext *ctx, SxArea *area, int32_t firstCall, SxPositionRange *range,
                                 int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_POSITIONS}, SX_NO_SITES);
  if (s != QMX_SUCCESS) return s;
  // Later calls continue from the range the previous one left, so the caller must keep both it and
  // the area unchanged.
  if (firstCall) {
    s = sx_FindRangeAddrForLon(ctx, area, range);
    if (s != QMX_SUCCESS) return sx_AfterRead(ctx, s);
  }
  return sx_ReadPortsForLat(ctx, area, range, list, capacity);
}
