// The port and services database of a chart: its storage forms, the
// caller-owned context through which every query reads it, binding a context
// to a database, the site filters, languages and graphic modes, and the
// status words of the whole sx_ layer.
//
// The database lies in a file of its own (form 1), inside a chart file
// (form 2) or in the chart's ".sx2" companion (form 3). Nothing of it is
// held in memory apart from the context: every query reads the card again
// through the port-database reader of the calling thread.
//
//   SerrindexContext *ctx = &myContext;          // one per user, kept for good
//   sx_ResetSXTable(ctx);
//   sx_SetSerrindexStatus(ctx, SX_FORM_COMPANION, 0);
//   if (sx_ReadSXTableAddr(ctx, chart % 50 + 150) == QMX_SUCCESS) {
//     sx_SetFilterQualifier(ctx, SX_QUALIFIER_PORTS);
//     sx_SetLanguage(ctx, 1);
//     sx_SetGrphMode(ctx, 1);
//   }
//
// Card data is never trusted: malformed data gives the SX_BAD_* warnings
// below (never a fatal status), every walk is bounded by a count read from
// the card or by a section end, and every text copied out is cut to the
// caller's buffer.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// ---- Status words ---------------------------------------------------------------------
// Malformed card data is a warning (0x1002xxxx): a bad database must never stop
// the plotter. sx_IsDataError tells them apart from the ordinary negative answers.
inline constexpr QMX_Status SX_BAD_POSITION_ARG = 0x10020001u;  // a position argument is absent
inline constexpr QMX_Status SX_NO_SECTION = 0x10020008u;        // a section the operation needs is absent
inline constexpr QMX_Status SX_BAD_DATA_OFFSET = 0x10020009u;   // a service-data offset lies outside its table
inline constexpr QMX_Status SX_BAD_SITE_KIND = 0x1002000Au;     // a site word carries an unknown site kind
inline constexpr QMX_Status SX_LIST_OVERRUN = 0x1002000Cu;      // a service list or a name runs past its section
inline constexpr QMX_Status SX_BAD_DIRECTORY = 0x1002000Du;     // 8 sections or fewer, or one of 2-10 missing
inline constexpr QMX_Status SX_NO_ENTRY = 0x10020011u;          // no common-data entry / section-11 entry with that id
inline constexpr QMX_Status SX_BAD_FIELD = 0x10020025u;         // a port-guide field of unknown type or kind
inline constexpr QMX_Status SX_BAD_FILE_NAME = 0x10020027u;     // an external file name without terminator in 128 bytes

inline constexpr QMX_Status SX_NO_SITES = 0x10010001u;  // no site headers, name index or positions
inline constexpr QMX_Status SX_NO_MAIN_PORT = 0x10010002u;
inline constexpr QMX_Status SX_NO_SITE = 0x10010003u;         // no site answers the query
inline constexpr QMX_Status SX_NO_SERVICES = 0x10010004u;     // no services; no external file found
inline constexpr QMX_Status SX_LIST_FULL = 0x10010005u;       // the output list is full, more results exist
inline constexpr QMX_Status SX_NO_SUBSERVICES = 0x10010006u;  // nothing under the node, or no tree
inline constexpr QMX_Status SX_NO_ICON = 0x10010007u;
inline constexpr QMX_Status SX_UNKNOWN_LANGUAGE = 0x10010008u;
inline constexpr QMX_Status SX_UNKNOWN_GRAPHIC_MODE = 0x10010009u;
inline constexpr QMX_Status SX_NOT_A_GROUP = 0x1001000Au;
inline constexpr QMX_Status SX_GROUP_EMPTY = 0x1001000Bu;
inline constexpr QMX_Status SX_CODE_RANGE = 0x1001000Cu;       // group or item code out of range
inline constexpr QMX_Status SX_NO_NAME = 0x1001000Du;          // no name starts with the text; empty page
inline constexpr QMX_Status SX_NO_LONGITUDE = 0x1001000Eu;     // no position entry in the longitude range
inline constexpr QMX_Status SX_NO_AREA_SITE = 0x1001000Fu;     // no site in the area
inline constexpr QMX_Status SX_MORE = 0x10010010u;             // batch full, more follow on the next call
inline constexpr QMX_Status SX_BAD_HEADER = 0x10010011u;       // form-1 header malformed; object not of the companion
inline constexpr QMX_Status SX_OTHER_QUALIFIER = 0x10010012u;  // the site is not of the selected qualifier
inline constexpr QMX_Status SX_NOT_PRESENT = 0x10010013u;      // the database is not present
inline constexpr QMX_Status SX_NO_DATA = 0x10010014u;          // the site lists the item but has no data
inline constexpr QMX_Status SX_NO_ITEM_SECTION = 0x10010015u;  // no section 11
inline constexpr QMX_Status SX_NO_ITEM_DATA = 0x10010017u;     // the site has no data for the requested item
inline constexpr QMX_Status SX_UNKNOWN_ITEM = 0x10010020u;     // unknown item code
inline constexpr QMX_Status SX_GUIDE_END = 0x10010022u;        // no (further) port-guide entry
inline constexpr QMX_Status SX_SECOND_MARK = 0x10010023u;      // a field value holds the second reserved mark
inline constexpr QMX_Status SX_NO_KRM_OBJECT = 0x10010024u;
inline constexpr QMX_Status SX_NO_PP_OBJECT = 0x10010025u;

