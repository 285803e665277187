// Chart texts in the current description language: S-57 object classes and
// attribute values, and the chart's own texts with the built-in ones.
//
// The S-57 lookups deliver their text in one 256-byte buffer of the calling
// thread, overwritten by the next S-57 lookup of that thread; copy the text
// before the next call.
#pragma once

#include <cstdint>

#include "chart/records/ch2_text.h"

// The text of system-text index `index` (0-1685); the empty text outside.
const char *xp_ch2_GetResourceTextSystem(uint32_t index);
// Name of object class `code` (low 8 bits), e.g. "Lateral buoy" for 14.
// Codes without a class of their own (160-199, 217-255) give "Unknown code".
const char *xp_ch2_GetS57CodeTextShortDescription(uint32_t code);
// The detailed description of a class: the empty text.
const char *xp_ch2_GetS57CodeTextDetailedDescription(uint32_t code);
// Name of `value` (low 8 bits) of an enumerated or list attribute: 254 "Data
// not available", 255 "Unknown"; null for value 0, for an attribute that is
// unknown or neither enumerated nor a list.
const char *xp_ch2_GetAttributeEnumText(uint32_t attribute, uint32_t value);

// Copies text `id` into buffer. *length holds the most characters wanted on
// entry and the characters delivered on return. Ids above 8 are the chart's
// own texts (ch2_GetResourceText: no terminator, its status). Ids 0-8 are
// the built-in texts in the current language, copied with a terminator after
// *length characters (the buffer holds *length + 1 bytes), status 0x10008115.
QMX_Status xp_ch2_GetResourceText(uint32_t id, const ResourceContext *rc, char *buffer, uint32_t *length);
