// Attributes: the value decoder, the attribute iteration of a feature and
// the look-ups in the built-in attribute, class and layer tables.
#include "chart/records/ch2_attr.h"

#include <cstring>

#include "chart/files/cha_reader.h"

namespace {

// Linear search that leaves out the first and the last table row. Code 0 marks an empty entry and
// never matches, so callers get nullptr for it as for an unknown code.
const AttributeRow *Row(uint16_t code)
{
  // Lookups scan rows 0-257 for the code.
  for (int32_t i = 1; i < CH2_ATTRIBUTE_ROWS - 1; ++i)
    if (sglAttributeEncodingTable[i].code == code && code != 0) return &sglAttributeEncodingTable[i];
  return nullptr;
}

// Presence of slot k in a feature's masks (bit 31 of the first mask is slot 0).
bool Present(const FeatureInfo *f, int32_t slot)
{
  // Slot 31 is bit 0 of the first mask and slot 32 is bit 31 of the second. The slot must lie
  // within 0 to 63, otherwise the shift count leaves its valid range.
  if (slot < 32) return (f->maskLow >> (31 - slot)) & 1u;
  return (f->maskHigh >> (31 - (slot - 32))) & 1u;
}

// A divisor of 0 means the value is stored unscaled. A stored 125 with divisor 10 gives 12.5.
double Divide(double v, int16_t divisor) { return divisor != 0 ? v / divisor : v; }

// A feature may carry its own unit, which replaces the table's unit for attributes in metres
// alone. Other units come from the row unchanged.
uint8_t Unit(const AttributeRow *row, const FeatureInfo *f)
{
  if (row->unit == CH2_UNIT_METRES && f->unit != CH2_UNIT_NONE) return f->unit;
  return row->unit;
}

// Reads one entry per zoom level. A full entry takes five bytes, and a single 0xFF stands for a
// copy of the entry before it, so three equal levels take 5 + 1 + 1 = 7 bytes. The entry count
// goes into info->value.
QMX_Status ReadDisplay(RecordContext *r, const FeatureInfo *f, AttributeInfo *info)
{
  uint32_t n = ch2_DisplayControlCount(f);
  DisplayControlEntry *e = info->content.entries;
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t b = ch2_ReadByte(r);
    // The first entry has no predecessor to copy, so there 0xFF is taken as an ordinary first
    // byte.
    if (i > 0 && b == 0xFF) {
      e[i] = e[i - 1];
      continue;
    }
    e[i].first = b;
    e[i].word = ch2_ReadWord(r);
    e[i].g = ch2_ReadByte(r);
    e[i].h = ch2_ReadByte(r);
  }
  info->value = n;
  info->kind = CH2_KIND_DISPLAY;
  return QMX_SUCCESS;
}

// Passes over one stored value by its letter; false for the letters that
// are not read (C, F, Q, R).
bool SkipValue(RecordContext *r, const FeatureInfo *f, char letter)
{
  // Each case must advance exactly as many bytes as GetAttributeIntoAttributeInfo reads for the
  // same letter. A difference would make every later value of the feature decode from the wrong
  // place.
  switch (letter) {
  case 'A':
  case 'L':
  case 'S': {
    uint8_t n = ch2_ReadByte(r);
    // Lengths 254 and 255 are the "not available" and "unknown" marks, with no bytes after them.
    if (n < 254) r->position += n;
    return true;
  }
  case 'B':
  case 'G':
  case 'H':
  case 'J':
  case 'N':
  case 'O':
  case 'T': r->position += 2; return true;
  case 'E': r->position += 1; return true;
  case 'I':
  case 'K':
  case 'M':
  case 'P': r->position += 4; return true;
  case 'D': {
    uint32_t n = ch2_DisplayControlCount(f);
    // The first entry is always five bytes long. Each later one is either the single byte 0xFF or
    // that byte plus four more.
    r->position += 5;
    for (uint32_t i = 1; i < n; ++i)
      if (ch2_ReadByte(r) != 0xFF) r->position += 4;
    return true;
  }
  default: return false;
  }
}

}  // namespace

