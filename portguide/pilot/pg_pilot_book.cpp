// The pilot book's records, the page toolkit's set-up and the finding of the
// guide port's book: tagged sections in the port's page files, or a
// directory of numbered pages.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "chart/card/cfa_card.h"
#include "chart/ports/sx_guide.h"
#include "chart/ports/sx_sites.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "kernel/devices/pc_file.h"
#include "kernel/utilities/ut_string.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/pilot/pg_pilot.h"
#include "portguide/pilot/pg_pilot_windows.h"

// Finds the guide port's book and records it in the two records below, which the functions here
// fill through the pointers they are given. krm_InitPilotBook asks for the port's file names one
// by one, loads each file that is present and counts the port's sections in it. When no file is
// kept but the last one examined exists, krm_InitSequentialMode and krm_StoreSeqFiles try it as
// one of a directory of numbered pages. A port without a book is a normal result with kind
// PB_NONE, not an error. The toolkit fonts, the page format and the path helpers shared with the
// page walker are set up here too.
PilotBookInfo HtmlInfo;
PilotWalkInfo WalkInfo;

namespace {

// A status that is not fatal may still be a warning, so code that needs a real result compares
// with QMX_SUCCESS itself.
bool Fatal(QMX_Status s) { return qmx_IsFatal(s); }

// Copies at most size - 1 characters; false when the text did not fit.
bool Copy(char *dst, size_t size, const char *src)
{
  const size_t n = std::strlen(src);
  // A text of exactly size characters is refused as well, because the terminator needs a byte:
  // size 8 takes at most 7 characters. On refusal dst becomes empty, so that no shortened path is
  // ever opened.
  if (n >= size) {
    dst[0] = '\0';
    return false;
  }
  std::memcpy(dst, src, n + 1);
  return true;
}

bool Join(char *dst, size_t size, const char *a, const char *b, const char *c = "")
{
  const int n = std::snprintf(dst, size, "%s%s%s", a, b, c);
  // snprintf returns the length the whole text needs, so size or more means it was cut, and the
  // cut text is emptied as in Copy.
  if (n < 0 || static_cast<size_t>(n) >= size) {
    dst[0] = '\0';
    return false;
  }
  return true;
}

// The "END " comment of the port.
void EndName(const PilotBookInfo *book, char *out, size_t size) { Join(out, size, "END ", book->portName); }

// Uses the view size of the book, so viewWidth and viewHeight must be set before the first load. A
// warning from the load goes back to the caller, which stops on a fatal status only.
QMX_Status LoadInto(PilotBookInfo *book, PilotWalkInfo *walk, const char *path)
{
  QMX_Status s = htk_initHtml_Page_Info(&walk->page);
  if (Fatal(s)) return s;
  s = krm_HtmlPageFormat(book, walk);
  if (Fatal(s)) return s;
  const int32_t view[2] = {book->viewWidth, book->viewHeight};
  return htk_loadPage(view, path, &walk->page);
}

// Counts the sections of the port in the loaded page: heights stored while
// slots are free, every section counted.
int32_t CountSections(PilotBookInfo *book, PilotWalkInfo *walk)
{
  char end[PB_PORT_NAME + 8];
  EndName(book, end, sizeof end);
  int32_t start[2], stop[2], sections = 0;
  QMX_Status s = htk_getCommentPos(&walk->page, 0, book->portName, start);
  while (s == QMX_SUCCESS) {
    // The search for the end goes on from the start comment just found, and the search at the foot
    // of the loop goes on from that end. A start without an end is not counted.
    if (htk_getCommentPos(&walk->page, 2, end, stop) == QMX_SUCCESS) {
      const int32_t height = static_cast<uint16_t>(stop[1] - start[1]);
      // sectionCount still holds the sections of earlier files, since the caller adds this file's
      // afterwards: with 3 already counted, the first section here takes slot 3.
      const int32_t n = book->sectionCount + sections;
      if (n < PB_SECTIONS) book->sectionHeight[n] = static_cast<uint16_t>(height);
      book->totalHeight += height;
      sections++;
    }
    s = htk_getCommentPos(&walk->page, 2, book->portName, start);
  }
  return sections;
}

}  // namespace

// ---- Toolkit and page format ---------------------------------------------------------------

QMX_Status krm_InitHTMLToolkit(void)
{
  QMX_Status s = htk_initToolKit(1);
  if (Fatal(s)) return s;
  // Levels 0 to 2 share font 11 and levels 3 to 5 take 12, 13 and 14. Each is registered for both
  // styles, twelve entries in all.
  static const int32_t fonts[6] = {11, 11, 11, 12, 13, 14};
  for (int32_t level = 0; level < 6; level++)
    for (int32_t style = 0; style < 2; style++) {
      const HtmlFontInfo info = {fonts[level], 0x0101, 0, 0, 0};
      s = htk_AddFontInfo(&info, level, style);
      if (Fatal(s)) return s;
    }
  return QMX_SUCCESS;
}