// True for malformed-data answers (and any fatal status from below): the
// queries stop at them and pass them up.
inline bool sx_IsDataError(QMX_Status s) { return s < QMX_WARNING_FLOOR || (s >= 0x10020000u && s <= 0x1002FFFFu); }

// ---- Storage forms, magic numbers and section ids ---------------------------------------

enum : uint8_t {
  SX_FORM_FILE = 1,       // a file of its own with a 58-byte header
  SX_FORM_CHART = 2,      // inside a chart file (port-database directory record)
  SX_FORM_COMPANION = 3,  // the chart's ".sx2" companion (chart id + 150)
};

inline constexpr uint16_t SX_FILE_MAGIC1 = 0x9753;
inline constexpr uint16_t SX_FILE_MAGIC2 = 0x8642;
inline constexpr uint16_t SX_FILE_HEADER_LENGTH = 58;
inline constexpr uint32_t SX_CHART_MAGIC = 0x081273ABu;
inline constexpr uint32_t SX_SECTION_HEADER = 12;
inline constexpr uint32_t SX_MIN_DIRECTORY = 9;

enum : uint16_t {
  SX_SEC_LANGUAGES = 2,
  SX_SEC_TOKENS = 3,
  SX_SEC_GRAPHIC_MODES = 4,
  SX_SEC_ICONS = 5,
  SX_SEC_GROUPS = 6,
  SX_SEC_ITEMS = 7,
  SX_SEC_POSITIONS = 8,
  SX_SEC_NAMES = 9,
  SX_SEC_SITES = 10,
  SX_SEC_ITEM_CODES = 11,
  SX_SEC_COMMON = 12,
  SX_SEC_TIDES = 13,
  SX_SEC_CURRENTS = 14,
  SX_SEC_GUIDE_OBJECTS = 15,
  SX_SEC_FILE_NAMES = 16,
  SX_SEC_DESCRIPTIONS = 17,
};

// Site qualifiers (from the 7-bit site kind) and site types.
enum : int32_t {
  SX_QUALIFIER_PORTS = 1,
  SX_QUALIFIER_TIDES = 5,
  SX_QUALIFIER_CURRENTS = 6,
  SX_QUALIFIER_ALL = 11,
  SX_SITE_PRIMARY = 1,    // sites without a main port
  SX_SITE_SECONDARY = 2,  // sites with a main port
  SX_SITE_ALL = 3,
};

// Slots of the recorded sections, in context order.
enum SxSlot : int32_t {
  SX_SLOT_LANGUAGES = 0,  // section 2
  SX_SLOT_MODES,          // 4
  SX_SLOT_ITEMS,          // 7
  SX_SLOT_GROUPS,         // 6
  SX_SLOT_POSITIONS,      // 8
  SX_SLOT_NAMES,          // 9
  SX_SLOT_SITES,          // 10
  SX_SLOT_TOKENS,         // the bound token table
  SX_SLOT_ICONS,          // the bound icon table
  SX_SLOT_ITEM_CODES,     // 11
  SX_SLOT_COMMON,         // 12
  SX_SLOT_TIDES,          // 13
  SX_SLOT_CURRENTS,       // 14
  SX_SLOT_COUNT
};
enum SxGuideSlot : int32_t {
  SX_SLOT_GUIDE_OBJECTS = 0,  // 15
  SX_SLOT_FILE_NAMES,         // 16
  SX_SLOT_DESCRIPTIONS,       // 17
  SX_GUIDE_SLOT_COUNT
};

