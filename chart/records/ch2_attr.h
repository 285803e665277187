// Attributes and object classes: the decoder of a feature's attribute values
// (which of the class's attributes are present is given by the layer's
// masks, each value stored in the encoding of the attribute table), the
// built-in attribute, object-class and layer tables and the system texts.
//
//   AttributeInfo a;
//   for (QMX_Status s = ch2_GetAttribute(map, &feature, &a, 1); s != CH2_NO_MORE_ATTRIBUTES &&
//        !ch2_IsAttributeError(s); s = ch2_GetAttribute(map, &feature, &a, 0))
//     if (s == QMX_SUCCESS) show(a);   // 0x10008119 unknown, 0x1000811A not available
#pragma once

#include <cstdint>

#include "chart/records/ch2_layer.h"

enum : QMX_Status {
  CH2_ERR_ATTR_LETTER = 0x811Du,     // code 0, or a letter the decoder does not read
  CH2_ERR_ATTR_CODE = 0x811Eu,       // code not in the table
  CH2_ERR_ATTR_NOT_FOUND = 0x811Fu,  // present attribute not met in the values
  CH2_ERR_ATTR_SLOT = 0x8120u,       // a present slot without a code in the class's list
  CH2_NO_ATTRIBUTES = 0x10008116u,
  CH2_ATTRIBUTE_ABSENT = 0x10008117u,
  CH2_NO_MORE_ATTRIBUTES = 0x10008118u,
  CH2_VALUE_UNKNOWN = 0x10008119u,
  CH2_VALUE_NOT_AVAILABLE = 0x1000811Au,
};

inline bool ch2_IsAttributeError(QMX_Status s) { return s >= 0x8100u && s <= 0x81FFu; }

// Value kinds.
enum : uint8_t {
  CH2_KIND_NONE = 0,
  CH2_KIND_ENUM = 1,
  CH2_KIND_ENUM_LIST = 2,
  CH2_KIND_CODE16 = 3,
  CH2_KIND_REAL = 4,
  CH2_KIND_SIGNED = 5,
  CH2_KIND_UNSIGNED = 6,
  CH2_KIND_STRING = 7,
  CH2_KIND_TEXT_ID = 8,
  CH2_KIND_DISPLAY = 9,
};

enum : int32_t {
  CH2_ATTRIBUTE_ROWS = 259,
  CH2_CLASS_ROWS = 256,
  CH2_CLASS_ATTRIBUTES = 64,
  CH2_DISPLAY_ENTRIES = 16,
  CH2_SYSTEM_TEXTS = 2780,
  CH2_LAYER_ORDER = 101,
};

struct DisplayControlEntry {
  uint8_t first;
  uint32_t word;
  uint8_t g, h;
};

struct AttributeInfo {
  uint16_t code;
  uint8_t kind;    // CH2_KIND_*
  uint32_t value;  // integer, count, byte or word
  double real;     // kind 4
  union {
    uint8_t bytes[256];  // string characters (terminated) or list bytes
    DisplayControlEntry entries[CH2_DISPLAY_ENTRIES];
  } content;
  uint8_t unit;
};

// One row of the attribute table (16 bytes).
struct AttributeRow {
  char acronym[6];  // space-padded
  uint8_t zero[2];
  uint16_t code;
  char letter;   // storage letter
  uint8_t unit;  // default unit code
  uint8_t unitSource;
  uint8_t zero13;
  int16_t divisor;  // numeric letters; E and L: text index of value 1
};
static_assert(sizeof(AttributeRow) == 16, "attribute row layout");

// One row of the object-class table (140 bytes).
struct S57ClassRow {
  char acronym[6];
  uint8_t zero;
  uint8_t point, line, area;
  uint8_t classByte;                          // 0 for an unused row
  uint8_t layerId;                            // a multiple of 4
  uint16_t attributes[CH2_CLASS_ATTRIBUTES];  // ended by the first 0
};
static_assert(sizeof(S57ClassRow) == 140, "class row layout");

