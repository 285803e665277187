// Echogram charts: columns by role, drawing, markers and the marker chart.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fishfinder/engine/ff_attach.h"
#include "fishfinder/engine/ff_chart.h"
#include "imaging/transform/itl_image.h"
#include "kernel/tasks/qmx.h"

// Builds and draws scrolling echograms. InsertColorline scales one ping to a pixel column, whole
// or cut to a zoom window by role, stores it in the buffer with its depth scale, and then updates
// the attachments; Draw copies the buffer to the image and lets the attachments draw on top. The
// refresh flag links these steps: marker moves and role changes set it, attachments that count
// columns skip their update while it is set, and Draw clears it. FFMarkerChart instead rebuilds
// its picture from its parent's pixels when refresh is set.
const float gRangeMeters[8] = {2.5f, 5, 10, 20, 40, 80, 160, 320};
// Paired by index with the range table: a range of 20 gets a zoom window of 5. InsertColorline
// searches the ranges from the end, so they must stay in ascending order.
const float gScaleZoomRangeMeters[8] = {0.625f, 1.25f, 2.5f, 5, 10, 20, 40, 80};
const float gRangeFeet[8] = {7.5f, 15, 30, 60, 120, 240, 480, 960};
const float gScaleZoomRangeFeet[8] = {1.825f, 3.75f, 7.5f, 15, 30, 60, 120, 240};
const float gRangeFathoms[8] = {1.5f, 3, 6, 12, 24, 48, 96, 192};
const float gScaleZoomFathoms[8] = {0.375f, 0.75f, 1.5f, 3, 6, 12, 24, 48};

namespace {

itlImage Image16(uint16_t *pixels, int32_t width, int32_t height)
{
  return itlImage{reinterpret_cast<uint8_t *>(pixels), width, height, 2, width * height * 2};
}

}  // namespace

FFChart::FFChart(int32_t width, int32_t rows)
{
  // Thrown before anything is allocated, so nothing is left behind.
  if (width % 2 != 0) throw 1;
  itlInit();  // the bilinear weights
  buffer = new FFChartBuffer(width, rows);
  this->width = width;
  this->rows = rows;
  right = width;
  bottom = rows;
  column = new uint16_t[static_cast<size_t>(rows)];
  background = gConvCol16bit[0];
  rowMarker = rows / 2;
  columnMarker = width / 2;
  rangeTable = gRangeMeters;
  zoomTable = gScaleZoomRangeMeters;
}

// Attachments are not deleted here; the chart just refers to them.
FFChart::~FFChart()
{
  delete buffer;
  delete[] column;
  delete[] stretch;
}

void FFChart::ScaleSamples(const _ColorLine *line, int32_t first, int32_t count)
{
  // The ping is treated as an image one pixel wide, so the image scaler stretches or shrinks the
  // chosen samples to the chart's rows.
  itlImage source = Image16(line->samples, 1, line->count);
  itlImage target = Image16(column, 1, rows);
  itlRect from = {0, first, 1, count};
  itlCopyImage(&source, &target, &from, nullptr, ITL_BILINEAR);
}

