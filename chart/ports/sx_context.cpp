// Port database: storage forms, binding a context, filters, languages and
// graphic modes.
#include "chart/ports/sx_context.h"

#include <cstring>
#include <initializer_list>

#include "chart/files/cha_reader.h"

namespace {

// Each of these three helpers builds its own cursor, so a read never depends on where an earlier
// one stopped.
uint8_t ReadAt8(int32_t chart, uint32_t address)
{
  SerrindexCursor c{chart, address};
  return ch_ReadByte(&c);
}

uint16_t ReadAt16(int32_t chart, uint32_t address)
{
  SerrindexCursor c{chart, address};
  return ch_ReadWord(&c);
}

uint32_t ReadAt32(int32_t chart, uint32_t address)
{
  SerrindexCursor c{chart, address};
  return ch_GetChUDblWord(&c);
}

// The section at S with its count cut to the entries that fit before its end
// (and its end cut to the file).
SxSection ReadSection(int32_t chart, uint32_t start)
{
  // Section header layout as read here and by the directory walk: size at 0, id at 4, entry size
  // at 8, entry count at 10, first entry at 12.
  uint64_t size = ReadAt32(chart, start);
  uint32_t entrySize = ReadAt16(chart, start + 8);
  uint32_t count = ReadAt16(chart, start + 10);
  // The sum is taken in 64 bits, so a huge size word cannot wrap round to a small end address.
  uint64_t end = start + size;
  uint64_t fileSize = cha_GetFileSize(chart);
  if (end > fileSize) end = fileSize;
  SxSection s{start, static_cast<uint32_t>(end), count, entrySize};
  // This test must precede the division: an entry size of 0 would divide by zero, and an end
  // inside the header would make the unsigned subtraction wrap to a huge count.
  if (entrySize == 0 || end < start + uint64_t{SX_SECTION_HEADER}) {
    s.count = 0;
  } else {
    // With start 1000, end 1100 and 10-byte entries, (1100 - 1000 - 12) / 10 = 8 entries fit, so a
    // stored count of 20 becomes 8.
    uint64_t fit = (end - start - SX_SECTION_HEADER) / entrySize;
    if (s.count > fit) s.count = static_cast<uint32_t>(fit);
  }
  return s;
}

// Base address of the database: form 1 from its header, else the given base.
QMX_Status FindBase(const SerrindexContext *ctx, int32_t chart, uint32_t *base)
{
  // Only form 1 carries its base in the file. Forms 2 and 3 rely on the base passed to
  // sx_SetSerrindexStatus beforehand.
  if (ctx->form != SX_FORM_FILE) {
    *base = ctx->givenBase;
    return QMX_SUCCESS;
  }
  uint16_t length = ReadAt16(chart, 0);
  uint32_t b = ReadAt32(chart, 54);
  // The first word must give the header's own length, and a base below 58 would place the database
  // inside that header.
  if (length != SX_FILE_HEADER_LENGTH || b < SX_FILE_HEADER_LENGTH) return SX_BAD_HEADER;
  *base = b;
  return QMX_SUCCESS;
}

// Directory start: in form 3 past a leading chart-information record.
uint32_t DirectoryStart(const SerrindexContext *ctx, int32_t chart, uint32_t base)
{
  // The leading record is recognised by the magic at offset 4, and its first word is the length to
  // skip. Only the directory moves: the section offsets listed in it still count from the base.
  if (ctx->form == SX_FORM_COMPANION && ReadAt32(chart, base + 4) == SX_CHART_MAGIC)
    return base + ReadAt16(chart, base);
  return base;
}

// Ids and slots run in different orders (section 7 comes before section 6), so the mapping has to
// be explicit. Token and icon sections give -1 because their slots are filled only by
// sx_SetLanguage and sx_SetGrphMode.
int32_t SlotOfSection(uint32_t id)
{
  switch (id) {
  case SX_SEC_LANGUAGES: return SX_SLOT_LANGUAGES;
  case SX_SEC_GRAPHIC_MODES: return SX_SLOT_MODES;
  case SX_SEC_ITEMS: return SX_SLOT_ITEMS;
  case SX_SEC_GROUPS: return SX_SLOT_GROUPS;
  case SX_SEC_POSITIONS: return SX_SLOT_POSITIONS;
  case SX_SEC_NAMES: return SX_SLOT_NAMES;
  case SX_SEC_SITES: return SX_SLOT_SITES;
  case SX_SEC_ITEM_CODES: return SX_SLOT_ITEM_CODES;
  case SX_SEC_COMMON: return SX_SLOT_COMMON;
  case SX_SEC_TIDES: return SX_SLOT_TIDES;
  case SX_SEC_CURRENTS: return SX_SLOT_CURRENTS;
  default: return -1;
  }
}

// These slots index ctx->guide, a separate array from ctx->section, so the two mappings must not
// be mixed.
int32_t GuideSlotOfSection(uint32_t id)
{
  switch (id) {
  case SX_SEC_GUIDE_OBJECTS: return SX_SLOT_GUIDE_OBJECTS;
  case SX_SEC_FILE_NAMES: return SX_SLOT_FILE_NAMES;
  case SX_SEC_DESCRIPTIONS: return SX_SLOT_DESCRIPTIONS;
  default: return -1;
  }
}

}  // namespace

