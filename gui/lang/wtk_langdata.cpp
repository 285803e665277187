// The product's string tables: 11 languages of 840 strings and the code
// table of 91 strings, packed as LangStrings at compile time.
//
// Every language table has all 840 ids; the same id means the same text in
// every language. Rows not listed are empty strings until their texts are
// supplied.
#include <array>
#include <string_view>

#include "gui/toolkit/wtk_lang.h"
#include "gui/lang/wtk_langtexts_alarms.h"
#include "gui/lang/wtk_langtexts_datawin.h"
#include "gui/lang/wtk_langtexts_datapages.h"
#include "gui/lang/wtk_langtexts_stdwin.h"
#include "gui/lang/wtk_langtexts_marks.h"
#include "gui/lang/wtk_langtexts_menus.h"
#include "gui/lang/wtk_langtexts_mob.h"
#include "gui/lang/wtk_langtexts_nearest.h"
#include "gui/lang/wtk_langtexts_pages.h"
#include "gui/lang/wtk_langtexts_pilot.h"
#include "gui/lang/wtk_langtexts_portguide.h"
#include "gui/lang/wtk_langtexts_route.h"
#include "gui/lang/wtk_langtexts_routeplan.h"
#include "gui/lang/wtk_langtexts_spot.h"
#include "gui/lang/wtk_langtexts_setup_items.h"
#include "gui/lang/wtk_langtexts_tides.h"
#include "gui/lang/wtk_langtexts_ais.h"
#include "gui/lang/wtk_langtexts_display.h"
#include "gui/lang/wtk_langtexts_ffpage.h"
#include "gui/lang/wtk_langtexts_tracks.h"
#include "gui/lang/wtk_langtexts_catalogue.h"
#include "gui/lang/wtk_langtexts_routeinfo.h"
#include "gui/lang/wtk_langtexts_trackinfo.h"
#include "gui/lang/wtk_langtexts_network.h"
#include "gui/lang/wtk_langtexts_warning.h"
#include "gui/lang/wtk_langtexts_ffmenu.h"
#include "gui/lang/wtk_langtexts_flash.h"
#include "gui/lang/wtk_langtexts_simulator.h"