int32_t FFChart::InsertColorline(_ColorLine *line)
{
  if (line == nullptr || line->samples == nullptr || line->count <= 0) return 0;
  const float k = FFI_GetKeelOffset();
  const int32_t samples = std::min<int32_t>(line->count, FF_MAX_SAMPLES);
  const float span = static_cast<float>(line->lower) - static_cast<float>(line->upper);
  const float dps = line->depthPerSample;
  // Must come before the zoom search, because a new unit swaps the range and zoom tables.
  if (line->unit != depthUnit) SetMeasureUnit(line->unit);
  depthPerSample = dps;
  pixelsPerSample = static_cast<float>(rows) / static_cast<float>(samples);
  // A seabed index past the samples counts as the last sample.
  const int32_t seabed = std::clamp(line->seabed, 0, samples - 1);
  seabedRow = static_cast<int32_t>(static_cast<float>(seabed) * pixelsPerSample);

  if (role == FFROLE_BOTTOM_LOCK || role == FFROLE_MARKER_ZOOM || role == FFROLE_BOTTOM_ZOOM) {
    // Takes the largest range that fits the ping's span: 40 metres gives index 4 and a window of
    // 10 metres. A span below the smallest range inserts no column.
    int32_t i = 7;
    while (i >= 0 && !(rangeTable[i] <= span)) --i;
    if (i < 0) {
      ut_PrintError(1, 2, 0, "FFChart Warning: Zoom not applicable");
      return 0;
    }
    if (!(dps > 0.0f) || samples < 2) return 0;
    const float wanted = zoomTable[i] / dps;
    // Window height in samples, compared as a float before the cast so a huge value cannot
    // overflow. 10 metres at 0.05 per sample is 200 samples.
    int32_t n = wanted >= static_cast<float>(samples) ? samples - 1 : static_cast<int32_t>(wanted);
    if (n <= 0) return 0;
    n = std::min(n, samples - 1);
    if (role == FFROLE_MARKER_ZOOM) {
      // Centres the window on the marker. With 800 samples on 400 rows, marker row 200 is sample
      // 400, and n = 200 gives 300 to 500.
      const int32_t t =
          static_cast<int32_t>(static_cast<float>(rowMarker) / pixelsPerSample - static_cast<float>(n / 2));
      zoomTop = std::max(t, 0);
      zoomBottom = zoomTop + n;
      // At the deep end the window slides up instead of shrinking.
      if (zoomBottom > samples - 1) {
        zoomTop = samples - 1 - n;
        zoomBottom = samples - 1;
      }
    } else {
      // Bottom lock puts the seabed three quarters down the window, bottom zoom 5 samples from its
      // end. For seabed 600 and n 200 the windows are 450 to 650 and 405 to 605.
      int32_t t = role == FFROLE_BOTTOM_LOCK ? seabed - n + n / 4 : seabed - n + 5;
      t = std::max(t, 0);
      int32_t b = t + n;
      if (b > samples - 1) {
        t = samples - 1 - n;
        b = samples - 1;
      }
      // The window stays put until an end is off by more than a tenth of its height, at least 5
      // samples, so small changes in the seabed do not make the picture jump. For 200 samples that
      // is 20.
      const int32_t tolerance = std::max(std::abs(t - b) / 10, 5);
      if (std::abs(t - zoomTop) > tolerance || std::abs(b - zoomBottom) > tolerance) {
        zoomTop = t;
        zoomBottom = b;
      }
    }
    // A window kept from a ping with more samples stays inside this one.
    const int32_t first = std::clamp(zoomTop, 0, samples - 1 - n);
    ScaleSamples(line, first, n);
    topDepth = dps * static_cast<float>(zoomTop) - k;
    bottomDepth = dps * static_cast<float>(zoomBottom) - k;
  } else {
    ScaleSamples(line, 0, samples);
    if (role == FFROLE_SYMBOLS) {
      // The water column above the seabed is blanked: fish show as icons.
      const int64_t m = (static_cast<int64_t>(line->seabed) - 3) * rows / samples;
      // Seabed 600 of 800 samples on 400 rows blanks the first 298 rows, stopping 3 samples short
      // of the bottom echo. A seabed outside the ping is limited to the column.
      const int32_t blank = static_cast<int32_t>(std::clamp<int64_t>(m, 0, rows));
      std::fill(column, column + blank, static_cast<uint16_t>(background));
    }
    topDepth = static_cast<float>(line->upper);
    bottomDepth = static_cast<float>(line->lower);
  }
  buffer->InsertDataSamples(column, topDepth, pixelsPerSample, depthPerSample);
  // Last, because the attachments read the depths, scale and zoom limits set above.
  UpdateAttachments();
  return 1;
}

void FFChart::UpdateAttachments()
{
  for (FFChartAttachment *a : attachments) a->Update();
}