// Zoom levels 3 to 7 give 5 entries, and an inverted range gives 1. The cap keeps ReadDisplay
// within the entries array. Reader and skipper both take the count from here, so they agree on the
// length of the value.
uint32_t ch2_DisplayControlCount(const FeatureInfo *feature)
{
  if (feature->highZoom < feature->lowZoom) return 1;
  uint32_t n = static_cast<uint32_t>(feature->highZoom - feature->lowZoom) + 1;
  return n > uint32_t{CH2_DISPLAY_ENTRIES} ? uint32_t{CH2_DISPLAY_ENTRIES} : n;
}

// Decodes the value at the current position of r, which must be its first byte. The unknown and
// not-available results are reported after the value's bytes have been read, so the caller can go
// on to the next attribute. After CH2_ERR_ATTR_CODE or CH2_ERR_ATTR_LETTER nothing has been read
// and the length of the value is not known.
QMX_Status GetAttributeIntoAttributeInfo(RecordContext *r, const FeatureInfo *f, uint8_t /*objectClass*/, uint16_t code,
                                         AttributeInfo *info)
{
  info->kind = CH2_KIND_NONE;
  info->value = 0;
  info->real = 0;
  info->code = code;
  if (code == 0) return CH2_ERR_ATTR_LETTER;
  const AttributeRow *row = Row(code);
  if (row == nullptr) return CH2_ERR_ATTR_CODE;
  info->unit = Unit(row, f);
  switch (row->letter) {
  case 'A':
  case 'S':
  case 'L': {
    uint8_t n = ch2_ReadByte(r);
    info->kind = row->letter == 'L' ? CH2_KIND_ENUM_LIST : CH2_KIND_STRING;
    // On either mark info->value stays 0 and the content is not written, so the status must be
    // checked before the content is used.
    if (n == 255) return CH2_VALUE_UNKNOWN;
    if (n == 254) return CH2_VALUE_NOT_AVAILABLE;
    info->value = n;
    ch2_ReadBlock(r, info->content.bytes, n);
    // The length is at most 253 here, so the content needs room for 254 bytes with the terminator.
    // For an enumeration list the bytes are the values and info->value is their number.
    info->content.bytes[n] = 0;
    return QMX_SUCCESS;
  }
  case 'E': {
    uint8_t v = ch2_ReadByte(r);
    info->kind = CH2_KIND_ENUM;
    // The raw byte is stored before the marks are tested, so a caller still has 254 or 255 to pass
    // to ch2_GetAttributeEnumTextCode.
    info->value = v;
    if (v == 255) return CH2_VALUE_UNKNOWN;
    if (v == 254) return CH2_VALUE_NOT_AVAILABLE;
    return QMX_SUCCESS;
  }
  case 'B':
  case 'T':
  case 'G': {
    uint16_t v = ch2_ReadWord(r);
    info->kind = row->letter == 'G' ? CH2_KIND_CODE16 : CH2_KIND_TEXT_ID;
    info->value = v;
    // For these letters the marks sit at the low end, 1 and 2, not at the top of the range as for
    // the numeric letters.
    if (v == 1) return CH2_VALUE_UNKNOWN;
    if (v == 2) return CH2_VALUE_NOT_AVAILABLE;
    return QMX_SUCCESS;
  }
  case 'H':
  case 'J': {
    uint16_t v = ch2_ReadWord(r);
    // The two letters differ in their marks: 0x7FFF and 0x7FFE for H, 0xFFFF and 0xFFFE for J. The
    // comparison uses the raw word, before any scaling.
    uint16_t unknown = row->letter == 'H' ? 0x7FFF : 0xFFFF;
    info->kind = CH2_KIND_REAL;
    // info->value keeps the stored number and info->real gets the scaled one: a stored 57 with
    // divisor 10 leaves 57 and 5.7. On a mark, info->real stays 0.
    info->value = v;
    if (v == unknown) return CH2_VALUE_UNKNOWN;
    if (v == unknown - 1) return CH2_VALUE_NOT_AVAILABLE;
    info->real = Divide(v, row->divisor);
    return QMX_SUCCESS;
  }
  case 'K': {
    uint32_t v = ch2_ReadLong(r);
    info->kind = CH2_KIND_REAL;
    info->value = v;
    if (v == 0xFFFFFFFFu) return CH2_VALUE_UNKNOWN;
    if (v == 0xFFFFFFFEu) return CH2_VALUE_NOT_AVAILABLE;
    info->real = Divide(v, row->divisor);
    return QMX_SUCCESS;
  }
  case 'M':
  case 'I': {
    int32_t v = static_cast<int32_t>(ch2_ReadLong(r));
    info->kind = row->letter == 'M' ? CH2_KIND_REAL : CH2_KIND_SIGNED;
    info->value = static_cast<uint32_t>(v);
    if (v == 0x7FFFFFFF) return CH2_VALUE_UNKNOWN;
    if (v == 0x7FFFFFFE) return CH2_VALUE_NOT_AVAILABLE;
    if (row->letter == 'M')
      info->real = Divide(v, row->divisor);
    else
      info->value = static_cast<uint32_t>(row->divisor != 0 ? v / row->divisor : v);
    return QMX_SUCCESS;
  }
  case 'N': {
    // Letter N has no reserved values, so this case reports neither unknown nor not available.
    int32_t v = ch2_ReadWord(r);
    info->kind = CH2_KIND_SIGNED;
    info->value = static_cast<uint32_t>(row->divisor != 0 ? v / row->divisor : v);
    return QMX_SUCCESS;
  }
  case 'O':
  case 'P': {
    uint32_t v = row->letter == 'O' ? ch2_ReadWord(r) : ch2_ReadLong(r);
    uint32_t unknown = row->letter == 'O' ? 0xFFFFu : 0xFFFFFFFFu;
    info->kind = CH2_KIND_UNSIGNED;
    info->value = v;
    if (v == unknown) return CH2_VALUE_UNKNOWN;
    if (v == unknown - 1) return CH2_VALUE_NOT_AVAILABLE;
    // The division is unsigned, so a negative divisor would turn into a huge number. It is
    // ignored, like 0.
    if (row->divisor > 0) info->value = v / static_cast<uint32_t>(row->divisor);
    return QMX_SUCCESS;
  }
  case 'D': return ReadDisplay(r, f, info);
  default:  // C, F, Q, R
    return CH2_ERR_ATTR_LETTER;
  }
}

