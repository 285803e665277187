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

// The editor's active control (5 shape, 6 name) and its name cursor (0-7).
int32_t mk_EditorControl(void);
int32_t mk_EditorCursor(void);

// The first marker drawn within 7 pixels across and 6 up or down of the
// chart pixel, none when there is none.
QMX_Status mk_MarkerAt(int32_t px, int32_t py, RTMShapePoint **out);
