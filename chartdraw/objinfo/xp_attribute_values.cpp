// Units and attribute texts of the object information: attributes of one
// object inside a record, value texts, depth conversions, long attribute
// names, chart texts, the master and slave classes and the presentation
// layer of each object class.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/slots/cdt_context.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"

namespace {

// Turns stored attribute values into the texts that describe an object, and answers lookups by
// object class. A caller finds an entry with xp_search_attrib_code, then passes its value to
// xp_getstring_from_attrib_value, or its index to xp_ConvertUnits when a depth unit may apply. A
// real number is split over two fields of AttributeValue, so it is read and written through
// xp_RealOfValue and xp_SetRealValue. The long attribute name is returned in one buffer per
// thread, which the next such call overwrites.
const uint8_t kMasterClasses[22] = {12, 13, 14, 16,  15,  11, 6,  7,  9,  8,  5,
                                    40, 76, 19, 101, 131, 17, 94, 97, 72, 73, 159};
const uint8_t kSlaveClasses[4] = {71, 56, 143, 213};

// Indexed by unit code. The order of 2 to 4 (metres, feet, fathoms) must match the conversion
// table in xp_ConvertUnits.
const char sPlUnitLabel[13][8] = {"", "'", "m", "ft", "fms", "", "", "NM", "kt", "t", "s", "mm", "Hz"};

// Layer codes of the classes that are not on the default layer 104.
struct LayerRow {
  uint8_t code;
  // Slots a row leaves out are zero-filled, which supplies the ending 0. The longest row, layer
  // 88, uses 25 of the 26.
  uint8_t classes[26];  // ended by 0
};
const LayerRow kLayers[] = {
    {8, {3, 31, 32, 38, 51, 64, 139, 142}},
    {12, {1, 2, 137}},
    {16, {201}},
    {20, {202}},
    {24, {24, 25, 26, 30}},
    {28, {35}},
    {32, {4, 17, 18, 108, 125, 151}},
    {36, {41, 42, 46}},
    {40, {204}},
    {44, {53}},
    {48, {59, 60, 61, 92}},
    {52, {20, 21, 203}},
    {56, {70}},
    {60, {29, 74, 132, 133}},
    {64, {19, 57, 76, 107, 128}},
    {68, {78, 91}},
    {72, {206}},
    {76, {81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 212}},
    {80, {93}},
    {84, {126, 135, 138, 158}},
    {88, {5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 40, 56, 71, 72, 73, 109, 110, 111, 112, 118, 121, 124, 143, 205}},
    {92, {96}},
    {96, {97, 98, 99}},
    {100, {102, 103, 104}},
    {108, {113}},
    {112, {75}},
    {116, {120, 207}},
    {120, {208}},
    {124, {154}},
    {128, {27, 28, 100, 123, 129, 130, 134}},
    {132, {209}},
    {136, {131}},
    {140, {136}},
    {144, {37, 144, 157}},
    {148, {34, 48, 49, 52, 69, 95, 106, 115, 116, 117, 119, 140, 145, 146, 147, 148, 149, 150, 152, 210}},
    {152, {211}},
    {156, {153}},
    {160, {36, 55, 67, 77, 79, 127}},
    {164, {155}},
    {168, {44, 68}},
    {172, {22, 39, 43, 62, 114, 122, 156}},
    {176, {159, 213}},
    {180, {141}},
    {184, {215}},
    {188, {214}},
};

// A value as text: two decimals when it has a fraction, else its whole part.
void NumberText(double v, char *out)
{
  // The size limit keeps the cast within the range of long long. 3.0 gives "3" and 2.5 gives
  // "2.50"; a whole number from 1e15 up takes the other branch.
  if (v == std::trunc(v) && std::fabs(v) < 1e15)
    std::snprintf(out, 32, "%lld", static_cast<long long>(v));
  else
    std::snprintf(out, 32, "%4.2f", v);
}

thread_local char tLongName[XP_TEXT_LIMIT];

}  // namespace

// The factors are float constants widened to double, so results carry float rounding; plain double
// constants would change the last digits.
double xp_ConvertMetertoFeet(double v) { return v * static_cast<double>(3.28084f); }
double xp_ConvertMetertoFathoms(double v) { return v * static_cast<double>(0.54702f); }
double xp_ConvertFeetToMeter(double v) { return v * static_cast<double>(0.3048f); }
double xp_ConvertFeetToFathoms(double v) { return v * static_cast<double>(0.16667f); }
double xp_ConvertFathomsToMeters(double v) { return v * static_cast<double>(1.8288f); }
double xp_ConvertFathomsToFeet(double v) { return v * 6.0; }

