// Object information: the chart objects under the cursor with their
// attributes and legends, the helpers that turn stored attribute values into
// words and numbers, the phrases and the sentence of each object in the
// current description language.
//
//   MeterPos cursor = ...;
//   xp_search_objects(&ObjectInfoListCtx, cursor, 13);   // points, lines, areas
//   char text[256];
//   int32_t abbreviation;
//   for (int32_t i = 0; i < ObjectInfoListCtx.count; ++i)
//     xp_GetNaturalLanguageString(&ObjectInfoListCtx.objects[i], text, &abbreviation);
//
// Everything here runs in the front-end task; the text helpers share static
// buffers and are not re-entrant.
#pragma once

#include <cstdint>

#include "chart/records/ch2_attr.h"
#include "chart/search/ch2_find.h"
#include "chartdraw/presentation/pl_area.h"
#include "chartdraw/presentation/pl_lines.h"
#include "kernel/navmaths/nv_position.h"

enum : int32_t {
  XP_MAX_OBJECTS = 100,   // objects of one search
  XP_MAX_ENTRIES = 100,   // entries of one record
  XP_LEGEND_ENTRIES = 4,  // legend symbols of one object
  XP_LIST_VALUES = 16,    // values kept of a list attribute
  XP_TEXT_CHARS = 15,     // characters kept of a text attribute
  XP_SENTENCE = 256,      // a sentence with its terminator
  XP_HEADER_DATUM = 40,   // characters of the chart header's datum text
};

enum : QMX_Status {
  XP_LIST_FULL = 0x10040002u,      // object list or record full (not fatal)
  XP_TEXT_TOO_LONG = 0x0400000Fu,  // a language text longer than its buffer
};

// Object classes and attributes the object information names.
enum : uint8_t {
  XP_BCNCAR = 5,
  XP_BCNISD = 6,
  XP_BCNLAT = 7,
  XP_BCNSAW = 8,
  XP_BCNSPP = 9,
  XP_BOYCAR = 11,
  XP_BOYINB = 12,
  XP_BOYISD = 13,
  XP_BOYLAT = 14,
  XP_BOYSAW = 15,
  XP_BOYSPP = 16,
  XP_DAYMAR = 40,
  XP_FOGSIG = 56,
  XP_LIGHTS = 71,
  XP_SOUNDG = 136,
  XP_TOPMAR = 143,
  XP_M_SDAT = 88,
  XP_M_VDAT = 90,
  XP_CLASS_212 = 212,
  XP_CLASS_213 = 213,
  XP_PORT_GUIDE = 214,
  XP_PANPHO = 215,
};
enum : uint16_t {
  XP_BCNSHP = 1,
  XP_BOYSHP = 2,
  XP_CATCAM = 11,
  XP_CATFOG = 26,
  XP_COLOUR = 72,
  XP_DRVAL1 = 82,
  XP_DRVAL2 = 83,
  XP_LITCHR = 101,
  XP_MARSYS = 103,
  XP_OBJNAM = 109,
  XP_SIGPER = 128,
  XP_TOPSHP = 135,
  XP_VALNMR = 142,
  XP_VERDAT = 149,
  XP_WATLEV = 151,
  XP_ABRCHR = 152,
  XP_UNIQID = 191,
};

// A stored attribute value.
struct AttributeValue {
  uint8_t kind;       // 1 enumerated, 2 list, 4 real, 5 and 6 integer, 7 text, 8 text id
  uint32_t value;     // enumerated value (low byte), list length, high word of a real,
                      // integer, text length or text id
  uint8_t bytes[16];  // list values, text with its terminator, low word of a real
};

// One object, or a master with its slaves, as a list of entries.
struct ObjectInfoRecord {
  int32_t count;
  uint8_t kinds[XP_MAX_ENTRIES];   // 0 class entry; else low nibble 1, high nibble the unit
  uint16_t codes[XP_MAX_ENTRIES];  // object class or attribute code
  AttributeValue values[XP_MAX_ENTRIES];
  uint8_t master;  // 1: a master object with its slaves
  uint8_t slaves;
  uint8_t lightSeen, fogSeen, topmarkSeen;
};

