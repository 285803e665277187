// What an echogram chart shows besides its columns: the depth scale with
// the alarm bar, the depth cursor, the seabed indicator, the zoom-limit
// marks and the fish and marker icons. A chart keeps its attachments in a
// list, tells them its colours, unit and rectangle, asks them to update
// after every column or marker move and to draw after its columns. Draw
// thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "fishfinder/engine/ff_chart.h"

class FFChartAttachment {
 public:
  FFChartAttachment(FFChart *chart, bool active) : chart(chart), active(active) {}
  virtual ~FFChartAttachment() = default;
  FFChartAttachment(const FFChartAttachment &) = delete;
  FFChartAttachment &operator=(const FFChartAttachment &) = delete;

  virtual void Draw(_DrawContext *image) = 0;
  virtual void SetActiveMode() = 0;
  virtual void ResizeBuffer(int32_t width) = 0;
  virtual void Update() = 0;
  virtual void SetDrawParameters(int32_t background, int32_t foreground, int32_t unit)
  {
    this->background = background;
    this->foreground = foreground;
    depthUnit = unit;
  }

  FFChart *chart;
  bool active;
  int32_t background = 0;
  int32_t foreground = 0xFFFF;
  int32_t depthUnit = 1;
  TmplRect<int32_t> rect = {0, 0, 0, 0};  // inclusive
};

// The depth scale: automatic ticks with labels, and the green band of the
// safe depths between the alarm limits.
class FFAttachChartScale : public FFChartAttachment {
 public:
  explicit FFAttachChartScale(FFChart *chart) : FFChartAttachment(chart, true) {}
  void Draw(_DrawContext *image) override;
  void SetActiveMode() override { active = true; }
  void ResizeBuffer(int32_t) override {}
  void Update() override;
  void ForceUpdate();
  void AutoSetTicks();
  void SetTicksPos();
  void DrawAlarmBar(_DrawContext *image);
  // The main chart's scale, or any scale in symbol view.
  bool KeelAware() const;

  float keelOffset = 0.0f;
  float topDepth = 0.0f, bottomDepth = 0.0f;
  int16_t tickCount = 1;
  float tickValues[20] = {};
  int16_t tickRows[20] = {};
  int16_t scaleHeight = 0;
  int32_t scaleColumn = 0;
  float depthPerSample = 0.0f, pixelsPerSample = 0.0f;
  int32_t alarmBarMode = -1;
  float shallowDepth = 0.0f, deepDepth = 0.0f;

 private:
  // Keel-aware and the sonar's bottom valid and not simulating.
  bool KeelPlacement() const;
};

class FFAttachDepthCursor : public FFChartAttachment {
 public:
  explicit FFAttachDepthCursor(FFChart *chart) : FFChartAttachment(chart, false) {}
  void Draw(_DrawContext *image) override;
  void SetActiveMode() override;
  void ResizeBuffer(int32_t) override {}
  void Update() override;

  int32_t columnMarker = 0;
  int32_t rowMarker = 0;
};

class FFAttachSeabedIndicator : public FFChartAttachment {
 public:
  explicit FFAttachSeabedIndicator(FFChart *chart) : FFChartAttachment(chart, true) {}
  void Draw(_DrawContext *image) override;
  void SetActiveMode() override { active = true; }
  void ResizeBuffer(int32_t) override {}
  void Update() override;

  int32_t seabedRow = 0;
};

// The band a zoom chart shows, recorded per main-chart column.
class FFAttachZoomLimit : public FFChartAttachment {
 public:
  FFAttachZoomLimit(FFChart *chart, int32_t length);
  ~FFAttachZoomLimit() override;
  void Draw(_DrawContext *image) override;
  void SetActiveMode() override;
  void ResizeBuffer(int32_t length) override;
  void Update() override;
  void InsertZoomPixelLimit(int32_t zoomTop, int32_t zoomBottom);