QMX_Status krm_HtmlPageFormat(PilotBookInfo *, PilotWalkInfo *walk)
{
  HtmlPageInfo *p = &walk->page;
  // All nine setters run while the list is built. The loop then only looks for the first fatal
  // status among them, so one failure does not keep the later settings from being made.
  for (QMX_Status s :
       {htk_setLMargin(&p->m, 10), htk_setRMargin(&p->m, 5), htk_setTMargin(&p->m, 5), htk_setBMargin(&p->m, 8),
        htk_setFgColor(p, 0x0000), htk_setBgColor(p, 0xFFFF), htk_setHyperLinkColor(p, 0x000E),
        htk_setHighlightFgColor(p, 0xFFFF), htk_setHighlightBgColor(p, 0x000E)})
    if (Fatal(s)) return s;
  return QMX_SUCCESS;
}

QMX_Status krm_PrintMessage(void)
{
  krm_PilotPageGC();
  ToolkitWindow *w = &KRM3PilotBook.win;
  QMX_Status s = WN_WinRefresh(w, 0, &scrfull);
  const ColorRecord paper = {WDA_CLEAR, 0xFFFF}, ink = {WDA_DRAW, 0x000E};
  if (!Fatal(s)) s = WN_DASetColor(w, 0, &paper, &scrfull);
  if (!Fatal(s)) s = WN_DAClearAll(w, 0, &scrfull);
  if (!Fatal(s)) s = WN_DASetColor(w, 0, &ink, &scrfull);
  if (!Fatal(s)) s = mk_PrintOnDrawWindow(&KRM3PilotBook, 11, 5, 150, "Unable to Open file");
  // Runs even after a fatal drawing status, so that the refresh call with 0 above is matched by
  // one with 1. The earlier failure takes precedence in the result.
  const QMX_Status r = WN_WinRefresh(w, 1, &scrfull);
  return Fatal(s) ? s : r;
}

// ---- Paths ------------------------------------------------------------------------------

void fe_DostoUnixFilePath(const char *src, char *dst)
{
  // Writes no terminator. In place the old one stays where it is, but a separate dst must be
  // zeroed beforehand.
  for (; *src != '\0'; ++src, ++dst) *dst = *src == '\\' ? '/' : *src;
}

void fe_strlwr(const char *src, char *dst)
{
  // Leaves dst without a terminator like the function above, and changes only the letters A to Z.
  for (; *src != '\0'; ++src, ++dst) *dst = *src >= 'A' && *src <= 'Z' ? static_cast<char>(*src + 32) : *src;
}

int32_t fe_CheckFilePresence(const char *path)
{
  // Present means that the file can be opened for reading; one that exists but cannot be opened
  // counts as absent.
  const int fd = po_open(path, O_RDONLY, 0x100);
  if (fd < 0) return 0;
  close(fd);
  return 1;
}

int32_t krm_PageFilePath(const char *name, char *out)
{
  static char full[CFA_PATH_MAX];
  // Emptied first, so a failure leaves no old path behind. The caller's buffer must hold PB_PATH
  // bytes.
  out[0] = '\0';
  if (cfa_MakeFullPath(name, "", CFA_DIR_PILOT_BOOK, full) != QMX_SUCCESS) return 0;
  if (!Copy(out, PB_PATH, full)) return 0;
  fe_DostoUnixFilePath(out, out);
  return 1;
}

// ---- Discovery -------------------------------------------------------------------------

QMX_Status pag_InitPilotMenu(FrontEndDB *ctx) { return krm_InitPilotBook(ctx, &HtmlInfo, &WalkInfo); }

