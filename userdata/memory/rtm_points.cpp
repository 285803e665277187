// Route/track memory: the point nodes of route and marker lines, by handle
// and by sequential index.
#include <cstring>

#include "userdata/memory/rtm_internal.h"
#include "userdata/memory/rtm_page.h"

namespace {

// The page check for a route or marker line.
QMX_Status PointLine(RTMPage *page, RTMLine **line)
{
  // The early return matters: line is set only when this check passes, and the link check reads
  // through it.
  QMX_Status st = rtm_SUB_GetCheckPageContent(page, line, RTM_KIND_ROUTE, RTM_KIND_MARKERS);
  if (st != QMX_SUCCESS) return st;
  return rtm_SUB_CheckLinksAccordance(*line);
}

// A handle must be one of the page's nodes.
bool IsNode(const RTMPage *page, const RTMShapePoint *point)
{
  const uint8_t *p = reinterpret_cast<const uint8_t *>(point);
  const uint8_t *base = rtm_Bytes(page) + RTM_HEADERS;
  // Must precede the subtraction, since a negative difference cast to size_t would turn into a
  // huge offset.
  if (p < base) return false;
  size_t off = (size_t)(p - base);
  size_t nodes = (page->size - RTM_HEADERS) / RTM_NODE_SIZE;
  // The handle must sit on a node boundary and inside the node area: offset 88 is node 2 and needs
  // at least 3 nodes, offset 90 is refused. Only the place is tested, not whether the node is
  // linked into the line or on the free list.
  return off % RTM_NODE_SIZE == 0 && off / RTM_NODE_SIZE < nodes;
}

// The checks of every handle operation: the line, not empty, a node.
QMX_Status HandleLine(RTMPage *page, const RTMShapePoint *point)
{
  RTMLine *line;
  QMX_Status st = PointLine(page, &line);
  if (st != QMX_SUCCESS) return st;
  // Tested before the handle, so on an empty line even a null handle gives 0x400D and not 0x4001.
  if (line->count == 0) return RTM_ERR_EMPTY_LINE;
  return point != nullptr && IsNode(page, point) ? (QMX_Status)QMX_SUCCESS : RTM_ERR_RANGE;
}

// Follows the next links from the first node, so the cost grows with the index. There is no range
// check here: a negative index would return the first node, so callers test the index beforehand.
// The result is null if the chain ends early.
RTMShapePoint *NodeAt(RTMPage *page, int16_t index)
{
  RTMShapePoint *node = rtm_At<RTMShapePoint>(page, page->line.first);
  for (int16_t i = 0; i < index && node != nullptr; ++i) node = rtm_At<RTMShapePoint>(page, node->next);
  return node;
}

// The node at an index of the line (0x4001 outside it).
QMX_Status IndexedNode(RTMPage *page, int16_t index, RTMShapePoint **out)
{
  RTMLine *line;
  QMX_Status st = PointLine(page, &line);
  if (st != QMX_SUCCESS) return st;
  if (index < 0 || index >= line->count) return RTM_ERR_RANGE;
  *out = NodeAt(page, index);
  // A chain shorter than the count is reported as out of range, so success means that *out is a
  // node.
  return *out != nullptr ? (QMX_Status)QMX_SUCCESS : RTM_ERR_RANGE;
}

// Zeroes all 12 bytes before copying at most 11, so the name is terminated and no bytes of a
// longer earlier name remain. A null source gives an empty name.
void CopyName(char *to, const char *from)
{
  std::memset(to, 0, sizeof(RTMShapePoint::name));
  if (from != nullptr) std::strncpy(to, from, sizeof(RTMShapePoint::name) - 1);
}

// Takes the head of the free list and fills it.
QMX_Status TakeNode(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time, const uint8_t *props,
                    const uint16_t *attribute, const char *name, RTMShapePoint **out)
{
  RTMLine *line = &page->line;
  // Both tests must pass: the byte count can still be above zero when only a remainder smaller
  // than a node is left.
  if (page->freeBytes < RTM_NODE_SIZE || line->free == 0) return RTM_ERR_ROOM;
  RTMShapePoint *node = rtm_At<RTMShapePoint>(page, line->free);
  if (!IsNode(page, node)) return RTM_ERR_ROOM;
  // The head must move on before the next line clears the link it is read from.
  line->free = node->freeLink;
  node->freeLink = 0;
  node->next = node->prev = 0;
  node->position = {x, y};
  // Without a date or time the node keeps what it holds: the "not known" bytes from rtm_InitLine
  // on first use, or the values of its former point when the node was given back and is taken
  // again.
  if (date != nullptr) node->date = *date;
  if (time != nullptr) node->time = *time;
  node->properties = props != nullptr ? *props : 0;
  node->attribute = attribute != nullptr ? *attribute : 0;
  CopyName(node->name, name);
  // The count grows here, before the caller has linked the node, so any comparison of an index
  // with the count has to be made before this call.
  line->count++;
  page->freeBytes -= RTM_NODE_SIZE;
  *out = node;
  return QMX_SUCCESS;
}

// Copies just the fields whose output is given, which lets the getters and the removal share it.
void ReadNode(const RTMShapePoint *node, MeterPos *position, RTMDate *date, RTMTime *time, uint8_t *props,
              uint16_t *attribute, char *name)
{
  if (position != nullptr) *position = node->position;
  if (date != nullptr) *date = node->date;
  if (time != nullptr) *time = node->time;
  if (props != nullptr) *props = node->properties;
  if (attribute != nullptr) *attribute = node->attribute;
  if (name != nullptr) {
    std::memcpy(name, node->name, sizeof node->name);
    name[sizeof node->name - 1] = '\0';
  }
}

// Unlinks a node of the line and gives it back to the free list.
void FreeNode(RTMPage *page, RTMShapePoint *node)
{
  RTMLine *line = &page->line;
  // The offset and both neighbours are taken while the node's links are still intact; they are
  // cleared further down.
  uint32_t off = rtm_OffsetOf(page, node);
  RTMShapePoint *prev = rtm_At<RTMShapePoint>(page, node->prev);
  RTMShapePoint *next = rtm_At<RTMShapePoint>(page, node->next);
  // Removing B from A, B, C makes A's next C and C's prev A. At an end of the line the header link
  // moves instead; for a sole node both first and last become 0, as the link check demands.
  if (prev != nullptr)
    prev->next = node->next;
  else
    line->first = node->next;
  if (next != nullptr)
    next->prev = node->prev;
  else
    line->last = node->prev;
  node->next = node->prev = 0;
  // The node goes to the head of the free list, so the next point added takes this one first. Its
  // position, name, time and date are left as they are.
  node->freeLink = line->free;
  line->free = off;
  line->count--;
  page->freeBytes += RTM_NODE_SIZE;
}

}  // namespace