QMX_Status sx_FindPassingName(const SerrindexContext *ctx, int32_t from, int32_t step, int32_t *index)
{
  const SxSection &names = ctx->section[SX_SLOT_NAMES];
  *index = -1;
  // One test bounds both directions. A backward search over an empty index starts at -1 and ends
  // at once with *index still -1.
  for (int32_t i = from; i >= 0 && i < static_cast<int32_t>(names.count); i += step) {
    // Offset 8 of a name entry holds the section-10 offset of its site header, which is converted
    // to a site code for the filters.
    uint32_t headerOffset = ctx->chart < 0 ? 0 : sx_Read32(ctx, sx_Entry(names, i) + 8);
    int32_t code = 0;
    sx_CalcPortCode(ctx, headerOffset, &code, nullptr);
    int32_t pass = 0;
    QMX_Status s = sx_SitePassesFilters(ctx, code, &pass);
    // Only malformed data stops the search. Any other unsuccessful answer leaves pass at 0, and
    // the entry is skipped.
    if (sx_IsDataError(s)) return s;
    if (pass) {
      *index = i;
      return QMX_SUCCESS;
    }
  }
  return QMX_SUCCESS;
}

// ---- Reading helpers -------------------------------------------------------------------------

uint8_t sx_Read8(const SerrindexContext *ctx, uint32_t address) { return ReadAt8(ctx->chart, address); }

uint16_t sx_Read16(const SerrindexContext *ctx, uint32_t address) { return ReadAt16(ctx->chart, address); }

uint32_t sx_Read32(const SerrindexContext *ctx, uint32_t address) { return ReadAt32(ctx->chart, address); }

int32_t sx_ReadText(const SerrindexContext *ctx, uint32_t address, uint32_t limit, char *buffer, int32_t length)
{
  // With no room even for the terminator, the buffer is left untouched.
  if (length <= 0) return 0;
  SerrindexCursor c{ctx->chart, address};
  int32_t n = 0;
  // The limit is compared before each read, so no byte at or beyond it is fetched. The cursor's
  // own position serves as the running address.
  while (n < length - 1 && (limit == 0 || c.position < limit)) {
    uint8_t b = ch_ReadByte(&c);
    if (b == 0) break;
    buffer[n++] = static_cast<char>(b);
  }
  buffer[n] = '\0';
  return n;
}

QMX_Status sx_AfterRead(const SerrindexContext *ctx, QMX_Status result)
{
  // The presence test runs again after the data was read, so a database that vanished during a
  // query is not reported as a success.
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  return s == QMX_SUCCESS ? result : s;
}

// ---- Binding ---------------------------------------------------------------------------------