struct LegendEntry {
  uint8_t objectClass;
  uint8_t primitive;  // 1 point, 2 line, 3 area
  int32_t pivotX, pivotY;
  uint8_t iconSet, iconIndex, zoomX, zoomY;  // icon index 255: none
  char label[8];
};

struct ObjectLegend {
  uint8_t showLast;  // 0: the last entry belongs to a skipped group member
  uint8_t lastEntry;
  LegendEntry entries[XP_LEGEND_ENTRIES];
};

struct ObjectInfoList {
  FeatureInfo feature;
  FindState find;
  AttributeInfo attribute;
  int32_t count;
  ObjectInfoRecord objects[XP_MAX_OBJECTS];
  ObjectLegend legends[XP_MAX_OBJECTS];
  LineStyle lineLegends[XP_MAX_OBJECTS];
  AreaStyle areaLegends[XP_MAX_OBJECTS];
};

extern ObjectInfoList ObjectInfoListCtx;
// Grouping state between two stored features: 0 none, 1 a master was just
// found, 2 inside a group, 3 a single object.
extern uint8_t ObjectType;

// ---- Objects under the cursor --------------------------------------------------------------

// Search flags: bit 0 points that are not soundings, bit 1 soundings, bit 2
// lines, bit 3 areas and the metadata class 212.
enum : int32_t { XP_FIND_POINTS = 1, XP_FIND_SOUNDINGS = 2, XP_FIND_LINES = 4, XP_FIND_AREAS = 8 };
enum : int32_t { XP_PIXEL_WINDOW = 9 };

// Fills the list with the objects at the cursor. The first fatal status of
// a chart or presentation call, else the status of the last call.
QMX_Status xp_search_objects(ObjectInfoList *list, MeterPos cursor, int32_t flags);
void xp_reset_objectinfo_list(ObjectInfoList *list);
// Stores list->feature (primitive 1 point, 2 line, 3 area) read from `map`.
QMX_Status xp_load_object_info(MapContext *map, ObjectInfoList *list, int32_t primitive);
int32_t xp_IsVerdatAttributePresent(uint32_t objectClass, int32_t *sounding);

// ---- Units and attribute texts -------------------------------------------------------------

enum : int32_t { XP_DEPTH_METRES = 1, XP_DEPTH_FEET = 2, XP_DEPTH_FATHOMS = 3 };

// Finds attribute `attribute` of the object of class `objectClass` in the
// record: *found 1 and *index its entry, else *found 0.
void xp_search_attrib_code(uint32_t objectClass, uint16_t attribute, const ObjectInfoRecord *record, int32_t *index,
                           int32_t *found);
// The text of a stored value (at most 255 characters), first letter lower
// case except for the port-guide class.
void xp_getstring_from_attrib_value(uint32_t objectClass, uint16_t attribute, const AttributeValue *value, char *text);
// The stored real of entry `index` in the depth unit of the settings: its
// number text and unit label. Success.
QMX_Status xp_ConvertUnits(const ObjectInfoRecord *record, int32_t index, char *number, char *unit);
// The long name of an attribute in the description language (at most 49
// characters, cut when longer; empty without a name). Static, valid until
// the next call.
const char *xp_GetExtendS57AttributeEncodingText(uint16_t attribute);
// The chart text of a text id (at most 255 characters), empty when the
// chart has none.
void xp_GetResourceText(uint32_t objectClass, uint32_t textId, char *text);
void xp_get_light_attrib_values(int32_t *litchrFound, uint32_t *litchr, int32_t *colourFound, AttributeValue *colour,
                                int32_t *sigperFound, double *sigper, int32_t *valnmrFound, double *valnmr,
                                const ObjectInfoRecord *record);
int32_t xp_SearchMasterObjectInList(uint32_t objectClass);
int32_t xp_SearchSlaveObjectInList(uint32_t objectClass);
uint8_t xp_GetLayerCodeFromS57Code(uint32_t objectClass);
const char *xp_GetsPlUnitLabel(uint32_t unit);

