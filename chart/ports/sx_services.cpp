// Port database services and service data.
#include "chart/ports/sx_services.h"

#include <cstring>
#include <initializer_list>

#include "chart/files/cha_reader.h"
#include "chart/ports/sx_sites.h"

namespace {

// Reads the service sections of the port database: the catalogue of groups and items with texts
// and icons, the tree of one site's services, and its data records. A chart query typically runs
// Begin to check presence and sections, finds an entry by position or linear scan, and passes its
// status through sx_AfterRead. sx_GetPortSXServices builds the tree in the caller's node array,
// which is then listed without touching the chart. Service data is reached from item code to item
// id, to the site's data offset, to a record copied into a counted buffer.
const SxSection &Catalogue(const SerrindexContext *ctx, int32_t kind)
{
  return ctx->section[kind == 1 ? SX_SLOT_ITEMS : SX_SLOT_GROUPS];
}

QMX_Status Begin(const SerrindexContext *ctx, std::initializer_list<int32_t> slots, QMX_Status missing)
{
  QMX_Status s = sx_ChartPresence(ctx, ctx->chart);
  if (s != QMX_SUCCESS) return s;
  // A section whose start is 0 is absent; the first such slot ends the query with the status the
  // caller chose for it.
  for (int32_t slot : slots)
    if (ctx->section[slot].start == 0) return missing;
  return QMX_SUCCESS;
}

// Address of the catalogue record; 0 when the number is out of range.
uint32_t RecordAddr(const SerrindexContext *ctx, int32_t kind, int32_t number)
{
  // Catalogue records hold 16-bit words: the icon number at 0, the token code at 2 and the parent
  // group at 4.
  const SxSection &sec = Catalogue(ctx, kind);
  // Numbers are 1-based: with 5 records, number 5 reads entry 4, while 0 and 6 are refused.
  // Letting 0 through would wrap the unsigned subtraction below.
  if (number < 1 || static_cast<uint32_t>(number) > sec.count) return 0;
  return sx_Entry(sec, static_cast<uint32_t>(number) - 1);
}

// Parent group of a group (kind 0) or an item; 0 out of range.
int32_t ParentOf(const SerrindexContext *ctx, int32_t kind, int32_t number)
{
  uint32_t at = RecordAddr(ctx, kind, number);
  // Parent 0 also marks the top level, so an unknown number ends an upward walk in the same way.
  return at == 0 ? 0 : sx_Read16(ctx, at + 4);
}

QMX_Status TokenText(const SerrindexContext *ctx, int32_t token, char *buffer, int32_t length)
{
  const SxSection &tokens = ctx->section[SX_SLOT_TOKENS];
  if (token < 1 || static_cast<uint32_t>(token) > tokens.count) return SX_CODE_RANGE;
  // The token entry holds a 16-bit offset from the section start; the section end is handed on as
  // the limit of the text.
  uint32_t text = tokens.start + sx_Read16(ctx, sx_Entry(tokens, static_cast<uint32_t>(token) - 1));
  sx_ReadText(ctx, text, tokens.end, buffer, length);
  return QMX_SUCCESS;
}

void ReadIcon(const SerrindexContext *ctx, uint32_t entry, SxIcon *icon)
{
  const SxSection &icons = ctx->section[SX_SLOT_ICONS];
  icon->code = sx_Read16(ctx, entry);
  // The first two bytes are the code, and an entry size below 2 would wrap the subtraction. Size
  // 130 gives 128 bytes; size 10000 gives 9998, which is then cut to 8192.
  uint32_t n = icons.entrySize >= 2 ? icons.entrySize - 2 : 0;
  if (n > static_cast<uint32_t>(SX_ICON_BYTES)) n = SX_ICON_BYTES;
  SerrindexCursor c{ctx->chart, entry + 2};
  for (uint32_t k = 0; k < n; ++k) icon->bytes[k] = ch_ReadByte(&c);
  icon->count = static_cast<int32_t>(n);
}

// Copies n bytes from the database into a counted buffer.
void CopyCounted(const SerrindexContext *ctx, uint32_t from, uint32_t n, void *counted)
{
  // The buffer must have room for n + 4 bytes. The count is written with memcpy, so the buffer
  // needs no particular alignment.
  uint8_t *bytes = static_cast<uint8_t *>(counted) + sizeof(uint32_t);
  SerrindexCursor c{ctx->chart, from};
  for (uint32_t k = 0; k < n; ++k) bytes[k] = ch_ReadByte(&c);
  std::memcpy(counted, &n, sizeof n);
}

void SetCount(void *counted, uint32_t n) { std::memcpy(counted, &n, sizeof n); }

// Appends the groups, then the items, whose parent is `parent`.
QMX_Status CollectChildren(const SerrindexContext *ctx, int32_t parent, int32_t *list, int32_t capacity)
{
  // list[0] is both the number of pairs and the write position, so the array needs 1 + 2 *
  // capacity elements.
  list[0] = 0;
  for (int32_t kind : {0, 1}) {
    const SxSection &sec = Catalogue(ctx, kind);
    for (uint32_t k = 0; k < sec.count; ++k) {
      if (sx_Read16(ctx, sx_Entry(sec, k) + 4) != static_cast<uint32_t>(parent)) continue;
      // Reached only by a child beyond the capacity; the pairs already stored remain in the list.
      if (list[0] >= capacity) return SX_LIST_FULL;
      // The pair with index m starts at 1 + 2m, so the second pair goes to list[3] and list[4].
      list[1 + 2 * list[0]] = kind;
      list[2 + 2 * list[0]] = static_cast<int32_t>(k + 1);
      ++list[0];
    }
  }
  return QMX_SUCCESS;
}

QMX_Status ListChildren(const ServiceTreeNode *node, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  // A null node and a childless one get the same answer, which lets sx_GetPortSubServices pass on
  // a failed search as it is.
  if (node == nullptr || node->firstChild == nullptr) return SX_NO_SUBSERVICES;
  for (const ServiceTreeNode *c = node->firstChild; c != nullptr; c = c->nextSibling) {
    if (list[0] >= capacity) return SX_LIST_FULL;
    list[1 + 2 * list[0]] = c->kind;
    list[2 + 2 * list[0]] = c->code;
    ++list[0];
  }
  return QMX_SUCCESS;
}

}  // namespace