QMX_Status sx_ResetSXTable(SerrindexContext *ctx)
{
  *ctx = {};
  // The zero fill would leave chart 0, which passes the negative-id test in sx_ChartPresence; -1
  // is what marks an unbound context.
  ctx->chart = -1;
  ctx->form = SX_FORM_CHART;
  ctx->siteType = SX_SITE_ALL;
  return QMX_SUCCESS;
}

// Sections already recorded stay as they are. The given base takes effect at the next
// sx_ReadSXTableAddr, while presence tests use the new form at once.
QMX_Status sx_SetSerrindexStatus(SerrindexContext *ctx, uint8_t form, uint32_t base)
{
  ctx->form = form;
  ctx->givenBase = base;
  return QMX_SUCCESS;
}

int32_t sx_GetChartFormat(const SerrindexContext *ctx) { return ctx->form; }

QMX_Status sx_ChartPresence(const SerrindexContext *ctx, int32_t chart)
{
  // The size is tested first, so no signature is read from an empty file.
  if (chart < 0 || cha_GetFileSize(chart) == 0) return SX_NOT_PRESENT;
  switch (ctx->form) {
  case SX_FORM_FILE:
    return ReadAt16(chart, 4) == SX_FILE_MAGIC1 && ReadAt16(chart, 6) == SX_FILE_MAGIC2 ? QMX_SUCCESS : SX_NOT_PRESENT;
  case SX_FORM_CHART: return ReadAt32(chart, 4) == SX_CHART_MAGIC ? QMX_SUCCESS : SX_NOT_PRESENT;
  // A companion has no signature to check, as the leading record that DirectoryStart looks for is
  // optional.
  case SX_FORM_COMPANION: return QMX_SUCCESS;
  default: return SX_NOT_PRESENT;
  }
}

QMX_Status sx_ReadSXTableAddr(SerrindexContext *ctx, int32_t chart)
{
  // Until both checks succeed nothing in the context changes, so a failure here keeps the previous
  // binding. After that the context belongs to the new chart, even if the directory proves bad.
  QMX_Status s = sx_ChartPresence(ctx, chart);
  if (s != QMX_SUCCESS) return s;
  uint32_t base = 0;
  s = FindBase(ctx, chart, &base);
  if (s != QMX_SUCCESS) return s;

  // The site type is not reset, so a type chosen earlier still applies to the new database.
  ctx->qualifier = SX_QUALIFIER_PORTS;
  // The chart must be stored before any sx_AfterRead below, which tests the context's own chart.
  ctx->chart = chart;
  ctx->base = base;
  ctx->scan = SxNameScan{};
  // Clearing also drops the bound token and icon tables, so language and graphic mode must be set
  // again after every binding.
  std::memset(ctx->section, 0, sizeof ctx->section);
  std::memset(ctx->guide, 0, sizeof ctx->guide);

  uint32_t dir = DirectoryStart(ctx, chart, base);
  uint32_t listed = ReadAt16(chart, dir + 10);
  if (listed < SX_MIN_DIRECTORY) return sx_AfterRead(ctx, SX_BAD_DIRECTORY);

  bool tokens = false, icons = false;
  uint64_t fileSize = cha_GetFileSize(chart);
  // Only the directory entries that lie inside the file are read.
  if (uint64_t{dir} + 12 >= fileSize) return sx_AfterRead(ctx, SX_BAD_DIRECTORY);
  // The check above keeps this subtraction positive. In a 1000-byte file with the directory at
  // 100, (1000 - 100 - 12) / 4 = 222 offsets can be read at most.
  const uint64_t inFile = (fileSize - dir - 12) / 4;
  if (listed > inFile) listed = static_cast<uint32_t>(inFile);
  for (uint32_t k = 0; k < listed; ++k) {
    uint64_t start = uint64_t{base} + ReadAt32(chart, dir + 12 + 4 * k);
    // A stray offset is skipped instead of ending the walk; if it belonged to a required section,
    // the completeness test below catches the gap.
    if (start + SX_SECTION_HEADER > fileSize) continue;  // points out of the file
    SxSection sec = ReadSection(chart, static_cast<uint32_t>(start));
    uint32_t id = ReadAt16(chart, sec.start + 4);
    // Token and icon sections are only noted as present here. Which table is used is decided later
    // through the language and mode lists.
    if (id == SX_SEC_TOKENS) tokens = true;
    if (id == SX_SEC_ICONS) icons = true;
    int32_t slot = SlotOfSection(id);
    // If an id is listed twice the last one is kept, whereas sx_GetTableAddr returns the first.
    if (slot >= 0) ctx->section[slot] = sec;
    int32_t guide = GuideSlotOfSection(id);
    if (guide >= 0) ctx->guide[guide] = sec;
  }
  // Sections 11 to 17 are optional. A missing one just leaves its start at 0, which queries must
  // test.
  bool complete = tokens && icons;
  for (int32_t slot : {SX_SLOT_LANGUAGES, SX_SLOT_MODES, SX_SLOT_ITEMS, SX_SLOT_GROUPS, SX_SLOT_POSITIONS,
                       SX_SLOT_NAMES, SX_SLOT_SITES})
    if (ctx->section[slot].start == 0) complete = false;
  return sx_AfterRead(ctx, complete ? QMX_SUCCESS : SX_BAD_DIRECTORY);
}

