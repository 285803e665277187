// The guide's service details: the service objects of one type found within
// 4 NM of the port in the chart's ".krm" companion, ten names a page beside
// a panel with the selected object's name, telephone, address and distance.
// ENTER moves the chart cursor to the object (dialog 40).
#pragma once

#include <cstdint>

#include "chart/search/ch2_find.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum : int32_t {
  KRM_DETAIL_OBJECTS = 60,  // objects kept; further ones are left out
  KRM_DETAIL_ROWS = 10,
  KRM_DETAIL_FIELD = 25,  // bytes of a panel text
};

struct KrmServiceObject {
  MapContext map;
  FeatureInfo feature;
};

struct KrmDetailsState {
  int32_t count;
  int32_t BufferPos;     // the selected object
  int32_t HighlightPos;  // its row, 1-10
  int32_t page;          // 0-based
  // The selected object's panel as drawn.
  char name[KRM_DETAIL_FIELD], tel[KRM_DETAIL_FIELD], street[KRM_DETAIL_FIELD], city[KRM_DETAIL_FIELD],
      zip[KRM_DETAIL_FIELD], state[KRM_DETAIL_FIELD];
  char distance[32];  // "%10.2f" and the unit
};
extern KrmDetailsState KrmDetails;

// Gathers the objects of Services_buff type `type` (its categories) around
// the guide's port.
QMX_Status krm_SelectOptEvent(FrontEndDB *ctx, int32_t type);
int32_t krm_GetTotalDetailServices(void);
QMX_Status krm_DisplayDetails(FrontEndDB *ctx);
QMX_Status krm_EventsOnDetail(FrontEndDB *ctx);
QMX_Status krm_GotoKRMIIISelectedService(FrontEndDB *ctx);
// back 1: to the service types (dialog 39); 0: dialog 0.
QMX_Status krm_CloseDetail(FrontEndDB *ctx, int32_t back);
QMX_Status krm_DetailCloseforNoFix(void);
QMX_Status krm_DetailOpenforNoFix(void);
// The title line of the details window.
QMX_Status krm_DetailsTitle(const char *title);
// The name of object k as listed (at most 49 characters, "Unknown" without one).
void krm_GiveServiceName(int32_t k, char *out, int32_t size);
