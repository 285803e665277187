// The route fields of the front end's context: the point picked or being
// edited, the navigation target, the route length bookkeeping, the result
// of the last goto append and the saved copy of the route that is followed
// while the live route is being edited.
//
// Point handles are addresses of point nodes inside the route page (page
// 8); they are valid while the point stays in the route.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"

struct RTMShapePoint;

enum { RT_SAVED_POINTS = 100, RT_SAVED_NAME = 12 };

struct FeSavedPoint {
  char name[RT_SAVED_NAME];
  uint8_t properties;
  int32_t x, y;  // Mercator metres
};

// The saved copy of the route. reason: 1 route editing, 6 nearest-service
// goto, 7 go-to-waypoint dialog; targetIndex: sequential index of the
// target in the copy, 0 none.
struct FeSavedRoute {
  int32_t reason;
  int32_t targetIndex;
  int32_t count;
  FeSavedPoint point[RT_SAVED_POINTS];
};

struct FeRouteFields {
  RTMShapePoint *PickedRoutePoint;  // picked point (a leg's start), or the edited one
  int32_t WaypointPlacedFlag;       // 1 after ENTER placed or confirmed a point at the cursor
  int32_t placedX, placedY;         // the cursor position where it was set
  RTMShapePoint *RouteTarget;       // navigation target, none: null
  double RouteLength;               // nautical miles
  int32_t RouteLengthChanged;
  int32_t RouteRangeRecalc;         // 1 asks the data windows to recompute the rest of the route
  int32_t RouteAppendState;         // 1 idle, 2 already a point, 3 appended, 4 full or equal to the start
  RTMShapePoint *RouteAppendPoint;  // states 2, 3
  MeterPos RouteAppendPos;          // state 4
  double RubberLegLength;           // nautical miles
  int32_t RubberLegChanged;
  int32_t clearConsumed;   // a CLEAR press made a request; its release does nothing
  int32_t planWarning;     // a plan key raised a question
  int32_t cursorBitmap;    // cursor bitmap shown: 1 ordinary, 2 insert, 3 move
  int32_t editKind;        // 3 insert, 4 move while an edit is active, else 0
  int32_t editFrom;        // the route-edit state the edit started from
  int32_t prevPlanWinId;   // the plan window before the current one, 1 none
  int32_t secondDataPage;  // the page inside the 2D half of a split screen, 1 none
  FeSavedRoute SavedRoute;
};

// The route target of the followed route: set 1 when there is one, its
// position, and the route point after it (hasNext 1) with its position.
struct FeRouteTarget {
  int32_t set;
  MeterPos target;
  int32_t hasNext;
  MeterPos next;
  int32_t index;  // sequential index of the target point
};