// Works from the form and given base alone and leaves the context unchanged, so `chart` need not
// be the bound one.
QMX_Status sx_GetTableAddr(const SerrindexContext *ctx, uint16_t id, uint32_t *address, int32_t chart)
{
  *address = 0;
  QMX_Status s = sx_ChartPresence(ctx, chart);
  if (s != QMX_SUCCESS) return s;
  uint32_t base = 0;
  s = FindBase(ctx, chart, &base);
  if (s != QMX_SUCCESS) return s;
  uint32_t dir = DirectoryStart(ctx, chart, base);
  uint32_t listed = ReadAt16(chart, dir + 10);
  uint64_t fileSize = cha_GetFileSize(chart);
  QMX_Status result = SX_NO_SECTION;
  for (uint32_t k = 0; k < listed; ++k) {
    uint64_t start = uint64_t{base} + ReadAt32(chart, dir + 12 + 4 * k);
    if (start + SX_SECTION_HEADER > fileSize) continue;
    if (ReadAt16(chart, static_cast<uint32_t>(start) + 4) == id) {
      *address = static_cast<uint32_t>(start);
      result = QMX_SUCCESS;
      break;
    }
  }
  // The repeated test uses the `chart` argument; sx_AfterRead would test the context's chart,
  // which may be another.
  s = sx_ChartPresence(ctx, chart);
  return s == QMX_SUCCESS ? result : s;
}

// ---- Sites -----------------------------------------------------------------------------------

uint32_t sx_SiteHeaderAddr(const SerrindexContext *ctx, int32_t code)
{
  const SxSection &sites = ctx->section[SX_SLOT_SITES];
  return sites.start + SX_SECTION_HEADER + sites.entrySize * static_cast<uint32_t>(code - 1);
}

uint32_t sx_SiteRecordAddr(const SerrindexContext *ctx, int32_t code)
{
  // The header's first double word is the record's offset from the start of section 10, not from
  // the header.
  return ctx->section[SX_SLOT_SITES].start + sx_Read32(ctx, sx_SiteHeaderAddr(ctx, code));
}

uint16_t sx_SiteWord(const SerrindexContext *ctx, int32_t code) { return sx_Read16(ctx, sx_SiteRecordAddr(ctx, code)); }