QMX_Status rtm_SHSI_GetPointHandle(RTMPage *page, int16_t index, RTMShapePoint **out)
{
  return IndexedNode(page, index, out);
}

QMX_Status rtm_SHPH_GetSequentialIndex(RTMPage *page, const RTMShapePoint *point, int16_t *index)
{
  QMX_Status st = HandleLine(page, point);
  if (st != QMX_SUCCESS) return st;
  int16_t i = 0;
  // The handle check accepts any node of the page, so the walk is what proves that the point is in
  // the line; a node on the free list ends in 0x4001. The count bounds the walk even if the links
  // form a loop.
  for (RTMShapePoint *n = rtm_At<RTMShapePoint>(page, page->line.first); n != nullptr && i < page->line.count;
       n = rtm_At<RTMShapePoint>(page, n->next), ++i) {
    if (n == point) {
      *index = i;
      return QMX_SUCCESS;
    }
  }
  return RTM_ERR_RANGE;
}

QMX_Status rtm_SHPH_GetPosition(RTMPage *page, const RTMShapePoint *point, MeterPos *out)
{
  QMX_Status st = HandleLine(page, point);
  if (st == QMX_SUCCESS && out != nullptr) *out = point->position;
  return st;
}

QMX_Status rtm_SHPH_SetPosition(RTMPage *page, RTMShapePoint *point, int32_t x, int32_t y)
{
  QMX_Status st = HandleLine(page, point);
  if (st == QMX_SUCCESS) point->position = {x, y};
  return st;
}

QMX_Status rtm_SHPH_GetTimeDate(RTMPage *page, const RTMShapePoint *point, RTMTime *time, RTMDate *date)
{
  QMX_Status st = HandleLine(page, point);
  if (st == QMX_SUCCESS) ReadNode(point, nullptr, date, time, nullptr, nullptr, nullptr);
  return st;
}

