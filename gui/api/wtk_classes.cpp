// The event tables of the System and the Window class, the handlers every
// widget class shares, and the class table through which the core reaches
// each widget class.
#include "gui/widgets/wdg_classes.h"
#include "gui/toolkit/wtk_control.h"
#include "gui/toolkit/wtk_lang.h"
#include "gui/toolkit/wtk_screen.h"
#include "gui/toolkit/wtk_window.h"

namespace TE = ToolkitEvent;

namespace {

// Every slot starts as win_EventFilter, so an event that a class does not handle still reaches a
// function and never a null pointer. The builders below take this filled table and overwrite the
// slots of their own class. The System and Window tables are then exported as constants, the
// generic one is handed out by copy, and the class table at the end leads from a class to its
// definition.
constexpr WtkEventTable wtk_SUB_EmptyTable()
{
  WtkEventTable t{};
  for (WtkHandler &h : t) h = win_EventFilter;
  return t;
}

constexpr WtkEventTable wtk_SUB_SystemTable()
{
  WtkEventTable t = wtk_SUB_EmptyTable();
  // Event numbers count from 1 and the table from 0, hence the - 1 on each index; an event
  // numbered 0 has no slot.
  t[TE::AddFont - 1] = win_SystemAddFont;
  t[TE::AddGBitmapTable - 1] = win_SystemAddGBitmapTable;
  t[TE::AddLangTable - 1] = win_SystemAddLangTable;
  t[TE::AddPatternTable - 1] = win_SystemAddPatternTable;
  t[TE::SetCodeTable - 1] = win_SystemSetCodeTable;
  t[TE::LangChange - 1] = win_SystemLangChange;
  t[TE::PolygonOp - 1] = win_SystemPolygonOp;
  t[TE::ResetVideoMode - 1] = win_SystemResetVideoMode;
  t[TE::SetVideoMode - 1] = win_SystemSetVideoMode;
  return t;
}

constexpr WtkEventTable wtk_SUB_WindowTable()
{
  WtkEventTable t = wtk_SUB_EmptyTable();
  t[TE::AttachGC - 1] = win_WindowAttachGC;
  t[TE::DetachGC - 1] = win_WindowDetachGC;
  t[TE::Draw - 1] = win_WindowDraw;
  t[TE::GetDimension - 1] = win_WindowGetDimension;
  t[TE::GetPosition - 1] = win_WindowGetPosition;
  t[TE::Hide - 1] = win_WindowHide;
  t[TE::KbdIgnore - 1] = win_WindowKbdIgnore;
  // LangChange, SetDimension and SetTitle are handled here but not in the generic table, where
  // they stay with win_EventFilter until a widget class puts in its own handler.
  t[TE::LangChange - 1] = win_WindowLangChange;
  t[TE::Refresh - 1] = win_WindowRefresh;
  t[TE::RefreshReq - 1] = win_WindowRefreshReq;
  t[TE::SetColor - 1] = win_WindowSetColor;
  t[TE::SetDimension - 1] = win_WindowSetDimension;
  t[TE::SetPosition - 1] = win_WindowSetPosition;
  t[TE::SetRefreshMode - 1] = win_WindowSetRefreshMode;
  t[TE::SetTitle - 1] = win_WindowSetTitle;
  t[TE::Show - 1] = win_WindowShow;
  t[TE::UsePttrnFlag - 1] = win_WindowSetUsePttrnFlag;
  return t;
}

constexpr WtkEventTable wtk_SUB_GenericTable()
{
  WtkEventTable t = wtk_SUB_EmptyTable();
  t[TE::AttachGC - 1] = win_GenCtrlAttachGC;
  t[TE::DetachGC - 1] = win_GenCtrlDetachGC;
  t[TE::AttachWin - 1] = win_GenCtrlAttachWin;
  t[TE::DetachWin - 1] = win_GenCtrlDetachWin;
  t[TE::Draw - 1] = win_GenCtrlDrawHandler;
  t[TE::GetDimension - 1] = win_GenCtrlGetDimension;
  t[TE::GetPosition - 1] = win_GenCtrlGetPosition;
  t[TE::Hide - 1] = win_GenCtrlHide;
  t[TE::KbdIgnore - 1] = win_GenCtrlKbdIgnore;
  t[TE::Refresh - 1] = win_GenCtrlRefreshHandler;
  t[TE::RefreshReq - 1] = win_GenCtrlRefreshReq;
  t[TE::ResetAttrib - 1] = win_GenCtrlResetAttribHandler;
  t[TE::SetAttrib - 1] = win_GenCtrlSetAttribHandler;
  t[TE::SetColor - 1] = win_GenCtrlSetColorHandler;
  t[TE::SetPosition - 1] = win_GenCtrlSetPosition;
  t[TE::SetRefreshMode - 1] = win_GenCtrlSetRefreshMode;
  t[TE::Show - 1] = win_GenCtrlShow;
  t[TE::UsePttrnFlag - 1] = win_GenCtrlSetUsePttrnFlag;
  return t;
}

// Being constexpr, the table is built by the compiler, and an index outside it fails the build.
constexpr WtkEventTable kGenericTable = wtk_SUB_GenericTable();

// Refuses with WTK_ERR_CLASS whatever the arguments, so kWindowClass has a callable init entry
// although a window cannot be made this way.
QMX_Status wtk_SUB_WindowInitAsWidget(WidgetHandle *, WidgetHandle *, void *, const void *) { return WTK_ERR_CLASS; }

}  // namespace

const WtkEventTable SystemProcessEventTable = wtk_SUB_SystemTable();
// kWindowClass keeps the pointer that data() returns, so this table has to live as long as the
// program; a temporary would leave that pointer dangling.
const WtkEventTable WindowProcessEventTable = wtk_SUB_WindowTable();

// Returns by value: a caller may replace entries in its copy without changing kGenericTable or the
// copy of another class.
WtkEventTable win_GenericCtrlEventTable(void) { return kGenericTable; }

// Windows are created by Init, never as widgets of another window.
static const WidgetClassDef kWindowClass = {
    WindowProcessEventTable.data(),
    wtk_SUB_WindowInitAsWidget,
    sizeof(WindowCore),
    sizeof(WinInit),
    wgl_DrawOnW,
    nullptr,
    nullptr,
};

// The position in the list is the index of the class, without the - 1 of the events, so an entry
// put in the middle shifts all later classes. Slot 0 is null and must be ruled out before use. Too
// few entries would leave null pointers at the end; too many do not compile.
const WidgetClassDef *WidgetClassTable[WTK_CLASSES] = {
    nullptr,         &kWindowClass,   &TextLabelClass,  &LangLabelClass, &TextAreaClass,  &DrawAreaClass,
    &ChartAreaClass, &TextListClass,  &GBitmapClass,    &LineClass,      &RectangleClass, &UpdFieldClass,
    &ProgBarClass,   &TextFieldClass, &ChoiceListClass, &MenuListClass,
};