QMX_Status krm_InitPilotBook(FrontEndDB *ctx, PilotBookInfo *book, PilotWalkInfo *walk)
{
  const FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  KrmPortInfo port;
  krm_GetPortInfo(&port);
  book->portName[0] = '\0';
  QMX_Status s = sx_GetPortName(&portDb->sxDraw, port.code, book->portName, PB_PORT_NAME);
  if (Fatal(s)) return s;
  Init_Files();
  book->gc = krm_PilotPageGC();
  // The 14 taken off is the width of the scroll bar beside the page: 480 - 14 = 466, the width the
  // drawing is clipped to.
  book->viewWidth = (book->gc != nullptr ? book->gc->width : 480) - 14;
  book->viewHeight = book->gc != nullptr ? book->gc->height : PB_VIEW_H;
  book->sectionCount = 0;
  book->totalHeight = 0;
  book->fileCount = 0;
  book->pageCount = 0;
  book->kind = PB_NONE;
  walk->kind = PB_NONE;
  walk->shown = 0;
  walk->pagePath[0] = '\0';

  // Keeps the place in the listing between calls: the request with 1 starts it and those with 0 in
  // the loop continue it.
  static ExternFileIterator it;
  s = sx_GetExternFileName(&portDb->sxDraw, port.code, 1, &it);
  if (Fatal(s)) return s;
  if (s == SX_NO_SERVICES || s == SX_GUIDE_END) return QMX_SUCCESS;
  Copy(book->fileNames[0], PB_FILE_NAME, it.name);
  if (s != QMX_SUCCESS && s != SX_MORE) {  // another warning: the name kept unchecked
    book->fileCount = 1;
    return QMX_SUCCESS;
  }
  int32_t held = 1;
  bool lastPresent = false, examined = false;
  bool more = s == SX_MORE;
  // The name under test sits in slot held - 1. A file without sections lowers held again, so the
  // next name overwrites its slot: with sections only in the first and third of three files, held
  // runs 1, 2, 1, 2 and those two names remain.
  for (;;) {
    char *name = book->fileNames[held - 1];
    examined = true;
    // The path is built in the walker itself, because krm_InitSequentialMode starts from
    // walk->pagePath when no tagged file is kept.
    const bool made = krm_PageFilePath(name, walk->pagePath) != 0;
    lastPresent = made && fe_CheckFilePresence(walk->pagePath) != 0;
    int32_t sections = 0;
    if (lastPresent) {
      s = LoadInto(book, walk, walk->pagePath);
      if (Fatal(s)) return s;
      int32_t at[2];
      if (htk_getCommentPos(&walk->page, 0, book->portName, at) == QMX_SUCCESS) {
        book->kind = PB_TAGGED;
        walk->kind = PB_TAGGED;
        sections = CountSections(book, walk);
      }
    }
    if (sections > 0) {
      book->sectionCount = static_cast<uint16_t>(std::min(book->sectionCount + sections, 0xFFFF));
    } else {
      held--;
    }
    if (!more || held >= PB_FILE_NAMES - 1) break;
    s = sx_GetExternFileName(&portDb->sxDraw, port.code, 0, &it);
    if (s == SX_NO_SERVICES || s == SX_GUIDE_END) break;
    if (Fatal(s)) return s;
    if (s != QMX_SUCCESS && s != SX_MORE) break;
    Copy(book->fileNames[held], PB_FILE_NAME, it.name);
    held++;
    more = s == SX_MORE;
  }
  book->fileCount = static_cast<uint16_t>(held);
  // fileCount stays 0 for a sequential book, and krm_OpenHTMLPage relies on that to tell it from a
  // tagged one.
  if (held == 0 && examined && lastPresent) {
    s = krm_InitSequentialMode(book, walk, 1);
    if (Fatal(s)) return s;
    if (book->pageCount != 0) {
      book->kind = PB_SEQUENTIAL;
      walk->kind = PB_SEQUENTIAL;
      // The sequential book opens on the file the port names.
      Copy(book->fileNames[0], PB_FILE_NAME, it.name);
    }
  }
  return QMX_SUCCESS;
}

// ---- Sequential books ----------------------------------------------------------------------