// Returns one attribute per call. Passing 1 in first restarts the iteration; otherwise it resumes
// from the slot and read position kept in the feature, so the same FeatureInfo must be passed
// throughout.
QMX_Status ch2_GetAttribute(MapContext *map, FeatureInfo *f, AttributeInfo *info, int first)
{
  if (first == 1) {
    f->attributeReadPosition = f->attributeAddress;
    f->attributeSlot = -1;
  }
  const S57ClassRow &cls = sglS57CodeTranslationTable[f->objectClass];
  int32_t slot = f->attributeSlot + 1;
  for (;; ++slot) {
    // An empty second mask ends the search at slot 32. The saved slot is not changed here, so
    // further calls give the same answer until a restart.
    if (slot > 63 || (slot == 32 && f->maskHigh == 0)) return CH2_NO_MORE_ATTRIBUTES;
    if (Present(f, slot)) break;
  }
  uint16_t code = cls.attributes[slot];
  if (code == 0) {
    // The class has no attribute for this slot, so no bytes are taken. The slot is saved and the
    // read position is not, and the next call goes on with the following slot.
    f->attributeSlot = slot;
    return CH2_ERR_ATTR_SLOT;
  }
  RecordContext r;
  SetRecordContext(&r, map->header.chart, f->attributeReadPosition);
  SetRecordReadingType(&r, CH2_READ_FEATURE);
  QMX_Status s = GetAttributeIntoAttributeInfo(&r, f, f->objectClass, code, info);
  if (s == CH2_ERR_ATTR_LETTER || s == CH2_ERR_ATTR_CODE) {
    // The value cannot be passed over: the iteration ends here.
    f->attributeSlot = 63;
    return s;
  }
  // Unknown and not-available results also reach this point, because their bytes have been read
  // and the next value starts after them.
  f->attributeReadPosition = r.position;
  f->attributeSlot = slot;
  return s;
}

