// Port-guide data of the port database: the description fields of a site
// (typed values under named fields), its external file names (pilot-book
// pages and photos) and its port-guide objects (references by identifier to
// features of the chart's ".krm" and ".pp" companions).
//
//   static OtherDataInfo info;
//   if (sx_GetOtherDataByName(ctx, site, "Tel.", &info) == QMX_SUCCESS) show(info.values[0]);
//
//   ExternFileIterator it;
//   for (QMX_Status s = sx_GetExternFileName(ctx, site, 1, &it); s == QMX_SUCCESS || s == SX_MORE;
//        s = sx_GetExternFileName(ctx, site, 0, &it)) {
//     open(it.name);
//     if (s == QMX_SUCCESS) break;
//   }
//
// Card texts are cut to their slots (127 characters and a terminator), and
// file names holding "/" or ".." are refused, so a name never leads out of
// its card directory.
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"

enum : int32_t {
  SX_GUIDE_NAME = 128,            // bytes of a field name, a value slot, a file name
  SX_GUIDE_VALUES = 256,          // value slots of a field
  SX_GUIDE_BATCH = 10,            // port-guide objects per call
  SX_CLASS_SERVICE_OBJECT = 214,  // objects of the ".krm" companion
  SX_CLASS_PHOTO_POINT = 215,     // objects of the ".pp" companion
};

// Value types of a delivered field.
enum : int32_t {
  SX_VALUE_INTEGER = 0,
  SX_VALUE_DOUBLE = 1,  // stored high 32-bit word first, each word little-endian
  SX_VALUE_UNSIGNED = 2,
  SX_VALUE_IDENTIFIER = 3,
  SX_VALUE_TEXT = 4,
};

inline constexpr uint32_t SX_NO_FIELD_LIST = 0xFFFFFFFFu;

struct OtherDataInfo {
  char name[SX_GUIDE_NAME];  // field name, NUL-terminated
  int32_t valueType;
  int32_t valueCount;
  uint8_t values[SX_GUIDE_VALUES][SX_GUIDE_NAME];
  // Reading state.
  uint16_t descIndex;  // next section-11 entry to examine
  uint32_t valueStart, valueEnd, valuePos;
  uint32_t fieldStart, fieldEnd, fieldPos;  // fieldPos SX_NO_FIELD_LIST: none bound
};

struct ExternFileIterator {
  char name[SX_GUIDE_NAME];
  uint32_t start;  // the site's service references
  uint32_t end;
  uint32_t next;
};

struct GuideObjectEntry {
  char fileName[SX_GUIDE_NAME];
  uint8_t classCode;
  uint32_t id;  // the feature's unique identifier
};

struct GuideObjectList {
  int32_t count;
  GuideObjectEntry object[SX_GUIDE_BATCH];
  // Reading state.
  uint32_t group;             // address of the current group header
  uint32_t blockEnd;          // end of the site's block
  uint32_t next;              // address of the next object
  uint32_t deliveredInGroup;  // objects delivered from the current group
  uint16_t classCode;         // class code of the current group
  uint16_t cursor;            // used by the one-object locators
  uint32_t deliveredTotal;    // objects delivered since the first call
};

// The field of that name (names compared in language code 1) with its value;
// its name is delivered in the bound language. 0x10010014 when no description
// item of the site has it.
QMX_Status sx_GetOtherDataByName(SerrindexContext *ctx, int32_t site, const char *name, OtherDataInfo *info);
// The site's next field in description-item and field order: 0x10010010 a
// field and more may follow, success the last field, 0x10010017 / 0x10010023
// a field holding a mark, 0x10010022 no field left.
QMX_Status sx_GetOtherData(const SerrindexContext *ctx, int32_t site, int32_t first, OtherDataInfo *info);
// The next external file name of the site: 0x10010010 when another follows,
// success for the last, 0x10010004 none on a first call, 0x10010022 after the last.
QMX_Status sx_GetExternFileName(const SerrindexContext *ctx, int32_t site, int32_t first, ExternFileIterator *it);
// The next up to ten port-guide objects of the site (class code 0: all
// groups): 0x10010010 ten delivered, success fewer, 0x10010022 nothing left,
// 0x10010014 nothing of that class, 0x10010017 no objects for the site.
QMX_Status sx_GetXF2ServiceData(const SerrindexContext *ctx, int32_t site, int32_t classCode, int32_t first,
                                GuideObjectList *list);
// The file name of section-16 entry number n (byOffset 0; SX_BAD_DATA_OFFSET
// outside 1..count) or of the entry at offset n (byOffset 1; SX_LIST_OVERRUN
// beyond the section); SX_BAD_FILE_NAME without terminator within 128 bytes
// or holding "/" or "..". buffer holds SX_GUIDE_NAME bytes.
QMX_Status sx_GetExtFileName(const SerrindexContext *ctx, uint32_t n, char *buffer, int32_t byOffset);

// ---- Steps -----------------------------------------------------------------------------------

// Binds the next description item of the site from info->descIndex on.
QMX_Status sx_FillSectionContext(const SerrindexContext *ctx, int32_t site, OtherDataInfo *info);
// 1-based position of a description code in section 17, 0 when not listed.
int32_t sx_CheckValidDescTable(const SerrindexContext *ctx, uint32_t code);
// Delivers the field at the read positions and moves past it.
QMX_Status sx_FillAttributeValue(const SerrindexContext *ctx, OtherDataInfo *info);
// Moves both read positions past the field without decoding it.
QMX_Status sx_SkipAttributeValue(const SerrindexContext *ctx, OtherDataInfo *info);
// 10^e as a double.
double sx_Power(int32_t e);
