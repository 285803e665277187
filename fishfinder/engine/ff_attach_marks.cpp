// The depth cursor, the seabed indicator and the zoom-limit marks.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fishfinder/engine/ff_attach.h"

// Three overlays that follow the chart's state: the cursor lines with their depth label, a small
// arrowhead at the seabed row, and the limits of the zoom window. SetActiveMode switches the
// cursor and the zoom marks by display mode, Update copies values from the chart, and Draw works
// from those copies, though the cursor also asks the chart for the depth under it. The zoom marks
// keep a history, one entry per recorded column, in three parallel arrays that share one write
// position.
void FFAttachDepthCursor::SetActiveMode() { active = gFFDrawView.cursorMode != 0 || gFFDrawView.displayMode == 2; }

void FFAttachDepthCursor::Update()
{
  if (!active && gFFDrawView.cursorMode == 0) return;
  columnMarker = chart->columnMarker;
  rowMarker = chart->rowMarker;
}

void FFAttachDepthCursor::Draw(_DrawContext *image)
{
  if (!active) return;
  const uint16_t red = 0xF800;
  if (rect.left + columnMarker >= 0) DrawVLine(0, (rect.bottom - rect.top) - 1, rect.left + columnMarker, red, image);
  if (rect.top + rowMarker >= 0) DrawHLine(rect.left, rect.right - 1, rect.top + rowMarker, red, image);
  float depth = chart->GetDepthInfo();
  char text[32];
  // GetDepthInfo returns -1 when the marked column holds no usable depth data.
  if (depth == -1.0f) {
    std::snprintf(text, sizeof text, "No Info");
  } else {
    const float k = FFI_GetKeelOffset();
    if (k != 0.0f && gFFDrawView.depthValid == 1) depth -= k;
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(depth),
                  ff_UnitText(depthUnit == 0   ? 0
                              : depthUnit == 1 ? 1
                                               : 2,
                              "fa"));
  }
  const int length = static_cast<int>(std::strlen(text));
  // The label goes left of the cursor unless it would not fit there. Six characters need 38
  // pixels: at column 100 it starts at 62, at column 20 it goes right, to 22.
  const int x =
      columnMarker < 6 * length + 2 ? rect.left + columnMarker + 2 : rect.left + columnMarker - 6 * length - 2;
  // Above the horizontal line when there is room, else just below: row 50 gives 37, row 12 gives
  // 14.
  const int y = rowMarker > 12 ? rowMarker - 13 : rowMarker + 2;
  const uint16_t fg = static_cast<uint16_t>(foreground);
  FFWriteStringOnBuffer(image, text, x, rect.top + y, fg, static_cast<uint16_t>(~fg), 0);
}

void FFAttachSeabedIndicator::Update()
{
  if (active) seabedRow = chart->seabedRow;
}

void FFAttachSeabedIndicator::Draw(_DrawContext *image)
{
  if (!active || seabedRow < 0 || seabedRow >= (rect.bottom - rect.top) - 4) return;
  const int r = rect.top + seabedRow;
  // Offsets left of the right edge and up or down from the seabed row; they form an arrowhead with
  // its tip at the right.
  const int points[5][2] = {{1, 0}, {2, -1}, {2, 1}, {3, -2}, {3, 2}};
  for (const auto &p : points) {
    const int x = rect.right - p[0], y = r + p[1];
    // The arms reach two rows above and below the tip, so near the image's border single pixels
    // are dropped.
    if (x < 0 || x >= image->width || y < 0 || y >= image->height) continue;
    image->pixels[static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)] =
        static_cast<uint16_t>(foreground);
  }
}

FFAttachZoomLimit::FFAttachZoomLimit(FFChart *chart, int32_t length) : FFChartAttachment(chart, false)
{
  Allocate(std::max(length, 2));
}

FFAttachZoomLimit::~FFAttachZoomLimit()
{
  delete[] valid;
  delete[] zoomBottom;
  delete[] zoomTop;
}