// Finds one attribute without touching the saved iteration fields, so it can be called in the
// middle of a ch2_GetAttribute loop.
QMX_Status ch2_GetSpecificAttribute(MapContext *map, FeatureInfo *f, AttributeInfo *info, uint16_t code)
{
  info->code = 0;
  info->kind = CH2_KIND_NONE;
  if (f->attributeLength == 0) return CH2_NO_ATTRIBUTES;
  int32_t wanted = ch2_PositionOfAttributeInList(f->objectClass, code);
  // The masks settle absence before any value is read.
  if (wanted < 0 || !Present(f, wanted)) return CH2_ATTRIBUTE_ABSENT;
  const S57ClassRow &cls = sglS57CodeTranslationTable[f->objectClass];
  RecordContext r;
  SetRecordContext(&r, map->header.chart, f->attributeAddress);
  SetRecordReadingType(&r, CH2_READ_FEATURE);
  // Values lie one after another with no index, so those ahead of the wanted one must be passed
  // over. With slots 0, 2 and 3 present and slot 3 wanted, two values are skipped.
  for (int32_t slot = 0; slot < 64; ++slot) {
    uint16_t at = cls.attributes[slot];
    if (!Present(f, slot) || at == 0) continue;
    if (at == code) return GetAttributeIntoAttributeInfo(&r, f, f->objectClass, code, info);
    const AttributeRow *row = Row(at);
    // Without a row or a known length, the start of the next value cannot be found, so the search
    // stops.
    if (row == nullptr || !SkipValue(&r, f, row->letter)) return CH2_ERR_ATTR_LETTER;
  }
  return CH2_ERR_ATTR_NOT_FOUND;
}

// Unpacks the bit fields of one entry. A first byte of 0xB3 gives a = 1, b = 3, c = 1 and d = 1; a
// word of 0x0A07 gives e = 5 and f = 7. The top two bits of the word are dropped.
QMX_Status ch2_DecodeAttributeDisplayControl(const DisplayControlEntry *entry, uint8_t *a, uint8_t *b, uint8_t *c,
                                             uint8_t *d, uint16_t *e, uint16_t *f, uint8_t *g, uint8_t *h)
{
  *a = (entry->first >> 5) & 3;
  *b = entry->first & 15;
  *c = (entry->first >> 4) & 1;
  *d = (entry->first >> 7) & 1;
  *e = static_cast<uint16_t>((entry->word >> 9) & 31);
  *f = static_cast<uint16_t>(entry->word & 0x1FF);
  *g = entry->g;
  *h = entry->h;
  return QMX_SUCCESS;
}

// ---- Attribute table ---------------------------------------------------------------------------

