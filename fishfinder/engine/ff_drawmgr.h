// The draw manager: owns the fishfinder picture (one RGB565 image that the
// front end copies into its fishfinder page) and the echogram charts drawn
// into it, and runs the draw thread's loop on the draw queue.
//
// Layouts (display modes): 0 the main chart alone; 1 bottom lock, 3 bottom
// zoom and 4 symbol view show the second chart on the left, 2 marker zoom
// the marker chart; the main chart (always the whole sounded range) then
// takes the right third. With T = W / 3 (made even) the left chart is
// W - T wide, the main chart T - 2 at x W - T + 2, under a separator at
// columns W - T .. W - T + 3.
//
// Everything the draw thread does with the charts happens with
// gScrBitmapMutex held, so a resize from the front end's thread (which
// holds the same lock) never meets a chart in use.
#pragma once

#include <atomic>
#include <cstdint>

#include "fishfinder/engine/ff_attach.h"
#include "fishfinder/engine/ff_chart.h"
#include "fishfinder/engine/ff_engine.h"

enum FF_DisplayMode : int32_t {
  FFDM_NORMAL = 0,
  FFDM_BOTTOM_LOCK = 1,
  FFDM_MARKER_ZOOM = 2,
  FFDM_BOTTOM_ZOOM = 3,
  FFDM_SYMBOLS = 4
};

class FFDrawMgr {
 public:
  FFDrawMgr() = default;
  virtual ~FFDrawMgr();
  FFDrawMgr(const FFDrawMgr &) = delete;
  FFDrawMgr &operator=(const FFDrawMgr &) = delete;

  // Charts, attachments and an image of width x height (width even, at
  // least 12).
  void Init(int32_t width, int32_t height);
  // The draw thread's body: ends on draw code 400.
  void MainLoop();
  // One draw-queue message; true when it asks for a redraw. The caller
  // holds gScrBitmapMutex. *quit is set by code 400.
  bool Handle(const _SimpleMsg &msg, bool *quit);
  // Composes a frame and posts the fishfinder notice; gScrBitmapMutex held.
  void Draw();
  void UpdateCharts();
  void ChangeDrawMode(int32_t mode);
  // New buffer only when the image grows; re-applies the layout. The
  // caller holds gScrBitmapMutex. Throws 1 (nothing changed) for an odd
  // width, a width below 12 or a height below 1.
  void ResizeImgBuffer(uint32_t width, uint32_t height);
  void ShutDown();
  bool IsInitialized() const { return initialized; }

  uint16_t *Pixels() { return image.pixels; }
  int32_t Width() const { return image.width; }
  int32_t Height() const { return image.height; }
  bool Drawing() const { return drawing.load(); }
  // Columns taken into the main chart so far.
  int32_t ColumnsTaken() const { return columns.load(); }

  bool initialized = false;
  std::atomic<bool> drawing{false};
  bool secondShown = false;
  bool markerShown = false;
  bool simulationLabel = false;
  FFChart *mainChart = nullptr;
  FFChart *secondChart = nullptr;
  FFMarkerChart *markerChart = nullptr;
  FFAttachIcon *fishIcons = nullptr;
  FFAttachChartScale *mainScale = nullptr;
  FFAttachChartScale *secondScale = nullptr;
  FFAttachChartScale *markerScale = nullptr;
  FFAttachSeabedIndicator *seabed = nullptr;
  FFAttachZoomLimit *zoomLimits = nullptr;
  FFAttachIcon *userMarkers = nullptr;
  FFAttachDepthCursor *cursor = nullptr;
  uint32_t capacity = 0;
  _DrawContext image = {nullptr, 0, 0};
  int32_t displayMode = FFDM_NORMAL;

 private:
  void Release();
  void CentreMarkers(FFChart *chart);
  bool backgroundSeen_ = false;
  std::atomic<int32_t> columns{0};
};

extern FFDrawMgr gFFDrawMgr;