void FFAttachZoomLimit::Allocate(int32_t length)
{
  delete[] valid;
  delete[] zoomBottom;
  delete[] zoomTop;
  stride = length + FFChartBuffer::SurplusOf(length);
  valid = new int32_t[static_cast<size_t>(stride)]();
  zoomBottom = new int32_t[static_cast<size_t>(stride)]();
  zoomTop = new int32_t[static_cast<size_t>(stride)]();
  // Writing starts behind length zeroed entries, so Draw, walking back from the newest, meets
  // valid == 0 where the history begins.
  allocatedLength = visibleLength = writePos = length;
}

void FFAttachZoomLimit::SetActiveMode()
{
  const int32_t mode = gFFDrawView.displayMode;
  active = mode == 1 || mode == 2 || mode == 3;
  // Limits recorded in another display mode must not be drawn in this one. The write position can
  // stay, as Draw stops at the first invalid entry.
  if (mode != lastDisplayMode) std::fill(valid, valid + stride, 0);
  lastDisplayMode = mode;
}

void FFAttachZoomLimit::ResizeBuffer(int32_t length)
{
  if (length <= 0) return;
  // Shrinking, or growing back within the allocation, keeps the history; growing past it
  // reallocates and starts empty.
  if (length <= allocatedLength) {
    visibleLength = length;
    return;
  }
  Allocate(length);
}

void FFAttachZoomLimit::Update()
{
  // A marker move updates with refresh set and brings no column, so recording then would put the
  // history out of step with the echogram.
  if (!active || chart->refresh) return;
  pixelsPerSample = chart->pixelsPerSample;
  depthPerSample = chart->depthPerSample;
  InsertZoomPixelLimit(chart->zoomTop, chart->zoomBottom);
}

void FFAttachZoomLimit::InsertZoomPixelLimit(int32_t t, int32_t b)
{
  if (t < 0 || b < 0) return;
  // At the end of the arrays the newest allocatedLength entries move to the front. With 800
  // allocated and a stride of 1000, entries 200 to 999 become 0 to 799 and writing goes on at 800,
  // so the move is needed once per 200 inserts. The ranges overlap, hence memmove, and the three
  // arrays must shift together.
  if (writePos >= stride) {
    const int32_t s = stride - allocatedLength;
    const size_t keep = static_cast<size_t>(stride - s);
    std::memmove(valid, valid + s, keep * sizeof *valid);
    std::memmove(zoomBottom, zoomBottom + s, keep * sizeof *zoomBottom);
    std::memmove(zoomTop, zoomTop + s, keep * sizeof *zoomTop);
    writePos = allocatedLength;
  }
  valid[writePos] = 1;
  zoomBottom[writePos] = b;
  zoomTop[writePos] = t;
  ++writePos;
}

void FFAttachZoomLimit::Draw(_DrawContext *image)
{
  if (!active) return;
  const uint16_t fg = static_cast<uint16_t>(foreground);
  auto rowOf = [&](int32_t sample) { return static_cast<int32_t>(static_cast<float>(sample) * pixelsPerSample); };
  auto put = [&](int32_t x, int32_t y) {
    if (x < 0 || x >= image->width || y < 0 || y >= image->height) return;
    image->pixels[static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)] = fg;
  };
  const int32_t mode = gFFDrawView.displayMode;
  if (mode == 2) {
    const int32_t newest = writePos - 1;
    // This mode shows just the latest window, as two lines across the chart.
    if (newest < 0 || !valid[newest]) return;
    const int32_t r1 = rowOf(zoomTop[newest]), r2 = rowOf(zoomBottom[newest]);
    if (r1 < 0 || r1 >= image->height || r2 < 0 || r2 >= image->height) return;
    DrawHLine(rect.left, rect.right, r1, fg, image);
    DrawHLine(rect.left, rect.right, r2, fg, image);
  } else if (mode == 1 || mode == 3) {
    for (int32_t i = 0; i < visibleLength; ++i) {
      // Entry writePos - 1 belongs to the rightmost column drawn, and older entries go left one
      // pixel each. Rows use the latest pixelsPerSample for old entries too.
      const int32_t entry = writePos - 1 - i;
      if (entry < 0 || !valid[entry]) break;
      put(rect.right - 1 - i, rowOf(zoomBottom[entry]));
      put(rect.right - 1 - i, rowOf(zoomTop[entry]));
    }
  }
}
