// The user-data file lists: card scan, arrangement, pages of ten and
// default names.
#include <cstring>
#include <ctime>

#include "chart/card/cfa_card.h"
#include "chart/files/cha_upcalls.h"
#include "kernel/devices/pc_file.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/utilities/ut_calendar.h"
#include "kernel/utilities/ut_string.h"

// Scans the card directory of one data kind into CFFileInfoArray, arranges it through an array of
// slot indices and hands it out in pages of ten. cfa_GetIniObjects runs the chain: scan, arrange,
// add or drop special entries by mode, reset the cursor, first page; cfa_GetSeqObjects then moves
// that cursor either way. Paging and default names work on the list left by the latest scan, so
// scanning another kind changes what they see.
CFFileInfoArrayType CFFileInfoArray;
char BCKUPFILE1[9] = "RUTBCK01";
char BCKUPFILE2[9] = "RUTBCK02";
const char CURRENT_FILE[9] = "CURRENT ";

namespace {

// A null backup1 or prefix marks a kind without backup files or default names; callers test for it
// before use.
struct KindInfo {
  const char *extension;
  int32_t dir;
  const char *backup1;
  const char *backup2;
  const char *prefix;
  const char *format;
};

const KindInfo *Kind(int32_t kind)
{
  static const KindInfo kinds[] = {
      {".rut", CFA_DIR_ROUTES, "RUTBCK01", "RUTBCK02", "ROUTE", "%03.0f"},
      {".trk", CFA_DIR_TRACKS, "TRKBCK01", "TRKBCK02", "TRKGRP", "%02.0f"},
      {".mrk", CFA_DIR_MARKERS, "MRKBCK01", "MRKBCK02", "MRKGRP", "%02.0f"},
      {".dds", CFA_DIR_3D, nullptr, nullptr, nullptr, nullptr},
  };
  // The rows follow CardDataKind, which starts at 1, so kind 2 (CFA_TRACKS) takes row 1.
  return kind >= 1 && kind <= 4 ? &kinds[kind - 1] : nullptr;
}

// Seconds since 1970 of a DOS date and time; 0 when not representable.
int32_t DosTime(uint16_t date, uint16_t time)
{
  struct tm t;
  std::memset(&t, 0, sizeof t);
  // DOS packs seconds in steps of two. Time 0x6B2A unpacks to hour 13, minute 25 and 10 * 2 = 20
  // seconds.
  t.tm_sec = 2 * (time & 31);
  t.tm_min = (time >> 5) & 63;
  t.tm_hour = time >> 11;
  t.tm_mday = date & 31;
  t.tm_mon = ((date >> 5) & 15) - 1;
  // DOS counts years from 1980 and struct tm from 1900: a year field of 45 gives 125.
  t.tm_year = (date >> 9) + 80;
  int32_t seconds = 0;
  return ut_tm2gmt(&seconds, &t) == UT_TIME_OK ? seconds : 0;
}

// Whether the data in memory for the kind holds anything: a point in the
// route, marker or track page.
QMX_Status MemoryHoldsData(int32_t kind, bool *nonEmpty)
{
  *nonEmpty = false;
  int32_t pageId;
  switch (kind) {
  case CFA_ROUTES: pageId = QMX_PAGE_ROUTE; break;
  case CFA_MARKS: pageId = QMX_PAGE_MARKS; break;
  case CFA_TRACKS: pageId = QMX_PAGE_TRACKS; break;
  default: return QMX_SUCCESS;
  }
  QMX_Status (*lineCount)(const RTMPage *, int16_t *) = cha_GetUpcalls()->lineCount;
  if (lineCount == nullptr) return QMX_SUCCESS;
  QMX_Page *page = &QMX_Pages_Table[pageId];
  QMX_Status s = qmx_LockPage(page);
  if (qmx_IsFatal(s)) return s;
  int16_t count = 0;
  s = lineCount(static_cast<const RTMPage *>(page->data), &count);
  // Unlocked before the status is tested, so a failed count does not leave the page locked.
  qmx_UnlockPage(page);
  if (qmx_IsFatal(s)) return s;
  *nonEmpty = count != 0;
  return QMX_SUCCESS;
}

bool IsBackup(const CardFileEntry &e, const char *backup) { return ut_strncmp(e.name, backup, 8) == 0; }

// Searches slots, not display order; from lets the second search skip a backup already pinned.
int32_t FindSlot(const char *backup, int32_t from)
{
  for (int32_t i = from; i < CFFileInfoArray.count; ++i)
    if (IsBackup(CFFileInfoArray.entry[i], backup)) return i;
  return -1;
}

// Moves the entries themselves and leaves order alone, so it must run before Arrange builds order.
void SwapSlots(int32_t a, int32_t b)
{
  CardFileEntry t = CFFileInfoArray.entry[a];
  CFFileInfoArray.entry[a] = CFFileInfoArray.entry[b];
  CFFileInfoArray.entry[b] = t;
}

// Backup entries pinned to the head; every other entry sorted by name
// without regard to case, equal names keeping their slot order.
void Arrange(bool ascending)
{
  int32_t pinned = 0;
  int32_t at = FindSlot(BCKUPFILE1, 0);
  if (at >= 0) {
    SwapSlots(at, 0);
    pinned = 1;
  }
  at = FindSlot(BCKUPFILE2, pinned);
  if (at >= 0) {
    // With the first backup absent, pinned is still 0 and the second one takes slot 0.
    SwapSlots(at, pinned);
    ++pinned;
  }
  int32_t *order = CFFileInfoArray.order;
  for (int32_t i = 0; i < pinned; ++i) order[i] = i;
  int32_t sorted = pinned;
  // Insertion sort on indices; the entries stay in their slots. Names B, A, C in slots 0 to 2,
  // ascending and without backups, give order 1, 0, 2.
  for (int32_t slot = pinned; slot < CFFileInfoArray.count; ++slot) {
    const char *name = CFFileInfoArray.entry[slot].name;
    int32_t pos = pinned;
    while (pos < sorted) {
      int c = ut_stricmp(CFFileInfoArray.entry[order[pos]].name, name);
      // The strict comparison steps past equal names, which keeps them in slot order in both
      // directions.
      if (ascending ? c > 0 : c < 0) break;
      ++pos;
    }
    for (int32_t k = sorted; k > pos; --k) order[k] = order[k - 1];
    order[pos] = slot;
    ++sorted;
  }
}

void CopyToPage(CFViewFileInfoArray *page, int32_t slot, int32_t position)
{
  page->entry[slot] = CFFileInfoArray.entry[CFFileInfoArray.order[position]];
}

}  // namespace

