// Showing the pilot book's pages and sections and walking through them:
// next and previous across page files, the book's index page, links and
// scrolling.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chart/card/cfa_card.h"
#include "gui/graphics/gr_text.h"
#include "portguide/pilot/pg_pilot.h"
#include "portguide/pilot/pg_pilot_windows.h"

namespace {

bool Fatal(QMX_Status s) { return qmx_IsFatal(s); }

// These warnings tell that a comment search found nothing. krm_NavigateProcess takes them as the
// signal to go on in another page file, so they must be kept apart from drawing warnings.
bool NoSection(QMX_Status s)
{
  return s == HTK_NO_PREVIOUS_COMMENT || s == HTK_NO_NEXT_COMMENT || s == HTK_NO_COMMENT_MATCH;
}

// A page file's section was found and drawn: any status but a fatal one or
// "no section of the port here" (a line cut at the page area's edge gives
// the drawing's clip warning, and the section is shown all the same).
bool SectionShown(QMX_Status s) { return !Fatal(s) && !NoSection(s); }

bool Join(char *dst, size_t size, const char *a, const char *b, const char *c = "")
{
  const int n = std::snprintf(dst, size, "%s%s%s", a, b, c);
  if (n < 0 || static_cast<size_t>(n) >= size) {
    dst[0] = '\0';
    return false;
  }
  return true;
}

int32_t Font11Height(void)
{
  const int32_t h = gr_GetFontHeight(11);
  // A height that is not positive is replaced by 11, so that the scroll step worked out from it is
  // not lost.
  return h > 0 ? h : 11;
}

void Clip(PilotBookInfo *book)
{
  // 466 is the 480 of the window less the 14 of the scroll bar.
  if (book->gc != nullptr) gr_SetClipArea(book->gc, 0, 0, 466, PB_VIEW_H);
}

QMX_Status Draw(PilotBookInfo *book, PilotWalkInfo *walk, const int32_t *end)
{
  // Without a graphics context nothing is drawn and the walk still counts as successful, so
  // positions are kept up either way.
  if (book->gc == nullptr) return QMX_SUCCESS;
  const int32_t origin[2] = {std::max(walk->viewX, 0), std::max(walk->viewY, 0)};
  return htk_drawPage(&walk->page, book->gc, origin, end, 1);
}

QMX_Status Unable(PilotWalkInfo *walk)
{
  // An absent page is no fatal error: the status returned is that of the message, and callers have
  // to look at walk->shown to learn that no page is up.
  walk->shown = 0;
  return krm_PrintMessage();
}

QMX_Status Refresh(void) { return WN_WinRefresh(&KRM3PilotBook.win, 1, &scrfull); }

// Loads a page file into the walker: initialised, formatted, loaded, its first link selected.
QMX_Status Load(PilotBookInfo *book, PilotWalkInfo *walk, const char *path)
{
  QMX_Status s = htk_initHtml_Page_Info(&walk->page);
  if (!Fatal(s)) s = krm_HtmlPageFormat(book, walk);
  if (Fatal(s)) return s;
  const int32_t view[2] = {book->viewWidth, book->viewHeight};
  s = htk_loadPage(view, path, &walk->page);
  if (Fatal(s)) return s;
  // The old link belongs to the page just replaced. It is cleared so that nothing of it remains
  // when the new page has no link to select.
  std::memset(&walk->link, 0, sizeof walk->link);
  return htk_activateHyperLink(&walk->page, 0, &walk->link);
}

void EndName(const PilotBookInfo *book, char *out, size_t size) { Join(out, size, "END ", book->portName); }

}  // namespace

// For a tagged page, mode picks the section: 0 the first, 1 the one before and 2 the one after the
// page's current comment. A numbered page ignores it and is drawn from the top.
QMX_Status krm_DisplayPage(PilotBookInfo *book, PilotWalkInfo *walk, const char *path, int32_t kind, int32_t mode)
{
  QMX_Status s = Load(book, walk, path);
  if (Fatal(s)) return s;
  walk->kind = kind;
  if (kind == PB_TAGGED) return krm_DisplayTagSection(book, walk, mode);
  walk->viewX = 0;
  // 1 is the top of a numbered page, the value at which krm_HTMLMoveOptEvt refuses to move further
  // up.
  walk->viewY = 1;
  Clip(book);
  return Draw(book, walk, nullptr);
}