// One recorded section: start address (0 = absent), end address, entry count
// (never more than fit between the header and the end), entry size.
struct SxSection {
  uint32_t start;
  uint32_t end;
  uint32_t count;
  uint32_t entrySize;
};

// First, last, backward cursor, forward cursor: indices into the name index.
struct SxNameScan {
  int32_t first;
  int32_t last;
  int32_t backward;
  int32_t forward;
};

enum : uint32_t {
  SX_TIDE_CONSTITUENT_BYTES = 7520,
  SX_TIDE_RECORD_BYTES = 1536,
};

// The tide engine's working memory inside a context.
struct SxTideArea {
  uint32_t constituentHeader[3];  // the global constituent header
  int32_t constituentCount;
  int32_t localOffset;  // local time offset, seconds
  double magneticVariation;
  uint8_t constituents[SX_TIDE_CONSTITUENT_BYTES];
  uint32_t recordCount;  // record buffer: byte count, then the bytes
  uint8_t record[SX_TIDE_RECORD_BYTES];
};

struct SerrindexContext {
  int32_t chart;      // chart id the database is read from; -1 none
  int32_t qualifier;  // 1-10, 11 all
  int32_t siteType;   // 1 primary, 2 secondary, 3 all
  SxNameScan scan;
  uint32_t base;  // base address of the database
  SxSection section[SX_SLOT_COUNT];
  SxTideArea tide;
  uint8_t form;        // storage form 1, 2 or 3
  uint32_t givenBase;  // base given by sx_SetSerrindexStatus
  SxSection guide[SX_GUIDE_SLOT_COUNT];
};

// ---- Binding and presence -----------------------------------------------------------------

// Chart -1, form 2, bases 0, qualifier 0, site type 3, name scan 0, every
// section absent, local time offset and magnetic variation 0.
QMX_Status sx_ResetSXTable(SerrindexContext *ctx);
// Sets the storage form and the given base; nothing is read.
QMX_Status sx_SetSerrindexStatus(SerrindexContext *ctx, uint8_t form, uint32_t base);
// The storage form (not a status word).
int32_t sx_GetChartFormat(const SerrindexContext *ctx);
// Success when the database of the context's form is present in that chart
// file (form 3: the file is open and not empty), else 0x10010013.
QMX_Status sx_ChartPresence(const SerrindexContext *ctx, int32_t chart);
// Reads the directory and binds the context to the database of `chart`:
// qualifier filter 1, name scan cleared, every section recorded anew.
// 0x10010011 bad form-1 header, SX_BAD_DIRECTORY when 8 sections or fewer
// are listed or one of sections 2-10 is missing (the listed ones stay recorded).
QMX_Status sx_ReadSXTableAddr(SerrindexContext *ctx, int32_t chart);
// The address of the first section with that id; SX_NO_SECTION when none.
QMX_Status sx_GetTableAddr(const SerrindexContext *ctx, uint16_t id, uint32_t *address, int32_t chart);

// ---- Sites: codes, words, qualifiers and filters --------------------------------------------

