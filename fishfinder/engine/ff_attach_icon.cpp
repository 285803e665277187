// Fish icons of the symbol view and user-marker icons of the main chart.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fishfinder/engine/ff_attach.h"
#include "imaging/transform/itl_image.h"

namespace {

// Draws icons that scroll with the echogram: fish silhouettes in the symbol view and user markers
// on the full chart. An icon keeps no x position, just an age, which Update raises by one per
// inserted column and Draw turns into a place counted from the right edge. Update makes fish icons
// from the pending targets in gColorLine, while markers come in through InsertUserMarker.
// FFAttachIcon owns the icons in its list and deletes them when they have scrolled off, when the
// role no longer shows icons or when it is destroyed.
itlImage Image16(uint16_t *pixels, int32_t width, int32_t height)
{
  return itlImage{reinterpret_cast<uint8_t *>(pixels), width, height, 2, width * height * 2};
}

struct Locked {
  explicit Locked(pthread_mutex_t *m) : m(m) { pthread_mutex_lock(m); }
  ~Locked() { pthread_mutex_unlock(m); }
  pthread_mutex_t *m;
};

}  // namespace

// The silhouette arrays are shared by the fish icons, so ownsBitmap stays false, and recolouring
// the arrays also changes icons already on the chart.
FFChartFishIcon::FFChartFishIcon(float depth, int32_t sizeClass, int32_t row, int32_t colour, int32_t background,
                                 bool showDepth)
    : colour(colour), background(background), showDepth(showDepth), row(row), depth(depth)
{
  switch (sizeClass) {
  case 0: bitmap = gSmallFishCurrent, width = FF_SMALL_FISH_W, height = FF_SMALL_FISH_H; break;
  case 1: bitmap = gNormalFishCurrent, width = FF_NORMAL_FISH_W, height = FF_NORMAL_FISH_H; break;
  case 2: bitmap = gBigFishCurrent, width = FF_BIG_FISH_W, height = FF_BIG_FISH_H; break;
  default: break;  // no icon
  }
}

FFChartFishIcon::FFChartFishIcon(float depth, int32_t, int32_t row, bool showDepth, const _FF_MarkerIcon *marker)
    : showDepth(showDepth), row(row), depth(depth)
{
  // A missing, empty or oversized marker leaves bitmap null, and Draw then shows neither icon nor
  // label.
  if (marker == nullptr || marker->pixels == nullptr || marker->width <= 0 || marker->height <= 0 ||
      marker->width > 1024 || marker->height > 1024)
    return;
  width = marker->width;
  height = marker->height;
  // The icon keeps its own copy, so it does not depend on the marker's pixels after construction.
  bitmap = new uint16_t[static_cast<size_t>(width) * static_cast<size_t>(height)];
  ownsBitmap = true;
  // The marker comes bottom row first.
  for (int32_t r = 0; r < height; ++r)
    std::memcpy(bitmap + static_cast<size_t>(r) * static_cast<size_t>(width),
                marker->pixels + static_cast<size_t>(height - 1 - r) * static_cast<size_t>(width),
                static_cast<size_t>(width) * sizeof(uint16_t));
}

FFChartFishIcon::~FFChartFishIcon()
{
  if (ownsBitmap) delete[] bitmap;
}

bool FFChartFishIcon::IsOutOfChart(int32_t chartWidth) const
{
  // True one step after the last visible column has gone. With width 10 and a chart of 100, age
  // 110 gives 10 < 10, still false though nothing is visible, and age 111 gives 10 < 11.
  return std::min(width, age) < std::max(age - chartWidth, 0);
}

void FFChartFishIcon::Draw(_DrawContext *image, int32_t right, int32_t left, int32_t unit, FFTakenBoxes *taken)
{
  if (bitmap == nullptr) return;
  // Columns already lost at the left edge. With width 16 and right 100, age 5 shows source columns
  // 0 to 4 at x = 95, and age 108 shows columns 8 to 15 at x = 0.
  const int32_t sourceX = std::max(age - right, 0);
  const int32_t visible = std::min(age, width) - sourceX;
  if (visible > 0) {
    const int32_t x = age <= right ? left + right - age : left;
    const TmplRect<int32_t> box = {x, row, x + visible - 1, row + height - 1};
    if (taken != nullptr) {
      if (!ff_BoxIsFree(*taken, box)) return;
      taken->push_back(box);
    }
    itlImage source = Image16(bitmap, width, height);
    itlImage target = Image16(image->pixels, image->width, image->height);
    itlRect from = {sourceX, 0, visible, height};
    itlRect to = {x, row, visible, height};
    itlCopyImage(&source, &target, &from, &to, ITL_NEAREST);
  }
  const int32_t symbols = gFFDrawView.fishSymbol;
  if (symbols == 1 || symbols == 3) DrawDepthValue(image, right, unit, taken);
}