QMX_Status krm_InitSequentialMode(PilotBookInfo *book, PilotWalkInfo *walk, int32_t mode)
{
  char work[PB_PATH];
  // Mode 1 takes the path in walk->pagePath; any other mode resolves the selected link's target
  // against that page's directory. Either way the path in work is then split into directory,
  // extension and page name.
  if (mode == 1) {
    Copy(work, sizeof work, walk->pagePath);
  } else {
    char dir[PB_PATH];
    Copy(dir, sizeof dir, walk->pagePath);
    char *cut = std::max(std::strrchr(dir, '/'), std::strrchr(dir, '\\'));
    if (cut != nullptr)
      cut[1] = '\0';
    else
      dir[0] = '\0';
    char url[HTK_TARGET_COPY];
    Copy(url, sizeof url, walk->link.target);
    fe_DostoUnixFilePath(url, url);
    const char *rest = url;
    // One leading step up is resolved here: from /c/pb/ab/ the target ../cd/12.htm gives
    // /c/pb/cd/12.htm. A second ".." stays in the text and is refused below.
    if (std::strncmp(url, "../", 3) == 0) {
      const size_t n = std::strlen(dir);
      if (n > 1) {
        dir[n - 1] = '\0';
        char *up = std::strrchr(dir, '/');
        if (up != nullptr) up[1] = '\0';
      }
      rest = url + 3;
    }
    // A link leads nowhere off the card: no further step back, nothing outside the card.
    char root[CFA_PATH_MAX];
    cfa_GetPath(CFA_DIR_ROOT, root);
    const size_t rn = std::strlen(root);
    // The character after the root must be a slash, otherwise a root of /card would also accept
    // /card2/1.htm.
    if (!Join(work, sizeof work, dir, rest) || std::strstr(work, "..") != nullptr ||
        std::strncmp(work, root, rn) != 0 || work[rn] != '/') {
      // A refused link returns success with shown at 0, which krm_SelectCurrentHyperLink answers
      // with the message.
      Join(walk->pagePath, sizeof walk->pagePath, dir, "");
      walk->shown = 0;
      book->pageCount = 0;
      walk->extension[0] = '\0';
      book->seqDir[0] = '\0';
      return QMX_SUCCESS;
    }
  }
  char *cut = std::max(std::strrchr(work, '/'), std::strrchr(work, '\\'));
  char name[PB_PATH];
  Copy(name, sizeof name, cut != nullptr ? cut + 1 : work);
  char *dot = std::strchr(name, '.');
  if (dot != nullptr) {
    // Holds the dot and three characters, so .html is kept as .htm. The zeroed array supplies the
    // terminator that strncpy leaves out when it copies all four.
    char ext[8] = {0};
    std::strncpy(ext, dot, 4);
    Copy(walk->extension, sizeof walk->extension, ext);
    *dot = '\0';
  }
  walk->pageIndex = static_cast<int16_t>(ut_atoi(name));
  fe_strlwr(name, name);
  if (cut != nullptr)
    cut[1] = '\0';
  else
    work[0] = '\0';
  fe_DostoUnixFilePath(work, work);
  // The directory keeps its closing separator, or is empty, so page paths are made by plain
  // appending.
  Copy(book->seqDir, sizeof book->seqDir, work);
  return krm_StoreSeqFiles(book, walk, name);
}

QMX_Status krm_StoreSeqFiles(PilotBookInfo *book, PilotWalkInfo *walk, const char *name)
{
  const int32_t asked = ut_atoi(name);
  walk->pageIndex = static_cast<int16_t>(asked);
  book->pageCount = 0;
  walk->shown = 0;
  walk->indexPresent = 0;
  walk->lastPage = 0;
  walk->firstPage = 100;
  char path[PB_PATH];
  // .htm is preferred to .pbp, and the extension found here also decides which files the listing
  // below counts.
  if (Join(path, sizeof path, book->seqDir, name, ".htm") && fe_CheckFilePresence(path)) {
    Copy(walk->extension, sizeof walk->extension, ".htm");
  } else if (Join(path, sizeof path, book->seqDir, name, ".pbp") && fe_CheckFilePresence(path)) {
    Copy(walk->extension, sizeof walk->extension, ".pbp");
  } else {
    // With pageCount left at 0, krm_InitPilotBook does not make the book a sequential one.
    Join(walk->pagePath, sizeof walk->pagePath, book->seqDir, name, ".htm");
    return QMX_SUCCESS;
  }
  walk->shown = 1;
  // The asked page is the current one, wherever the listing meets the index.
  Copy(walk->pagePath, sizeof walk->pagePath, path);
  char pattern[PB_PATH + 8];
  if (!Join(pattern, sizeof pattern, book->seqDir, "*", walk->extension)) return QMX_SUCCESS;
  static PcFindData f;
  int32_t highest = 0;
  bool any = false;
  for (int ok = pc_gfirst(&f, pattern); ok; ok = pc_gnext(&f)) {
    char lower[9];
    // fe_strlwr writes no terminator, so the zeroes have to be there first, on each round.
    std::memset(lower, 0, sizeof lower);
    fe_strlwr(f.name, lower);
    int32_t number;
    if (std::strcmp(lower, "index") == 0) {
      walk->indexPresent = 1;
      // The index page counts as page -1, which krm_DisplayHTMLPage turns back into the name
      // "index". It thereby becomes the first page of the book.
      number = -1;
    } else {
      number = ut_atoi(lower);
      if (number > 0x7FFF) continue;  // no page number of a 16-bit index
      highest = std::max(highest, number);
      any = true;
    }
    if (number < walk->firstPage) walk->firstPage = static_cast<int16_t>(number);
    if (number > walk->lastPage) walk->lastPage = static_cast<int16_t>(number);
  }
  pc_gdone(&f);
  // The count comes from the highest number, not from the number of files: pages 1, 2 and 5 with
  // an index give 5 + 1 = 6, firstPage -1 and lastPage 5.
  int32_t count = any ? highest : 0;
  if (walk->indexPresent) count++;
  book->pageCount = static_cast<uint16_t>(count);
  return QMX_SUCCESS;
}