QMX_Status cfa_GetDataListFile(int32_t kind)
{
  // Cleared before the checks, so a failed scan leaves an empty list rather than the previous
  // kind's files.
  CFFileInfoArray.count = 0;
  const KindInfo *k = Kind(kind);
  if (k == nullptr) return CFA_UNKNOWN_KIND;
  char pattern[CFA_PATH_MAX];
  if (cfa_MakeFullPath("*", k->extension, k->dir, pattern) != QMX_SUCCESS) return CFA_FILE_FAILURE;
  if (cfa_IsPresent() != 1) return CFA_NO_CARD;

  PcFindData f;
  if (!pc_gfirst(&f, pattern)) {
    pc_gdone(&f);
    return CFA_NO_FILES;
  }
  QMX_Status status = QMX_SUCCESS;
  do {
    // Tested before storing: exactly 1024 files succeed, and one more ends the scan with the first
    // 1024 kept. The array's extra slot stays free for the CURRENT entry.
    if (CFFileInfoArray.count >= CFA_MAX_FILES) {
      status = CFA_LIST_FULL;
      break;
    }
    int32_t i = CFFileInfoArray.count++;
    CardFileEntry *e = &CFFileInfoArray.entry[i];
    // At most 8 of the 12 bytes are filled, so the zeros end the name.
    std::memset(e->name, 0, sizeof e->name);
    ut_strncpy(e->name, f.name, 8);
    e->size = f.size > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(f.size);
    e->time = DosTime(f.date, f.time);
    CFFileInfoArray.order[i] = i;
  } while (pc_gnext(&f));
  pc_gdone(&f);
  return status;
}

QMX_Status cfa_GetIniObjects(CFViewFileInfoArray *page, CardListCursor *cursor, int32_t direction, int32_t mode,
                             int32_t kind, int32_t arrange, int32_t ascending)
{
  page->count = 0;
  QMX_Status scan = cfa_GetDataListFile(kind);
  if (qmx_IsFatal(scan) || scan == CFA_NO_CARD) return scan;

  const KindInfo *k = Kind(kind);
  if (k != nullptr && k->backup1 != nullptr) {
    ut_strncpy(BCKUPFILE1, k->backup1, 8);
    ut_strncpy(BCKUPFILE2, k->backup2, 8);
  }
  bool nonEmpty = false;
  QMX_Status s = MemoryHoldsData(kind, &nonEmpty);
  if (qmx_IsFatal(s)) return s;

  if (arrange == 1) Arrange(ascending != 0);

  int32_t *order = CFFileInfoArray.order;
  if (mode == 2 && nonEmpty) {
    // Runs from the end so nothing is overwritten before it moves. Each index grows by one because
    // its slot moved up: order 2, 0, 1 becomes 0, 3, 1, 2.
    for (int32_t i = CFFileInfoArray.count; i > 0; --i) {
      CFFileInfoArray.entry[i] = CFFileInfoArray.entry[i - 1];
      order[i] = order[i - 1] + 1;
    }
    std::memset(&CFFileInfoArray.entry[0], 0, sizeof(CardFileEntry));
    std::memcpy(CFFileInfoArray.entry[0].name, CURRENT_FILE, 8);
    order[0] = 0;
    ++CFFileInfoArray.count;
  } else if (mode == 1) {
    int32_t drop = 0;
    // Looks only at the head of the display order, where Arrange pins the backups; without
    // arranging, a backup further down stays listed.
    while (drop < 2 && drop < CFFileInfoArray.count) {
      const CardFileEntry &e = CFFileInfoArray.entry[order[drop]];
      if (!IsBackup(e, BCKUPFILE1) && !IsBackup(e, BCKUPFILE2)) break;
      ++drop;
    }
    // Only order is compacted, so a remaining index can be at or above count: 0, 1, 4, 2, 3
    // becomes 4, 2, 3 with count 3. Reach entries through order from here on.
    for (int32_t i = drop; i < CFFileInfoArray.count; ++i) order[i - drop] = order[i];
    CFFileInfoArray.count -= drop;
  }

  cursor->first = 0;
  cursor->next = 0;
  // An empty list gives last = -1, which cfa_GetSeqObjects answers with an empty page.
  cursor->backward = cursor->last = CFFileInfoArray.count - 1;
  s = cfa_GetSeqObjects(page, cursor, direction);
  // Here CFA_LIST_FULL from the pager only means ten entries on the page, so it becomes success; a
  // shorter page returns the scan's status.
  return s == CFA_LIST_FULL ? QMX_Status{QMX_SUCCESS} : scan;
}

