// The echogram charts: a chart turns the pending column of gColorLine into
// one pixel column of its picture (the whole sounded range, or a zoom
// window that follows the seabed or the row marker), keeps the picture's
// history with each column's depth scale in its column buffer, and draws
// itself and its attachments into the engine's image. The marker chart
// rebuilds its picture from the main chart's history when its window
// moves. Draw thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "fishfinder/engine/ff_engine.h"

// The drawing target: RGB565 pixels row after row, no gaps.
struct _DrawContext {
  uint16_t *pixels;
  int32_t width;
  int32_t height;
};

template <class T>
struct TmplRect {
  T left, top, right, bottom;
};

// Chart roles (equal to the display mode of the layout that uses them).
enum : int32_t {
  FFROLE_FULL = 0,
  FFROLE_BOTTOM_LOCK = 1,
  FFROLE_MARKER_ZOOM = 2,
  FFROLE_BOTTOM_ZOOM = 3,
  FFROLE_SYMBOLS = 4
};
// Alarm bar kinds.
enum FF_AlarmType : int32_t { FFALARM_SHALLOW = 1, FFALARM_DEEP = 2 };

enum : uint16_t { FF_BUFFER_BACKGROUND = 1565 };

// Lines on the image: from the smaller to the larger end (excluded), the
// ends clamped to the image; the other coordinate clamped too.
void DrawHLine(int32_t x0, int32_t x1, int32_t y, uint16_t colour, _DrawContext *image);
void DrawVLine(int32_t y0, int32_t y1, int32_t x, uint16_t colour, _DrawContext *image);
// The red "Simul" label (35 x 11) with its top-left corner at (x, y);
// pixels outside the image are left out.
void DrawSimulText(int32_t x, int32_t y, _DrawContext *image);
// Text of the 3D view's font `font` in `colour`; pixels of the rendered
// text equal to `transparent` are not written. 0 when (x, y) lies outside
// the image, else 1; text running over the right or bottom edge is cut.
int32_t FFWriteStringOnBuffer(_DrawContext *image, const char *text, int32_t x, int32_t y, uint16_t colour,
                              uint16_t transparent, int32_t font);
// Boxes (inclusive) already covered by labels, icons and scales on a chart.
using FFTakenBoxes = std::vector<TmplRect<int32_t>>;
bool ff_BoxIsFree(const FFTakenBoxes &taken, const TmplRect<int32_t> &box);
// A label whose box (the text and a one-pixel margin) meets none of
// `taken`: the box cleared to `paper`, the text drawn on it in `colour`,
// and the box added to `taken`. A label that would cover another one or a
// scale is left out: 0, and nothing drawn.
int32_t ff_PlaceLabel(_DrawContext *image, const char *text, int32_t x, int32_t y, uint16_t colour, uint16_t paper,
                      int32_t font, FFTakenBoxes *taken);

// The colour history of a chart: `stride` columns stored per row, of which
// the `width` columns just before the write position are visible. Columns
// are written from the allocated width up to the stride; then everything
// moves left by the surplus at once.
class FFChartBuffer {
 public:
  FFChartBuffer(int32_t width, int32_t rows);  // throws 1 for an odd width
  ~FFChartBuffer();
  FFChartBuffer(const FFChartBuffer &) = delete;
  FFChartBuffer &operator=(const FFChartBuffer &) = delete;

  void InsertDataSamples(const uint16_t *column, float topDepth, float pixelsPerSample, float depthPerSample);
  // The visible part of a row; its width, 0 for a row outside the buffer.
  int32_t GetBufferDataRow(int32_t row, uint16_t *destination) const;
  // Depth scale of visible column c; -1.0 in all three without one.
  void GetDepthInformation(int32_t c, float *topDepth, float *pixelsPerSample, float *depthPerSample) const;
  // Scales the w x h top-left part of `block` (imageWidth x imageHeight)
  // into the rightmost w visible columns, all rows.
  void InsertImageBlock(const uint16_t *block, int32_t w, int32_t h, int32_t imageWidth, int32_t imageHeight);
  void Clean();
  void Resize(int32_t width);  // throws 1 for an odd width
  void SetDepthUnit(int32_t unit);

  static int32_t SurplusOf(int32_t width) { return width % 4 == 0 ? width / 4 : width / 2; }

