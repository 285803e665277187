// The numbered ids of the user interface: the data windows and display
// pages (NavWinId: the context's navWinId, planWinId, returnWinId, the
// split halves and the second data page) and the dialogs (DialogWinId: the
// context's dialog.id, 0 none, 1-178).
//
// The numbers are stored in the settings record and index the dialog
// tables, so a value never changes; code compares and sets the names.
//
//   if (ctx->navWinId == FE_PAGE_SATELLITES) ...
//   ctx->dialog.id = FE_DLG_GOTO_WAYPOINT;
#pragma once

#include <cstdint>

// Data windows and display pages.
enum : int32_t {
  FE_PAGE_NONE = 1,  // no data window: the plain chart
  FE_PAGE_CHART = FE_PAGE_NONE,
  FE_PAGE_PLANNING_BASE = 2,  // the plan data window; the base page without a fix
  FE_PAGE_PLANNING = 3,       // route planning: "Navigation" without a fix
  FE_PAGE_PLAN_INSERT = 4,    // inserting a route point (chart only)
  FE_PAGE_PLAN_5 = 5,         // a plan page over which the fix bar is left as it is
  FE_PAGE_PLAN_MOVE = 6,      // moving a route point (chart only)
  FE_PAGE_PLAN_7 = 7,         // a plan page over which the fix bar is left as it is
  FE_PAGE_DEPTH_GRAPH = 13,
  FE_PAGE_SAILING = 20,
  FE_PAGE_NAVIGATION = 21,
  FE_PAGE_TRIP = 22,
  FE_PAGE_SATELLITES = 23,
  FE_PAGE_SHIP_INFO = 24,
  FE_PAGE_TIDE_INFO = 25,  // general information
  FE_PAGE_RUNWAY = 26,
  FE_PAGE_2D = 27,  // the 2D chart half of a split screen
  FE_PAGE_3D = 28,
  FE_PAGE_FISHFINDER = 29,
  FE_PAGE_AFTER_WELCOME = 30,  // the return window the welcome screen leaves
  FE_PAGE_WARNING = 31,        // the main warning window
  FE_PAGE_NEAREST = 33,        // the go-to-nearest values beside the chart
  FE_PAGE_CALIBRATION = 34,
  FE_PAGE_STANDARD = 35,
  FE_PAGE_SPLIT_2D3D = 37,
  FE_PAGE_SPLIT_2DFF = 38,
  FE_PAGE_SPLIT_3DFF = 39,
  FE_PAGE_BAROMETER = 40,
};
// The plan pages that show the cursor's coordinate windows.
enum : int32_t { FE_PAGE_COORDS_FIRST = FE_PAGE_PLANNING_BASE, FE_PAGE_COORDS_LAST = FE_PAGE_PLAN_7 };