// ---- Catalogue, texts and icons --------------------------------------------------------------

QMX_Status sx_GetTokenCode(const SerrindexContext *ctx, int32_t kind, int32_t number, int32_t *token)
{
  QMX_Status s = Begin(ctx, {kind == 1 ? SX_SLOT_ITEMS : SX_SLOT_GROUPS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  uint32_t at = RecordAddr(ctx, kind, number);
  // No record has been read yet, so this status goes out without sx_AfterRead.
  if (at == 0) return SX_CODE_RANGE;
  *token = sx_Read16(ctx, at + 2);
  return sx_AfterRead(ctx, QMX_SUCCESS);
}

QMX_Status sx_GetIconCode(const SerrindexContext *ctx, int32_t kind, int32_t number, int32_t *icon)
{
  QMX_Status s = Begin(ctx, {kind == 1 ? SX_SLOT_ITEMS : SX_SLOT_GROUPS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  uint32_t at = RecordAddr(ctx, kind, number);
  if (at == 0) return SX_CODE_RANGE;
  *icon = sx_Read16(ctx, at);
  return sx_AfterRead(ctx, QMX_SUCCESS);
}

QMX_Status sx_GetToken(const SerrindexContext *ctx, int32_t kind, int32_t number, char *buffer, int32_t length)
{
  // Emptied before the first check, so a missing section or a number out of range leaves an empty
  // string.
  if (length > 0) buffer[0] = '\0';
  QMX_Status s = Begin(ctx, {SX_SLOT_GROUPS, SX_SLOT_ITEMS, SX_SLOT_TOKENS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  uint32_t at = RecordAddr(ctx, kind, number);
  if (at == 0) return SX_CODE_RANGE;
  return sx_AfterRead(ctx, TokenText(ctx, sx_Read16(ctx, at + 2), buffer, length));
}

QMX_Status sx_GetTokenStringById(const SerrindexContext *ctx, int32_t token, char *buffer, int32_t length)
{
  if (length > 0) buffer[0] = '\0';
  QMX_Status s = Begin(ctx, {SX_SLOT_TOKENS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  return sx_AfterRead(ctx, TokenText(ctx, token, buffer, length));
}

QMX_Status sx_GetIcon(const SerrindexContext *ctx, int32_t kind, int32_t number, SxIcon *icon)
{
  icon->count = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_GROUPS, SX_SLOT_ITEMS, SX_SLOT_ICONS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  uint32_t at = RecordAddr(ctx, kind, number);
  if (at == 0) return SX_CODE_RANGE;
  // This number is a 1-based position in the icon table, whereas sx_GetStandardIcon looks for the
  // code stored in the entry.
  uint32_t i = sx_Read16(ctx, at);
  const SxSection &icons = ctx->section[SX_SLOT_ICONS];
  if (i < 1 || i > icons.count) return sx_AfterRead(ctx, SX_NO_ICON);
  ReadIcon(ctx, sx_Entry(icons, i - 1), icon);
  return sx_AfterRead(ctx, QMX_SUCCESS);
}

QMX_Status sx_GetStandardIcon(const SerrindexContext *ctx, int32_t code, SxIcon *icon)
{
  icon->count = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_ICONS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  const SxSection &icons = ctx->section[SX_SLOT_ICONS];
  for (uint32_t k = 0; k < icons.count; ++k) {
    // The first entry with the code wins when several carry it.
    if (sx_Read16(ctx, sx_Entry(icons, k)) == static_cast<uint32_t>(code)) {
      ReadIcon(ctx, sx_Entry(icons, k), icon);
      return sx_AfterRead(ctx, QMX_SUCCESS);
    }
  }
  return sx_AfterRead(ctx, SX_NO_ICON);
}

QMX_Status sx_GetAllPrincipalServices(const SerrindexContext *ctx, int32_t *list, int32_t capacity)
{
  list[0] = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_GROUPS, SX_SLOT_ITEMS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  s = CollectChildren(ctx, 0, list, capacity);
  // Only a complete scan may be turned into "none": with capacity 0, SX_LIST_FULL also leaves
  // list[0] at 0 and must survive.
  if (s == QMX_SUCCESS && list[0] == 0) s = SX_NO_SUBSERVICES;
  return sx_AfterRead(ctx, s);
}

QMX_Status sx_GetAllSubServices(const SerrindexContext *ctx, int32_t parentKind, int32_t group, int32_t *list,
                                int32_t capacity)
{
  list[0] = 0;
  if (parentKind != 0) return SX_NOT_A_GROUP;
  QMX_Status s = Begin(ctx, {SX_SLOT_GROUPS, SX_SLOT_ITEMS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  // The group number is not range-checked: group 0 lists the principal services, and a number that
  // no record names as its parent ends as SX_GROUP_EMPTY.
  s = CollectChildren(ctx, group, list, capacity);
  if (s == QMX_SUCCESS && list[0] == 0) s = SX_GROUP_EMPTY;
  return sx_AfterRead(ctx, s);
}

// ---- Service tree ------------------------------------------------------------------------------

ServiceTreeNode *sx_VisitTree(ServiceTreeNode *first, int32_t kind, int32_t code)
{
  // A node's whole subtree is searched before its next sibling, so the recursion goes as deep as
  // the tree.
  for (ServiceTreeNode *n = first; n != nullptr; n = n->nextSibling) {
    if (n->kind == kind && n->code == code) return n;
    ServiceTreeNode *below = sx_VisitTree(n->firstChild, kind, code);
    if (below != nullptr) return below;
  }
  return nullptr;
}

// Builds the path from the item upwards, putting each new group on top of the chain, until it
// meets a group already in the tree or the top level. The chain is linked in only at the end, so a
// failure leaves the tree as it was. For item 12 in group 5 in group 2, with 2 present, nodes 12
// and 5 are made and 5 goes under 2.
int32_t sx_CreateItemPath(const SerrindexContext *ctx, ServiceTreeNode *root, ServiceTreeNode *nodes, int32_t itemId,
                          int32_t *used, int32_t capacity)
{
  const int32_t before = *used;
  if (*used >= capacity) return 0;
  ServiceTreeNode *top = &nodes[(*used)++];
  *top = {itemId, 1, nullptr, nullptr};
  ServiceTreeNode *parent = root;
  int32_t g = ParentOf(ctx, 1, itemId);
  while (g != 0) {
    // The search sees linked nodes only, not the chain being built. Groups that name each other as
    // parents therefore use up nodes until the capacity check below ends the walk.
    ServiceTreeNode *found = sx_VisitTree(root->firstChild, 0, g);
    if (found != nullptr) {
      parent = found;
      break;
    }
    if (*used >= capacity) {
      *used = before;  // the chain does not fit: give its nodes back
      return 0;
    }
    ServiceTreeNode *group = &nodes[(*used)++];
    *group = {g, 0, top, nullptr};
    top = group;
    g = ParentOf(ctx, 0, g);
  }
  // Linking in front of the existing children needs no walk to the end of the list and gives the
  // newest-first order.
  top->nextSibling = parent->firstChild;
  parent->firstChild = top;
  return 1;
}

QMX_Status sx_GetPortSXServices(const SerrindexContext *ctx, int32_t site, ServiceTreeNode *nodes, int32_t capacity)
{
  QMX_Status s = Begin(ctx, {SX_SLOT_SITES, SX_SLOT_ITEMS, SX_SLOT_GROUPS}, SX_NO_SECTION);
  if (s != QMX_SUCCESS) return s;
  if (capacity < 1) return SX_LIST_FULL;
  ServiceTreeNode *root = &nodes[0];
  *root = {0, 0, nullptr, nullptr};
  uint32_t ref = 0, n = 0;
  s = sx_SiteServiceList(ctx, site, &ref, &n);
  if (s != QMX_SUCCESS) return s;
  if (n == 0) return sx_AfterRead(ctx, SX_NO_SERVICES);
  // Node 0 is taken by the root, so paths start at node 1.
  int32_t used = 1, dropped = 0;
  // References are 6 bytes: the item id, then a 32-bit data offset. An item that does not fit does
  // not end the loop, since a later one with a shorter path still may.
  for (uint32_t k = 0; k < n; ++k, ref += 6)
    if (!sx_CreateItemPath(ctx, root, nodes, sx_Read16(ctx, ref), &used, capacity)) ++dropped;
  QMX_Status result = dropped > 0 ? SX_LIST_FULL : QMX_SUCCESS;
  int32_t qualifier = 0;
  s = sx_ConvertSiteQualifier(sx_SiteWord(ctx, site), &qualifier);
  if (s != QMX_SUCCESS) return s;
  // A qualifier mismatch replaces SX_LIST_FULL, but the tree stays built in both cases.
  if (!sx_QualifierPasses(ctx, qualifier)) result = SX_OTHER_QUALIFIER;
  return sx_AfterRead(ctx, result);
}

QMX_Status sx_GetPortPrincipalServices(const ServiceTreeNode *root, int32_t *list, int32_t capacity)
{
  return ListChildren(root, list, capacity);
}

QMX_Status sx_GetPortSubServices(const ServiceTreeNode *root, int32_t kind, int32_t code, int32_t *list,
                                 int32_t capacity)
{
  list[0] = 0;
  if (root == nullptr) return SX_NO_SUBSERVICES;
  // The search starts below the root, because the root itself carries kind 0 and code 0 and would
  // match that pair.
  return ListChildren(sx_VisitTree(root->firstChild, kind, code), list, capacity);
}

// ---- Item ids and service data ------------------------------------------------------------------

QMX_Status sx_GetItemId(const SerrindexContext *ctx, int32_t itemCode, int32_t *itemId)
{
  *itemId = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_ITEM_CODES}, SX_NO_ITEM_SECTION);
  if (s != QMX_SUCCESS) return s;
  const SxSection &codes = ctx->section[SX_SLOT_ITEM_CODES];
  for (uint32_t k = 0; k < codes.count; ++k) {
    uint32_t entry = sx_Entry(codes, k);
    // An entry holds the item code at 0 and the item id at 2; the first entry with the code
    // counts.
    if (sx_Read16(ctx, entry) == static_cast<uint32_t>(itemCode)) {
      *itemId = sx_Read16(ctx, entry + 2);
      return sx_AfterRead(ctx, QMX_SUCCESS);
    }
  }
  return sx_AfterRead(ctx, SX_UNKNOWN_ITEM);
}

QMX_Status sx_GetServiceTableAddr(const SerrindexContext *ctx, int32_t itemId, uint32_t *address)
{
  *address = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_ITEM_CODES}, SX_NO_ITEM_SECTION);
  if (s != QMX_SUCCESS) return s;
  const SxSection &codes = ctx->section[SX_SLOT_ITEM_CODES];
  for (uint32_t k = 0; k < codes.count; ++k) {
    uint32_t entry = sx_Entry(codes, k);
    // The reverse of sx_GetItemId: the id is matched, and the code beside it names the table.
    if (sx_Read16(ctx, entry + 2) == static_cast<uint32_t>(itemId))
      return sx_GetTableAddr(ctx, sx_Read16(ctx, entry), address, ctx->chart);
  }
  return sx_AfterRead(ctx, SX_NO_ENTRY);
}

QMX_Status sx_CheckPortDataService(const SerrindexContext *ctx, int32_t site, int32_t itemId, uint32_t *dataOffset)
{
  *dataOffset = 0;
  QMX_Status s = Begin(ctx, {SX_SLOT_ITEM_CODES}, SX_NO_ITEM_SECTION);
  if (s != QMX_SUCCESS) return s;
  if (ctx->section[SX_SLOT_SITES].start == 0) return SX_NO_SECTION;
  uint32_t ref = 0, n = 0;
  s = sx_SiteServiceList(ctx, site, &ref, &n);
  if (s != QMX_SUCCESS) return s;
  QMX_Status result = QMX_SUCCESS;
  for (uint32_t k = 0; k < n; ++k, ref += 6) {
    if (sx_Read16(ctx, ref) != static_cast<uint32_t>(itemId)) continue;
    *dataOffset = sx_Read32(ctx, ref + 2);
    // Kept apart from an item the site does not list, which also delivers offset 0 but with
    // success.
    if (*dataOffset == 0) result = SX_NO_DATA;
    break;
  }
  // SX_NO_DATA stands as it is; the qualifier is looked at only when there is no such finding.
  if (result == QMX_SUCCESS) {
    int32_t qualifier = 0;
    s = sx_ConvertSiteQualifier(sx_SiteWord(ctx, site), &qualifier);
    if (s != QMX_SUCCESS) return s;
    if (!sx_QualifierPasses(ctx, qualifier)) result = SX_OTHER_QUALIFIER;
  }
  return sx_AfterRead(ctx, result);
}

namespace {

// The record of a table entry: its address; SX_BAD_DATA_OFFSET outside the table.
QMX_Status FindRecord(const SerrindexContext *ctx, int32_t itemId, uint32_t dataOffset, uint32_t *format,
                      uint32_t *record)
{
  uint32_t table = 0;
  QMX_Status s = sx_GetServiceTableAddr(ctx, itemId, &table);
  if (s != QMX_SUCCESS) return s;
  // One factor is widened first so that the product of the two words is formed in 64 bits.
  uint64_t entries = uint64_t{sx_Read16(ctx, table + 8)} * sx_Read16(ctx, table + 10);
  // Offsets count from the table start, header included: 10 entries of 6 bytes allow 12 to 71. The
  // entry holds the format word, then the record's 32-bit offset, also from the table start.
  if (dataOffset < SX_SECTION_HEADER || dataOffset >= SX_SECTION_HEADER + entries) return SX_BAD_DATA_OFFSET;
  *format = sx_Read16(ctx, table + dataOffset);
  *record = table + sx_Read32(ctx, table + dataOffset + 2);
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status sx_GetPortServiceDataInfo(const SerrindexContext *ctx, int32_t itemId, uint32_t dataOffset, uint32_t *format,
                                     uint32_t *dataLength, uint32_t *recordWord, uint32_t *recordValue)
{
  uint32_t record = 0;
  QMX_Status s = FindRecord(ctx, itemId, dataOffset, format, &record);
  // The record head is 8 bytes: a word at 0, a 32-bit value at 2 and the data length at 6.
  if (s != QMX_SUCCESS) return s;
  *recordWord = sx_Read16(ctx, record);
  *recordValue = sx_Read32(ctx, record + 2);
  *dataLength = sx_Read16(ctx, record + 6);
  return sx_AfterRead(ctx, QMX_SUCCESS);
}

QMX_Status sx_GetPortServiceDataOffset(const SerrindexContext *ctx, int32_t itemId, uint32_t dataOffset,
                                       uint32_t *start, void *counted, uint32_t length)
{
  SetCount(counted, 0);
  uint32_t format = 0, record = 0;
  QMX_Status s = FindRecord(ctx, itemId, dataOffset, &format, &record);
  if (s != QMX_SUCCESS) return s;
  uint32_t dataLength = sx_Read16(ctx, record + 6);
  // A start at or past the end gives 0 bytes instead of a wrapped difference. For 100 bytes of
  // data, start 40 and length 50, n is 60, cut to 50. As *start then becomes 100, a caller reading
  // in pieces must keep its own position.
  uint32_t n = *start < dataLength ? dataLength - *start : 0;
  if (n > length) n = length;
  CopyCounted(ctx, record + 8 + *start, n, counted);
  *start = dataLength;
  return sx_AfterRead(ctx, QMX_SUCCESS);
}

QMX_Status sx_GetPortServiceData(const SerrindexContext *ctx, int32_t itemId, uint32_t dataOffset, uint32_t *dataLength,
                                 void *counted, uint32_t length)
{
  *dataLength = 0;
  // The one variable serves both ways: it goes in as start 0 and comes back as the data length.
  return sx_GetPortServiceDataOffset(ctx, itemId, dataOffset, dataLength, counted, length);
}

QMX_Status sx_GetnCommonData(const SerrindexContext *ctx, int32_t id, uint32_t start, uint32_t length, void *counted)
{
  SetCount(counted, 0);
  QMX_Status s = Begin(ctx, {SX_SLOT_ITEM_CODES}, SX_NO_ITEM_SECTION);
  if (s != QMX_SUCCESS) return s;
  const SxSection &common = ctx->section[SX_SLOT_COMMON];
  for (uint32_t k = 0; k < common.count; ++k) {
    uint32_t entry = sx_Entry(common, k);
    // A common-data entry holds the id at 0, the size at 2 and the data's 32-bit offset from the
    // section start at 4.
    if (sx_Read16(ctx, entry) != static_cast<uint32_t>(id)) continue;
    uint32_t size = sx_Read16(ctx, entry + 2);
    uint32_t n = start < size ? size - start : 0;
    if (n > length) n = length;
    CopyCounted(ctx, common.start + sx_Read32(ctx, entry + 4) + start, n, counted);
    return sx_AfterRead(ctx, QMX_SUCCESS);
  }
  return sx_AfterRead(ctx, SX_NO_ENTRY);
}

QMX_Status sx_GetCommonData(const SerrindexContext *ctx, int32_t id, void *counted, uint32_t length)
{
  // The length and the buffer change places between the two signatures.
  return sx_GetnCommonData(ctx, id, 0, length, counted);
}