// Section-10 offset of the site header: 12 + entry size x (code - 1); no check.
QMX_Status sx_GetPortHeaderPos(const SerrindexContext *ctx, int32_t code, uint32_t *offset);
// code = (offset - 12) / entry size + 1; with `qualifier` not null, also the
// site's qualifier from its site word.
QMX_Status sx_CalcPortCode(const SerrindexContext *ctx, uint32_t offset, int32_t *code, int32_t *qualifier);
// Site kind (bits 5-11 of the word) to qualifier 1-10; SX_BAD_SITE_KIND and 0
// for any other kind.
QMX_Status sx_ConvertSiteQualifier(uint16_t siteWord, int32_t *qualifier);
// The site word; SX_NO_SITES without section 10; with qualifier filter 1, 2
// or 4, 0x10010012 when the kind is not 0, 1 or 2 respectively.
QMX_Status sx_GetPortFlag(const SerrindexContext *ctx, int32_t code, uint16_t *siteWord);
// The site's qualifier; 0x10010012 when the filter is not 11 and differs.
QMX_Status sx_GetSiteQualifier(const SerrindexContext *ctx, int32_t code, int32_t *qualifier);
// Sets both filters and positions the name-scan state (`state` null: the
// context's own; a caller's state is cleared first). SX_NO_SITES without
// sections 9 or 10.
QMX_Status sx_SetSiteFilters(SerrindexContext *ctx, int32_t qualifier, int32_t siteType, SxNameScan *state);
QMX_Status sx_SetFilterQualifier(SerrindexContext *ctx, int32_t qualifier);
// *pass := 1 when the site passes the site-type filter, else 0.
QMX_Status sx_SelectSiteByType(const SerrindexContext *ctx, int32_t code, int32_t *pass);
// *pass := 1 when the site passes both filters (qualifier, then site type).
QMX_Status sx_SitePassesFilters(const SerrindexContext *ctx, int32_t code, int32_t *pass);

// ---- Languages and graphic modes ------------------------------------------------------------

inline constexpr int32_t SX_LANGUAGE_NAME_MAX = 31;  // characters kept of a language name

// Success when section 11 is present, else 0x10010015.
QMX_Status sx_ItemToDataPresence(const SerrindexContext *ctx);
// list[0] := count; then per language its code word and the characters of its
// name one per word, the terminating zero included. Names are cut to 31
// characters, so 1 + capacity x 33 words always suffice. 0x10010010 when the
// database has more than `capacity` languages.
QMX_Status sx_GetSupportedLanguage(const SerrindexContext *ctx, int32_t *list, int32_t capacity);
// Binds that language's token table; 0x10010008 when absent.
QMX_Status sx_SetLanguage(SerrindexContext *ctx, uint16_t language);
// list[0] := count, then the mode codes one per word.
QMX_Status sx_GetSupportedGrphMode(const SerrindexContext *ctx, int32_t *list, int32_t capacity);
// Binds that mode's icon table; 0x10010009 when absent.
QMX_Status sx_SetGrphMode(SerrindexContext *ctx, uint16_t mode);

// ---- Reading helpers shared by the sx_ files --------------------------------------------

uint8_t sx_Read8(const SerrindexContext *ctx, uint32_t address);
uint16_t sx_Read16(const SerrindexContext *ctx, uint32_t address);
uint32_t sx_Read32(const SerrindexContext *ctx, uint32_t address);
// Copies the zero-terminated text at `address` into buffer[length]: at most
// length - 1 characters, never past `limit` (0: no limit), always terminated.
// Returns the characters copied.
int32_t sx_ReadText(const SerrindexContext *ctx, uint32_t address, uint32_t limit, char *buffer, int32_t length);
// Address of entry k (from 0) of a recorded section.
inline uint32_t sx_Entry(const SxSection &s, uint32_t k) { return s.start + SX_SECTION_HEADER + s.entrySize * k; }
// The presence test of the context's own chart, wrapped around a query: a
// failing test after the read replaces the query's answer.
QMX_Status sx_AfterRead(const SerrindexContext *ctx, QMX_Status result);

// Site layout helpers: the address of the site header of `code`, the site
// record it leads to, the site word, and the main port of the site
// (0x10010002 when it has none).
uint32_t sx_SiteHeaderAddr(const SerrindexContext *ctx, int32_t code);
uint32_t sx_SiteRecordAddr(const SerrindexContext *ctx, int32_t code);
uint16_t sx_SiteWord(const SerrindexContext *ctx, int32_t code);
QMX_Status sx_MainPortCode(const SerrindexContext *ctx, int32_t code, int32_t *mainCode);
// Whether a qualifier passes the context's qualifier filter.
inline bool sx_QualifierPasses(const SerrindexContext *ctx, int32_t qualifier)
{
  return ctx->qualifier == SX_QUALIFIER_ALL || ctx->qualifier == qualifier;
}
// Index of the first (step 1) or last (step -1) name-index entry from `from`
// on whose site passes both filters; *index := -1 when none.
QMX_Status sx_FindPassingName(const SerrindexContext *ctx, int32_t from, int32_t step, int32_t *index);
