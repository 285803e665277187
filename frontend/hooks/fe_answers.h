// The questions the front end's model asks while it works (how many points
// the route has, where its target is, whether a page's source is in fault,
// ...), and the lists of answers the features give. The model names no
// feature: each feature adds the answers it knows from its own connect
// function (frontend/hooks/fe_hooks.h says when the shell calls them), and
// a test adds only the answers it needs, or none.
//
// The asker starts the answer empty (zeros, a null pointer); every answer
// added to the question then runs in order and adds what it knows: a count
// adds to the count, a record or a pointer is filled by the one that has
// it. With no answer added, the asker keeps the empty answer.
//
//   fe_AnswerAdd(FE_ASK_ROUTE_POINTS, [](FrontEndDB *, int32_t, void *answer) -> QMX_Status {
//     *static_cast<int32_t *>(answer) += MyPointCount();
//     return QMX_SUCCESS;
//   });
//   int32_t points = 0;
//   FE_TRY(fe_Ask(FE_ASK_ROUTE_POINTS, ctx, 0, &points));   // in the model
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct BitmapBytes;
struct CurrStationInfo;
struct FrontEndDB;
struct TideStationInfo;

// The questions, each with the record its answer is written to, and what
// `arg` carries (0 where nothing is said).
enum FeQuestion : int32_t {
  // int32_t: the points of the current route.
  FE_ASK_ROUTE_POINTS,
  // FeRouteTarget (frontend/task/fe_route_fields.h): the target of the
  // followed route; none: set 0.
  FE_ASK_ROUTE_TARGET,
  // int32_t: not 0 while a moving target is there for the automatic zoom
  // to keep in view.
  FE_ASK_ZOOM_TARGET,
  // int32_t (arg: a display page, FE_PAGE_*): not 0 while the source the
  // page shows is in a critical fault, so the page is not offered.
  FE_ASK_PAGE_IN_FAULT,
  // ToolkitWindow *: the information window open over the chart that the
  // position windows keep clear of; none: null.
  FE_ASK_WINDOW_TO_CLEAR,
  // FeStationIcon: the picture of a tide or current station's icon made
  // for the time and the range; none: the icon as it is.
  FE_ASK_STATION_ICON,
  FE_ASK_COUNT
};

// The answer of FE_ASK_STATION_ICON: the station (one of the two set, from
// the chart's station lists), its values brought up to date, and its icon.
struct FeStationIcon {
  TideStationInfo *tide;
  CurrStationInfo *current;
  BitmapBytes *icon;
};

// An answer: it adds what it knows to `answer`, the question's record.
using FeAnswer = QMX_Status (*)(FrontEndDB *ctx, int32_t arg, void *answer);

// Adds `answer` at the end of the list of `question`; the same answer is
// added once. Returns FE_ERR_HOOKS (fe_hooks.h) when the list is full or
// the question unknown.
QMX_Status fe_AnswerAdd(FeQuestion question, FeAnswer answer);
// Runs the answers of `question` in order on `answer`; a fatal status stops
// the run and is returned, else the last answer's status (success when
// there is none).
QMX_Status fe_Ask(FeQuestion question, FrontEndDB *ctx, int32_t arg, void *answer);
// The answers to `question` (0 for a question that does not exist).
int32_t fe_AnswerCount(FeQuestion question);
