// The calls the menus make up to the features above them: the fishfinder's
// page, windows, dialogs and engine settings, the port guide's go-to-port
// dialog, and the tide windows' station and fields. The menus
// own this table and include nothing above them; the shell fills it at
// start (shell/startup/sh_upcalls.h), before any task runs.
//
// A slot left empty (a test or tool that runs the menus alone) takes what
// the menus alone do, as said at each slot: the feature is simply not there.
//
//   static const MmUpcalls upcalls = {.fishfinderShown = ff_GetFishFinderView};
//   mm_SetUpcalls(&upcalls);   // used in place: the table must outlive its use
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "kernel/utilities/ut_upcall_table.h"

struct FrontEndDB;
struct MmFrameWindow;
struct SerrindexContext;

// A handler of the dialog dispatch and the name it is reported by
// (mm_LastDialogHandler).
struct MmDialogCall {
  QMX_Status (*fn)(FrontEndDB *ctx);
  const char *name;
};
// The ENTER, exit and cursor handlers of one dialog id.
struct MmDialogRow {
  MmDialogCall enter, exit, cursor;
};

// A dispatch call by its function's name; the second form passes the
// further arguments after the context.
#define MM_DIALOG_CALL(fn)                                 \
  MmDialogCall                                             \
  {                                                        \
    [](FrontEndDB *c) -> QMX_Status { return fn(c); }, #fn \
  }
#define MM_DIALOG_CALL_WITH(fn, ...)                                    \
  MmDialogCall                                                          \
  {                                                                     \
    [](FrontEndDB *c) -> QMX_Status { return fn(c, __VA_ARGS__); }, #fn \
  }

// The frame windows of the fishfinder menu's tabs and sub-windows: frame
// numbers 35-55 of the setup frames.
enum : int32_t { MM_FF_FRAME_FIRST = 35, MM_FF_FRAME_COUNT = 21 };

struct MmUpcalls {
  // ---- Dialogs -------------------------------------------------------------------------------
  // The dispatch row of a dialog a feature above the menus owns (the go-to-
  // port dialog 3, the fishfinder's 56-73 and 134-163, the controller's page
  // selection window 166); null for any other id. Empty: no such dialog; its keys reach no handler and its exit
  // takes the default leave.
  const MmDialogRow *(*dialogRow)(int32_t id);

  // ---- Port guide ----------------------------------------------------------------------------
  // The menu bar's "Port" item: the go-to-port dialog opened, closed, and
  // given the focus from the bar. Empty: nothing shown, success.
  QMX_Status (*openPort)(FrontEndDB *ctx);
  QMX_Status (*closePort)(FrontEndDB *ctx);
  QMX_Status (*focusPort)(FrontEndDB *ctx);

  // ---- Tides ---------------------------------------------------------------------------------
  // The station the pick found (qualifier 5 tide, 6 current, and its site
  // code) kept for the tide windows. Empty: no tide windows, nothing kept.
  void (*pickStation)(int32_t qualifier, int32_t siteCode);
  // The local time offset (signed HHMMSS) the predictions of a port-database
  // context use. Empty: no predictions, success.
  QMX_Status (*setTideTimeOffset)(SerrindexContext *ctx, int32_t offsetHhmmss);
  // The tide windows' bad-value marks dropped after a language change, so
  // that the next update writes them in the new fonts. Empty: no tide
  // windows, nothing to drop.
  void (*resetTideFields)(void);
  // Sun and moon of the tide information page computed again at its next
  // update, after the time reference changed. Empty: no page, success.
  QMX_Status (*resetSunMoon)(void);
  // The tide information page (navigation window 25) refreshed with the
  // fix and the nearest tide stations. Empty: no page, success.
  QMX_Status (*updateTideInfo)(FrontEndDB *ctx);

  // ---- Fishfinder ----------------------------------------------------------------------------
  // 1 when the engine is initialised. Empty: 0 (no engine), so a depth or
  // temperature taken from the fishfinder shows as missing.
  int32_t (*fishfinderReady)(void);
  // 1 while the fishfinder page is on screen (full or split). Empty: 0.
  int32_t (*fishfinderShown)(void);
  // The page's data windows refreshed (navigation window 29). Empty:
  // nothing shown, success.
  QMX_Status (*updateFishfinderView)(FrontEndDB *ctx);
  // The menu bar's exit and cursor while the fishfinder page is on screen.
  // Empty: the menus' own.
  QMX_Status (*closeFishfinderMenu)(FrontEndDB *ctx);
  QMX_Status (*moveFishfinderMenu)(FrontEndDB *ctx);
  // The fishfinder's setup and dialog windows, made with the setup
  // windows. Empty: none, success.
  QMX_Status (*createFishfinderWindows)(FrontEndDB *ctx);
  // The frames MM_FF_FRAME_FIRST onward, MM_FF_FRAME_COUNT of them. Empty:
  // no window behind those frame numbers.
  const MmFrameWindow *fishfinderFrames;
  // The engine's settings as the setup pages change them; the engine
  // reports its own failures, which never stop a page. The picture's
  // background and foreground colours (RGB565); the depth (depth 1) or
  // temperature (0) taken from the fishfinder (fromFishfinder 1) or from
  // NMEA (0, the fishfinder's last value dropped); a unit (kind 0 depth:
  // code 1 metres, 0 feet, 2 fathoms; kind 1 temperature: 0 degrees C, 1
  // degrees F); the keel offset in millimetres. Empty: no engine, nothing
  // set.
  void (*setFishfinderColours)(uint16_t background, uint16_t foreground);
  void (*useFishfinderSource)(int32_t depth, int32_t fromFishfinder);
  void (*setFishfinderUnit)(int32_t kind, int32_t code);
  void (*setFishfinderKeel)(int32_t millimetres);
  // After a depth-unit change: the stored range limits snapped to the new
  // unit's depths, and the sonar page's range shown. Empty: success.
  QMX_Status (*formatFishfinderLimits)(FrontEndDB *ctx);
  QMX_Status (*updateFishfinderRange)(FrontEndDB *ctx, double upper, double lower);
};

// Sets the table the menus call through (null: every slot empty). The table
// is used in place, not copied, and may be set again while tasks run.
void mm_SetUpcalls(const MmUpcalls *upcalls);
// The table in use; never null (an empty one when none was set).
const MmUpcalls *mm_GetUpcalls(void);