// value holds the upper 32 bits of the double and the first four bytes the lower 32. For 1.0,
// value is 0x3FF00000 and the four bytes are 0.
double xp_RealOfValue(const AttributeValue *value)
{
  uint32_t low;
  std::memcpy(&low, value->bytes, 4);
  uint64_t bits = (static_cast<uint64_t>(value->value) << 32) | low;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Inverse of xp_RealOfValue. It leaves kind alone, so the caller has to mark the value as real.
void xp_SetRealValue(AttributeValue *value, double real)
{
  uint64_t bits;
  std::memcpy(&bits, &real, sizeof bits);
  value->value = static_cast<uint32_t>(bits >> 32);
  uint32_t low = static_cast<uint32_t>(bits);
  std::memcpy(value->bytes, &low, 4);
}

// Looks for the first entry of the class and then only at the attributes up to the next class
// entry, so a second object of the same class is not searched. *index keeps its old value when
// nothing is found.
void xp_search_attrib_code(uint32_t objectClass, uint16_t attribute, const ObjectInfoRecord *record, int32_t *index,
                           int32_t *found)
{
  *found = 0;
  int32_t n = record->count < XP_MAX_ENTRIES ? record->count : XP_MAX_ENTRIES;
  int32_t i = 0;
  while (i < n && !(record->kinds[i] == 0 && record->codes[i] == objectClass)) ++i;
  // Steps past the class entry. If the class was absent, i is already n and the loop does not run.
  for (++i; i < n && record->kinds[i] != 0; ++i) {
    if (record->codes[i] == attribute) {
      *index = i;
      *found = 1;
      return;
    }
  }
}

// text needs room for XP_SENTENCE bytes, since xp_Append and xp_GetResourceText may fill that
// much. A kind without a case, or a value without an enum text, gives the empty text.
void xp_getstring_from_attrib_value(uint32_t objectClass, uint16_t attribute, const AttributeValue *value, char *text)
{
  text[0] = '\0';
  const char *enumText = nullptr;
  switch (value->kind) {
  case CH2_KIND_ENUM: enumText = xp_ch2_GetAttributeEnumText(attribute, value->value & 0xFF); break;
  case CH2_KIND_ENUM_LIST:
    // Only the first value of a list is turned into text; an empty list leaves the text empty.
    if (value->value > 0) enumText = xp_ch2_GetAttributeEnumText(attribute, value->bytes[0]);
    break;
  case CH2_KIND_REAL: NumberText(xp_RealOfValue(value), text); break;
  case CH2_KIND_SIGNED: std::snprintf(text, 32, "%d", static_cast<int32_t>(value->value)); break;
  case CH2_KIND_UNSIGNED: std::snprintf(text, 32, "%u", value->value); break;
  case CH2_KIND_STRING: {
    // The stored length is capped before the copy, and the terminator is added because the copy
    // takes only the counted characters.
    uint32_t n = value->value < uint32_t{XP_TEXT_CHARS} ? value->value : uint32_t{XP_TEXT_CHARS};
    std::memcpy(text, value->bytes, n);
    text[n] = '\0';
    break;
  }
  case CH2_KIND_TEXT_ID: xp_GetResourceText(objectClass, value->value, text); break;
  default: break;
  }
  if (enumText != nullptr) xp_Append(text, enumText);
  // Lowers the first letter only, so the value can stand inside a sentence. Port guide texts keep
  // their case.
  if ((objectClass & 0xFF) != XP_PORT_GUIDE) xp_MakeStringLowerCase(text);
}

// Writes number and unit label separately, converting depths to the unit of the current setting.
// Stored units 2 to 4 correspond to settings 1 to 3: 10 stored with unit 2 under setting 2 uses
// kConvert[0][1] and gives "32.81" and "ft". Units outside 2 to 4 pass through unconverted with
// their own label, and a value that is not real counts as 0.
QMX_Status xp_ConvertUnits(const ObjectInfoRecord *record, int32_t index, char *number, char *unit)
{
  const AttributeValue &v = record->values[index];
  double value = v.kind == CH2_KIND_REAL ? xp_RealOfValue(&v) : 0.0;
  uint32_t stored = record->kinds[index] >> 4;
  uint32_t setting = ut_CallSlot(drch_GetUpcalls()->depthUnit, 1);
  uint32_t shown = stored;
  if (stored >= 2 && stored <= 4) {
    // Rows are the stored unit, columns the setting. The null diagonal means both are the same and
    // the value stays as it is.
    static double (*const kConvert[3][3])(double) = {{nullptr, xp_ConvertMetertoFeet, xp_ConvertMetertoFathoms},
                                                     {xp_ConvertFeetToMeter, nullptr, xp_ConvertFeetToFathoms},
                                                     {xp_ConvertFathomsToMeters, xp_ConvertFathomsToFeet, nullptr}};
    if (setting >= 1 && setting <= 3) {
      auto *f = kConvert[stored - 2][setting - 1];
      if (f != nullptr) value = f(value);
      shown = setting + 1;
    } else {
      // A setting outside 1 to 3 prints "0" without a label.
      value = 0.0;
      shown = 0;
    }
  }
  NumberText(value, number);
  std::strcpy(unit, xp_GetsPlUnitLabel(shown));
  return QMX_SUCCESS;
}

const char *xp_GetsPlUnitLabel(uint32_t unit) { return unit < 13 ? sPlUnitLabel[unit] : ""; }

const char *xp_GetExtendS57AttributeEncodingText(uint16_t attribute)
{
  tLongName[0] = '\0';
  // The name is read at attribute + 1, so the last attribute code must be refused here to stay
  // inside the table.
  if (attribute >= XP_ATTRIBUTE_NAMES - 1) return tLongName;
  const uint8_t *e = xp_GetLangAttributeString(attribute + 1);
  if (e == nullptr) return tLongName;
  // A name longer than the copy holds is cut rather than stopping the caller.
  uint32_t n = *e < uint32_t{XP_TEXT_LIMIT - 1} ? *e : uint32_t{XP_TEXT_LIMIT - 1};
  std::memcpy(tLongName, e + 1, n);
  tLongName[n] = '\0';
  return tLongName;
}

void xp_GetResourceText(uint32_t objectClass, uint32_t textId, char *text)
{
  text[0] = '\0';
  uint32_t cls = objectClass & 0xFF;
  // Port guide and panorama texts are looked up at their own context levels.
  int32_t level = cls == XP_PORT_GUIDE ? 2 : cls == XP_PANPHO ? 1 : 0;
  ResourceContext *rc = nullptr;
  fe_GetResourceContext(&rc, level);
  if (rc == nullptr || rc->chart == -1) return;
  char buffer[XP_SENTENCE] = {};
  uint32_t length = XP_SENTENCE - 1;
  QMX_Status s = xp_ch2_GetResourceText(textId, rc, buffer, &length);
  // Not found is tested by itself besides the fatal statuses; both leave the text empty.
  if (qmx_IsFatal(s) || s == CH2_TEXT_NOT_FOUND) return;
  if (length > XP_SENTENCE - 1) length = XP_SENTENCE - 1;
  std::memcpy(text, buffer, length);
  // The chart's own texts arrive without a terminator, so the delivered length decides where the
  // text ends.
  text[length] = '\0';
}

// Each value is written only when its found flag is set, so the caller must test the flag before
// using it. The colour is copied as a whole entry because it may hold a list.
void xp_get_light_attrib_values(int32_t *litchrFound, uint32_t *litchr, int32_t *colourFound, AttributeValue *colour,
                                int32_t *sigperFound, double *sigper, int32_t *valnmrFound, double *valnmr,
                                const ObjectInfoRecord *record)
{
  int32_t i = 0;
  xp_search_attrib_code(XP_LIGHTS, XP_LITCHR, record, &i, litchrFound);
  if (*litchrFound) *litchr = record->values[i].value;
  xp_search_attrib_code(XP_LIGHTS, XP_COLOUR, record, &i, colourFound);
  if (*colourFound) *colour = record->values[i];
  xp_search_attrib_code(XP_LIGHTS, XP_SIGPER, record, &i, sigperFound);
  if (*sigperFound) *sigper = xp_RealOfValue(&record->values[i]);
  xp_search_attrib_code(XP_LIGHTS, XP_VALNMR, record, &i, valnmrFound);
  if (*valnmrFound) *valnmr = xp_RealOfValue(&record->values[i]);
}

int32_t xp_SearchMasterObjectInList(uint32_t objectClass)
{
  for (uint8_t c : kMasterClasses)
    if (c == objectClass) return 1;
  return 0;
}

int32_t xp_SearchSlaveObjectInList(uint32_t objectClass)
{
  for (uint8_t c : kSlaveClasses)
    if (c == objectClass) return 1;
  return 0;
}

uint8_t xp_GetLayerCodeFromS57Code(uint32_t objectClass)
{
  // Codes outside the known classes get 255, to be told apart from known classes on the default
  // layer.
  if (objectClass == 0 || objectClass > 255 || (objectClass >= 160 && objectClass <= 200) || objectClass >= 216)
    return 255;
  for (const LayerRow &row : kLayers)
    for (uint8_t c : row.classes) {
      if (c == 0) break;
      if (c == objectClass) return row.code;
    }
  return 104;
}

// The source is a length byte followed by the characters. The length must be below maximum to
// leave room for the terminator: 9 characters fit a maximum of 10. On failure out is not touched.
QMX_Status xp_NullEndedString(const uint8_t *source, char *out, int32_t maximum)
{
  if (source == nullptr || *source >= maximum) return XP_TEXT_TOO_LONG;
  std::memcpy(out, source + 1, *source);
  out[*source] = '\0';
  return QMX_SUCCESS;
}

// Changes only the first character, and only a to z; an empty text stays empty.
void xp_FormatTextString(char *text)
{
  if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
}

void xp_MakeStringLowerCase(char *text)
{
  if (text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
}

// Pads up to width, capped at what an XP_SENTENCE buffer holds. A text already that long is
// unchanged.
void xp_InsertSpaces(char *text, int32_t width)
{
  if (width > XP_SENTENCE - 1) width = XP_SENTENCE - 1;
  int32_t n = static_cast<int32_t>(std::strlen(text));
  while (n < width) text[n++] = ' ';
  text[n] = '\0';
}

// text must be a buffer of XP_SENTENCE bytes; what does not fit is dropped and the result stays
// terminated.
void xp_Append(char *text, const char *more)
{
  size_t n = std::strlen(text);
  while (*more != '\0' && n < XP_SENTENCE - 1) text[n++] = *more++;
  text[n] = '\0';
}
