// Port database services: the service catalogue (groups and items) with its
// texts and icons in the bound language and graphic mode, the services of
// one site arranged as a tree, item codes to item ids, and the service data
// records of a site (tide and current stations among them) with the
// database-wide common data.
//
// A service is named by a kind and a number: kind 0 a group (number = group
// code), kind 1 an item (number = item id), both 1-based positions in their
// sections. A service list is an array of s32: list[0] the number of pairs
// {kind, number} that follow; the caller gives the capacity in pairs.
//
//   ServiceTreeNode nodes[64];
//   if (sx_GetPortSXServices(ctx, site, nodes, 64) == QMX_SUCCESS)
//     sx_GetPortPrincipalServices(&nodes[0], list, 16);
//
//   uint32_t offset, length;                // a tide station's record
//   sx_GetItemId(ctx, SX_ITEM_TIDES, &item);
//   sx_CheckPortDataService(ctx, site, item, &offset);
//   sx_GetPortServiceData(ctx, item, offset, &length, &ctx->tide.recordCount, 1536);
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"

// Well-known item codes.
enum : int32_t {
  SX_ITEM_TIDES = 13,
  SX_ITEM_CURRENTS = 14,
  SX_ITEM_GUIDE_OBJECTS = 15,
  SX_ITEM_FILE_NAMES = 16,
};

struct ServiceTreeNode {
  int32_t code;  // group code or item id
  int32_t kind;  // 1 item, 0 group
  ServiceTreeNode *firstChild;
  ServiceTreeNode *nextSibling;
};

// Bytes of bitmap an icon buffer takes; longer icons are cut to it.
inline constexpr int32_t SX_ICON_BYTES = 8192;

struct SxIcon {
  int32_t code;   // the first word of the icon entry
  int32_t count;  // bytes of bitmap delivered: entry size - 2, at most SX_ICON_BYTES
  uint8_t bytes[SX_ICON_BYTES];
};

// ---- Catalogue, texts and icons --------------------------------------------------------------

// The token code / icon number of the group or item; 0x1001000C when the
// number is outside 1..count.
QMX_Status sx_GetTokenCode(const SerrindexContext *ctx, int32_t kind, int32_t number, int32_t *token);
QMX_Status sx_GetIconCode(const SerrindexContext *ctx, int32_t kind, int32_t number, int32_t *icon);
// The text of the record's token in the bound language, cut to length - 1
// characters and terminated; SX_NO_SECTION without sections 6, 7 or a bound
// token table.
QMX_Status sx_GetToken(const SerrindexContext *ctx, int32_t kind, int32_t number, char *buffer, int32_t length);
// The text of a token code in the bound token table.
QMX_Status sx_GetTokenStringById(const SerrindexContext *ctx, int32_t token, char *buffer, int32_t length);
// The record's icon in the bound graphic mode; SX_NO_SECTION without sections
// 6, 7 or a bound icon table; 0x10010007 when the icon number is not in it.
QMX_Status sx_GetIcon(const SerrindexContext *ctx, int32_t kind, int32_t number, SxIcon *icon);
// The first icon of the bound table with that icon code; 0x10010007 none.
QMX_Status sx_GetStandardIcon(const SerrindexContext *ctx, int32_t code, SxIcon *icon);
// All groups, then all items, with parent 0; 0x10010005 when more than the
// capacity; 0x10010006 when there is none.
QMX_Status sx_GetAllPrincipalServices(const SerrindexContext *ctx, int32_t *list, int32_t capacity);
// The groups, then the items, whose parent is the group; 0x1001000A when the
// parent kind is not 0; 0x1001000B when there is none.
QMX_Status sx_GetAllSubServices(const SerrindexContext *ctx, int32_t parentKind, int32_t group, int32_t *list,
                                int32_t capacity);

// ---- Service tree of a site -----------------------------------------------------------------

// Builds the site's tree in nodes[0..capacity-1]; node 0 is the root. Children
// are listed newest first; a group shared by several items is present once.
// 0x10010004 the site lists no services; 0x10010005 some service did not fit
// (it is left out whole); 0x10010012 after a qualifier mismatch.
QMX_Status sx_GetPortSXServices(const SerrindexContext *ctx, int32_t site, ServiceTreeNode *nodes, int32_t capacity);
// The root's children as pairs {kind, code}; 0x10010006 empty tree,
// 0x10010005 more than the capacity.
QMX_Status sx_GetPortPrincipalServices(const ServiceTreeNode *root, int32_t *list, int32_t capacity);
// The children of the node (kind, code), found depth-first.
QMX_Status sx_GetPortSubServices(const ServiceTreeNode *root, int32_t kind, int32_t code, int32_t *list,
                                 int32_t capacity);
// The node with that kind and code in the chain or below it, or null.
ServiceTreeNode *sx_VisitTree(ServiceTreeNode *first, int32_t kind, int32_t code);
// Adds one item with its ancestor groups; 1 when added, 0 when it did not fit.
int32_t sx_CreateItemPath(const SerrindexContext *ctx, ServiceTreeNode *root, ServiceTreeNode *nodes, int32_t itemId,
                          int32_t *used, int32_t capacity);

// ---- Item ids and service data ------------------------------------------------------------------

// The item id of a well-known item code (section 11); 0x10010020 unknown,
// 0x10010015 without section 11.
QMX_Status sx_GetItemId(const SerrindexContext *ctx, int32_t itemCode, int32_t *itemId);
// The item's service data table; SX_NO_ENTRY when the item id is not in
// section 11, SX_NO_SECTION when no section has its code.
QMX_Status sx_GetServiceTableAddr(const SerrindexContext *ctx, int32_t itemId, uint32_t *address);
// The data offset of the site's reference to the item: 0 and success when the
// site does not list it; 0x10010014 listed with offset 0; 0x10010012 after a
// qualifier mismatch (the offset is still delivered).
QMX_Status sx_CheckPortDataService(const SerrindexContext *ctx, int32_t site, int32_t itemId, uint32_t *dataOffset);
// The table entry and the record head; SX_BAD_DATA_OFFSET when the offset is
// below 12 or not below 12 + entry size x count.
QMX_Status sx_GetPortServiceDataInfo(const SerrindexContext *ctx, int32_t itemId, uint32_t dataOffset, uint32_t *format,
                                     uint32_t *dataLength, uint32_t *recordWord, uint32_t *recordValue);
// Counted buffers: a u32 byte count (native order) followed by the bytes.
// Copies the record's data from *start on, at most `length` bytes and not
// beyond the data length; *start := the data length.
QMX_Status sx_GetPortServiceDataOffset(const SerrindexContext *ctx, int32_t itemId, uint32_t dataOffset,
                                       uint32_t *start, void *counted, uint32_t length);
QMX_Status sx_GetPortServiceData(const SerrindexContext *ctx, int32_t itemId, uint32_t dataOffset, uint32_t *dataLength,
                                 void *counted, uint32_t length);
// The first `length` bytes (at most the entry's) of a common-data entry;
// SX_NO_ENTRY when the id is absent; 0x10010015 without section 11.
QMX_Status sx_GetCommonData(const SerrindexContext *ctx, int32_t id, void *counted, uint32_t length);
QMX_Status sx_GetnCommonData(const SerrindexContext *ctx, int32_t id, uint32_t start, uint32_t length, void *counted);