QMX_Status sx_MainPortCode(const SerrindexContext *ctx, int32_t code, int32_t *mainCode)
{
  *mainCode = 0;
  // The main port is found by way of the name index: offset 8 of the site header leads to the name
  // entry in section 9, whose offset 4 holds the section-10 offset of the main port's header, or 0
  // for none.
  uint32_t nameEntry = ctx->section[SX_SLOT_NAMES].start + sx_Read32(ctx, sx_SiteHeaderAddr(ctx, code) + 8);
  uint32_t mainOffset = sx_Read32(ctx, nameEntry + 4);
  if (mainOffset == 0) return SX_NO_MAIN_PORT;
  return sx_CalcPortCode(ctx, mainOffset, mainCode, nullptr);
}

QMX_Status sx_GetPortHeaderPos(const SerrindexContext *ctx, int32_t code, uint32_t *offset)
{
  *offset = SX_SECTION_HEADER + ctx->section[SX_SLOT_SITES].entrySize * static_cast<uint32_t>(code - 1);
  return QMX_SUCCESS;
}

// Inverse of sx_GetPortHeaderPos: with 16-byte entries, offset 44 gives (44 - 12) / 16 + 1 = 3.
// The division rounds down, so an offset inside an entry yields that entry's code.
QMX_Status sx_CalcPortCode(const SerrindexContext *ctx, uint32_t offset, int32_t *code, int32_t *qualifier)
{
  uint32_t entrySize = ctx->section[SX_SLOT_SITES].entrySize;
  // Guards the division by the entry size and the unsigned subtraction of the header length.
  if (entrySize == 0 || offset < SX_SECTION_HEADER) {
    *code = 0;
    if (qualifier != nullptr) *qualifier = 0;
    return SX_NO_SITES;
  }
  *code = static_cast<int32_t>((offset - SX_SECTION_HEADER) / entrySize + 1);
  if (qualifier == nullptr) return QMX_SUCCESS;
  return sx_ConvertSiteQualifier(sx_SiteWord(ctx, *code), qualifier);
}

QMX_Status sx_ConvertSiteQualifier(uint16_t siteWord, int32_t *qualifier)
{
  // Bits outside 5 to 11 are ignored. The word 0x0120 shifted right by 5 is kind 9, which gives
  // qualifier 3.
  switch ((siteWord >> 5) & 0x7F) {
  case 0: *qualifier = 1; break;
  case 1: *qualifier = 2; break;
  case 2: *qualifier = 4; break;
  case 9: *qualifier = 3; break;
  case 17: *qualifier = 5; break;
  case 25: *qualifier = 6; break;
  case 33: *qualifier = 7; break;
  case 41: *qualifier = 8; break;
  case 49: *qualifier = 9; break;
  case 57: *qualifier = 10; break;
  default: *qualifier = 0; return SX_BAD_SITE_KIND;
  }
  return QMX_SUCCESS;
}

QMX_Status sx_GetPortFlag(const SerrindexContext *ctx, int32_t code, uint16_t *siteWord)
{
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  if (ctx->section[SX_SLOT_SITES].start == 0) return SX_NO_SITES;
  *siteWord = sx_SiteWord(ctx, code);
  uint32_t kind = (*siteWord >> 5) & 0x7F;
  QMX_Status result = QMX_SUCCESS;
  // Filters other than 1, 2 and 4 accept any kind here. The site word is handed out even when the
  // answer is SX_OTHER_QUALIFIER.
  if ((ctx->qualifier == 1 && kind != 0) || (ctx->qualifier == 2 && kind != 1) || (ctx->qualifier == 4 && kind != 2))
    result = SX_OTHER_QUALIFIER;
  return sx_AfterRead(ctx, result);
}

QMX_Status sx_GetSiteQualifier(const SerrindexContext *ctx, int32_t code, int32_t *qualifier)
{
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  if (ctx->section[SX_SLOT_SITES].start == 0) return SX_NO_SITES;
  s = sx_ConvertSiteQualifier(sx_SiteWord(ctx, code), qualifier);
  // The filter is applied only to a known kind, so SX_BAD_SITE_KIND is not masked. The qualifier
  // stays filled in when the filter rejects the site.
  if (s == QMX_SUCCESS && !sx_QualifierPasses(ctx, *qualifier)) s = SX_OTHER_QUALIFIER;
  return sx_AfterRead(ctx, s);
}