QMX_Status rtm_SHPH_SetTimeDate(RTMPage *page, RTMShapePoint *point, uint32_t time, uint32_t date)
{
  QMX_Status st = HandleLine(page, point);
  if (st != QMX_SUCCESS) return st;
  // Low byte first: time 0x1E050C becomes 12 hours, 5 minutes, 30 seconds. The values are not
  // range-checked, and 0x4E4E4E stores "not known".
  point->time = {(uint8_t)time, (uint8_t)(time >> 8), (uint8_t)(time >> 16)};
  point->date = {(uint8_t)date, (uint8_t)(date >> 8), (uint8_t)(date >> 16)};
  return st;
}

QMX_Status rtm_SHPH_GetProperties(RTMPage *page, const RTMShapePoint *point, uint8_t *props, uint16_t *attribute)
{
  QMX_Status st = HandleLine(page, point);
  if (st == QMX_SUCCESS) ReadNode(point, nullptr, nullptr, nullptr, props, attribute, nullptr);
  return st;
}

QMX_Status rtm_SHPH_SetProperties(RTMPage *page, RTMShapePoint *point, uint8_t props, uint16_t attribute)
{
  QMX_Status st = HandleLine(page, point);
  if (st != QMX_SUCCESS) return st;
  point->properties = props;
  point->attribute = attribute;
  return st;
}

QMX_Status rtm_SHPH_GetComment(RTMPage *page, const RTMShapePoint *point, char *out)
{
  QMX_Status st = HandleLine(page, point);
  if (st == QMX_SUCCESS) ReadNode(point, nullptr, nullptr, nullptr, nullptr, nullptr, out);
  return st;
}

QMX_Status rtm_SHPH_SetComment(RTMPage *page, RTMShapePoint *point, const char *name)
{
  QMX_Status st = HandleLine(page, point);
  if (st == QMX_SUCCESS) CopyName(point->name, name);
  return st;
}

QMX_Status rtm_SHPH_GetNext(RTMPage *page, const RTMShapePoint *point, RTMShapePoint **out)
{
  QMX_Status st = HandleLine(page, point);
  // Offset 0 at the end of the line turns into null with a success status, so a loop over the line
  // must test the pointer as well as the status.
  if (st == QMX_SUCCESS) *out = rtm_At<RTMShapePoint>(page, point->next);
  return st;
}

QMX_Status rtm_SHPH_GetPrev(RTMPage *page, const RTMShapePoint *point, RTMShapePoint **out)
{
  QMX_Status st = HandleLine(page, point);
  if (st == QMX_SUCCESS) *out = rtm_At<RTMShapePoint>(page, point->prev);
  return st;
}

QMX_Status rtm_SHSI_GetPosition(RTMPage *page, int16_t index, MeterPos *out)
{
  RTMShapePoint *node;
  // Each access by index walks from the first node; for a pass over a long line, handles with
  // rtm_SHPH_GetNext avoid the repeated walks.
  QMX_Status st = IndexedNode(page, index, &node);
  if (st == QMX_SUCCESS) *out = node->position;
  return st;
}

QMX_Status rtm_SHSI_SetPosition(RTMPage *page, int16_t index, int32_t x, int32_t y)
{
  RTMShapePoint *node;
  QMX_Status st = IndexedNode(page, index, &node);
  if (st == QMX_SUCCESS) node->position = {x, y};
  return st;
}

QMX_Status rtm_SHSI_GetProperties(RTMPage *page, int16_t index, uint8_t *props, uint16_t *attribute)
{
  RTMShapePoint *node;
  QMX_Status st = IndexedNode(page, index, &node);
  if (st == QMX_SUCCESS) ReadNode(node, nullptr, nullptr, nullptr, props, attribute, nullptr);
  return st;
}

QMX_Status rtm_SHSI_SetProperties(RTMPage *page, int16_t index, uint8_t props, uint16_t attribute)
{
  RTMShapePoint *node;
  QMX_Status st = IndexedNode(page, index, &node);
  if (st != QMX_SUCCESS) return st;
  node->properties = props;
  node->attribute = attribute;
  return st;
}

QMX_Status rtm_SHPH_AppendPoint(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                const uint8_t *props, const uint16_t *attribute, const char *name, RTMShapePoint **out)
{
  RTMLine *line;
  QMX_Status st = PointLine(page, &line);
  if (st != QMX_SUCCESS) return st;
  // An index equal to the count selects the append path of the insert. The check above is needed
  // first because the count is read through line.
  return rtm_SHPH_InsertPoint(page, line->count, x, y, date, time, props, attribute, name, out);
}