// Dialogs.
enum : int32_t {
  FE_DLG_NONE = 0,
  FE_DLG_GOTO_MARK = 1,
  FE_DLG_GOTO_TRACK = 2,
  FE_DLG_GOTO_PORT = 3,
  FE_DLG_NEAREST_MENU = 4,
  FE_DLG_GOTO_RANGE_BEARING = 5,
  FE_DLG_GOTO_LATLON = 6,
  FE_DLG_ROUTE_INFO = 7,            // route information: the leg list
  FE_DLG_ROUTE_INFO_POSITIONS = 8,  // the position list
  FE_DLG_ROUTE_INFO_SPEED = 9,      // the boat speed field
  FE_DLG_ROUTE_INFO_FUEL = 10,      // the fuel consumption field
  FE_DLG_ROUTE_INFO_CAPACITY = 11,  // the tank capacity field
  FE_DLG_STORE_ROUTE = 12,
  FE_DLG_RECALL_ROUTE = 13,
  FE_DLG_STORE_TRACKS = 14,
  FE_DLG_RECALL_TRACK = 15,
  FE_DLG_STORE_MARKS = 16,
  FE_DLG_RECALL_MARKS = 17,
  FE_DLG_CAR_NAVIGATION = 19,
  FE_DLG_ROTATION_MODE = 20,
  FE_DLG_EMPTY_23 = 23,  // ids without a window (23, 87-89, 106, 115-119, 174)
  FE_DLG_LOCAL_TIME = 25,
  FE_DLG_NEW_MARKER = 26,
  FE_DLG_EDIT_MARKER = 27,
  FE_DLG_GOTO_NEAREST = 28,  // the nearest results on the chart
  FE_DLG_GOTO_WAYPOINT = 29,
  FE_DLG_PORT_SERVICES = 30,
  FE_DLG_GUIDE_MENU = 31,  // 31-40: the port guide
  FE_DLG_GUIDE_PORTS = 32,
  FE_DLG_GUIDE_PHOTO_INDEX = 33,
  FE_DLG_GUIDE_PILOT_MENU = 34,
  FE_DLG_GUIDE_CATEGORIES = 35,
  FE_DLG_GUIDE_PHOTO = 36,
  FE_DLG_GUIDE_PILOT_INDEX = 37,
  FE_DLG_GUIDE_PILOT_PAGE = 38,
  FE_DLG_GUIDE_TYPES = 39,
  FE_DLG_GUIDE_DETAILS = 40,
  FE_DLG_OTHER_SERVICES = 41,
  FE_DLG_TIDE = 42,
  FE_DLG_CURRENT = 43,
  FE_DLG_SET_DATE = 44,
  FE_DLG_TRACK_INFO = 45,
  FE_DLG_TRACK_DATA = 46,
  FE_DLG_TRACK_NAME = 47,
  FE_DLG_LOAD_CHART_LIST = 48,         // the chart list of the setup menu
  FE_DLG_LOAD_CHART = 49,              // the chart list of the entry screen
  FE_DLG_TRACK_DENSITY_TIME = 50,      // the track density's time field
  FE_DLG_TRACK_DENSITY_DISTANCE = 51,  // its distance field
  FE_DLG_ROUTE_INFO_LIST3 = 52,        // the third route-information list
  FE_DLG_WELCOME_TEXT = 53,
  FE_DLG_DISPLAY_PAGE = 54,
  FE_DLG_NAVIGATION_PAGE = 55,
  FE_DLG_FF_COLOUR_LINE = 57,
  FE_DLG_FF_SONAR_FEATURES = 58,
  FE_DLG_FF_ALARMS = 60,
  FE_DLG_FF_OTHERS = 62,
  FE_DLG_FF_READ_DATABASE = 67,
  FE_DLG_FF_DEPTH_LIMITS = 69,
  FE_DLG_FF_SENSITIVITY = 70,
  FE_DLG_FF_VERSION = 71,
  FE_DLG_FF_KEEL_POPUP = 72,  // the transducer-depth pop-up
  FE_DLG_FF_SHALLOW_POPUP = 73,
  FE_DLG_OTHER_PAGE = 76,
  FE_DLG_ROUTE_INFO_LIST4 = 77,  // the fourth
  FE_DLG_XTD_LIMIT = 78,
  FE_DLG_DISTANCE_UNITS = 80,
  FE_DLG_MENU_BAR = 81,
  FE_DLG_RTM_MENU = 82,
  FE_DLG_EMPTY_87 = 87,
  FE_DLG_EMPTY_89 = 89,
  FE_DLG_3D_PAGE = 90,
  FE_DLG_MENU_SPARE = 92,  // no window of its own; left like the menu dialogs
  FE_DLG_ROUTE_MENU = 95,
  FE_DLG_ROUTE_OPTIONS = 96,
  FE_DLG_DELETE_ROUTE_FILE = 99,
  FE_DLG_DELETE_TRACK_FILE = 100,
  FE_DLG_DELETE_MARKS_FILE = 101,
  FE_DLG_DISPLAY_MODE = 102,
  FE_DLG_EMPTY_106 = 106,
  FE_DLG_CHART_ROTATION = 107,
  FE_DLG_CHART_DETAIL = 108,
  FE_DLG_OWN_SHIP_ICON = 112,
  FE_DLG_GPS_SOURCE = 113,
  FE_DLG_INPUT_SOURCE = 114,
  FE_DLG_EMPTY_115 = 115,
  FE_DLG_EMPTY_119 = 119,
  FE_DLG_SET_TIME = 120,
  FE_DLG_DEPTH_UNITS = 122,
  FE_DLG_TEMPERATURE_UNITS = 123,
  FE_DLG_BEARING = 124,
  FE_DLG_LANGUAGE = 125,
  FE_DLG_3D_NAME = 126,
  FE_DLG_3D_PHOTO = 128,
  FE_DLG_CALIBRATION = 129,
  FE_DLG_ANCHOR_ALARM = 130,
  FE_DLG_OTHER_INPUT_1 = 132,
  FE_DLG_OTHER_INPUT_2 = 133,
  FE_DLG_SELECTION = 166,  // the page selection window
  FE_DLG_WELCOME_ON_OFF = 167,
  FE_DLG_XTD_ALARM = 168,
  FE_DLG_FISHING_BATHY = 169,
  FE_DLG_AIS_ACTIVATE = 171,
  FE_DLG_AIS_CPA = 172,
  FE_DLG_AIS_TCPA = 173,
  FE_DLG_EMPTY_174 = 174,
  FE_DLG_AIS_LIST = 177,
  FE_DLG_AIS_TARGET = 178,
};
