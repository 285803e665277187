// The depth scale of a chart: automatic ticks, keel-aware placement and the
// SAFE ZONE bar between the depth alarm limits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fishfinder/engine/ff_attach.h"

// Turns the chart's depth range into round tick values, those into pixel rows, and draws them with
// labels and the green alarm bar. Update notices a changed range or keel offset and runs
// AutoSetTicks, which ends in SetTicksPos; Draw uses the stored rows and shows nothing until
// scaleHeight has been set there. KeelPlacement decides in both steps whether ticks are shifted by
// the keel offset, so values and rows must be computed under the same conditions. Draw reads the
// alarm limits from the chart each time.
bool FFAttachChartScale::KeelAware() const { return chart->role == FFROLE_FULL || gFFDrawView.displayMode == 4; }

bool FFAttachChartScale::KeelPlacement() const
{
  return KeelAware() && gFFDrawView.depthValid == 1 && gFFDrawView.simulation == 0;
}

void FFAttachChartScale::Update()
{
  if (!active) return;
  // Copied before the early returns, since DrawAlarmBar needs the current scale even when the
  // ticks stay as they are.
  depthPerSample = chart->depthPerSample;
  pixelsPerSample = chart->pixelsPerSample;
  const float t = chart->topDepth, b = chart->bottomDepth;
  if (b <= t) return;
  if (KeelPlacement()) {
    const float k = FFI_GetKeelOffset();
    if (t == topDepth && b == bottomDepth && k == keelOffset) return;
    keelOffset = k;
  } else if (t == topDepth && b == bottomDepth) {
    return;
  }
  topDepth = t;
  bottomDepth = b;
  AutoSetTicks();
}

// Rebuilds the ticks even for an unchanged range, for changes Update does not compare, such as the
// rectangle.
void FFAttachChartScale::ForceUpdate()
{
  if (!active || !(chart->bottomDepth > chart->topDepth)) return;
  topDepth = chart->topDepth;
  bottomDepth = chart->bottomDepth;
  depthPerSample = chart->depthPerSample;
  pixelsPerSample = chart->pixelsPerSample;
  AutoSetTicks();
}

void FFAttachChartScale::AutoSetTicks()
{
  if (!(topDepth < bottomDepth)) return;
  const double k = FFI_GetKeelOffset();
  const bool keel = KeelPlacement();
  const double span = std::max(static_cast<double>(bottomDepth) - topDepth, 1e-100);
  const double mag = std::pow(10.0, std::floor(std::log10(span)));
  const double r = span / mag;
  // The step is 0.2, 0.5, 1 or 2 times the power of ten below the span. A range of 0 to 40 gives
  // mag 10 and r 4, so s is 0.5 and the step 5.
  const double s = r > 8 ? 2 : r > 4 ? 1 : r > 2 ? 0.5 : 0.2;
  const double step = s * mag;
  const double lo = topDepth / mag, hi = bottomDepth / mag, q = lo / s;
  // Index of the first multiple of the step at or below the top of the range on the chart. A top
  // of 3 with step 5 gives q 0.6 and so index 1, depth 5; a top already on a multiple, within
  // 0.001, keeps it.
  const int i0 = std::fabs(std::fmod(lo, s)) < 0.001 ? static_cast<int>(q) : static_cast<int>(std::floor(q) + 1);
  tickValues[0] = static_cast<float>(i0 * s * mag);
  if (keel && k < 0) {
    // Starts at the first multiple deep enough to show under a negative offset. With k = -12 and
    // step 5, j is -2 and a first tick of 0 becomes 15, 3 below the top.
    const int j = static_cast<int>((k + 0.03) / step);
    tickValues[0] = static_cast<float>(tickValues[0] - (j - 1) * step);
  }
  int count = 1;
  for (int i = 1; count < 20; ++i) {
    const double v = (i0 + i) * s;
    // The 0.001 margin keeps a tick that falls on the bottom of the range despite rounding: 0 to
    // 40 yields nine ticks, 0 to 40 by 5.
    if (v >= hi && v - hi >= 0.001) break;
    if (k != 0 && keel)
      tickValues[count++] = static_cast<float>(tickValues[0] + v * mag);
    else
      tickValues[count++] = static_cast<float>(v * mag);
  }
  tickCount = static_cast<int16_t>(count);
  SetTicksPos();
}