QMX_Status krm_DisplayTagSection(PilotBookInfo *book, PilotWalkInfo *walk, int32_t mode)
{
  int32_t at[2] = {0, 0};
  QMX_Status s = htk_getCommentPos(&walk->page, mode, book->portName, at);
  // Returns before the walker's positions are touched, so when the file has no such section the
  // caller can search the other files from an unchanged place.
  if (Fatal(s) || NoSection(s)) return s;
  walk->viewX = at[0];
  walk->viewY = at[1];
  walk->startX = at[0];
  walk->startY = at[1];
  char end[PB_PORT_NAME + 8];
  EndName(book, end, sizeof end);
  int32_t stop[2] = {0, 0};
  s = htk_getCommentPos(&walk->page, 2, end, stop);
  if (Fatal(s)) return s;
  walk->endX = stop[0];
  walk->endY = stop[1];
  int32_t back[2];
  // The search for the end moved the current comment past this section's start. Going back onto
  // the start lets the next call with 2 find the following section and the next call with 1 the
  // preceding one.
  s = htk_getCommentPos(&walk->page, 1, book->portName, back);
  if (Fatal(s)) return s;
  Clip(book);
  if (walk->viewX > 0) walk->viewX = 0;
  walk->endX = walk->startX + 465;
  // A section that fills the area is drawn without an end. A shorter one gets its end, so that
  // what follows it in the file is not shown: with viewY 300, an endY of 400 is passed on and one
  // of 500 is not.
  if (walk->endY >= walk->viewY + 175) return Draw(book, walk, nullptr);
  const int32_t endAt[2] = {walk->endX, walk->endY};
  return Draw(book, walk, endAt);
}

QMX_Status krm_DisplayHTMLPage(PilotBookInfo *book, PilotWalkInfo *walk, int32_t kind, int32_t index, int32_t mode)
{
  char path[PB_PATH];
  if (kind == PB_TAGGED) {
    if (index < 0 || index >= PB_FILE_NAMES || krm_PageFilePath(book->fileNames[index], path) == 0 ||
        !fe_CheckFilePresence(path)) {
      // The path of the absent file is still recorded, so pagePath names the page that was asked
      // for.
      if (index >= 0 && index < PB_FILE_NAMES) krm_PageFilePath(book->fileNames[index], walk->pagePath);
      return Unable(walk);
    }
    std::memcpy(walk->pagePath, path, sizeof path);
    return krm_DisplayPage(book, walk, path, PB_TAGGED, mode);
  }
  // Missing numbered pages are stepped over towards the selected item, never
  // past the first or last page of the book.
  const int32_t item = krm_GetPilotIndex();
  // With Next selected, pages 3 and 6 present and 4 asked for, this tries 4 and 5 and shows 6;
  // pageIndex follows each try. With Previous selected, a missing page 0 leads on to -1, the
  // index, if the book has one. With Index selected no page is stepped over. The bounds lastPage
  // and firstPage end the loop.
  for (;;) {
    char number[16];
    if (index == -1)
      std::snprintf(number, sizeof number, "index");
    else
      std::snprintf(number, sizeof number, "%d", index);
    const bool made = Join(path, sizeof path, book->seqDir, number, walk->extension);
    walk->pageIndex = static_cast<int16_t>(index);
    if (made && fe_CheckFilePresence(path)) break;
    if (item == 1 && index < walk->lastPage)
      index++;
    else if (item == 2 && index > walk->firstPage)
      index--;
    else {
      if (made) std::memcpy(walk->pagePath, path, sizeof path);
      return Unable(walk);
    }
  }
  std::memcpy(walk->pagePath, path, sizeof path);
  walk->shown = 1;
  return krm_DisplayPage(book, walk, path, PB_SEQUENTIAL, mode);
}

QMX_Status krm_OpenHTMLPage(PilotBookInfo *book, PilotWalkInfo *walk)
{
  walk->shown = 1;
  krm_PilotPageGC();
  QMX_Status s = WN_DAClearAll(&KRM3PilotBook.win, 0, &scrfull);
  if (!Fatal(s)) s = Refresh();
  if (Fatal(s)) return s;
  if (book->fileCount > 0) {
    // In a tagged book pageCount is the number of page files, which
    // krm_SearchTagSectionInOtherPages uses as its limit.
    book->pageCount = book->fileCount;
    for (int32_t i = 0; i < book->fileCount; i++) {
      s = krm_DisplayHTMLPage(book, walk, PB_TAGGED, i, 0);
      if (Fatal(s)) return s;
      if (SectionShown(s) || walk->shown == 0) {  // an absent file counts as the shown one
        walk->pageIndex = static_cast<int16_t>(i);
        walk->kind = PB_TAGGED;
        break;
      }
    }
    return Refresh();
  }
  if (walk->kind == PB_SEQUENTIAL) {
    // Lists the directory again from walk->pagePath, which the window's opening has set to the
    // book's first file. This also sets the pageIndex shown next.
    s = krm_InitSequentialMode(book, walk, 1);
    if (Fatal(s)) return s;
    s = krm_DisplayHTMLPage(book, walk, PB_SEQUENTIAL, walk->pageIndex, 0);
    if (Fatal(s)) return s;
    return Refresh();
  }
  return QMX_SUCCESS;
}

