// Description-language tables of the object descriptions: per language the
// phrase words, the attribute names and the system texts, the choice of the
// current language and the lookups every description part reads through.
//
// A text table is a run of entries stored back to back: one length byte, then
// that many Windows-1252 characters, no terminator. Entry 1 starts at the
// first byte; every table ends with one empty entry. The tables of one kind
// line up entry for entry in every language, so ids mean the same text.
//
//   xp_SetLanguage(settingsLanguage);
//   const uint8_t *w = xp_GetLangString(XP_WORD_WITH);   // length byte, then text
//   const char *name = xp_ch2_GetS57CodeTextShortDescription(14);  // "Lateral buoy"
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum : int32_t {
  XP_PHRASE_WORDS = 199,          // entries of a phrase-word table
  XP_ATTRIBUTE_NAMES = 229,       // entries of an attribute-name table
  XP_SYSTEM_TEXTS = 1513,         // entries of a system-text table
  XP_SYSTEM_TEXT_INDEXES = 1686,  // system-text index -> id
  XP_ATTRIBUTE_ROWS = 261,
  XP_PHRASE_SLOTS = 22,
  XP_WORD_LIMIT = 49,  // longest phrase word in any language
  XP_TEXT_LIMIT = 50,  // longest attribute name or system text
};

// Ids of the system-text table that callers read directly.
enum : uint32_t {
  XP_TEXT_NOT_AVAILABLE = 2,
  XP_TEXT_UNKNOWN = 3,
  XP_TEXT_UNKNOWN_CODE = 1375,
  XP_TEXT_EMPTY = 1376,
  XP_TEXT_ROCKS = 1408,
};

// Description languages (the user-interface language code, low 8 bits).
enum : uint32_t {
  XP_ENGLISH = 0,
  XP_FRENCH = 1,
  XP_SPANISH = 2,
  XP_GERMAN = 3,
  XP_ITALIAN = 4,
};

// One row of the attribute encoding table (16 bytes).
struct XP_AttributeRow {
  char acronym[6];
  uint8_t zero[2];
  uint16_t code;
  char letter;         // storage letter: 'E' enumerated, 'L' list, others numbers and texts
  uint8_t unit[3];     // unit information, not read by the lookups
  uint16_t firstText;  // 'E' and 'L': system-text index of value 1
};
static_assert(sizeof(XP_AttributeRow) == 16, "attribute row layout");
static_assert(offsetof(XP_AttributeRow, code) == 8 && offsetof(XP_AttributeRow, letter) == 10 &&
                  offsetof(XP_AttributeRow, firstText) == 14,
              "attribute row offsets");

extern const uint8_t xp_EnglishTable[];
extern const uint8_t xp_EnglishAttributeTable[];
extern const uint8_t xp_EnglishSystemTextResourcesTable[];
extern const uint8_t xp_FrenchTable[];
extern const uint8_t xp_FrenchAttributeTable[];
extern const uint8_t xp_FrenchSystemTextResourcesTable[];
extern const uint8_t xp_SpanishTable[];
extern const uint8_t xp_SpanishAttributeTable[];
extern const uint8_t xp_SpanishSystemTextResourcesTable[];
extern const uint8_t xp_GermanTable[];
extern const uint8_t xp_GermanAttributeTable[];
extern const uint8_t xp_GermanSystemTextResourcesTable[];
extern const uint8_t xp_ItalianTable[];
extern const uint8_t xp_ItalianAttributeTable[];
extern const uint8_t xp_ItalianSystemTextResourcesTable[];
extern const uint32_t xp_SystemTextResourcesLL[XP_SYSTEM_TEXT_INDEXES];
extern const XP_AttributeRow xp_sglAttributeEncodingTable[XP_ATTRIBUTE_ROWS];

// Phrase constructors: (described object, output buffer of at least 256 bytes).
struct ObjectInfoRecord;
typedef void (*XP_PhraseConstructor)(const ObjectInfoRecord *record, char *out);
extern const XP_PhraseConstructor Eng_PhraseConstr[XP_PHRASE_SLOTS];
extern const XP_PhraseConstructor Fre_PhraseConstr[XP_PHRASE_SLOTS];
extern const XP_PhraseConstructor Spa_PhraseConstr[XP_PHRASE_SLOTS];
extern const XP_PhraseConstructor Ger_PhraseConstr[XP_PHRASE_SLOTS];
extern const XP_PhraseConstructor Ita_PhraseConstr[XP_PHRASE_SLOTS];

// The current selection, written only by xp_SetLanguage (and the setters).
extern const uint8_t *xp_CurrentTable;
extern const uint8_t *xp_CurrentAttributeTable;
extern const uint8_t *xp_CurrentSystemTextResourcesTable;
extern const XP_PhraseConstructor *pfPhraseConstr;

// Selects the description language of the user-interface language code
// (low 8 bits): 1 French, 2 Spanish, 3 German, 4 Italian, any other English.
// 0x80000000.
QMX_Status xp_SetLanguage(uint32_t language);
QMX_Status xp_SetLngTable(const uint8_t *table);
QMX_Status xp_SetLngAttributeTable(const uint8_t *table);
QMX_Status xp_SetLngSystemTextResourcesTable(const uint8_t *table);

// Pointer to the length byte of entry `id` of the current table of that
// kind; null for an id below 1, above the table's entries, or before a
// language is chosen.
const uint8_t *xp_GetLangString(int32_t id);
const uint8_t *xp_GetLangAttributeString(int32_t id);
const uint8_t *xp_GetLangSystemTextResourcesString(int32_t id);

// Entry `id` of the current system-text table, terminated, in a 256-byte
// buffer of the calling thread that the next call overwrites; an id without
// an entry gives the empty text.
const char *xp_GetLangSystemTextResourcesTerminatedString(int32_t id);