int32_t FFChart::Draw(_DrawContext *image)
{
  if (buffer == nullptr) return 0;
  // Boxes claimed in the previous frame must not block labels in this one.
  taken.clear();
  const int32_t height = bottom - top;
  if (left >= 0 && top >= 0 && left + width <= image->width) {
    // At equal height rows go straight to the image; otherwise the whole chart is gathered in
    // stretch and scaled from there.
    if (height == rows) {
      for (int32_t r = 0; r < rows && top + r < image->height; ++r)
        buffer->GetBufferDataRow(r, image->pixels + static_cast<size_t>(top + r) * static_cast<size_t>(image->width) +
                                        static_cast<size_t>(left));
    } else if (stretch != nullptr) {
      for (int32_t r = 0; r < rows; ++r)
        buffer->GetBufferDataRow(r, stretch + static_cast<size_t>(r) * static_cast<size_t>(width));
      itlImage source = Image16(stretch, width, rows);
      itlImage target = Image16(image->pixels, image->width, image->height);
      itlRect to = {left, top, width, height};
      itlCopyImage(&source, &target, nullptr, &to, ITL_BILINEAR);
    }
  }
  // Attachments draw in the order they were added, so an earlier one claims its space in taken
  // before later ones look for room.
  for (FFChartAttachment *a : attachments) a->Draw(image);
  refresh = false;
  return 1;
}

void FFChart::ChangeMode(int32_t newRole)
{
  role = newRole;
  // The full chart keeps its columns through a change; other roles start empty, as their old
  // columns were cut for another window.
  if (role != FFROLE_FULL) Clean();
  refresh = true;
}

// The stretch buffer and the attachments' rectangles are sized from the width in SetChartDestRect,
// so that call has to follow a resize.
void FFChart::ResizeChart(int32_t w)
{
  if (w % 2 != 0 || w <= 0) throw 1;
  if (w == width) return;
  buffer->Resize(w);
  width = w;
  for (FFChartAttachment *a : attachments) a->ResizeBuffer(w);
}

int32_t FFChart::SetChartDestRect(int32_t t, int32_t l, int32_t w, int32_t h, _DrawContext *image)
{
  // A rectangle outside the image is refused and the previous one stays in force.
  if (t < 0 || l < 0 || w < 0 || h < 0 || t + h > image->height || l + w > image->width) {
    ut_PrintError(1, 2, 0, "FChart error: destination rect height out of screen range");
    return 0;
  }
  left = l;
  top = t;
  right = l + w;
  bottom = t + h;
  delete[] stretch;
  stretch = nullptr;
  if (h != rows) stretch = new uint16_t[static_cast<size_t>(rows) * static_cast<size_t>(width)];
  for (FFChartAttachment *a : attachments) a->rect = {left, top, left + width - 1, top + rows - 1};
  return 1;
}

void FFChart::GetChartDestRectSize(int32_t *w, int32_t *h) const
{
  *w = right - left;
  *h = bottom - top;
}

void FFChart::SetMeasureUnit(int32_t unit)
{
  depthUnit = unit;
  for (FFChartAttachment *a : attachments) a->SetDrawParameters(background, foreground, unit);
  buffer->SetDepthUnit(unit);
  // An unknown unit keeps the tables in use.
  switch (unit) {
  case 1: rangeTable = gRangeMeters, zoomTable = gScaleZoomRangeMeters; break;
  case 2: rangeTable = gRangeFathoms, zoomTable = gScaleZoomFathoms; break;
  case 0: rangeTable = gRangeFeet, zoomTable = gScaleZoomRangeFeet; break;
  default: break;
  }
}

void FFChart::SetZoomPixelLimit(int32_t t, int32_t b)
{
  zoomTop = t;
  zoomBottom = b;
}

void FFChart::SetAlarmBar(bool on, int32_t type, float depth)
{
  if (type == FFALARM_SHALLOW) {
    shallowDepth = depth;
    shallowBarOn = on;
  } else {
    deepDepth = depth;
    deepBarOn = on;
  }
}

void FFChart::AddAttachment(FFChartAttachment *a)
{
  attachments.push_back(a);
  a->SetDrawParameters(background, foreground, depthUnit);
  a->rect = {left, top, left + width - 1, top + rows - 1};
}