char ch2_GetAttributeStorageType(uint16_t code)
{
  const AttributeRow *r = Row(code);
  return r ? r->letter : 0;
}
uint8_t ch2_GetAttributeDefaultUnits(uint16_t code)
{
  const AttributeRow *r = Row(code);
  return r ? r->unit : 0;
}
uint8_t GetAttributeWhereUnitsComeFrom(uint16_t code)
{
  const AttributeRow *r = Row(code);
  return r ? r->unitSource : 0;
}
// Returns -1 for an unknown code and leaves divisor and units untouched, so the caller must test
// the result before using them.
int32_t ch2_GetAttributeDetailsFromAttributeCode(uint16_t code, int16_t *divisor, uint8_t units[2])
{
  const AttributeRow *r = Row(code);
  if (r == nullptr) return -1;
  *divisor = r->divisor;
  units[0] = r->unit;
  units[1] = r->unitSource;
  return 0;
}
const char *ch2_GetAttributeCodeTextPointer(uint16_t code)
{
  const AttributeRow *r = Row(code);
  return r ? r->acronym : nullptr;
}
// Yields the acronym, the same pointer as the call it forwards to.
const char *ch2_GetAttributeTextDescription(uint16_t code) { return ch2_GetAttributeCodeTextPointer(code); }
uint16_t GetAttributeCodeNumberFromText(const char *acronym)
{
  char key[6];
  size_t n = std::strlen(acronym);
  // Table acronyms are compared as six bytes padded with blanks, so a three-letter name gets three
  // blanks added. Longer names are cut at six, and case must match.
  for (size_t i = 0; i < 6; ++i) key[i] = i < n ? acronym[i] : ' ';
  for (int32_t i = 1; i < CH2_ATTRIBUTE_ROWS - 1; ++i)
    if (sglAttributeEncodingTable[i].code != 0 && std::memcmp(sglAttributeEncodingTable[i].acronym, key, 6) == 0)
      return sglAttributeEncodingTable[i].code;
  return 0;
}
int32_t GetAttributeArrayOffsetFromAttributeCode(uint16_t code)
{
  const AttributeRow *r = Row(code);
  return r ? static_cast<int32_t>(r - sglAttributeEncodingTable) : -1;
}
// Returns 0 when there is no text, so index 0 cannot stand for a real one.
uint32_t ch2_GetAttributeEnumTextCode(uint16_t code, uint32_t value)
{
  const AttributeRow *r = Row(code);
  if (r == nullptr || (r->letter != 'E' && r->letter != 'L') || r->divisor <= 0 || value == 0) return 0;
  if (value == 254) return 1;
  if (value == 255) return 2;
  // For enumerations the divisor field holds the text index of value 1. With 500 there, value 3
  // gives 500 + 3 - 1 = 502.
  uint32_t index = static_cast<uint32_t>(r->divisor) + value - 1;
  return index < static_cast<uint32_t>(CH2_SYSTEM_TEXTS) ? index : 0;
}
const char *ch2_GetAttributeEnumText(uint16_t code, uint32_t value)
{
  uint32_t index = ch2_GetAttributeEnumTextCode(code, value);
  return index != 0 ? cglSystemTextResourcesEnglish[index] : nullptr;
}

// ---- Object classes and layers -------------------------------------------------------------------

namespace {

// Classes 160 to 199 and those above 217 have no texts.
bool KnownClass(uint8_t c) { return c <= 159 || (c >= 200 && c <= 217); }

int32_t ClassRowFromText(const char *acronym)
{
  size_t n = std::strlen(acronym);
  if (n > 6) n = 6;
  for (int32_t i = 0; i < CH2_CLASS_ROWS; ++i) {
    const S57ClassRow &r = sglS57CodeTranslationTable[i];
    if (r.classByte == 0) continue;
    bool same = true;
    for (size_t k = 0; k < 6 && same; ++k) {
      // Class acronyms are padded with zero bytes, unlike the blanks of the attribute table, so
      // the two searches cannot share a key.
      char want = k < n ? acronym[k] : 0;
      same = r.acronym[k] == want;
    }
    if (same) return i;
  }
  return -1;
}

}  // namespace