void FFChartFishIcon::DrawDepthValue(_DrawContext *image, int32_t right, int32_t unit, FFTakenBoxes *taken)
{
  if (!showDepth) return;
  float value = depth;
  if (gFFDrawView.simulation != 1) value -= FFI_GetKeelOffset();
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(value),
                ff_UnitText(unit == 0 || unit == 1 ? unit : 2, "fa"));
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  // The label, 6 pixels a character, stays against the right edge until the icon has fully
  // entered, then moves with it. For 6 characters, width 16 and right 200, x is 164 up to age 18
  // and 132 at age 50.
  int32_t x = age <= width + 2 ? right - 6 * length : right - age + width + 2 - 6 * length;
  x = std::max(x, 1);
  int32_t y = row - 12;
  // No room above: here row is at most 11, so the icon ends no lower than height + 10 and the
  // label at height + 12 clears it.
  if (y < 0) y = height + 12;
  ff_PlaceLabel(image, text, x, y, static_cast<uint16_t>(colour), static_cast<uint16_t>(background), 0, taken);
}

FFAttachIcon::~FFAttachIcon() { Clear(); }

void FFAttachIcon::Clear()
{
  for (FFChartFishIcon *icon : icons) delete icon;
  icons.clear();
}

void FFAttachIcon::SetActiveMode()
{
  roleSeen = chart->role;
  active = roleSeen == FFROLE_FULL || roleSeen == FFROLE_SYMBOLS;
  if (!active) Clear();
}

void FFAttachIcon::SetDrawParameters(int32_t bg, int32_t fg, int32_t unit)
{
  FFChartAttachment::SetDrawParameters(bg, fg, unit);
  ff_ColourFish(static_cast<uint16_t>(fg), static_cast<uint16_t>(bg));
}

void FFAttachIcon::Update()
{
  // Marker moves also call Update, with refresh set but without a new column; ageing the icons
  // then would shift them away from their echoes.
  if (!active || chart->refresh) return;
  roleSeen = chart->role;
  depthPerSample = chart->depthPerSample;
  pixelsPerSample = chart->pixelsPerSample;
  topDepth = chart->topDepth;
  bottomDepth = chart->bottomDepth;
  if (roleSeen != FFROLE_FULL && roleSeen != FFROLE_SYMBOLS) Clear();
  if (roleSeen == FFROLE_SYMBOLS && gColorLine.fishPending == 1) {
    const int32_t count = std::clamp(gColorLine.fishCount, 0, 64);
    for (int32_t i = 0; i < count && gColorLine.fishDepths && gColorLine.fishClasses && depthPerSample > 0.0f; ++i) {
      const float d = gColorLine.fishDepths[i];
      const int32_t sizeClass = gColorLine.fishClasses[i];
      if (sizeClass < 0 || sizeClass > 2) continue;
      const double r = static_cast<double>(d) / depthPerSample * pixelsPerSample;
      // Clamped before the cast, because converting a double outside the int range is undefined. A
      // depth of 10 at 0.05 per sample and 0.5 pixels per sample gives row 100.
      const int32_t row = static_cast<int32_t>(std::clamp(r, -1.0e6, 1.0e6));
      icons.push_back(new FFChartFishIcon(d, sizeClass, row, foreground, background, true));
    }
    // Marks the targets as used, so the next column does not add the same fish again.
    gColorLine.fishCount = 0;
    gColorLine.fishPending = 0;
  }
  // Icons added just above are aged too, so a new one has age 1 and shows its first column at the
  // next Draw.
  for (FFChartFishIcon *icon : icons) ++icon->age;
}

void FFAttachIcon::Draw(_DrawContext *image)
{
  if (!active) return;
  roleSeen = chart->role;
  if (roleSeen == FFROLE_SYMBOLS) {
    TmplRect<int32_t> r = rect;
    DrawFishIcons(image, &r);
  } else if (roleSeen == FFROLE_FULL) {
    DrawFishMarker(image);
  }
}

void FFAttachIcon::DrawFishIcons(_DrawContext *image, TmplRect<int32_t> *r)
{
  const int32_t w = r->right - r->left;
  // New icons join at the back, so the front one is the oldest and the loop stops at the first
  // still in view.
  while (!icons.empty() && icons.front()->IsOutOfChart(w)) {
    delete icons.front();
    icons.erase(icons.begin());
  }
  // Oldest first: an icon or label once shown keeps its place while it
  // scrolls, and newer ones that would cover it wait.
  for (FFChartFishIcon *icon : icons)
    if (icon->depth > topDepth && icon->depth < bottomDepth) icon->Draw(image, w, 0, depthUnit, &chart->taken);
}

void FFAttachIcon::DrawFishMarker(_DrawContext *image)
{
  while (!icons.empty() && icons.front()->IsOutOfChart(image->width)) {
    delete icons.front();
    icons.erase(icons.begin());
  }
  // No list of taken boxes is passed, so markers are drawn even where they overlap.
  for (FFChartFishIcon *icon : icons) icon->Draw(image, image->width, 0, depthUnit);
}

void FFAttachIcon::InsertUserMarker(FFChartFishIcon *icon)
{
  // Ownership passes with the call: in another role the icon is deleted at once, so the caller
  // must not use the pointer afterwards.
  if (roleSeen == FFROLE_FULL)
    icons.push_back(icon);
  else
    delete icon;
}