QMX_Status cfa_GetSeqObjects(CFViewFileInfoArray *page, CardListCursor *cursor, int32_t direction)
{
  page->count = 0;
  if (direction < 0 || direction > 3) return QMX_SUCCESS;
  int32_t first = cursor->first, last = cursor->last;
  // Refuses a cursor that reaches beyond the present list, as after a rescan that found fewer
  // files.
  if (last < first || last >= CFFileInfoArray.count) return QMX_SUCCESS;

  if (direction == 0 || direction == 2) {
    int32_t pos = cursor->next < first || cursor->next > last ? first : cursor->next;
    // Both directions are kept in step. With 25 entries, showing 10 to 19 sets backward to 9 and
    // next to 20, so turning back shows 0 to 9.
    cursor->backward = pos == first ? last : pos - 1;
    for (;;) {
      CopyToPage(page, page->count++, pos);
      // Tested before the page-full check, so a list ending exactly on a full page wraps to the
      // start instead of pointing past its end.
      if (pos == last) {
        cursor->next = first;
        break;
      }
      ++pos;
      if (page->count == CFA_PAGE_SIZE) {
        cursor->next = pos;
        break;
      }
    }
  } else {
    int32_t pos = cursor->backward < first || cursor->backward > last ? last : cursor->backward;
    int32_t slot;
    if (pos == last) {
      // Gives the last page the same bounds as paging forward: with 25 entries last is 24, slot
      // starts at 4, and entries 20 to 24 are shown.
      slot = last % CFA_PAGE_SIZE;
      cursor->next = first;
    } else {
      slot = CFA_PAGE_SIZE - 1;
      cursor->next = pos + 1;
    }
    int32_t top = slot;
    for (; slot >= 0; --slot) {
      CopyToPage(page, slot, pos);
      --pos;
      if (pos < first) {
        break;
      }
    }
    // slot is -1 when the loop ran out, but the last filled slot when it broke off at the list's
    // start.
    int32_t low = slot < 0 ? 0 : slot;
    page->count = top - low + 1;
    // A page filled from the bottom may not reach slot 0. Starting at position 3 fills slots 9 to
    // 6, and these 4 entries move to the front.
    if (low > 0) std::memmove(&page->entry[0], &page->entry[low], page->count * sizeof(CardFileEntry));
    cursor->backward = pos < first ? last : pos;
  }
  return page->count == CFA_PAGE_SIZE ? QMX_Status{CFA_LIST_FULL} : QMX_Status{QMX_SUCCESS};
}

QMX_Status cfa_GetDefaultName(char *name, int32_t kind)
{
  if (CFFileInfoArray.count > CFA_MAX_FILES - 1) return CFA_NO_DEFAULT_NAME;
  const KindInfo *k = Kind(kind);
  if (k == nullptr || k->prefix == nullptr) return CFA_UNKNOWN_KIND;
  // Takes the lowest free number, so gaps are reused: with ROUTE001 and ROUTE003 listed the result
  // is ROUTE002.
  for (int32_t n = 1; n <= CFA_LIST_SLOTS + 1; ++n) {
    char number[48];
    ut_sprintf(number, k->format, n);
    char candidate[64];
    ut_strncpy(candidate, k->prefix, 8);
    ut_strncat(candidate, number, 16);
    bool taken = false;
    for (int32_t i = 0; i < CFFileInfoArray.count && !taken; ++i)
      taken = ut_stricmp(CFFileInfoArray.entry[CFFileInfoArray.order[i]].name, candidate) == 0;
    if (!taken) {
      ut_strncpy(name, candidate, 12);
      return QMX_SUCCESS;
    }
  }
  return CFA_NO_DEFAULT_NAME;
}
