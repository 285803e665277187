// Graphics contexts and window creation at start and the
// welcome texts and warning window.
#pragma once

#include "frontend/task/fe_ctx.h"
#include "gui/gui.h"

// Creates every context and window of the front end, once, before any
// window is opened; the first fatal status ends it.
QMX_Status fe_InitializeGraphicItems(void);
// Steps of the creation kept for the menu windows; they do nothing yet.
QMX_Status fd_InitAllGraphicsContext(void);
QMX_Status fd_AttachAllGraphicsContext(void);
QMX_Status fd_DrawAllObjects(void);

// The revision text area, once at start.
QMX_Status fe_PrintRevisionString(void);

// The graphics contexts of the front end's own drawings.
extern GrContext DemoBannerGC, CursorLatGC, CursorLonGC, AlarmInfoGC, MarkSpotGC, MarkWinGC, MessageLineGC,
    PortServicesGC, ServicesGC;
// The full-screen background under every other window.
extern ToolkitWindow BackgroundWD;
// Shows the background (at the end of the start screen).
QMX_Status fe_OpenBackgroundWindow(FrontEndDB *ctx);