// The caller changes sectionIndex or pageIndex before calling. For a numbered page that change
// alone decides what is shown; direction matters only for tagged sections.
QMX_Status krm_NavigateProcess(PilotBookInfo *book, PilotWalkInfo *walk, int32_t direction)
{
  QMX_Status s;
  if (walk->kind == PB_TAGGED) {
    s = krm_DisplayTagSection(book, walk, direction);
    if (NoSection(s)) s = krm_SearchTagSectionInOtherPages(book, walk, direction);
  } else {
    s = krm_DisplayHTMLPage(book, walk, PB_SEQUENTIAL, walk->pageIndex, 0);
  }
  if (Fatal(s)) return s;
  // A numbered page that could not be shown keeps shown at 0, so the focus cannot move onto the
  // message.
  if (walk->kind == PB_TAGGED || walk->shown) walk->shown = 1;
  const QMX_Status r = Refresh();
  return Fatal(r) ? r : s;
}

QMX_Status krm_SearchTagSectionInOtherPages(PilotBookInfo *book, PilotWalkInfo *walk, int32_t direction)
{
  if (direction == 2) {
    // pageIndex changes only once a section has been shown, so a search that finds nothing does
    // not lose the current file's number.
    for (int32_t i = walk->pageIndex + 1; i < book->pageCount; i++) {
      const QMX_Status s = krm_DisplayHTMLPage(book, walk, PB_TAGGED, i, 0);
      if (Fatal(s)) return s;
      if (SectionShown(s) && walk->shown) {
        walk->pageIndex = static_cast<int16_t>(i);
        return s;
      }
    }
    return QMX_SUCCESS;
  }
  if (walk->pageIndex < 0) return QMX_SUCCESS;
  QMX_Status s = QMX_SUCCESS;
  // krm_MovePreviousPageTag lowers pageIndex itself on each try, so the loop only bounds the
  // tries: from file 2 it can look into files 1 and 0, and the last try then finds nothing before
  // file 0.
  for (int32_t n = walk->pageIndex + 1; n > 0; n--) {
    s = krm_MovePreviousPageTag(book, walk, 1);
    if (Fatal(s) || s == QMX_SUCCESS) return s;
  }
  return s;
}

// Loads a file and puts the walker on its last section, because walking backwards enters a file
// from its end. A bad index or path gives the same status as a file without sections, so the
// caller simply goes on.
QMX_Status krm_GetPageLastTag(PilotBookInfo *book, PilotWalkInfo *walk, int32_t index)
{
  if (index < 0 || index >= PB_FILE_NAMES || krm_PageFilePath(book->fileNames[index], walk->pagePath) == 0)
    return HTK_NO_COMMENT_MATCH;
  QMX_Status s = Load(book, walk, walk->pagePath);
  if (Fatal(s)) return s;
  int32_t at[2];
  s = htk_getCommentPos(&walk->page, 0, book->portName, at);
  while (s == QMX_SUCCESS) s = htk_getCommentPos(&walk->page, 2, book->portName, at);
  if (Fatal(s)) return s;
  // Once past the last start comment: one step back onto it.
  walk->page.currentComment = walk->page.commentCount;
  s = htk_getCommentPos(&walk->page, 1, book->portName, at);
  if (s == QMX_SUCCESS) {
    walk->viewX = at[0];
    walk->viewY = at[1];
  }
  return s;
}