  int32_t *valid = nullptr;
  int32_t *zoomBottom = nullptr;
  int32_t *zoomTop = nullptr;
  int32_t stride = 0;
  int32_t allocatedLength = 0, visibleLength = 0;
  int32_t writePos = 0;
  float pixelsPerSample = 0.0f, depthPerSample = 0.0f;
  int32_t lastDisplayMode = -1;

 private:
  void Allocate(int32_t length);
};

struct _FF_MarkerIcon;

// One fish or marker icon, entering at a chart's right edge and moving one
// column left per column inserted.
class FFChartFishIcon {
 public:
  FFChartFishIcon(float depth, int32_t sizeClass, int32_t row, int32_t colour, int32_t background, bool showDepth);
  FFChartFishIcon(float depth, int32_t kind, int32_t row, bool showDepth, const _FF_MarkerIcon *marker);
  ~FFChartFishIcon();
  FFChartFishIcon(const FFChartFishIcon &) = delete;
  FFChartFishIcon &operator=(const FFChartFishIcon &) = delete;

  bool IsOutOfChart(int32_t chartWidth) const;
  // With `taken`, an icon that would cover something already there is left
  // out with its label, and a label that would is left out alone; what is
  // drawn joins `taken`.
  void Draw(_DrawContext *image, int32_t right, int32_t left, int32_t unit, FFTakenBoxes *taken = nullptr);
  void DrawDepthValue(_DrawContext *image, int32_t right, int32_t unit, FFTakenBoxes *taken = nullptr);

  uint16_t *bitmap = nullptr;
  int32_t width = 0, height = 0;
  int32_t age = 0;
  int32_t colour = 0;
  int32_t background = 0;
  bool showDepth = false;
  int32_t row = 0;
  bool ownsBitmap = false;
  float depth = 0.0f;
};

class FFAttachIcon : public FFChartAttachment {
 public:
  FFAttachIcon(FFChart *chart, bool active) : FFChartAttachment(chart, active) {}
  ~FFAttachIcon() override;
  void Draw(_DrawContext *image) override;
  void SetActiveMode() override;
  void ResizeBuffer(int32_t) override {}
  // The caller holds gColorlineMutex (fish targets are read and cleared).
  void Update() override;
  void SetDrawParameters(int32_t background, int32_t foreground, int32_t unit) override;
  void InsertUserMarker(FFChartFishIcon *icon);
  void DrawFishIcons(_DrawContext *image, TmplRect<int32_t> *rect);
  void DrawFishMarker(_DrawContext *image);
  void Clear();

  int32_t roleSeen = 0;
  float depthPerSample = 0.0f, pixelsPerSample = 0.0f;
  float topDepth = 0.0f, bottomDepth = 0.0f;
  std::vector<FFChartFishIcon *> icons;
};

// The fish silhouettes (non-zero: fish) and their working copies in the
// colours the icon overlays were last given.
enum {
  FF_SMALL_FISH_W = 10,
  FF_SMALL_FISH_H = 6,
  FF_NORMAL_FISH_W = 16,
  FF_NORMAL_FISH_H = 8,
  FF_BIG_FISH_W = 32,
  FF_BIG_FISH_H = 16
};
extern const uint8_t gSmallFish[FF_SMALL_FISH_H][FF_SMALL_FISH_W];
extern const uint8_t gNormalFish[FF_NORMAL_FISH_H][FF_NORMAL_FISH_W];
extern const uint8_t gBigFish[FF_BIG_FISH_H][FF_BIG_FISH_W];
extern uint16_t gSmallFishCurrent[FF_SMALL_FISH_H * FF_SMALL_FISH_W];
extern uint16_t gNormalFishCurrent[FF_NORMAL_FISH_H * FF_NORMAL_FISH_W];
extern uint16_t gBigFishCurrent[FF_BIG_FISH_H * FF_BIG_FISH_W];
void ff_ColourFish(uint16_t foreground, uint16_t background);