namespace {

// Turns lists of id and text, written in any order, into byte tables that are read by string id.
// In a packed table the strings follow each other in id order, each as a length byte and its
// characters, with no offsets and no terminator. Each list is first checked for bad ids,
// duplicates and texts that are too long, then measured, then packed into an array of exactly that
// size; a bad list stops the build. Language lists combine a few rows of their own with row sets
// shared by all languages and row sets chosen by language. The finished arrays are reached through
// one pointer per table and through LanguageTables, where the position is the language number.
struct LangRow {
  int32_t id;
  std::string_view text;
};

// Every id costs one length byte, listed or not, and each row adds its characters. With a count of
// 3 and the rows {3, "km"} and {1, "N"} the size is 3 + 2 + 1 = 6. The result matches what
// wtk_SUB_Pack writes only for lists that pass wtk_SUB_RowsValid: a duplicate row would be counted
// twice but packed once.
template <size_t N>
constexpr size_t wtk_SUB_PackedSize(const LangRow (&rows)[N], int32_t count)
{
  size_t size = static_cast<size_t>(count);
  for (const LangRow &r : rows) size += r.text.size();
  return size;
}

// Accepts a list only if its ids lie in 1 to count and none occurs twice. Gaps are allowed and
// become empty strings. Each row is compared with the rows before it, which covers every pair
// once.
template <size_t N>
constexpr bool wtk_SUB_RowsValid(const LangRow (&rows)[N], int32_t count)
{
  for (size_t i = 0; i < N; ++i) {
    // The length is stored in one byte. A text of 256 characters would store 0, and its characters
    // would then be read as the following strings.
    if (rows[i].id < 1 || rows[i].id > count || rows[i].text.size() > 255) return false;
    for (size_t j = 0; j < i; ++j)
      if (rows[j].id == rows[i].id) return false;
  }
  return true;
}

// String n is the row of id n, or an empty string.
template <size_t Size, size_t N>
constexpr std::array<uint8_t, Size> wtk_SUB_Pack(const LangRow (&rows)[N], int32_t count)
{
  // Size has to be the result of wtk_SUB_PackedSize for the same rows and count. If it were too
  // small, the writes would run past the array, which is an error during constant evaluation.
  std::array<uint8_t, Size> out{};
  size_t at = 0;
  // Walking the ids instead of the rows puts the strings in id order however the list is sorted.
  // The rows {3, "km"} and {1, "N"} with a count of 3 become the bytes 1 'N' 0 2 'k' 'm'.
  for (int32_t id = 1; id <= count; ++id) {
    // Declared inside the loop so that it starts empty for each id; otherwise an id without a row
    // would repeat the text of the one before it.
    std::string_view text;
    for (const LangRow &r : rows)
      if (r.id == id) text = r.text;
    out[at++] = static_cast<uint8_t>(text.size());
    // The cast keeps accented characters such as 0xE9 as the same byte value, whether char is
    // signed or not.
    for (char ch : text) out[at++] = static_cast<uint8_t>(ch);
  }
  return out;
}

// The check stands before the packing, so a bad list is reported by the assertion. The size is a
// template argument, so the rows must be constexpr. The arrays have static storage, which keeps
// the pointers taken from them below valid for the whole run.
#define WTK_PACK(name, rows, count)              \
  static_assert(wtk_SUB_RowsValid(rows, count)); \
  constexpr auto name = wtk_SUB_Pack<wtk_SUB_PackedSize(rows, count)>(rows, count)

// Texts shared by all languages until their translations are supplied.
#define WTK_COMMON_ROWS                                                                                     \
  {83, ""}, {108, "No Port Present !"}, {116, "Press ENT to continue"}, {119, "Press ZOOM+ for demo"},      \
      {197, "Other Info"}, {292, "Now"}, {332, "Operation in"}, {333, "progress..."}, {455, "Details... "}, \
      {467, "No Services Present!"}, {499, "Press any key to close"}, {575, "Car Navigator"},               \
  {                                                                                                         \
    839, "AIS Off!"                                                                                         \
  }

// Each area's texts (gui/wtk_langtexts_*.h) by language; the languages
// without translations take the English texts. An area adds one line here.
#define WTK_AREA_ROWS(L)                                                                                        \
  WTK_ROUTE_##L, WTK_MENU_##L, WTK_DATAWIN_##L, WTK_WARNING_##L, WTK_MARKS_##L, WTK_PAGES_##L, WTK_SPOT_##L,    \
      WTK_PORTGUIDE_##L, WTK_NEAREST_##L, WTK_SETUP_ITEMS_##L, WTK_TIDES_##L, WTK_TRACKS_##L, WTK_AIS_##L,      \
      WTK_DISPLAY_##L, WTK_CATALOGUE_##L, WTK_ROUTEINFO_##L, WTK_MOB_##L, WTK_DATAPAGES_##L, WTK_TRACKINFO_##L, \
      WTK_STDWIN_##L, WTK_NETWORK_##L, WTK_FFPAGE_##L, WTK_ROUTEPLAN_##L, WTK_PILOT_##L, WTK_FFMENU_##L,        \
      WTK_FLASH_##L, WTK_SIMULATOR_##L

// EN is pasted onto each area prefix, giving names such as WTK_AIS_EN. All the rows in one list
// share one id space, so an id used by the common, alarm or area rows cannot be given again here.
// Even the empty common row 83 claims its id.
constexpr LangRow kEnglish[] = {
    {1, "Rev. 2.4 - 04/12/2007"}, {2, "WARNING !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(EN)};
constexpr LangRow kFrench[] = {{1, "Done"}, {2, "ATTENTION !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(FR)};
constexpr LangRow kSpanish[] = {{2, "ATENCION !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(ES)};
constexpr LangRow kGerman[] = {{2, "ACHTUNG !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(DE)};
constexpr LangRow kItalian[] = {{2, "ATTENZIONE !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(IT)};
// From here to kGreek the area rows are the English ones. None of the shared sets can hold id 1,
// since kEnglish adds its own row 1 to the same sets without a clash, so string 1 is empty in
// these tables.
constexpr LangRow kDanish[] = {{2, "ADVARSEL !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(EN)};
constexpr LangRow kDutch[] = {{2, "WAARSCHUWING !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(EN)};
constexpr LangRow kNorwegian[] = {{2, "ADVARSEL !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(EN)};
constexpr LangRow kFinnish[] = {{2, "VAROITUS !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(EN)};
constexpr LangRow kSwedish[] = {{2, "VARNING !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(EN)};
constexpr LangRow kGreek[] = {{2, "WARNING !"}, WTK_COMMON_ROWS, WTK_ALARM_ROWS, WTK_AREA_ROWS(EN)};
#undef WTK_AREA_ROWS
#undef WTK_COMMON_ROWS
#undef WTK_ALARM_ROWS

// These texts do not depend on the language. Only ids must be unique, not texts: 25 and 82 are
// both "M". Spaces count as characters, so "L  " at 50 is packed with length 3.
constexpr LangRow kCode[] = {
    {1, "N"},           {2, "S"},
    {3, "E"},           {4, "W"},
    {5, "ENTER"},       {6, "ZOOM"},
    {7, "UP"},          {8, "DOWN"},
    {9, "LEFT"},        {10, "RIGHT"},
    {11, "<"},          {12, ">"},
    {13, "H"},          {14, "'"},
    {15, "m"},          {16, "NM"},
    {17, "km"},         {18, "Mi"},
    {19, "kts"},        {20, "km/h"},
    {21, "mph"},        {22, "WP"},
    {23, "PAGE"},       {24, "CLEAR"},
    {25, "M"},          {26, "T"},
    {27, "CURSOR"},     {28, "ZOOM +"},
    {29, "ZOOM -"},     {30, "/"},
    {31, "="},          {32, "NO."},
    {33, "----"},       {34, "DEG. MIN"},
    {35, "\x7F"},       {36, "\""},
    {37, " "},          {38, "ENTER / PAGE"},
    {39, "MOVE"},       {40, "EXIT"},
    {41, "CONFIRM"},    {42, "SELECT"},
    {43, "EDIT"},       {44, "DELETE"},
    {45, "N/P PAGE"},   {46, "NEXT P."},
    {47, "PREV.P."},    {48, "CHANGE"},
    {49, "G/H"},        {50, "L  "},
    {51, "ZOOM +/-"},   {52, "BRG"},
    {53, "BEARING"},    {54, "--------"},
    {55, "LIT"},        {56, "WAYPNT"},
    {57, "%"},          {58, "C"},
    {59, "F"},          {60, "RNG"},
    {61, "GOTO"},       {62, "EBL"},
    {63, "VRM"},        {64, "NEXT/PREV. PAGE"},
    {65, "COLOR"},      {66, "-"},
    {67, "+"},          {68, "XTD"},
    {69, "LIM"},        {70, "ft"},
    {71, "CLR"},        {72, "+/-"},
    {73, "ENT"},        {74, "DB Prod."},
    {75, ":"},          {76, "Cal.:"},
    {77, "Datum:"},     {78, "Unknown"},
    {79, "To Next WP"}, {80, "0."},
    {81, "L/H"},        {82, "M"},
    {83, "Cycle"},      {84, "00"},
    {85, "INFO"},       {86, "IMO"},
    {87, "Name"},       {88, "MMSI"},
    {89, "Reg."},       {90, "Last Msg"},
    {91, ""},
};
// With 91 rows, ids limited to 1 to 91 and no duplicates, every id is sure to have a row. That is
// why the empty string 91 is listed: leaving it out would fail this check.
static_assert(sizeof kCode / sizeof kCode[0] == WTK_CODE_STRINGS);

// All language lists use the same count, so one id is valid in every table even where a list has
// no row for it.
WTK_PACK(kEnglishBytes, kEnglish, WTK_LANG_STRINGS);
WTK_PACK(kFrenchBytes, kFrench, WTK_LANG_STRINGS);
WTK_PACK(kSpanishBytes, kSpanish, WTK_LANG_STRINGS);
WTK_PACK(kGermanBytes, kGerman, WTK_LANG_STRINGS);
WTK_PACK(kItalianBytes, kItalian, WTK_LANG_STRINGS);
WTK_PACK(kDanishBytes, kDanish, WTK_LANG_STRINGS);
WTK_PACK(kDutchBytes, kDutch, WTK_LANG_STRINGS);
WTK_PACK(kNorwegianBytes, kNorwegian, WTK_LANG_STRINGS);
WTK_PACK(kFinnishBytes, kFinnish, WTK_LANG_STRINGS);
WTK_PACK(kSwedishBytes, kSwedish, WTK_LANG_STRINGS);
WTK_PACK(kGreekBytes, kGreek, WTK_LANG_STRINGS);
// Id 91 is empty, so the last byte of this array is its zero length byte.
WTK_PACK(kCodeBytes, kCode, WTK_CODE_STRINGS);
#undef WTK_PACK

}  // namespace

// A pointer carries neither the table's size nor its string count, so a reader has to be given the
// count as well: WTK_LANG_STRINGS for languages, WTK_CODE_STRINGS for the code table.
const uint8_t *const EnglishTable = kEnglishBytes.data();
const uint8_t *const FrenchTable = kFrenchBytes.data();
const uint8_t *const SpanishTable = kSpanishBytes.data();
const uint8_t *const GermanTable = kGermanBytes.data();
const uint8_t *const ItalianTable = kItalianBytes.data();
const uint8_t *const DanishTable = kDanishBytes.data();
const uint8_t *const DutchTable = kDutchBytes.data();
const uint8_t *const NorwegianTable = kNorwegianBytes.data();
const uint8_t *const FinnishTable = kFinnishBytes.data();
const uint8_t *const SwedishTable = kSwedishBytes.data();
const uint8_t *const PortugueseTable = kGreekBytes.data();
const uint8_t *const CodeTable = kCodeBytes.data();

// Moving an entry changes the language that a number selects once the tables are registered in
// this order. More entries than WTK_LANGUAGES fail to compile, but fewer would leave null pointers
// at the end.
const uint8_t *const LanguageTables[WTK_LANGUAGES] = {
    kEnglishBytes.data(), kFrenchBytes.data(),  kSpanishBytes.data(), kGermanBytes.data(),
    kItalianBytes.data(), kDanishBytes.data(),  kDutchBytes.data(),   kNorwegianBytes.data(),
    kFinnishBytes.data(), kSwedishBytes.data(), kGreekBytes.data(),
};