void FFChart::ActivateAttachment()
{
  for (FFChartAttachment *a : attachments) a->SetActiveMode();
}

void FFChart::MoveMarkerH(int32_t delta)
{
  columnMarker = std::min(std::max(columnMarker + delta, 2), right - left - 1);
  // Set before the update, so the cursor follows the marker while icons and zoom marks, which
  // count columns, stay where they are.
  refresh = true;
  UpdateAttachments();
}

void FFChart::MoveMarkerV(int32_t delta)
{
  rowMarker = std::min(std::max(rowMarker + delta, 0), bottom - top - 1);
  refresh = true;
  UpdateAttachments();
}

float FFChart::GetDepthInfo() const
{
  float t, pps, dps;
  // Uses the scale stored with the marked column, not the newest, so older columns recorded at
  // another range still read correctly. With top 0, 0.5 pixels and 0.05 depth per sample, marker
  // row 199 gives 20.
  buffer->GetDepthInformation(columnMarker, &t, &pps, &dps);
  if (t == -1.0f || !(pps > 0.0f)) return -1.0f;
  return t + static_cast<float>(rowMarker + 1) * dps / pps;
}

void FFChart::Clean() { buffer->Clean(); }

void FFChart::SetColours(int32_t bg, int32_t fg)
{
  background = bg;
  foreground = fg;
  buffer->background = bg;
  buffer->foreground = fg;
  for (FFChartAttachment *a : attachments) a->SetDrawParameters(bg, fg, depthUnit);
}

FFMarkerChart::FFMarkerChart(int32_t width, int32_t rows, FFChart *parent)
    : FFChart(width, rows), parent(parent), blockWidth(width), blockHeight(rows)
{
  // Sized once from the starting width and rows; Draw limits its copies to blockWidth and
  // blockHeight.
  block = new uint16_t[static_cast<size_t>(width) * static_cast<size_t>(rows)];
}

FFMarkerChart::~FFMarkerChart() { delete[] block; }

int32_t FFMarkerChart::Draw(_DrawContext *image)
{
  bool postponed = false;
  if (refresh) {
    // Before the first column, or with the chart speed off, there is no
    // sample count to scale by: the rebuild waits.
    int32_t samples;
    // Held just long enough to read the count, not during the rebuild.
    pthread_mutex_lock(&gColorlineMutex);
    samples = gColorLine.count;
    pthread_mutex_unlock(&gColorlineMutex);
    if (samples <= 0 || parent == nullptr || parent->buffer == nullptr) {
      postponed = true;
    } else {
      Clean();
      const float pps = static_cast<float>(bottom - top) / static_cast<float>(samples);
      pixelsPerSample = pps;
      refresh = false;
      const int32_t w = std::min(parent->buffer->width, blockWidth);
      int32_t n = 0;
      // Zoom limits are samples, the parent's rows are pixels: 300 to 500 of 800 samples on 400
      // rows copies rows 150 to 249.
      for (int32_t row = static_cast<int32_t>(static_cast<float>(zoomTop) * pps);
           static_cast<float>(row) < static_cast<float>(zoomBottom) * pps && n < blockHeight && row < parent->rows;
           ++row, ++n) {
        if (row < 0) continue;
        uint16_t line[FF_MAX_SAMPLES * 2];
        // GetBufferDataRow fills a row of the parent's width, so a parent wider than the local
        // line must be turned away first.
        if (parent->buffer->width > FF_MAX_SAMPLES * 2) break;
        parent->buffer->GetBufferDataRow(row, line);
        std::memcpy(block + static_cast<size_t>(n) * static_cast<size_t>(blockWidth), line,
                    static_cast<size_t>(w) * sizeof(uint16_t));
      }
      const int32_t h = std::min(n, static_cast<int32_t>(pps * static_cast<float>(zoomBottom - zoomTop)));
      buffer->InsertImageBlock(block, w, h, blockWidth, blockHeight);
    }
  }
  const int32_t result = FFChart::Draw(image);
  // FFChart::Draw clears refresh, so a postponed rebuild has to ask for it again.
  if (postponed) refresh = true;
  return result;
}