// Moves to the section before the current one, in this file or as the last of the file before,
// then draws and refreshes. toStart 0 shows the section's end, as needed when scrolling up into
// it; otherwise its beginning is shown.
QMX_Status krm_MovePreviousPageTag(PilotBookInfo *book, PilotWalkInfo *walk, int32_t toStart)
{
  int32_t at[2] = {0, 0};
  QMX_Status s = htk_getCommentPos(&walk->page, 1, book->portName, at);
  if (Fatal(s)) return s;
  if (NoSection(s)) {
    if (walk->pageIndex > 0) {
      // Stays lowered even when that file has no section, so that the next try goes on to the file
      // before it.
      walk->pageIndex--;
      s = krm_GetPageLastTag(book, walk, walk->pageIndex);
      if (Fatal(s)) return s;
      if (NoSection(s)) return s;  // no section in that file: the caller goes on
    } else {
      return s;
    }
  } else {
    walk->viewX = at[0];
    walk->viewY = at[1];
  }
  walk->kind = PB_TAGGED;
  walk->shown = 1;
  char end[PB_PORT_NAME + 8];
  EndName(book, end, sizeof end);
  int32_t stop[2] = {0, 0};
  s = htk_getCommentPos(&walk->page, 2, end, stop);
  if (Fatal(s)) return s;
  walk->endX = stop[0];
  walk->endY = stop[1];
  // Back onto the start comment after the search for the end, for the same reason as in
  // krm_DisplayTagSection.
  s = htk_getCommentPos(&walk->page, 1, book->portName, at);
  if (Fatal(s)) return s;
  if (s == QMX_SUCCESS) {
    walk->viewX = at[0];
    walk->viewY = at[1];
  }
  walk->startX = walk->viewX;
  walk->startY = walk->viewY;
  if (toStart == 0) {
    // Places the section's last lines at the bottom of the view, but does not go above its start
    // when it is shorter than the view.
    walk->viewY = std::max(walk->endY - PB_VIEW_H, walk->startY);
  } else if (walk->endY > walk->startY + PB_VIEW_H) {
    walk->endY = walk->startY + PB_VIEW_H;
  }
  walk->viewX = 0;
  Clip(book);
  walk->endX = walk->startX + 465;
  QMX_Status d;
  if (walk->endY - walk->viewY <= PB_VIEW_H) {
    const int32_t endAt[2] = {walk->endX, walk->endY};
    d = Draw(book, walk, endAt);
  } else {
    d = Draw(book, walk, nullptr);
  }
  if (Fatal(d)) return d;
  const QMX_Status r = Refresh();
  // Drawing warnings are turned into QMX_SUCCESS, because krm_SearchTagSectionInOtherPages takes
  // only that value as a section found.
  return Fatal(r) ? r : QMX_SUCCESS;
}

QMX_Status krm_IndexRead(PilotBookInfo *book, PilotWalkInfo *walk)
{
  // The parent of the page's directory: scanning back, a separator counts 1
  // and ".." takes 2 off, up to the second separator counted.
  const int32_t n = static_cast<int32_t>(std::strlen(walk->pagePath));
  int32_t count = 0, cut = -1;
  // For /c/pb/ab/12.htm the slash before 12 counts 1 and the one before ab counts 2, so the
  // directory becomes /c/pb/ and its index page is looked for.
  for (int32_t i = n - 1; i >= 0; i--) {
    const char c = walk->pagePath[i];
    if (c == '/' || c == '\\') {
      if (++count == 2) {
        cut = i;
        break;
      }
    } else if (c == '.' && i > 0 && walk->pagePath[i - 1] == '.') {
      count -= 2;
      i--;
    }
  }
  char dir[PB_PATH];
  std::memcpy(dir, walk->pagePath, sizeof dir);
  dir[cut + 1] = '\0';
  fe_DostoUnixFilePath(dir, dir);
  char path[PB_PATH];
  char root[CFA_PATH_MAX];
  cfa_GetPath(CFA_DIR_ROOT, root);
  // Without a second separator cut stays -1 and dir becomes empty; such a path, one outside the
  // card or one with ".." left in it gets the message instead of a page.
  const bool onCard = cut > 0 && std::strncmp(dir, root, std::strlen(root)) == 0 && std::strstr(dir, "..") == nullptr;
  for (const char *ext : {".htm", ".pbp"}) {
    if (onCard && Join(path, sizeof path, dir, "index", ext) && fe_CheckFilePresence(path)) {
      // Overwrites the path of the page being left. krm_KRMIIIPilotMenuSelect must have saved it
      // before the call, or leaving the index could not bring it back.
      std::memcpy(walk->pagePath, path, sizeof path);
      walk->shown = 1;
      return krm_DisplayPage(book, walk, path, PB_SEQUENTIAL, 0);
    }
  }
  Join(walk->pagePath, sizeof walk->pagePath, dir, "index", ".htm");
  walk->kind = PB_SEQUENTIAL;
  return Unable(walk);
}

// The caller puts kind back first, since it chooses the branch. shown is the saved state of the
// page: one that was missing before gets the message again instead of a new attempt.
QMX_Status krm_RestorePage(PilotBookInfo *book, PilotWalkInfo *walk, int32_t shown)
{
  if (walk->kind == PB_TAGGED) {
    // The book starts again at its first section.
    walk->sectionIndex = 0;
    walk->pageIndex = 0;
    walk->shown = 1;
    return krm_DisplayHTMLPage(book, walk, PB_TAGGED, 0, 0);
  }
  if (shown == 1) {
    walk->shown = 1;
    return krm_DisplayHTMLPage(book, walk, PB_SEQUENTIAL, walk->pageIndex, 0);
  }
  return Unable(walk);
}