double xp_ConvertMetertoFeet(double v);
double xp_ConvertMetertoFathoms(double v);
double xp_ConvertFeetToMeter(double v);
double xp_ConvertFeetToFathoms(double v);
double xp_ConvertFathomsToMeters(double v);
double xp_ConvertFathomsToFeet(double v);

// The real of a stored value, and a stored value from a real.
double xp_RealOfValue(const AttributeValue *value);
void xp_SetRealValue(AttributeValue *value, double real);

// A length-prefixed text into a terminated one; 0x0400000F and nothing
// copied when the length is not below `maximum`.
QMX_Status xp_NullEndedString(const uint8_t *source, char *out, int32_t maximum);
void xp_FormatTextString(char *text);     // first letter upper case
void xp_MakeStringLowerCase(char *text);  // first letter lower case
// Pads the text with blanks to `width` characters (at most 255).
void xp_InsertSpaces(char *text, int32_t width);
// Appends to a sentence buffer of 256 bytes, cut at 255 characters.
void xp_Append(char *text, const char *more);

// ---- Phrases and sentences -----------------------------------------------------------------

// English phrase constructors, slots 0-21.
void eng00(const ObjectInfoRecord *r, char *out);
void eng01(const ObjectInfoRecord *r, char *out);
void eng02(const ObjectInfoRecord *r, char *out);
void eng03(const ObjectInfoRecord *r, char *out);
void eng04(const ObjectInfoRecord *r, char *out);
void eng05(const ObjectInfoRecord *r, char *out);
void eng06(const ObjectInfoRecord *r, char *out);
void eng07(const ObjectInfoRecord *r, char *out);
void eng08(const ObjectInfoRecord *r, char *out);
void eng09(const ObjectInfoRecord *r, char *out);
void eng10(const ObjectInfoRecord *r, char *out);
void eng11(const ObjectInfoRecord *r, char *out);
void eng12(const ObjectInfoRecord *r, char *out);
void eng13(const ObjectInfoRecord *r, char *out);
void eng14(const ObjectInfoRecord *r, char *out);
void eng15(const ObjectInfoRecord *r, char *out);
void eng16(const ObjectInfoRecord *r, char *out);
void eng17(const ObjectInfoRecord *r, char *out);
void eng18(const ObjectInfoRecord *r, char *out);
void eng19(const ObjectInfoRecord *r, char *out);
void eng20(const ObjectInfoRecord *r, char *out);
void eng21(const ObjectInfoRecord *r, char *out);

// number(x) of the phrases: a whole number in decimal, else one decimal
// rounded half up.
void xp_FormatPhraseNumber(double x, char *out);

// The sentence of one list object (256 bytes); *abbreviation 1 when its
// first line is the abbreviation text.
QMX_Status xp_GetNaturalLanguageString(const ObjectInfoRecord *record, char *text, int32_t *abbreviation);
QMX_Status xp_GetNaturalLanguageString_SingleObject(const ObjectInfoRecord *record, char *text);
QMX_Status xp_GetNaturalLanguageString_MasterSlaveObject(const ObjectInfoRecord *record, char *text);
QMX_Status xp_IdentifyTextStringRule(uint32_t objectClass, const ObjectInfoRecord *record, char *text);
QMX_Status xp_add_abbrvstr_and_format(const ObjectInfoRecord *record, char *text, int32_t *abbreviation);

// The attribute presence, codes and values a language-independent phrase
// reads: slot 0 the leading attribute, then the others in the phrase's order.
struct XP_PhraseInput {
  uint32_t objectClass;
  const ObjectInfoRecord *record;
  const char *name;  // null when unnamed
  int32_t found[4];
  int32_t index[4];  // entries in the record
  uint16_t code[4];
};
QMX_Status xp_lang_idependent_phrase01(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase02(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase03(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase04(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase05(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase06(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase07(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase08(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase09(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase10(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase11(const XP_PhraseInput *in, char *out);
QMX_Status xp_lang_idependent_phrase12(const XP_PhraseInput *in, char *out);

// The visible width in characters of the object list.
int32_t ObjInfo_GetHorzViewSize(void);
