// The marker editor's state and the marker picking under a chart pixel.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_page.h"

// Where the insert editor was opened.
extern MeterPos gMrkPos;
// 1 once the colour was changed in the open editor.
extern int32_t MarkColorChanged;
// The marker picked under the cursor (spot state 4), none otherwise.
extern RTMShapePoint *PickedMarker;
// Set after a marker was placed or edited: picking ignores markers until
// the cursor stands on none.
extern int32_t MarkerPickingOff;

// The first marker drawn within 7 pixels across and 6 up or down of the
// chart pixel, none when there is none.
QMX_Status mk_MarkerAt(int32_t px, int32_t py, RTMShapePoint **out);
