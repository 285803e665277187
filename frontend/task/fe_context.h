// The front end's context record FrontEndDB and its one
// instance FrontEndDBase, first argument of nearly every front-end call.
//
// Only the front-end task FR_END writes it; other tasks read parts of it
// through fe_GetFrontendDB(). The record never leaves the process, so it
// keeps the host's natural layout; the order of the groups and the initial
// values are those (set by fe_TaskInitialize).
//
// A module that needs a further word of its own adds it at the end of the
// group that belongs to it.
//
//   FrontEndDB *fe = fe_GetFrontendDB();
//   if (fe->status == FE_ST_NAVIGATION) ...
#pragma once

#include <cstdint>

#include "backend/engine/be_answer.h"
#include "chart/ports/sx_context.h"
#include "frontend/bedata/fe_live_data.h"
#include "frontend/task/fe_types.h"
#include "kernel/tasks/qmx_status.h"
#include "frontend/task/fe_route_fields.h"

struct ConstDB;

// A pointer on the chart: the cursor or the ship.
struct PointingRecord {
  double latitude, longitude;  // degrees
  int32_t x, y;                // Mercator metres
  int32_t screenX, screenY;    // pixels of the chart area
  int32_t state[5];            // pointer state words, initially 2, 1, 3, 5, 1
};

// The open dialog.
struct FeDialog {
  int32_t id;        // DialogWinId, 0 none
  int32_t subState;
  int32_t moveDir;   // option-move direction
  int32_t mode;      // 1 at start
  int32_t word4;
  int32_t word5;
};

// A satellite list.
enum { FE_SAT_ENTRIES = 24 };
struct FeSatelliteList {
  int32_t count;
  int32_t second;
  int32_t entry[FE_SAT_ENTRIES][5];
};

// A go-to-port list.
struct FeGotoPortList {
  int32_t count;
  int32_t count2;
};

// The newest go-to ports: the layout of the settings record's
// 244 bytes at 0x17C (count, then four entries of 60 bytes).
enum { FE_NEWEST_PORTS = 4, FE_PORT_NAME_SIZE = 52 };
struct NewestPortEntry {
  int32_t x, y;
  char name[FE_PORT_NAME_SIZE];
};
struct NewestGPListRec {
  int32_t count;
  NewestPortEntry entry[FE_NEWEST_PORTS];
};
static_assert(sizeof(NewestPortEntry) == 60 && sizeof(NewestGPListRec) == 244);
extern NewestGPListRec NewestGPList;  // the global newest list

// The display state of the dynamic tide and current icons.
struct FeTideCurrDisplay {
  int32_t tideShown;
  int32_t currShown;
  int32_t words[4];
};

// The key table; every word signed 32-bit.
enum { FE_KEY_SLOTS = 23 };
struct FeKeySlot {
  int32_t state;        // 2 up, 1 down
  int32_t pressTick;
  int32_t repeatCount;
};
struct FeKeyTable {
  int32_t keysHeld;                 // 0
  FeKeySlot slot[FE_KEY_SLOTS];     // 2, 0, 0 each
  int32_t prevReleasedKey;          // 12
  int32_t lastReleasedKey;          // 12
  int32_t clrWarning;               // 0
  int32_t swallowClr;               // 0
  int32_t swallowPage;              // 0
  int32_t cursorState;              // 2 (1 a cursor key held)
  int32_t lastCursorKey;            // -1
  int32_t newCursorKey;             // 0
  int32_t cursorHoldCount;          // 0
};

// Navigation data of the last data bodies.
struct FeNavData {
  double range;                     // chart range, NM; 0.125 at start
  int32_t rangeSet;
  double xte;                       // cross-track error, keeps its sign
  int32_t xteValid;
  int32_t shipUpdate[3];            // the three ship-update flags
  int32_t tripFlag[2];
  int32_t calibWinFlag;
  BackEndDataBody last[BE_KIND_COUNT];  // the last body of each kind
  int32_t lastValid[BE_KIND_COUNT];     // 1 once a body of the kind came
};

// The go-to-nearest block: the search and its found positions.
enum { FE_GN_FOUND = 20 };
struct FeGotoNearest {
  int32_t searchFrom;         // status the search was opened from, 1 none
  int32_t centreOnSelection;  // 1: the view centres on the selected result
  int32_t selected;           // index of the selected result
  int32_t count;              // found positions
  int32_t kind;               // 0x7FFF ports, 0x7FFD tides, 0x7FFE currents, else a service
  int32_t foundX[FE_GN_FOUND], foundY[FE_GN_FOUND];  // Mercator metres
  int32_t originX, originY;   // where the search was made
  int32_t item;               // service item beside the kind
  int32_t changed;            // 0 after every change of the selection
  int32_t blink;              // 0 icon normal, 1 highlighted, 2 blinking stopped
  uint32_t blinkClock;        // tick of the last blink
  int32_t codes[FE_GN_FOUND]; // site codes of the found positions
  int32_t charts[FE_GN_FOUND];  // chart of the database holding each
};