void FFAttachChartScale::SetTicksPos()
{
  if (bottomDepth == topDepth) return;
  scaleHeight = static_cast<int16_t>(rect.bottom - rect.top);
  const float ppu = static_cast<float>(scaleHeight) / (bottomDepth - topDepth);
  if (!KeelPlacement()) {
    for (int i = 0; i < tickCount; ++i)
      tickRows[i] = static_cast<int16_t>(static_cast<int>((tickValues[i] - topDepth) * ppu));
    return;
  }
  const float k = FFI_GetKeelOffset();
  int base;
  if (k < 0 && k + tickValues[0] > 0.03f) {
    // For k = -12, first tick 15 and 10 pixels per unit, the first tick lands on row 30. The shift
    // pushes the last tick down as well, so one is dropped.
    base = static_cast<int>((k + tickValues[0]) * ppu);
    if (tickCount > 0) --tickCount;
  } else if (k <= 0.03f) {
    base = 0;
  } else {
    const float kk = depthUnit == 1 ? k - 0.01f : k;
    base = static_cast<int>(kk * ppu);
    // A positive offset moves the ticks down, and those pushed past the bottom are cut from the
    // end. With ticks 0 to 40 by 5 and an offset of 7, the gap is found at j = 1, two ticks go,
    // and 30 is the last, at row 370 of 400.
    for (int j = 0; j + 1 < tickCount; ++j) {
      if (tickValues[j] < kk && kk < tickValues[j + 1]) {
        tickCount = static_cast<int16_t>(tickCount - j - 1);
        break;
      }
      // An offset deeper than the whole range leaves no ticks.
      if (kk > bottomDepth) {
        tickCount = 0;
        break;
      }
    }
  }
  for (int i = 0; i < tickCount; ++i)
    tickRows[i] =
        static_cast<int16_t>(static_cast<int>((tickValues[i] - tickValues[0]) * ppu + static_cast<float>(base)));
}

void FFAttachChartScale::Draw(_DrawContext *image)
{
  if (!active || scaleHeight == 0) return;
  const bool shallow = chart->shallowBarOn, deep = chart->deepBarOn;
  if (shallow || deep) {
    alarmBarMode = shallow && deep ? 2 : deep ? 1 : 0;
    shallowDepth = chart->shallowDepth;
    deepDepth = chart->deepDepth;
    // The bar needs the right edge, so the scale stands 9 pixels further left than without it.
    scaleColumn = rect.right - 17;
    DrawAlarmBar(image);
  } else {
    alarmBarMode = -1;
    shallowDepth = deepDepth = 0.0f;
    scaleColumn = rect.right - 8;
  }
  const uint16_t fg = static_cast<uint16_t>(foreground), paper = static_cast<uint16_t>(background);
  DrawVLine(rect.top, rect.top + scaleHeight, scaleColumn + 4, fg, image);
  // The scale's line, ticks and alarm bar are kept free of other labels.
  FFTakenBoxes &taken = chart->taken;
  // Claimed from scaleColumn + 1, so the scale's own labels, placed left of that, do not collide
  // with it.
  taken.push_back({scaleColumn + 1, rect.top, rect.right, rect.top + scaleHeight});
  const char *unit = ff_UnitText(depthUnit, " ");
  const bool decimals = tickCount >= 1 && tickValues[0] > -1.0f && tickValues[0] < 0.0f;
  char label[32];
  auto place = [&](int32_t y) {
    ff_PlaceLabel(image, label, scaleColumn - 7 * static_cast<int>(std::strlen(label)), y, fg, paper, 1, &taken);
  };
  for (int i = 0; i < tickCount; ++i) {
    if (!(tickValues[i] >= 0.0f)) continue;
    const int row = tickRows[i];
    DrawHLine(scaleColumn + 1, scaleColumn + 8, rect.top + row, fg, image);
    // A tick at a fractional depth gets its line but no label: 2.5 is marked, not written.
    if (tickValues[i] - std::floor(tickValues[i]) >= 0.00002f) continue;
    std::snprintf(label, sizeof label, decimals ? "%.1f%s" : "%.0f%s", static_cast<double>(tickValues[i]), unit);
    // Centred on the tick but kept inside the scale. With height 400, row 200 puts the label at
    // 194, row 3 at 1 and row 397 at 387.
    const int y = row < 6 ? 1 : row + 6 < scaleHeight ? row - 6 : scaleHeight - 13;
    place(rect.top + y);
  }
  if (gFFDrawView.simulation == 1 && tickCount > 0) {
    // The exact ends of the range are labelled in simulation, if the nearest tick leaves room for
    // the text.
    if (tickRows[tickCount - 1] <= scaleHeight - 19) {
      DrawHLine(scaleColumn + 1, scaleColumn + 8, rect.top + scaleHeight - 1, fg, image);
      std::snprintf(label, sizeof label, "%.1f%s", static_cast<double>(bottomDepth), unit);
      place(rect.top + scaleHeight - 12);
    }
    if (tickRows[0] > 18) {
      DrawHLine(scaleColumn + 1, scaleColumn + 8, rect.top, fg, image);
      std::snprintf(label, sizeof label, "%.1f%s", static_cast<double>(topDepth), unit);
      place(rect.top);
    }
  }
}

