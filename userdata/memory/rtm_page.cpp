// Route/track memory: formatting a page, its line, and the checks every
// operation starts with.
#include <cstring>

#include "userdata/memory/rtm_internal.h"
#include "userdata/memory/rtm_chart_services.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/memory/rtm_track.h"

// Formats a caller-owned buffer into a page that holds one line, and reads and writes the fields
// of that line. A page goes through two steps: rtm_InitPage writes the header, then rtm_InitLine
// sets the kind and prepares the data area. rtm_SUB_CheckPage passes only after the second step,
// so a formatted page without a line gets the same 0x4006 as a buffer that is no page. For that
// reason rtm_InitLine tests magic and state by itself.
QMX_Status rtm_SUB_CheckPage(const RTMPage *page)
{
  if (page == nullptr) return RTM_ERR_UNFORMATTED;  // a shared page without storage
  if (page->magic != RTM_MAGIC) return RTM_ERR_MAGIC;
  if (page->state == RTM_STATE_UNFORMATTED) return RTM_ERR_UNFORMATTED;
  if (page->state == RTM_STATE_LINE) return QMX_SUCCESS;
  return RTM_ERR_MAGIC;
}

// The line pointer is written only on success, so test the status before using it. Passing 0 for b
// adds no match, since rtm_InitLine creates no line of kind 0.
QMX_Status rtm_SUB_GetCheckPageContent(RTMPage *page, RTMLine **line, uint32_t a, uint32_t b)
{
  QMX_Status st = rtm_SUB_CheckPage(page);
  if (st != QMX_SUCCESS) return st;
  if (page->line.kind != a && page->line.kind != b) return RTM_ERR_KIND;
  if (line != nullptr) *line = &page->line;
  return QMX_SUCCESS;
}

QMX_Status rtm_SUB_CheckLinksAccordance(const RTMLine *line)
{
  // Compares two yes/no answers, not the offsets: first 60 with last 148 agrees, first 60 with
  // last 0 does not.
  return (line->first == 0) == (line->last == 0) ? (QMX_Status)QMX_SUCCESS : RTM_ERR_LINKS;
}

QMX_Status rtm_InitPage(RTMPage *page, uint32_t size)
{
  if (page == nullptr || size <= RTM_HEADERS) return RTM_ERR_ROOM;
  // Clears the 60 header bytes only; the data area keeps its old content.
  std::memset(page, 0, sizeof *page);
  page->size = size;
  page->freeBytes = size - RTM_HEADERS;
  page->magic = RTM_MAGIC;
  page->state = RTM_STATE_FORMATTED;
  return QMX_SUCCESS;
}

