// The pilot-book window of the port guide: the page area with its scroll
// bar above the Index / Next / Previous line, and the keys of dialogs 34
// (the line), 38 (the page) and 37 (the book's index page).
#include <algorithm>
#include <cstring>

#include "gui/graphics/gr_text.h"
#include "gui/toolkit/wtk_lang.h"
#include "menus/menubar/mm_menubar.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/pilot/pg_pilot.h"
#include "portguide/pilot/pg_pilot_windows.h"
#include "frontend/task/fe_ctx.h"

// Runs the pilot-book window: it makes and shows the draw windows and turns keys into walks
// through the book held in HtmlInfo and WalkInfo. An event moves the selection, section or page
// number first, then has the page drawn, and then brings the line's colours and the scroll bar
// into step. Focus passes between the line, the page and the index by writing dialog->id.
// Selected, NextIndexStatus, GenItem and State carry over from one event to the next, and
// krm_KRMIIIOpenPilotWin sets them before the other events can work on them.
MkDrawWindow KRM3PilotBook;

namespace {

MkDrawWindow Items[4];  // Index, Next, Previous, and the stand-in while the index is shown
MkDrawWindow Scroll;
MkDrawWindow Message;

constexpr int32_t kItemX[3] = {0, 160, 320};
constexpr int32_t kLang[3] = {442, 443, 444};
// Indexed by an item's state: 0 can be chosen, 1 is selected, 2 is not available.
constexpr uint16_t kBack[3] = {0xFFFF, 0x0000, 0xFFFF}, kInk[3] = {0x0000, 0xFFFF, 0x8412},
                   kFrame[3] = {0xFFFF, 0xF800, 0xFFFF};

int32_t LabelX[3];
int32_t Selected;
// 1 while the Index item is on offer. krm_SelectCurrentHyperLink sets it for the page it reaches,
// and opening the window sets it back to 1.
int32_t NextIndexStatus = 1;
// Path, shown flag and kind (Mode) of the page left for the index; krm_PilotIndexLeave puts them
// back.
char Seq_FileName[PB_FILE_NAME];
int32_t Seq_FileStatus = 1;
int32_t Mode;
int32_t GenItem = -1;  // the item the stand-in covers, -1 none
PilotWindowState State;

// Leaves the function on a fatal status only and drops warnings. The do-while makes it one
// statement, so it can stand after an if without braces.
#define TRY(x)                      \
  do {                              \
    const QMX_Status s_ = (x);      \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

QMX_Status Show(MkDrawWindow *w, int32_t x, int32_t y)
{
  // Set before the call, so that a window whose opening reports an error is still closed by Hide.
  w->shown = 1;
  return WN_WinOpen(&w->win, x, y, &scrfull);
}

QMX_Status Hide(MkDrawWindow *w)
{
  // Windows never made or already hidden are passed over, which lets the closing code hide all of
  // them without asking which are up.
  if (!w->made || !w->shown) return QMX_SUCCESS;
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

PilotBookInfo *B() { return &HtmlInfo; }
PilotWalkInfo *W() { return &WalkInfo; }

void Label(int32_t item, char *out) { mk_LangText(kLang[item], out, 9); }

// window and item differ only while the fourth window covers an item. The state is recorded under
// the item, whichever window it is printed in.
QMX_Status PrintItem(int32_t window, int32_t item, int32_t state)
{
  MkDrawWindow *w = &Items[window];
  TRY(mk_MakeDrawWindow(w, 160, 20));
  TRY(WN_WinRefresh(&w->win, 0, &scrfull));
  TRY(WN_DAClearAll(&w->win, 0, &scrfull));
  const ColorRecord back = {WDA_DRAW, kBack[state]};
  TRY(WN_DASetColor(&w->win, 0, &back, &scrfull));
  const RectRecord r = {0, 0, 160, 20};
  TRY(WN_DADrawRectangle(&w->win, 0, &r, &scrfull));
  TRY(mm_SetFocus(&w->win, 0, &r, kFrame[state]));
  const ColorRecord ink = {WDA_DRAW, kInk[state]};
  TRY(WN_DASetColor(&w->win, 0, &ink, &scrfull));
  char text[16];
  Label(item, text);
  TRY(mk_PrintOnDrawWindow(w, 4, std::max(LabelX[item], 0), 0, text));
  if (item >= 0 && item < 3) State.itemState[item] = state;
  return WN_WinRefresh(&w->win, 1, &scrfull);
}

// The window of an item: the stand-in while it covers the item.
QMX_Status Print(int32_t item, int32_t state) { return PrintItem(GenItem == item ? 3 : item, item, state); }

bool NextAvailable()
{
  // sectionIndex counts through the whole book, not within the loaded file, so it is compared with
  // the total over all files.
  if (W()->kind == PB_TAGGED) return B()->sectionCount >= 2 && W()->sectionIndex < B()->sectionCount - 1;
  if (W()->kind == PB_SEQUENTIAL) return B()->pageCount >= 2 && W()->pageIndex != W()->lastPage;
  return false;
}

bool PreviousAvailable()
{
  if (W()->kind == PB_TAGGED) return B()->sectionCount >= 2 && W()->sectionIndex > 0;
  if (W()->kind == PB_SEQUENTIAL) return B()->pageCount >= 2 && W()->pageIndex != W()->firstPage;
  return false;
}

bool Available(int32_t item)
{
  return item == 0 ? NextIndexStatus == 1 : item == 1 ? NextAvailable() : PreviousAvailable();
}

// Sets Next and Previous from the current position and leaves Index alone, which callers print
// themselves.
QMX_Status Highlighter()
{
  TRY(Print(1, NextAvailable() ? (Selected == 1 ? 1 : 0) : 2));
  return Print(2, PreviousAvailable() ? (Selected == 2 ? 1 : 0) : 2);
}

// ---- Scroll bar ---------------------------------------------------------------------------

QMX_Status DrawScroll()
{
  TRY(mk_MakeDrawWindow(&Scroll, 14, 173));
  ToolkitWindow *w = &Scroll.win;
  TRY(WN_WinRefresh(w, 0, &scrfull));
  TRY(WN_DAClearAll(w, 0, &scrfull));
  const ColorRecord frame = {WDA_DRAW, 0x8412};
  TRY(WN_DASetColor(w, 0, &frame, &scrfull));
  const RectRecord track = {0, 0, 14, 173};
  TRY(WN_DADrawHollowRect(w, 0, &track, &scrfull));
  // Without more content than fits there is no thumb, and the test also keeps range above zero for
  // the division below.
  if (State.scrollTotal > State.scrollVisible && State.scrollVisible > 0) {
    const int32_t inner = 169;
    const int32_t h = std::max(8, inner * State.scrollVisible / State.scrollTotal);
    const int32_t range = State.scrollTotal - State.scrollVisible;
    // The track's 173 less 2 at each end leaves 169. With total 700 and visible 175, h is 169 *
    // 175 / 700 = 42 and range is 525. At thumb 0 the rectangle starts at 2 + 169 - 42 = 129, the
    // upper end; at 525, top is 127 and it starts at 2, the lower end.
    const int32_t top = (inner - h) * std::clamp(State.scrollThumb, 0, range) / range;
    const ColorRecord thumb = {WDA_DRAW, static_cast<uint16_t>(State.scrollActive ? 0x000E : 0x8412)};
    TRY(WN_DASetColor(w, 0, &thumb, &scrfull));
    const RectRecord r = {2, 2 + inner - top - h, 10, h};  // y counts upward
    TRY(WN_DADrawRectangle(w, 0, &r, &scrfull));
  }
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status InitScroll(int32_t total)
{
  State.scrollTotal = total;
  State.scrollVisible = PB_VIEW_H;
  State.scrollThumb = 0;
  return DrawScroll();
}

QMX_Status VerticalScroll(int32_t thumb)
{
  // Callers may pass a value beyond either end. Before InitScroll has run scrollVisible is 0, and
  // the thumb is left as it is.
  if (State.scrollVisible != 0)
    State.scrollThumb = std::clamp(thumb, 0, std::max(State.scrollTotal - State.scrollVisible, 0));
  return DrawScroll();
}

QMX_Status SelectScroller(int32_t active)
{
  State.scrollActive = active;
  return DrawScroll();
}

int32_t SectionsTo(int32_t last)  // the sum of the heights of sections 0 .. last
{
  // SectionsTo(n - 1) is the scroll position where section n starts. Heights of 300, 200 and 400
  // put section 2 at 500, and -1 gives 0 for the first section.
  int32_t sum = 0;
  for (int32_t i = 0; i <= last && i < PB_SECTIONS; i++) sum += B()->sectionHeight[i];
  return sum;
}

// An unshown page counts as exactly one view high, so no thumb is drawn for it.
int32_t PageHeight() { return W()->shown ? W()->page.m.contentHeight : PB_VIEW_H; }

QMX_Status RefreshPage() { return WN_WinRefresh(&KRM3PilotBook.win, 1, &scrfull); }

// ---- Focus moves --------------------------------------------------------------------------

QMX_Status ToPage(FeDialog *dialog)
{
  dialog->id = FE_DLG_GUIDE_PILOT_PAGE;
  return SelectScroller(1);
}

QMX_Status BackToGuideMenu(FeDialog *dialog)
{
  dialog->id = FE_DLG_GUIDE_MENU;
  // Takes the highlight off the selected item before the guide's menu gets it.
  if (NextIndexStatus == 1) TRY(Print(Selected, Available(Selected) ? 0 : 2));
  return fe_KRMIIISetMenuItem(krm_GetMenuLocation(), 1, 1);
}

QMX_Status CloseIndex(FeDialog *dialog)
{
  dialog->id = FE_DLG_GUIDE_PILOT_MENU;
  const int32_t item = GenItem;
  // Cleared before the printing, so that later calls of Print go to the item's own window again.
  // That window is printed first and then shown in its old place.
  GenItem = -1;
  TRY(Hide(&Items[3]));
  if (item >= 0) {
    TRY(PrintItem(item, item, NextIndexStatus == 1 ? 1 : 2));
    TRY(Show(&Items[item], kItemX[item], PB_VIEW_H));
  }
  return SelectScroller(0);
}

QMX_Status FollowLink()
{
  W()->viewX = 0;
  W()->viewY = 0;
  // Sets NextIndexStatus as well, so the line and the scroll bar are brought up to date only after
  // it.
  TRY(krm_SelectCurrentHyperLink(B(), W(), &NextIndexStatus));
  State.indexAvailable = NextIndexStatus;
  TRY(Highlighter());
  if (NextIndexStatus == 1) TRY(Print(0, 0));
  TRY(InitScroll(PageHeight()));
  return RefreshPage();
}

// A section change by the page keys of a tagged book: the line follows.
QMX_Status SectionChanged()
{
  Selected = 0;
  if (NextIndexStatus == 1) TRY(Print(0, 0));
  return Highlighter();
}

QMX_Status TagMoveOptionEvent(FeDialog *dialog, int32_t step)
{
  PilotWalkInfo *w = W();
  const int32_t d = dialog->moveDir;
  const int32_t last = B()->sectionCount - 1;
  // Moving up at the top of a section enters the one before at its end. The thumb goes one view
  // above that section's end: with heights 300 and 200, going back into section 0 sets it to 300 -
  // PB_VIEW_H.
  if ((d == 1 || d == 6) && w->viewY == w->startY && w->sectionIndex > 0) {
    w->sectionIndex--;
    TRY(krm_MovePreviousPageTag(B(), w, 0));
    State.scrollThumb = SectionsTo(w->sectionIndex) - PB_VIEW_H;
    return SectionChanged();
  }
  // Moving down at the bottom of a section enters the next at its start, with the thumb at the sum
  // of the heights before it.
  if ((d == 2 || d == 5) && w->viewY >= w->endY - PB_VIEW_H && w->sectionIndex < last) {
    w->sectionIndex++;
    TRY(krm_NavigateProcess(B(), w, 2));
    State.scrollThumb = SectionsTo(w->sectionIndex - 1);
    return SectionChanged();
  }
  (void)step;
  TRY(krm_HTMLMoveOptEvt(B(), w, dialog));
  // The caller has already moved the thumb by a full step; this holds it at the section's last
  // view, where the page itself stops.
  State.scrollThumb = std::min(State.scrollThumb, SectionsTo(w->sectionIndex) - State.scrollVisible);
  return QMX_SUCCESS;
}

}  // namespace

// Also used to make sure that the window exists before drawing. The context belongs to the window
// and must not be freed; null means that the window could not be made.
GrContext *krm_PilotPageGC(void)
{
  if (mk_MakeDrawWindow(&KRM3PilotBook, 480, PB_VIEW_H) != QMX_SUCCESS) return nullptr;
  return &KRM3PilotBook.win.gc;
}

const PilotWindowState *krm_PilotWindowState(void)
{
  // These two fields are copied only here, so readers have to call this function again after an
  // event instead of keeping the pointer.
  State.selected = Selected;
  State.indexAvailable = NextIndexStatus;
  return &State;
}

int32_t krm_GetPilotIndex(void) { return Selected; }

int32_t krm_IsDataPresent(void) { return HtmlInfo.fileCount != 0 || WalkInfo.kind != 0 ? 1 : 0; }

QMX_Status krm_KRMIIIOpenPilotWin(void)
{
  State = PilotWindowState{};
  GenItem = -1;
  // Without a book only the message window is shown. State.open stays 0, so the other windows are
  // neither opened nor closed for it.
  if (!krm_IsDataPresent()) {
    TRY(mk_MakeDrawWindow(&Message, 480, 20));
    TRY(WN_DAClearAll(&Message.win, 0, &scrfull));
    char text[40];
    mk_LangText(452, text, sizeof text);
    TRY(mk_PrintOnDrawWindow(&Message, 4, 5, 1, text));
    State.message = 1;
    return Show(&Message, 0, PB_VIEW_H);
  }
  NextIndexStatus = 1;
  Selected = 0;
  // krm_OpenHTMLPage lists the directory of pagePath, which may still name a page reached in an
  // earlier session of the window.
  if (HtmlInfo.kind == PB_SEQUENTIAL) krm_PageFilePath(HtmlInfo.fileNames[0], WalkInfo.pagePath);
  krm_PilotPageGC();
  TRY(krm_OpenHTMLPage(B(), W()));
  for (int32_t i = 0; i < 3; i++) {
    char text[16];
    Label(i, text);
    // Centres a text of 9 units per character in 90: five characters start at (90 - 45) / 2 = 22.
    // This has to come before the first Print, which uses the value.
    LabelX[i] = (90 - 9 * static_cast<int32_t>(std::strlen(text))) / 2;
  }
  TRY(Print(0, 0));
  TRY(Highlighter());
  // A tagged book has one scroll range over all its sections, a numbered page only its own height.
  TRY(InitScroll(W()->kind == PB_TAGGED ? B()->totalHeight : PageHeight()));
  for (int32_t i = 0; i < 3; i++) TRY(Show(&Items[i], kItemX[i], PB_VIEW_H));
  TRY(Show(&KRM3PilotBook, 0, 0));
  TRY(Show(&Scroll, 465, 1));
  State.open = 1;
  return QMX_SUCCESS;
}

QMX_Status krm_KRMIIIClosePilotWin(void)
{
  // Done even when nothing is open, so that the next opening starts at the first page and section.
  WalkInfo.pageIndex = 0;
  WalkInfo.sectionIndex = 0;
  if (State.message) {
    State.message = 0;
    return Hide(&Message);
  }
  if (!State.open) return QMX_SUCCESS;
  State.open = 0;
  TRY(Hide(&Scroll));
  TRY(Hide(&KRM3PilotBook));
  for (int32_t i = 0; i < 4; i++) TRY(Hide(&Items[i]));
  GenItem = -1;
  return QMX_SUCCESS;
}

QMX_Status krm_KRMIIIPilotProcessEvent(FrontEndDB *, FeDialog *dialog)
{
  dialog->id = FE_DLG_GUIDE_PILOT_MENU;
  Selected = 0;
  // With no Index to select, the focus goes straight on to the page.
  if (NextIndexStatus == 1) return Print(0, 1);
  return ToPage(dialog);
}

QMX_Status krm_PilotCloseforNoFix(void)
{
  // Takes away only the page and its scroll bar. State.open stays set, which is how
  // krm_PilotOpenforNoFix knows to bring them back.
  if (!State.open) return QMX_SUCCESS;
  TRY(Hide(&Scroll));
  return Hide(&KRM3PilotBook);
}

QMX_Status krm_PilotOpenforNoFix(void)
{
  if (!State.open) return QMX_SUCCESS;
  TRY(Show(&KRM3PilotBook, 0, 0));
  return Show(&Scroll, 465, 1);
}

QMX_Status krm_KRMIIIPilotMoveEvt(FrontEndDB *, FeDialog *dialog)
{
  const int32_t d = dialog->moveDir;
  if (d == 1) return BackToGuideMenu(dialog);
  if (d == 2) {
    if (!W()->shown) return QMX_SUCCESS;
    TRY(Print(Selected, 0));
    return ToPage(dialog);
  }
  if (d == 3 || d == 4) {
    if (W()->kind == PB_TAGGED && B()->sectionCount < 2) return QMX_SUCCESS;
    if (W()->kind != PB_TAGGED && B()->pageCount < 2) return QMX_SUCCESS;
    const int32_t old = Selected;
    int32_t next = Selected;
    // Key 4 steps forward and key 3 adds 2, which modulo 3 is one step back. Items not available
    // are passed over: from Next with Previous unavailable, key 4 skips 2 and takes 0.
    for (int32_t k = 0; k < 3; k++) {
      next = (next + (d == 4 ? 1 : 2)) % 3;
      if (next == 0 || Available(next)) break;
    }
    TRY(Print(old, Available(old) ? 0 : 2));
    Selected = next;
    return Print(Selected, 1);
  }
  if (d == 5 || d == 6) return Print(Selected, 1);
  return QMX_SUCCESS;
}

QMX_Status krm_KRMIIIPilotMenuSelect(FrontEndDB *, FeDialog *dialog)
{
  PilotWalkInfo *w = W();
  if (Selected == 0) {
    // Saved before krm_IndexRead replaces the path and kind in the walker.
    Seq_FileStatus = w->shown;
    std::memcpy(Seq_FileName, w->pagePath, sizeof Seq_FileName - 1);
    Seq_FileName[sizeof Seq_FileName - 1] = '\0';
    Mode = w->kind;
    w->shown = 1;
    dialog->id = FE_DLG_GUIDE_PILOT_INDEX;
    TRY(Hide(&Items[0]));
    // From here on Print sends item 0 to the fourth window, which takes the place of the hidden
    // one while the index is up.
    GenItem = 0;
    TRY(PrintItem(3, 0, 0));
    TRY(Show(&Items[3], kItemX[0], PB_VIEW_H));
    TRY(Print(1, 2));
    TRY(Print(2, 2));
    TRY(krm_IndexRead(B(), w));
    TRY(InitScroll(PageHeight()));
    TRY(SelectScroller(w->shown));
    return RefreshPage();
  }
  const bool tagged = w->kind == PB_TAGGED;
  if (Selected == 1) {
    if (!NextAvailable()) return QMX_SUCCESS;
    if (tagged)
      w->sectionIndex++;
    else
      w->pageIndex++;
    // The number has to be changed before this call, because a numbered page is found by pageIndex
    // alone.
    TRY(krm_NavigateProcess(B(), w, 2));
    const bool atEnd = tagged ? w->sectionIndex >= B()->sectionCount - 1 : w->pageIndex >= w->lastPage;
    if (atEnd) {
      TRY(Print(1, 2));
      // Next has just become unavailable, so the selection moves to Previous, or to Index when
      // there is nothing to go back to. The branch for Previous below mirrors this.
      Selected = PreviousAvailable() ? 2 : 0;
      TRY(Print(Selected, 1));
    } else if (tagged ? w->sectionIndex == 1 : w->pageIndex > w->firstPage) {
      TRY(Print(2, 0));
    }
  } else {
    if (!PreviousAvailable()) return QMX_SUCCESS;
    if (tagged)
      w->sectionIndex--;
    else
      w->pageIndex--;
    TRY(krm_NavigateProcess(B(), w, 1));
    const bool atStart = tagged ? w->sectionIndex == 0 : w->pageIndex <= w->firstPage;
    if (atStart) {
      TRY(Print(2, 2));
      Selected = NextAvailable() ? 1 : 0;
      TRY(Print(Selected, 1));
    } else if (tagged ? w->sectionIndex == B()->sectionCount - 2 : w->pageIndex < w->lastPage) {
      TRY(Print(1, 0));
    }
  }
  // The thumb goes to the start of the section within the whole book, while a numbered page gets a
  // new range from its own height.
  if (tagged) return VerticalScroll(SectionsTo(w->sectionIndex - 1));
  return InitScroll(PageHeight());
}

QMX_Status krm_KRMIIIPilotBookMoveEvt(FrontEndDB *, FeDialog *dialog)
{
  PilotWalkInfo *w = W();
  if (!w->shown) return QMX_SUCCESS;
  const int32_t h = gr_GetFontHeight(11) > 0 ? gr_GetFontHeight(11) : 11;
  // The same five lines that krm_HTMLMoveOptEvt moves the page by, so that thumb and page stay
  // together.
  const int32_t step = 5 * (h + w->page.m.lineSpace);
  const int32_t d = dialog->moveDir;
  if (d == 1)
    State.scrollThumb -= step;
  else if (d == 2)
    State.scrollThumb += step;
  else if (d == 5)
    State.scrollThumb += State.scrollVisible;
  else if (d == 6)
    State.scrollThumb -= State.scrollVisible;
  if (w->kind == PB_TAGGED) {
    TRY(TagMoveOptionEvent(dialog, step));
  } else {
    TRY(krm_HTMLMoveOptEvt(B(), w, dialog));
    // A link move scrolls only as far as the link needs, so the thumb is taken from the page's new
    // position.
    if (d == 3 || d == 4) State.scrollThumb = w->viewY;
  }
  if (State.scrollVisible != 0) TRY(VerticalScroll(State.scrollThumb));
  return RefreshPage();
}

QMX_Status krm_GotoSelectedHyperLink(void)
{
  PilotWalkInfo *w = W();
  if (w->page.linkCount == 0) return QMX_SUCCESS;
  if (!w->shown &&
      ((w->kind == PB_SEQUENTIAL && B()->pageCount == 0) || (w->kind == PB_TAGGED && B()->sectionCount == 0)))
    return QMX_SUCCESS;
  // A link selected outside the current section belongs to another part of the file and is not
  // followed.
  if (w->kind == PB_TAGGED && (w->link.y < w->startY || w->link.y > w->endY)) return QMX_SUCCESS;
  return FollowLink();
}

QMX_Status krm_PilotIndexItemSelect(FrontEndDB *, FeDialog *dialog)
{
  PilotWalkInfo *w = W();
  if (!w->shown || w->page.linkCount == 0) return QMX_SUCCESS;
  // The link is followed while the index still covers the item; CloseIndex then prints the item's
  // own window with the new NextIndexStatus.
  TRY(FollowLink());
  TRY(CloseIndex(dialog));
  if (NextIndexStatus != 1) return ToPage(dialog);
  return QMX_SUCCESS;
}

QMX_Status krm_PilotIndexLeave(FrontEndDB *, FeDialog *dialog)
{
  PilotWalkInfo *w = W();
  std::memcpy(w->pagePath, Seq_FileName, sizeof Seq_FileName);
  // Path and kind must be back before krm_RestorePage, which chooses by kind between the first
  // section and the numbered page.
  w->kind = Mode;
  TRY(krm_RestorePage(B(), w, Seq_FileStatus));
  TRY(InitScroll(w->kind == PB_TAGGED ? B()->totalHeight : (Seq_FileStatus == 1 ? PageHeight() : PB_VIEW_H)));
  TRY(RefreshPage());
  TRY(Highlighter());
  return CloseIndex(dialog);
}

QMX_Status krm_PilotBookProcessLeaveEvt(FrontEndDB *, FeDialog *dialog)
{
  dialog->id = FE_DLG_GUIDE_PILOT_MENU;
  TRY(SelectScroller(0));
  // Moves on the page can leave the selected item without a target, so the selection falls back to
  // Index; if that is not offered either, the focus returns to the guide's menu.
  if ((Selected != 0 && !Available(Selected)) || (!W()->shown && W()->kind == PB_SEQUENTIAL)) Selected = 0;
  if (Selected == 0 && NextIndexStatus != 1) return BackToGuideMenu(dialog);
  return Print(Selected, 1);
}

QMX_Status krm_PilotSubDlgProcessLeave(FrontEndDB *ctx, FeDialog *dialog)
{
  // Closes only the index line; bringing back the page that was left is the work of
  // krm_PilotIndexLeave.
  if (dialog->id == FE_DLG_GUIDE_PILOT_INDEX) return CloseIndex(dialog);
  return krm_PilotBookProcessLeaveEvt(ctx, dialog);
}