// The screen amplifier: state 1 to be initialised, 2 active, 3 inactive,
// 4 idle; the course it projects along and the projection in map pixels.
struct FeScrAmp {
  int32_t state;
  double course;
  int32_t projX, projY;
};

// The ports drawn on the chart, for the cursor picking.
enum { FE_DRAWN_PORTS = 100 };
struct FeDrawnPorts {
  int32_t count;
  struct {
    int32_t code;
    int32_t x, y;  // icon position, chart-area pixels
  } entry[FE_DRAWN_PORTS];
};

// The drawing state of the tracks and the automatic track: the rubber band
// from the last kept point to the ship, and the decimation state (anchor,
// last point offered, movement not yet drawn) of the newest end and of the
// oldest end (the begin tail) of the track, in chart pixels.
struct FeTrackDraw {
  int32_t bandState;           // 2 a rubber band is drawn
  int32_t bandX, bandY;        // ship position it was drawn to, Mercator metres
  int32_t anchorX, anchorY;
  int32_t lastX, lastY;
  int32_t remX, remY;
  int32_t tailAnchorX, tailAnchorY;
  int32_t tailLastX, tailLastY;
  int32_t tailRemX, tailRemY;
};

struct FrontEndDB {
  // ---- Header
  int32_t status;        // FrontEndStatus
  int32_t prevStatus;
  uint32_t initTick;
  int32_t event;         // pending MotorEvent, 1 none
  ConstDB *constDB;      // the settings record, page 11

  // ---- Pointers
  PointingRecord cursor;
  PointingRecord ship;
  int32_t cursorDir;     // 1 none, 2-9
  int32_t cursorStep;    // 1, 3, 7, 12, 16

  // ---- View
  int32_t viewWords[12];
  int32_t viewSetWord;   // 1 at start
  int32_t trackRedraw;   // track-redraw request
  FeTrackDraw trackDraw;
  int32_t selectedTrack;  // the track the track-info menu works on
  int32_t zoomRequest;   // 1 none, 2 ZOOM-, 3 ZOOM+

  // ---- Route editing and lists
  int32_t portListStep;  // 2 short, 3 long press
  int32_t routeEditState;
  int32_t prevRouteEditState;
  int32_t spotState;     // 1 none, 2-7
  int32_t gotoRequest;   // 29 asks the go-to-waypoint function
  int32_t spotHandle;    // handle of the picked item of kinds 5-12
  int32_t itemUnderCursor;  // 1 when the last pick found an item (an AIS target aside)
  int32_t pickedPort;    // index of the port icon nearest the cursor in drawnPorts
  int32_t pickedPhoto;   // index of the picked photo icon

  // ---- Windows
  int32_t returnWinId;
  int32_t navWinId;      // NavWinId, current data window
  FeDialog dialog;
  int32_t splitWinId[2]; // 1 empty
  int32_t planWinId;     // 1 none, 2 plan data, 3 route planning
  int32_t activeHalf;    // 0 or 1
  int32_t dataWinCounters[4];
  int32_t pageOpenLock;  // nonzero: opening a page opens nothing
  double routeEndRange;  // legs from the target to the route's end, NM
  double shipCursorRange;  // range of the ship-to-cursor window, NM
  int32_t fixBarShown;   // 1 while the fix status bar is shown
  int32_t fixBarMessage; // on the bar: 1 blank, 2 no input, 3 no fix, 4 invalid fix

  // ---- Route following
  int32_t followMode;    // 1 no target, 2 leg followed, 3 target held
  int32_t navAlarmId;    // alarm of the last navigation alarm: 13, 14, 15 or 1
  int32_t wpAlarmFlag;   // 1 after a waypoint alarm moved the target
  FeRouteFields route;   // picked and target points, lengths, saved copy

  // ---- Input and fix status
  int32_t fixState;      // 1 at start; 4, 5 a fix; 6 no fix
  int32_t prevFixState;
  int32_t fixLost;
  int32_t fixRegained;
  int32_t inputStatus;   // position input: 1 not known, 2 present, 3 none
  int32_t prevInputStatus;
  int32_t sourceStatus[4];  // inputs of alarms 0x1001-0x1004 (1, 2, 3)
  int32_t depthStatus, prevDepthStatus;
  int32_t tempStatus, prevTempStatus;
  int32_t windStatus, prevWindStatus;

