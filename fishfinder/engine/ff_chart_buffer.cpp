// The column buffer of an echogram chart.
#include <algorithm>
#include <cstring>

#include "fishfinder/engine/ff_chart.h"
#include "imaging/transform/itl_image.h"
#include "kernel/tasks/qmx.h"
#include "view3d/ut_draw_text.h"

namespace {

// Wraps the caller's pixels for the itl calls without copying them: two bytes per pixel, rows
// without gaps. The result must not outlive the array.
itlImage Image16(uint16_t *pixels, int32_t width, int32_t height)
{
  return itlImage{reinterpret_cast<uint8_t *>(pixels), width, height, 2, width * height * 2};
}

}  // namespace

FFChartBuffer::FFChartBuffer(int32_t width, int32_t rows)
{
  // Refused before anything is allocated, so a throw leaves nothing to free.
  if (width % 2 != 0 || width <= 0 || rows <= 0) throw 1;
  this->rows = rows;
  Allocate(width);
  std::fill(topDepth, topDepth + stride, -1.0f);
  std::fill(pixelsPerSample, pixelsPerSample + stride, -1.0f);
  std::fill(depthPerSample, depthPerSample + stride, -1.0f);
}

FFChartBuffer::~FFChartBuffer() { Release(); }

// Needs `rows` set and the old arrays released, since it overwrites their pointers. The three
// depth arrays come back unset and the caller must fill them. A width of 320 gives a surplus of 80
// and a stride of 400; 322 gives 161 and 483.
void FFChartBuffer::Allocate(int32_t w)
{
  const int32_t surplus = SurplusOf(w);
  if (surplus == 0)
    ut_PrintError(1, 3, 0, "FFChartBuffer Warning: odd width makes no buffer surplus... slow rendering");
  allocatedWidth = width = w;
  stride = w + surplus;
  pixels = new uint16_t[static_cast<size_t>(rows) * static_cast<size_t>(stride)];
  topDepth = new float[static_cast<size_t>(stride)];
  pixelsPerSample = new float[static_cast<size_t>(stride)];
  depthPerSample = new float[static_cast<size_t>(stride)];
  std::fill(pixels, pixels + static_cast<size_t>(rows) * static_cast<size_t>(stride),
            static_cast<uint16_t>(background));
  writePos = w;
}

void FFChartBuffer::Release()
{
  delete[] pixels;
  delete[] topDepth;
  delete[] pixelsPerSample;
  delete[] depthPerSample;
  pixels = nullptr;
  topDepth = pixelsPerSample = depthPerSample = nullptr;
}

void FFChartBuffer::InsertDataSamples(const uint16_t *column, float top, float pps, float dps)
{
  // The pings came: the waiting text goes, so that no cut piece of it
  // stays in a window narrowed later.
  if (blank)
    std::fill(pixels, pixels + static_cast<size_t>(rows) * static_cast<size_t>(stride),
              static_cast<uint16_t>(background));
  // With 320 columns allocated and a stride of 400, writePos runs up to 400; then columns 80 to
  // 399 move to 0 to 319 and writing resumes at 320. Pixels and scale arrays must move by the same
  // amount, or a column would get another one's depth.
  if (writePos >= stride) {
    const int32_t s = stride - allocatedWidth;
    const size_t keep = static_cast<size_t>(stride - s);
    for (int32_t r = 0; r < rows; ++r) {
      uint16_t *row = pixels + static_cast<size_t>(r) * static_cast<size_t>(stride);
      std::memmove(row, row + s, keep * sizeof *row);
    }
    std::memmove(topDepth, topDepth + s, keep * sizeof(float));
    std::memmove(pixelsPerSample, pixelsPerSample + s, keep * sizeof(float));
    std::memmove(depthPerSample, depthPerSample + s, keep * sizeof(float));
    writePos = allocatedWidth;
  }
  for (int32_t r = 0; r < rows; ++r)
    pixels[static_cast<size_t>(r) * static_cast<size_t>(stride) + static_cast<size_t>(writePos)] = column[r];
  topDepth[writePos] = top;
  pixelsPerSample[writePos] = pps;
  depthPerSample[writePos] = dps;
  ++writePos;
  blank = false;
}

