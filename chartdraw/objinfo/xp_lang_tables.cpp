// Description-language tables: the selection and the lookups by id.
#include "chartdraw/objinfo/xp_lang_tables.h"

#include <cstring>

// Keeps the current description language as four global pointers and finds texts by id in the
// packed tables behind them. xp_SetLanguage points all four at one row of the language array, and
// each lookup passes its own table and entry count to one shared walk. Before a language is chosen
// the lookups answer null, or the empty text in the terminated form.
const uint8_t *xp_CurrentTable = nullptr;
const uint8_t *xp_CurrentAttributeTable = nullptr;
const uint8_t *xp_CurrentSystemTextResourcesTable = nullptr;
const XP_PhraseConstructor *pfPhraseConstr = nullptr;

namespace {

struct Language {
  const uint8_t *words;
  const uint8_t *attributes;
  const uint8_t *system;
  const XP_PhraseConstructor *constructors;
};

// The rows must stay in the order of the language codes 0 to 4, because xp_SetLanguage uses the
// code as the index.
const Language kLanguages[5] = {
    {xp_EnglishTable, xp_EnglishAttributeTable, xp_EnglishSystemTextResourcesTable, Eng_PhraseConstr},
    {xp_FrenchTable, xp_FrenchAttributeTable, xp_FrenchSystemTextResourcesTable, Fre_PhraseConstr},
    {xp_SpanishTable, xp_SpanishAttributeTable, xp_SpanishSystemTextResourcesTable, Spa_PhraseConstr},
    {xp_GermanTable, xp_GermanAttributeTable, xp_GermanSystemTextResourcesTable, Ger_PhraseConstr},
    {xp_ItalianTable, xp_ItalianAttributeTable, xp_ItalianSystemTextResourcesTable, Ita_PhraseConstr},
};

// Entry `id` of a table of `entries` entries; null outside 1..entries.
const uint8_t *Entry(const uint8_t *table, int32_t id, int32_t entries)
{
  if (table == nullptr || id < 1 || id > entries) return nullptr;
  const uint8_t *p = table;
  // Entries have no index, so the walk steps over the length byte and text of each earlier one:
  // with lengths 3 and 5 in front, entry 3 starts at byte 4 + 6 = 10.
  for (int32_t i = 1; i < id; ++i) p += *p + 1;
  return p;
}

// Room for 255 characters, the most a length byte can state, plus the terminator.
thread_local char tTerminated[256];

}  // namespace

QMX_Status xp_SetLngTable(const uint8_t *table)
{
  xp_CurrentTable = table;
  return QMX_SUCCESS;
}

QMX_Status xp_SetLngAttributeTable(const uint8_t *table)
{
  xp_CurrentAttributeTable = table;
  return QMX_SUCCESS;
}

QMX_Status xp_SetLngSystemTextResourcesTable(const uint8_t *table)
{
  xp_CurrentSystemTextResourcesTable = table;
  return QMX_SUCCESS;
}

QMX_Status xp_SetLanguage(uint32_t language)
{
  // The higher bits are dropped before the range test, so 0x0103 selects German.
  uint32_t code = language & 0xFF;
  const Language &l = kLanguages[code <= XP_ITALIAN ? code : XP_ENGLISH];
  xp_SetLngTable(l.words);
  xp_SetLngAttributeTable(l.attributes);
  xp_SetLngSystemTextResourcesTable(l.system);
  pfPhraseConstr = l.constructors;
  return QMX_SUCCESS;
}

const uint8_t *xp_GetLangString(int32_t id) { return Entry(xp_CurrentTable, id, XP_PHRASE_WORDS); }

const uint8_t *xp_GetLangAttributeString(int32_t id) { return Entry(xp_CurrentAttributeTable, id, XP_ATTRIBUTE_NAMES); }

const uint8_t *xp_GetLangSystemTextResourcesString(int32_t id)
{
  return Entry(xp_CurrentSystemTextResourcesTable, id, XP_SYSTEM_TEXTS);
}

const char *xp_GetLangSystemTextResourcesTerminatedString(int32_t id)
{
  const uint8_t *e = xp_GetLangSystemTextResourcesString(id);
  uint32_t n = e ? *e : 0;
  if (n > 0) std::memcpy(tTerminated, e + 1, n);
  tTerminated[n] = '\0';
  return tTerminated;
}