QMX_Status krm_SelectCurrentHyperLink(PilotBookInfo *book, PilotWalkInfo *walk, int32_t *indexAvailable)
{
  QMX_Status s = krm_InitSequentialMode(book, walk, 0);
  if (Fatal(s)) return s;
  // Following a link makes the walk sequential even when it started in a tagged section, since the
  // target is handled as a page in a directory.
  walk->kind = PB_SEQUENTIAL;
  if (walk->shown == 1) {
    char path[PB_PATH];
    std::memcpy(path, walk->pagePath, sizeof path);
    s = krm_DisplayPage(book, walk, path, PB_SEQUENTIAL, 0);
    if (Fatal(s)) return s;
  } else {
    s = krm_PrintMessage();
    if (Fatal(s)) return s;
  }
  // Index is offered unless the page lies directly in the pilot-book directory.
  const char *last = std::strrchr(walk->pagePath, '/');
  const char *before = last;
  if (last != nullptr)
    for (before = last - 1; before >= walk->pagePath && *before != '/'; before--) {}
  // Compares the name between the last two slashes: /c/PB/3.htm gives PB and no Index, while
  // /c/pb/ab/3.htm gives ab and Index is offered.
  const bool inPB = last != nullptr && before >= walk->pagePath && last - before - 1 == 2 &&
                    (before[1] == 'P' || before[1] == 'p') && (before[2] == 'B' || before[2] == 'b');
  *indexAvailable = inPB ? 0 : 1;
  return QMX_SUCCESS;
}

QMX_Status krm_HTMLMoveOptEvt(PilotBookInfo *book, PilotWalkInfo *walk, const FeDialog *dialog)
{
  // 1 and 2 move up and down by five lines, 3 and 4 move between links, and 5 and 6 move down and
  // up by a whole view.
  const int32_t dir = dialog->moveDir;
  const int32_t H = walk->page.m.contentHeight;
  const bool tagged = walk->kind == PB_TAGGED;
  int32_t y = walk->viewY;
  if (dir > 6) return QMX_SUCCESS;
  // At the top or bottom nothing is redrawn. Changing to the neighbouring section is left to the
  // window's code, which tests for it before calling here.
  if ((dir == 1 || dir == 6) && (y == 1 || (tagged && y == walk->startY))) return QMX_SUCCESS;
  if ((dir == 2 || dir == 5) && (y >= H - PB_VIEW_H || (tagged && y >= walk->endY - PB_VIEW_H))) return QMX_SUCCESS;
  const int32_t h = Font11Height();
  const int32_t line = h + walk->page.m.lineSpace;
  if (dir == 1)
    y -= 5 * line;
  else if (dir == 2)
    y += 5 * line;
  else if (dir == 3 || dir == 4) {
    if (walk->page.linkCount == 0) return QMX_SUCCESS;
    // The page file can hold other sections too, so link moves start only from a link inside this
    // one.
    if (tagged && (walk->link.y < walk->startY || walk->link.y > walk->endY)) return QMX_SUCCESS;
    const QMX_Status s = htk_activateHyperLink(&walk->page, dir == 3 ? 1 : 2, &walk->link);
    if (Fatal(s)) return s;
    const int32_t L = walk->link.y;
    // The view follows the link. One above the view is put 10 below the top edge; one within two
    // font heights of the bottom moves the view so that, with a height of 11, its lower edge lies
    // 3 * 11 + 5 = 38 below the link.
    if (L < y)
      y = L - 10;
    else if (L > y + PB_VIEW_H - 2 * h)
      y = L + 3 * h + 5 - PB_VIEW_H;
    y = std::max(y, 0);
  } else if (dir == 5) {
    y += PB_VIEW_H;
    if (y > H) y = H - PB_VIEW_H;
  } else if (dir == 6) {
    y -= PB_VIEW_H;
    if (y <= 0) y = 1;
  }
  if (!tagged) {
    // The lower limit applies only to a page taller than the view; a shorter one stays at 1.
    y = std::max(y, 1);
    if (H > PB_VIEW_H) y = std::min(y, H - PB_VIEW_H);
  } else {
    y = std::max(y, walk->startY);
    y = std::min(y, walk->endY - PB_VIEW_H);
  }
  walk->viewY = std::max(y, 0);
  Clip(book);
  return Draw(book, walk, nullptr);
}