QMX_Status rtm_SHPH_InsertPoint(RTMPage *page, int16_t index, int32_t x, int32_t y, const RTMDate *date,
                                const RTMTime *time, const uint8_t *props, const uint16_t *attribute, const char *name,
                                RTMShapePoint **out)
{
  RTMLine *line;
  QMX_Status st = PointLine(page, &line);
  if (st != QMX_SUCCESS) return st;
  // Room is tested before the index, so a full page answers 0x4003 even for an index outside the
  // line.
  if (page->freeBytes < RTM_NODE_SIZE) return RTM_ERR_ROOM;
  if (index < 0 || index > line->count) return RTM_ERR_RANGE;
  // Found before TakeNode raises the count; afterwards an index equal to the old count would no
  // longer mean append.
  RTMShapePoint *before = index == line->count ? nullptr : NodeAt(page, index);
  RTMShapePoint *node;
  st = TakeNode(page, x, y, date, time, props, attribute, name, &node);
  if (st != QMX_SUCCESS) return st;
  uint32_t off = rtm_OffsetOf(page, node);
  RTMShapePoint *after =
      before != nullptr ? rtm_At<RTMShapePoint>(page, before->prev) : rtm_At<RTMShapePoint>(page, line->last);
  // Inserting N at index 1 of A, B gives before = B and after = A, so N points back to A and on to
  // B, then A's next and B's prev become N. At index 0 after is null and the line's first link
  // takes N; on an empty line both header links do.
  node->prev = rtm_OffsetOf(page, after);
  node->next = rtm_OffsetOf(page, before);
  if (after != nullptr)
    after->next = off;
  else
    line->first = off;
  if (before != nullptr)
    before->prev = off;
  else
    line->last = off;
  if (out != nullptr) *out = node;
  return QMX_SUCCESS;
}

QMX_Status rtm_SHPH_CutPoint(RTMPage *page, MeterPos *position, RTMDate *date, RTMTime *time, uint8_t *props,
                             uint16_t *attribute, char *name)
{
  RTMLine *line;
  QMX_Status st = PointLine(page, &line);
  if (st != QMX_SUCCESS) return st;
  if (line->count == 0) return RTM_EMPTY;
  // Once the line is known not to be empty, count - 1 is a valid index and the general removal
  // does the rest.
  return rtm_SHPH_RemovePoint(page, (int16_t)(line->count - 1), position, date, time, props, attribute, name);
}

QMX_Status rtm_SHPH_RemovePoint(RTMPage *page, int16_t index, MeterPos *position, RTMDate *date, RTMTime *time,
                                uint8_t *props, uint16_t *attribute, char *name)
{
  RTMLine *line;
  QMX_Status st = PointLine(page, &line);
  if (st != QMX_SUCCESS) return st;
  // An empty line gives 0x10004001 whatever the index; 0x4001 is for a bad index on a line with
  // points.
  if (line->count == 0) return RTM_EMPTY;
  RTMShapePoint *node;
  st = IndexedNode(page, index, &node);
  if (st != QMX_SUCCESS) return st;
  // The fields are copied out while the node still belongs to the line; after FreeNode it may be
  // handed out again.
  ReadNode(node, position, date, time, props, attribute, name);
  FreeNode(page, node);
  return QMX_SUCCESS;
}

QMX_Status rtm_SHPH_ReverseLine(RTMPage *page)
{
  RTMLine *line;
  QMX_Status st = PointLine(page, &line);
  if (st != QMX_SUCCESS) return st;
  if (line->count == 0) return RTM_EMPTY;
  RTMShapePoint *node = rtm_At<RTMShapePoint>(page, line->first);
  for (int16_t i = 0; node != nullptr && i < line->count; ++i) {
    // The old next is saved because the swap below overwrites it, and the walk has to go on in the
    // old direction.
    RTMShapePoint *next = rtm_At<RTMShapePoint>(page, node->next);
    uint32_t t = node->next;
    node->next = node->prev;
    node->prev = t;
    node = next;
  }
  // The nodes now point the other way, so the ends must change places too: A, B, C reads C, B, A.
  // No node moves, so handles stay valid, while the point at index i is now at count - 1 - i.
  uint32_t t = line->first;
  line->first = line->last;
  line->last = t;
  return QMX_SUCCESS;
}