  int32_t stride = 0;
  int32_t width = 0;
  int32_t rows = 0;
  int32_t writePos = 0;
  uint16_t *pixels = nullptr;
  int32_t allocatedWidth = 0;
  int32_t background = FF_BUFFER_BACKGROUND;
  int32_t foreground = 0xFFFF;
  float *topDepth = nullptr;
  float *pixelsPerSample = nullptr;
  float *depthPerSample = nullptr;
  int32_t depthUnit = -1;
  // Nothing inserted since the last clean: the "Acquiring pings..." text
  // at the left of the window is all it shows.
  bool blank = true;

 private:
  void Allocate(int32_t width);
  void Release();
};

class FFChartAttachment;

class FFChart {
 public:
  FFChart(int32_t width, int32_t rows);  // throws 1 for an odd width
  ~FFChart();
  FFChart(const FFChart &) = delete;
  FFChart &operator=(const FFChart &) = delete;

  // 1 when the column was added. The caller holds gColorlineMutex.
  int32_t InsertColorline(_ColorLine *line);
  int32_t Draw(_DrawContext *image);
  void ChangeMode(int32_t role);
  void ResizeChart(int32_t width);  // throws 1 for an odd width
  int32_t SetChartDestRect(int32_t top, int32_t left, int32_t width, int32_t height, _DrawContext *image);
  void GetChartDestRectSize(int32_t *width, int32_t *height) const;
  void SetMeasureUnit(int32_t unit);
  void SetZoomPixelLimit(int32_t zoomTop, int32_t zoomBottom);
  void SetAlarmBar(bool on, int32_t type, float depth);
  void AddAttachment(FFChartAttachment *attachment);
  void ActivateAttachment();
  void MoveMarkerH(int32_t delta);
  void MoveMarkerV(int32_t delta);
  // Depth under the two markers, -1.0 without information.
  float GetDepthInfo() const;
  void Clean();
  void SetColours(int32_t background, int32_t foreground);
  void UpdateAttachments();

  FFChartBuffer *buffer = nullptr;
  int32_t width = 0;
  int32_t rows = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  int32_t role = FFROLE_FULL;
  uint16_t *column = nullptr;
  int32_t background = 0;
  int32_t foreground = 0xFFFF;
  int32_t rowMarker = 0;
  int32_t columnMarker = 0;
  bool deepBarOn = false, shallowBarOn = false;
  float shallowDepth = 0.0f, deepDepth = 0.0f;
  std::vector<FFChartAttachment *> attachments;
  bool refresh = true;
  float topDepth = 0.0f, bottomDepth = 0.0f;
  int32_t zoomTop = 0, zoomBottom = 0;
  const float *rangeTable = nullptr;
  const float *zoomTable = nullptr;
  float pixelsPerSample = 0.0f;
  float depthPerSample = 0.0f;
  uint16_t *stretch = nullptr;
  int32_t depthUnit = -1;
  int32_t seabedRow = 0;
  // What the attachments placed on the image in the present drawing.
  FFTakenBoxes taken;

 protected:
  // Scales samples [first, first + count) of the line onto the staging column.
  void ScaleSamples(const _ColorLine *line, int32_t first, int32_t count);
};

class FFMarkerChart : public FFChart {
 public:
  FFMarkerChart(int32_t width, int32_t rows, FFChart *parent);
  virtual ~FFMarkerChart();

  // Rebuilds from the parent when refresh is set (not before the first
  // ping), then draws as a chart.
  int32_t Draw(_DrawContext *image);

  FFChart *parent = nullptr;
  uint16_t *block = nullptr;
  int32_t blockWidth = 0;
  int32_t blockHeight = 0;
};

// What the overlays read of the shared status records, copied under
// their locks by the draw thread before each message (never while it holds
// the image lock), so that a drawing never waits on the sonar link.
struct FFDrawView {
  int32_t displayMode;  // display words of gDisplayStatus
  int32_t cursorMode;
  int32_t fishSymbol;
  int32_t simulation;  // word 0 of gBBStatus
  int32_t depthValid;  // word 0 of gMeasureDB
};
extern FFDrawView gFFDrawView;
// Reads the copy, each lock alone; the draw thread stores it in
// gFFDrawView with the image lock held.
FFDrawView ff_ReadDrawView(void);

// Range and zoom tables per depth unit.
extern const float gRangeMeters[8], gScaleZoomRangeMeters[8];
extern const float gRangeFeet[8], gScaleZoomRangeFeet[8];
extern const float gRangeFathoms[8], gScaleZoomFathoms[8];

// Unit text of a depth unit: "m", "ft", "fa" (other units: `other`).
const char *ff_UnitText(int32_t unit, const char *other);