extern const AttributeRow sglAttributeEncodingTable[CH2_ATTRIBUTE_ROWS];
extern const S57ClassRow (&sglS57CodeTranslationTable)[CH2_CLASS_ROWS];
extern const char *const (&sglS57LayerTable)[256];
extern const uint8_t ucglS57LayerOrder[CH2_LAYER_ORDER];
extern const char *const (&cglSystemTextResourcesEnglish)[CH2_SYSTEM_TEXTS];

// ---- Decoding -------------------------------------------------------------------------------

// Next present attribute of the feature (first = 1 restarts). 0x10008118
// when none is left; otherwise the decoder's status. After 0x811D the
// feature's iteration is over.
QMX_Status ch2_GetAttribute(MapContext *map, FeatureInfo *feature, AttributeInfo *info, int first);
// The attribute with `code`: 0x10008116 no attributes, 0x10008117 absent.
QMX_Status ch2_GetSpecificAttribute(MapContext *map, FeatureInfo *feature, AttributeInfo *info, uint16_t code);
// Decodes one value at the reader's position.
QMX_Status GetAttributeIntoAttributeInfo(RecordContext *reader, const FeatureInfo *feature, uint8_t objectClass,
                                         uint16_t code, AttributeInfo *info);
QMX_Status ch2_DecodeAttributeDisplayControl(const DisplayControlEntry *entry, uint8_t *a, uint8_t *b, uint8_t *c,
                                             uint8_t *d, uint16_t *e, uint16_t *f, uint8_t *g, uint8_t *h);
// Display-control entries of a feature: one per chart zoom level of its
// range, at most 16; a range that runs backwards (corrupt data) counts one.
uint32_t ch2_DisplayControlCount(const FeatureInfo *feature);

// ---- Attribute table ------------------------------------------------------------------------

char ch2_GetAttributeStorageType(uint16_t code);  // 0 when absent
uint8_t ch2_GetAttributeDefaultUnits(uint16_t code);
uint8_t GetAttributeWhereUnitsComeFrom(uint16_t code);
int32_t ch2_GetAttributeDetailsFromAttributeCode(uint16_t code, int16_t *divisor, uint8_t units[2]);
const char *ch2_GetAttributeCodeTextPointer(uint16_t code);  // the 6-character acronym, null when absent
const char *ch2_GetAttributeTextDescription(uint16_t code);
uint16_t GetAttributeCodeNumberFromText(const char *acronym);
int32_t GetAttributeArrayOffsetFromAttributeCode(uint16_t code);  // row, -1 when absent
const char *ch2_GetAttributeEnumText(uint16_t code, uint32_t value);
uint32_t ch2_GetAttributeEnumTextCode(uint16_t code, uint32_t value);

// ---- Object classes and layers ----------------------------------------------------------------

const S57ClassRow *ch2_GetS57CodeTextPointer(uint8_t objectClass);
const char *ch2_GetS57CodeTextShortDescription(uint8_t objectClass);
const char *ch2_GetS57CodeTextDetailedDescription(uint8_t objectClass);
uint8_t GetS57CodeNumberFromText(const char *acronym);
uint8_t GetS57CodeLayerNumberFromText(const char *acronym, uint8_t primitive);
int GetS57CodeAndLayerFromText(const char *acronym, uint8_t *objectClass, uint8_t *layer);
uint8_t ch2_GetS57CodeLayerNumberFromNumber(uint8_t objectClass);
int IsAttributeValidForS57Code(uint8_t objectClass, uint16_t code);
int32_t ch2_PositionOfAttributeInList(uint8_t objectClass, uint16_t code);
uint16_t ch2_AttributeAtPositionForS57(uint8_t objectClass, int32_t slot);
const char *ch2_GetLayerTextDescription(uint8_t code);
uint8_t GetLayerOrderS57(int32_t position);
// System text at an index; null outside the table or where it has no text.
const char *ch2_GetResourceTextSystem(uint32_t index);