  // ---- Navigation data
  FeNavData nav;
  int32_t shipMoved;     // the ship was moved for new data
  double utcDate;        // DDMMYY of the last time data
  double utcTime;        // HHMMSS
  int32_t dateChanged;   // the local date differs from the UTC date
  FeLiveData live;       // the values taken from the data bodies

  // ---- Port database
  SerrindexContext sxDraw;    // drawing context
  SerrindexContext sxSearch;  // search context
  int32_t serrindexChart;     // chart of the port-database context, -1 none
  int32_t portDbPresent;      // 1 no, 2 yes
  int32_t tcDbPresent;        // 1, 2
  int32_t portsWithFlags;     // 1, 2
  int32_t portsWithItems;     // 1, 2
  int32_t maxSiteRange[2];   // a double across both words: read with fe_GetMaxSiteRange

  // ---- Backup and card
  uint32_t autoBackupStamp;   // tick of the last automatic settings backup
  int32_t cardInitialised;    // 1 after cfa_Init

  // ---- Redraw requests
  int32_t boundaryRedraw;     // 1 asks a boundary redraw
  int32_t chartBoundary;      // 1 off, 2 on (3 user item 12)
  uint8_t redrawRequest;      // bits valued 1, 2, 4, 8, 16
  int32_t viewChoiceRequest;
  int32_t routeOperation;

  // ---- Chart screen
  int32_t stdWinRequest;
  int32_t leavingForStdWin;
  int32_t stdWinDisplay;
  int32_t chartDetail;        // 1 standard, 2 full, 3 user
  uint8_t depthContour;
  int32_t markerDisplay;      // 1 off, 2 on
  int32_t rangeChanged;       // 1 once the range changed (range window)
  int32_t fzSlot;             // fast-zoom slot of the current range
  int32_t autoZoom;           // 1 automatic zoom on
  int32_t autoZoomQuestion;   // 1 while "Autozoom?" is asked
  int32_t mobActive;          // 1 while a man-overboard point is set
  int32_t mobX, mobY;         // its position, Mercator metres
  int32_t aisFollowed;        // 1 while an AIS target is followed
  int32_t aisX, aisY;
  int32_t gotoKind;           // 2, 3 a route point, 4 a position, else none
  int32_t gotoX, gotoY;       // the go-to target
  int32_t gotoHasPrev;        // route point: 1 when a point comes before it
  int32_t gotoPrevX, gotoPrevY;
  FeGotoNearest gn;
  FeScrAmp scrAmp;
  int32_t outlineMode;        // 2 the map outlines are asked for
  int32_t outlinesDrawn;      // 1 once drawn on the current picture
  int32_t displaySizeChange;  // 2 while a large-display change is pending
  int32_t manualCursor;       // 2 while the manual cursor is shown
  int32_t fullChartDisplay;   // 2 full chart, 1 standard-window configuration
  FeDrawnPorts drawnPorts;

  // ---- Flags
  int32_t clrPressed;
  int32_t stdWinMode;         // 1 or 2
  int32_t tideIconsDrawn;
  int32_t tcIconsHidden;      // 1 while the standard window leaves out the dynamic tide and current icons
  int32_t currIconsDrawn;
  int32_t demoFlag;
  int32_t questionPendingRelease;  // 1: the release of the key that raised a question is not its answer
  int32_t key2Pressed;             // CLR pressed while a warning was shown

  // ---- Language
  int32_t languageWord;

  // ---- Anchor watch
  uint8_t anchorRadius;       // 0, 15, 30 or 50 m
  int32_t anchorX, anchorY;
  int32_t anchorState;
  int32_t anchorAlarmTag[2];
  double anchorLatitude, anchorLongitude;  // where the boat was anchored
  int32_t anchorAlarmRaised;               // 1 once alarm 60 was raised for it

  // ---- Satellites
  FeSatelliteList satellites[2];

  // ---- Photos
  void *photoInfo;
  int32_t photoWords[2];

  // ---- Go-to ports
  FeGotoPortList gotoPorts[3];

  // ---- Tide and current display
  FeTideCurrDisplay tcDisplay;

  // ---- Keys
  FeKeyTable keys;

  // ---- Tick stamps and counters
  uint32_t tick1;             // set at start, step 3
  uint32_t tick2;             // set at start, step 3
  uint32_t tick3;             // set after the key table, step 3
};

// The one context record (zero at program start).
extern FrontEndDB FrontEndDBase;

// The address of FrontEndDBase.
FrontEndDB *fe_GetFrontendDB(void);