void FFAttachChartScale::DrawAlarmBar(_DrawContext *image)
{
  int d = (rect.bottom - rect.top) - 1;
  if (!(depthPerSample > 0.0f) || d < 0) return;
  const int last = d;
  auto rowOf = [&](float depth) {
    const double row = static_cast<double>(depth) * pixelsPerSample / depthPerSample;
    // Clamped before the cast, as a double beyond the int range has no defined conversion.
    return static_cast<int>(std::clamp(row, -1.0e6, 1.0e6));
  };
  int e = 0;
  if (alarmBarMode == 0) {
    // With just the shallow limit the band runs from it to the bottom; with just the deep one,
    // from the top to the row above it.
    e = std::clamp(rowOf(shallowDepth), 0, last);
  } else if (alarmBarMode == 1) {
    e = 0;
    d = std::clamp(rowOf(deepDepth) - 1, 0, last);
  } else {
    e = std::clamp(rowOf(shallowDepth), 0, last);
    d = std::clamp(rowOf(deepDepth) - 1, 0, last);
  }
  // A shallow limit below the deep one leaves no band to draw.
  if (e > d || (e == 260 && d == 260)) return;
  const int length = d - e;
  // The caption depends on the room: from 137 rows g is 9 and SAFE ZONE fits, from 72 rows SAFE,
  // from 46 rows the letters S and Z, and below that none. Letters stand 12 rows apart around the
  // middle.
  const int g = (length - 20) / 13;
  const uint16_t green = 0x07C0;
  for (int x = rect.right - 9; x <= rect.right - 1; ++x) DrawVLine(rect.top + e + 1, rect.top + d, x, green, image);
  DrawHLine(rect.right - 14, rect.right - 1, rect.top + e, green, image);
  DrawHLine(rect.right - 14, rect.right - 1, rect.top + d, green, image);
  const int mid = e + length / 2;
  const uint16_t fg = static_cast<uint16_t>(foreground);
  auto letter = [&](const char *text, int y) {
    FFWriteStringOnBuffer(image, text, rect.right - 8, rect.top + y, fg, static_cast<uint16_t>(~fg), 1);
  };
  if (g >= 9) {
    const char *safe[4] = {"S", "A", "F", "E"}, *zone[4] = {"Z", "O", "N", "E"};
    for (int i = 0; i < 4; ++i) letter(safe[i], mid - 50 + 12 * i);
    for (int i = 0; i < 4; ++i) letter(zone[i], mid + 10 + 12 * i);
  } else if (g >= 4) {
    const char *safe[4] = {"S", "A", "F", "E"};
    for (int i = 0; i < 4; ++i) letter(safe[i], mid - 24 + 12 * i);
  } else if (g >= 2) {
    letter("S", mid - 12);
    letter("Z", mid);
  }
}