QMX_Status sx_SelectSiteByType(const SerrindexContext *ctx, int32_t code, int32_t *pass)
{
  *pass = 0;
  // Accepting all types needs no main port, which saves the reads through the name index.
  if (ctx->siteType == SX_SITE_ALL) {
    *pass = 1;
    return QMX_SUCCESS;
  }
  int32_t mainCode = 0;
  QMX_Status s = sx_MainPortCode(ctx, code, &mainCode);
  // Having no main port is a regular answer here, since it is what makes a site primary; it is
  // therefore turned into success.
  if (s == SX_NO_MAIN_PORT) {
    *pass = ctx->siteType == SX_SITE_PRIMARY ? 1 : 0;
    return QMX_SUCCESS;
  }
  if (s != QMX_SUCCESS) return s;
  *pass = ctx->siteType == SX_SITE_SECONDARY ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status sx_SitePassesFilters(const SerrindexContext *ctx, int32_t code, int32_t *pass)
{
  *pass = 0;
  int32_t qualifier = 0;
  QMX_Status s = sx_ConvertSiteQualifier(sx_SiteWord(ctx, code), &qualifier);
  if (s != QMX_SUCCESS) return s;
  // A rejected site returns success with *pass 0, which keeps it distinct from a read error. The
  // type test comes second because it may need further reads.
  if (!sx_QualifierPasses(ctx, qualifier)) return QMX_SUCCESS;
  return sx_SelectSiteByType(ctx, code, pass);
}

QMX_Status sx_SetSiteFilters(SerrindexContext *ctx, int32_t qualifier, int32_t siteType, SxNameScan *state)
{
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  if (ctx->section[SX_SLOT_NAMES].start == 0 || ctx->section[SX_SLOT_SITES].start == 0) return SX_NO_SITES;
  // Both filters must be stored before the searches below, which take them from the context. They
  // stay set if a search fails.
  ctx->qualifier = qualifier;
  ctx->siteType = siteType;
  SxNameScan *scan = state;
  // The context's own scan is not cleared, so its old positions serve as the fallback when no name
  // passes.
  if (scan == nullptr)
    scan = &ctx->scan;
  else
    *scan = SxNameScan{};

  int32_t index = -1;
  // If entries 2 to 7 of 10 pass, this search sets backward and last to 7 and the next one sets
  // forward and first to 2.
  s = sx_FindPassingName(ctx, static_cast<int32_t>(ctx->section[SX_SLOT_NAMES].count) - 1, -1, &index);
  if (s != QMX_SUCCESS) return s;
  scan->backward = index >= 0 ? index : scan->last;
  scan->last = scan->backward;
  // With last at 0 there is nothing ahead of it to search for.
  if (scan->last > 0) {
    s = sx_FindPassingName(ctx, 0, 1, &index);
    if (s != QMX_SUCCESS) return s;
    scan->forward = index >= 0 ? index : scan->first;
    if (index >= 0) scan->first = scan->forward;
  }
  return sx_AfterRead(ctx, QMX_SUCCESS);
}

QMX_Status sx_SetFilterQualifier(SerrindexContext *ctx, int32_t qualifier)
{
  // Keeps the current site type and repositions the context's own scan.
  return sx_SetSiteFilters(ctx, qualifier, ctx->siteType, nullptr);
}

// ---- Languages and graphic modes ---------------------------------------------------------------

QMX_Status sx_ItemToDataPresence(const SerrindexContext *ctx)
{
  // Answers from what binding recorded; the file is not read.
  return ctx->section[SX_SLOT_ITEM_CODES].start != 0 ? QMX_SUCCESS : SX_NO_ITEM_SECTION;
}

QMX_Status sx_GetSupportedLanguage(const SerrindexContext *ctx, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  const SxSection &langs = ctx->section[SX_SLOT_LANGUAGES];
  if (langs.start == 0) return SX_NO_SECTION;
  QMX_Status result = QMX_SUCCESS;
  // w is the next free word, while list[0] counts finished languages. One language with code 1
  // named "EN" gives 1, 1, 69, 78, 0.
  int32_t w = 1;
  for (uint32_t k = 0; k < langs.count; ++k) {
    // Tested only when another entry exists, so a database with exactly `capacity` languages ends
    // in success, not SX_MORE.
    if (list[0] >= capacity) {
      result = SX_MORE;
      break;
    }
    uint32_t entry = sx_Entry(langs, k);
    list[w++] = sx_Read16(ctx, entry);
    // The name offset, at 6 in the entry, counts from the start of the language section.
    uint32_t name = langs.start + sx_Read16(ctx, entry + 6);
    int32_t n = 0;
    for (;;) {
      // A name that runs into the section end is still closed with a zero and counted, so the list
      // stays well formed, but later languages are left out.
      if (name >= langs.end) {
        list[0] += 1;
        list[w] = 0;
        return sx_AfterRead(ctx, SX_LIST_OVERRUN);
      }
      uint8_t c = sx_Read8(ctx, name++);
      // The length test follows the read, so a name of exactly 31 characters and one of 40 both
      // end with 31 stored.
      if (c == 0 || n == SX_LANGUAGE_NAME_MAX) break;
      list[w++] = c;
      ++n;
    }
    list[w++] = 0;
    list[0] += 1;
  }
  return sx_AfterRead(ctx, result);
}

namespace {

// Binds the table of `code` listed in section 2 (languages) or 4 (modes).
QMX_Status BindTable(SerrindexContext *ctx, int32_t listSlot, int32_t boundSlot, uint16_t code, QMX_Status unknown)
{
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  const SxSection &list = ctx->section[listSlot];
  if (list.start == 0) return SX_NO_SECTION;
  for (uint32_t k = 0; k < list.count; ++k) {
    uint32_t entry = sx_Entry(list, k);
    if (sx_Read16(ctx, entry) != code) continue;
    // The table offset, at 2 in the list entry, counts from the database base and not from the
    // list section.
    uint64_t start = uint64_t{ctx->base} + sx_Read32(ctx, entry + 2);
    // An offset out of the file returns before the slot is written, so the table bound earlier
    // stays in use; the same holds for an unknown code.
    if (start + SX_SECTION_HEADER > cha_GetFileSize(ctx->chart)) return sx_AfterRead(ctx, SX_NO_SECTION);
    ctx->section[boundSlot] = ReadSection(ctx->chart, static_cast<uint32_t>(start));
    return sx_AfterRead(ctx, QMX_SUCCESS);
  }
  return sx_AfterRead(ctx, unknown);
}

}  // namespace

QMX_Status sx_SetLanguage(SerrindexContext *ctx, uint16_t language)
{
  // The list comes from the bound database, so sx_ReadSXTableAddr has to run first.
  return BindTable(ctx, SX_SLOT_LANGUAGES, SX_SLOT_TOKENS, language, SX_UNKNOWN_LANGUAGE);
}

QMX_Status sx_GetSupportedGrphMode(const SerrindexContext *ctx, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  const SxSection &modes = ctx->section[SX_SLOT_MODES];
  if (modes.start == 0) return SX_NO_SECTION;
  QMX_Status result = QMX_SUCCESS;
  for (uint32_t k = 0; k < modes.count; ++k) {
    if (list[0] >= capacity) {
      result = SX_MORE;
      break;
    }
    // list[0] doubles as the write index, so the caller's array needs 1 + capacity words.
    list[1 + list[0]] = sx_Read16(ctx, sx_Entry(modes, k));
    list[0] += 1;
  }
  return sx_AfterRead(ctx, result);
}

QMX_Status sx_SetGrphMode(SerrindexContext *ctx, uint16_t mode)
{
  return BindTable(ctx, SX_SLOT_MODES, SX_SLOT_ICONS, mode, SX_UNKNOWN_GRAPHIC_MODE);
}
