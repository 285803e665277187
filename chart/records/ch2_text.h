// Chart texts: the language directory of a chart and the look-up of a text
// by its resource id in the selected language, with the fallback to the
// chart's first language.
#pragma once

#include <cstdint>

#include "chart/files/ch2_record.h"

enum : int32_t { CH2_MAX_LANGUAGES = 10, CH2_MAX_TEXT_BLOCKS = 4500 };

enum : QMX_Status {
  CH2_NO_LANGUAGE = 0x10008113u,      // language code not in the directory
  CH2_TEXT_INDEX_FULL = 0x10008128u,  // more than 4500 text blocks: the rest searched linearly
  CH2_ERR_NO_LANGUAGES = 0x811Cu,     // no language directory
  CH2_ERR_LANGUAGE = 0x8126u,         // selected language beyond the directory
  CH2_TEXT_NOT_FOUND = 0x10008114u,
  CH2_SYSTEM_TEXT = 0x10008115u,  // ids 0-8: built-in system texts
};

struct LanguageEntry {
  char code[2];
  uint8_t encoding;  // 1: 16-bit characters
  uint32_t address;  // first text-block record
};

struct ResourceContext {
  int32_t chart;  // -1 when none
  uint16_t language;
  uint32_t languageCount;
  LanguageEntry languages[CH2_MAX_LANGUAGES];
  uint32_t blockCount;
  uint32_t afterBlocks;
  uint32_t blockAddress[CH2_MAX_TEXT_BLOCKS];
  uint16_t firstId[CH2_MAX_TEXT_BLOCKS];
  uint16_t lastId[CH2_MAX_TEXT_BLOCKS];
};

// Chart -1, language 0, no languages, no blocks. 0x80000000.
QMX_Status ctk2r_InitResourceContext(ResourceContext *rc);
// The language entries of the chart's type-5 record, at most 10 (further
// entries are left out); *count := the entries kept. 0x811C without a
// language directory, 0x1000810D not a chart.
QMX_Status ch2_LoadLanguageDirectory(int32_t chart, ResourceContext *rc, uint32_t *count);
// Copies text `id` of the chart into buffer (no terminator); *length gives
// the buffer size and receives the bytes copied. 0x10008114 not found.
QMX_Status ch2_GetResourceText(uint32_t id, const ResourceContext *rc, char *buffer, uint32_t *length);
// Linear search of one language's text blocks from `address`.
QMX_Status GetResourceTextFromLanguage(int32_t chart, uint32_t id, const LanguageEntry *language, char *buffer,
                                       uint32_t *length);

// ---- Text index and languages (ch2_textres.cpp) -------------------------------------------

// Binds `rc` to a chart (nothing done when it already holds that chart):
// its language directory, then the text-block index of the selected
// language, whose status is returned.
QMX_Status ctk2r_LoadResourceContext(ResourceContext *rc, int32_t chart, uint32_t *count);
// Indexes the text blocks of the selected language (at most 4500; beyond
// them 0x10008128 and the rest are searched linearly). 0x8126 when the
// selected language lies beyond the directory.
QMX_Status ch2_LoadTextResourceTable(ResourceContext *rc);
// Selects the language with the 2-character code and indexes its text
// blocks; 0x10008113 when the directory has no such language.
QMX_Status ch2_SetLanguage(const char *code, ResourceContext *rc);
// The selected language's 2-character code (not terminated).
QMX_Status ch2_GetLanguage(char code[2], const ResourceContext *rc);