int32_t FFChartBuffer::GetBufferDataRow(int32_t row, uint16_t *destination) const
{
  if (row < 0 || row >= rows) return 0;
  // The window ends at writePos, so the newest column comes last. With writePos 110 and width 200,
  // start is -90: 90 background pixels go out, then the 110 stored ones. The destination must hold
  // `width` pixels.
  const int32_t start = writePos - width;
  const uint16_t *line = pixels + static_cast<size_t>(row) * static_cast<size_t>(stride);
  // A window widened past what was written since the last clean shows
  // the background on its left.
  int32_t c = 0;
  for (; c < width && start + c < 0; ++c) destination[c] = static_cast<uint16_t>(background);
  std::memcpy(destination + c, line + start + c, static_cast<size_t>(width - c) * sizeof *line);
  return width;
}

void FFChartBuffer::GetDepthInformation(int32_t c, float *top, float *pps, float *dps) const
{
  // With writePos 350 and width 320, visible column 0 is stored column 30. The index can be
  // negative after a widening, so it is tested before topDepth is read.
  const int32_t index = writePos - width + c;
  if (c < 0 || c >= width || index < 0 || topDepth[index] == -1.0f) {
    *top = *pps = *dps = -1.0f;
    return;
  }
  *top = topDepth[index];
  *pps = pixelsPerSample[index];
  *dps = depthPerSample[index];
}

void FFChartBuffer::InsertImageBlock(const uint16_t *block, int32_t w, int32_t h, int32_t imageWidth,
                                     int32_t imageHeight)
{
  w = std::min({w, width, imageWidth});
  h = std::min(h, imageHeight);
  if (block == nullptr || w <= 0 || h <= 0) return;
  itlImage source = Image16(const_cast<uint16_t *>(block), imageWidth, imageHeight);
  itlImage target = Image16(pixels, stride, rows);
  itlRect from = {0, 0, w, h};
  // Counts from stored column 0, so the window must start there; setting writePos to width below
  // sees to that. With width 320 and w 100, columns 220 to 319 are filled.
  itlRect to = {width - w, 0, w, rows};
  itlCopyImage(&source, &target, &from, &to, ITL_BILINEAR);
  writePos = width;
  blank = false;
}

void FFChartBuffer::Clean()
{
  std::fill(pixels, pixels + static_cast<size_t>(rows) * static_cast<size_t>(stride),
            static_cast<uint16_t>(background));
  // Puts the window at stored column 0, where the text is copied.
  writePos = width;
  blank = true;
  uint16_t work[4096];
  int32_t w = 0, h = 0;
  ut_DrawText("Acquiring pings...", 2, static_cast<uint16_t>(foreground), static_cast<uint16_t>(background), work, 4096,
              &w, &h);
  const int32_t cols = std::min(w, width);
  for (int32_t r = 0; r < std::min(h, rows); ++r)
    std::memcpy(pixels + static_cast<size_t>(r) * static_cast<size_t>(stride),
                work + static_cast<size_t>(r) * static_cast<size_t>(w), static_cast<size_t>(cols) * sizeof(uint16_t));
}

void FFChartBuffer::Resize(int32_t w)
{
  if (w % 2 != 0 || w <= 0) throw 1;
  // Within the allocated width only the window changes and the stored history survives. A greater
  // width replaces the storage, and the history is lost.
  if (w <= allocatedWidth) {
    width = w;
    // A window over a clean buffer starts at its left, where its text is.
    if (blank) writePos = w;
    return;
  }
  Release();
  Allocate(w);
  // No column of the new storage has a depth scale yet.
  std::fill(topDepth, topDepth + stride, -1.0f);
  std::fill(pixelsPerSample, pixelsPerSample + stride, 0.0f);
  std::fill(depthPerSample, depthPerSample + stride, 0.0f);
  if (blank) Clean();
}

void FFChartBuffer::SetDepthUnit(int32_t unit)
{
  if (unit == depthUnit) return;
  float factor;
  if (unit == 1)
    factor = depthUnit == 0 ? 0.3048f : 1.8288f;
  else if (unit == 2)
    factor = depthUnit == 1 ? 0.5468f : 0.16666667f;
  else
    factor = depthUnit == 1 ? 3.28f : 6.0f;
  // pixelsPerSample holds no depth unit and stays as it is. The -1.0 mark must stay exact, as
  // GetDepthInformation compares with it. Going from unit 0 to 1, a top of 10 ft becomes 3.048 m.
  for (int32_t i = 0; i < writePos && i < stride; ++i) {
    if (topDepth[i] == -1.0f) continue;
    topDepth[i] *= factor;
    depthPerSample[i] *= factor;
  }
  depthUnit = unit;
}