const S57ClassRow *ch2_GetS57CodeTextPointer(uint8_t objectClass) { return &sglS57CodeTranslationTable[objectClass]; }
const char *ch2_GetS57CodeTextShortDescription(uint8_t objectClass)
{
  if (!KnownClass(objectClass)) return cglSystemTextResourcesEnglish[2779];
  // Short and detailed texts alternate, and the second formula closes the gap in the class
  // numbers: class 159 has its texts at 2740 and 2741, class 200 at 2742 and 2743.
  uint32_t index = objectClass <= 199 ? 2422u + 2u * objectClass : 2342u + 2u * objectClass;
  return cglSystemTextResourcesEnglish[index];
}
const char *ch2_GetS57CodeTextDetailedDescription(uint8_t objectClass)
{
  if (!KnownClass(objectClass)) return cglSystemTextResourcesEnglish[2779];
  uint32_t index = objectClass <= 199 ? 2423u + 2u * objectClass : 2343u + 2u * objectClass;
  const char *text = cglSystemTextResourcesEnglish[index];
  // A class without a detailed text falls back to its short one.
  return text != nullptr ? text : ch2_GetS57CodeTextShortDescription(objectClass);
}
uint8_t GetS57CodeNumberFromText(const char *acronym)
{
  int32_t row = ClassRowFromText(acronym);
  return row < 0 ? 0 : sglS57CodeTranslationTable[row].classByte;
}
uint8_t GetS57CodeLayerNumberFromText(const char *acronym, uint8_t primitive)
{
  int32_t row = ClassRowFromText(acronym);
  // The layer is the class's base layer plus the primitive, wrapped to one byte. An unknown
  // acronym gives 0.
  return row < 0 ? 0 : static_cast<uint8_t>((sglS57CodeTranslationTable[row].layerId + primitive) & 0xFF);
}
// Returns 1 when found and 0 when not. Both outputs are written either way, with zeros on failure.
int GetS57CodeAndLayerFromText(const char *acronym, uint8_t *objectClass, uint8_t *layer)
{
  int32_t row = ClassRowFromText(acronym);
  if (row < 0) {
    *objectClass = 0;
    *layer = 0;
    return 0;
  }
  *objectClass = sglS57CodeTranslationTable[row].classByte;
  *layer = sglS57CodeTranslationTable[row].layerId;
  return 1;
}
uint8_t ch2_GetS57CodeLayerNumberFromNumber(uint8_t objectClass)
{
  return sglS57CodeTranslationTable[objectClass].layerId;
}
// The position found is also the slot in a feature's presence masks, which
// ch2_GetSpecificAttribute relies on. The list ends at its first zero, so code 0 yields -1.
int32_t ch2_PositionOfAttributeInList(uint8_t objectClass, uint16_t code)
{
  const S57ClassRow &r = sglS57CodeTranslationTable[objectClass];
  for (int32_t i = 0; i < CH2_CLASS_ATTRIBUTES && r.attributes[i] != 0; ++i)
    if (r.attributes[i] == code) return i;
  return -1;
}
int IsAttributeValidForS57Code(uint8_t objectClass, uint16_t code)
{
  return code != 0 && ch2_PositionOfAttributeInList(objectClass, code) >= 0 ? 1 : 0;
}
uint16_t ch2_AttributeAtPositionForS57(uint8_t objectClass, int32_t slot)
{
  // Slots outside the class list give 0, the same value as an empty slot.
  if (slot < 0 || slot >= CH2_CLASS_ATTRIBUTES) return 0;
  return sglS57CodeTranslationTable[objectClass].attributes[slot];
}
const char *ch2_GetLayerTextDescription(uint8_t code) { return sglS57LayerTable[code]; }
uint8_t GetLayerOrderS57(int32_t position)
{
  return position >= 0 && position < CH2_LAYER_ORDER ? ucglS57LayerOrder[position] : 0;
}
const char *ch2_GetResourceTextSystem(uint32_t index)
{
  // The index is unsigned, so a negative number passed by a caller becomes a large one and yields
  // nullptr.
  return index < static_cast<uint32_t>(CH2_SYSTEM_TEXTS) ? cglSystemTextResourcesEnglish[index] : nullptr;
}