QMX_Status rtm_InitLine(RTMPage *page, uint32_t kind)
{
  if (page == nullptr) return RTM_ERR_UNFORMATTED;
  if (page->magic != RTM_MAGIC) return RTM_ERR_MAGIC;
  if (page->state != RTM_STATE_FORMATTED) return RTM_ERR_STATE;
  bool points = kind == RTM_KIND_ROUTE || kind == RTM_KIND_MARKERS;
  bool track = kind == RTM_KIND_TRACK || kind == RTM_KIND_FIFO_TRACK;
  if (!points && !track) return RTM_ERR_KIND;
  uint32_t needed = points ? RTM_NODE_SIZE : RTM_TRACK_HEADER_SIZE + RTM_PEN_DOWN_SIZE;
  if (page->freeBytes < needed) return RTM_ERR_ROOM;

  RTMLine *line = &page->line;
  std::memset(line, 0, sizeof *line);
  line->kind = kind;
  page->state = RTM_STATE_LINE;
  if (track) {
    // A track gets no nodes: its next free byte is simply the start of the data area, offset 60.
    line->free = RTM_HEADERS;
    return QMX_SUCCESS;
  }
  // The data area as nodes on the free list, in address order.
  uint32_t nodes = (page->size - RTM_HEADERS) / RTM_NODE_SIZE;
  // Only whole nodes count: a 200-byte page has 140 data bytes, so 3 nodes take 132 and 8 are left
  // over. freeBytes still includes those 8, but a new point needs 44, so the page is full after 3
  // points.
  std::memset(rtm_Bytes(page) + RTM_HEADERS, 0, (size_t)nodes * RTM_NODE_SIZE);
  for (uint32_t i = 0; i < nodes; ++i) {
    RTMShapePoint *node = rtm_At<RTMShapePoint>(page, RTM_HEADERS + i * RTM_NODE_SIZE);
    // With 3 nodes at 60, 104 and 148 the links are 104, 148 and 0, where 0 ends the list.
    node->freeLink = i + 1 < nodes ? RTM_HEADERS + (i + 1) * RTM_NODE_SIZE : 0;
    // A point given no time or date has neither known.
    node->time = {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
    node->date = {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
  }
  line->free = RTM_HEADERS;
  return QMX_SUCCESS;
}

QMX_Status rtm_ScratchPage(RTMPage *page)
{
  // Changing the magic alone makes the page check and rtm_InitLine refuse the page; rtm_InitPage
  // makes it usable again.
  page->magic = 0xFFFFFFFFu;
  return QMX_SUCCESS;
}

QMX_Status rtm_IsPageScratched(const RTMPage *page, int32_t *out)
{
  *out = page->magic == 0 || page->magic == 0xFFFFFFFFu ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status rtm_GetTypeOfLine(const RTMPage *page, uint32_t *kind)
{
  QMX_Status st = rtm_SUB_CheckPage(page);
  if (st == QMX_SUCCESS) *kind = page->line.kind;
  return st;
}

QMX_Status rtm_GetCountOfLine(const RTMPage *page, int16_t *count)
{
  QMX_Status st = rtm_SUB_CheckPage(page);
  if (st == QMX_SUCCESS) *count = page->line.count;
  return st;
}

QMX_Status rtm_GetPropertiesOfLine(const RTMPage *page, int16_t *properties)
{
  QMX_Status st = rtm_SUB_CheckPage(page);
  if (st == QMX_SUCCESS) *properties = (int16_t)page->line.properties;
  return st;
}

QMX_Status rtm_FormatLinePage(RTMPage *page, uint32_t size, uint32_t kind, uint16_t properties)
{
  QMX_Status st = rtm_InitPage(page, size);
  if (!qmx_IsFatal(st)) st = rtm_InitLine(page, kind);
  // Must come last, because setting properties passes the page check only once the line exists.
  if (!qmx_IsFatal(st)) st = rtm_SetPropertiesOfLine(page, properties);
  return st;
}

QMX_Status rtm_SetPropertiesOfLine(RTMPage *page, uint16_t properties)
{
  QMX_Status st = rtm_SUB_CheckPage(page);
  if (st == QMX_SUCCESS) page->line.properties = properties;
  return st;
}

QMX_Status rtm_GetCommentOfLine(const RTMPage *page, char *out)
{
  QMX_Status st = rtm_SUB_CheckPage(page);
  if (st != QMX_SUCCESS) return st;
  std::memcpy(out, page->line.comment, sizeof page->line.comment);
  out[sizeof page->line.comment - 1] = '\0';
  return st;
}

QMX_Status rtm_SetCommentOfLine(RTMPage *page, const char *comment)
{
  QMX_Status st = rtm_SUB_CheckPage(page);
  if (st != QMX_SUCCESS) return st;
  // Clearing all 20 bytes first supplies the terminator that strncpy leaves out for a long text,
  // and makes a null comment an empty one.
  std::memset(page->line.comment, 0, sizeof page->line.comment);
  if (comment != nullptr) std::strncpy(page->line.comment, comment, sizeof page->line.comment - 1);
  return st;
}

QMX_Status rtm_GetFirstOfLine(RTMPage *page, RTMShapePoint **out)
{
  RTMLine *line;
  QMX_Status st = rtm_SUB_GetCheckPageContent(page, &line, RTM_KIND_ROUTE, RTM_KIND_MARKERS);
  if (st != QMX_SUCCESS) return st;
  if (line->count == 0) return RTM_EMPTY;
  *out = rtm_At<RTMShapePoint>(page, line->first);
  return QMX_SUCCESS;
}

QMX_Status rtm_GetLastOfLine(RTMPage *page, RTMShapePoint **out)
{
  if (page->line.count == 0) return RTM_EMPTY;
  *out = rtm_At<RTMShapePoint>(page, page->line.last);
  return QMX_SUCCESS;
}
