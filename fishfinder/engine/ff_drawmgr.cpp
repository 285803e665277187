// The draw manager and the draw thread's message loop.
#include "fishfinder/engine/ff_drawmgr.h"

#include <algorithm>

#include "chartdraw/task/drch_split.h"

FFDrawMgr gFFDrawMgr;
FFDrawView gFFDrawView;

// Takes the three locks one after the other, never two at once, so it adds no lock order of its
// own. The words may therefore stem from slightly different moments.
FFDrawView ff_ReadDrawView(void)
{
  FFDrawView v;
  pthread_mutex_lock(&gDisplayMutex);
  v.displayMode = gDisplayStatus.w[FFDS_MODE];
  v.cursorMode = gDisplayStatus.w[FFDS_CURSOR];
  v.fishSymbol = gDisplayStatus.w[FFDS_FISH_SYMBOL];
  pthread_mutex_unlock(&gDisplayMutex);
  pthread_mutex_lock(&gBBMutex);
  v.simulation = gBBStatus.w[FFBB_SIMULATION].i;
  pthread_mutex_unlock(&gBBMutex);
  pthread_mutex_lock(&gMeasureDBMutex);
  v.depthValid = gMeasureDB.w[0].i;
  pthread_mutex_unlock(&gMeasureDBMutex);
  return v;
}

namespace {

// Unlocks whenever the scope is left, which covers the early returns inside Handle's switch.
struct Locked {
  explicit Locked(pthread_mutex_t *m) : m(m) { pthread_mutex_lock(m); }
  ~Locked() { pthread_mutex_unlock(m); }
  pthread_mutex_t *m;
};

// The least even width ChangeDrawMode can split: 12 gives a third of 4 and a main chart 2 wide,
// while 10 would give a third of 2 and a main chart of 0.
const int32_t kMinWidth = 12;
const uint32_t kMaxPixels = 4096u * 4096u;

}  // namespace

FFDrawMgr::~FFDrawMgr()
{
  Release();
  delete[] image.pixels;
}

// Resets the pointers because Init and the destructor may both run it. The pixel array is left
// alone, so that Init can reuse it when it is large enough.
void FFDrawMgr::Release()
{
  delete mainChart;
  delete secondChart;
  delete markerChart;
  delete fishIcons;
  delete mainScale;
  delete secondScale;
  delete markerScale;
  delete seabed;
  delete zoomLimits;
  delete userMarkers;
  delete cursor;
  mainChart = secondChart = nullptr;
  markerChart = nullptr;
  fishIcons = userMarkers = nullptr;
  mainScale = secondScale = markerScale = nullptr;
  seabed = nullptr;
  zoomLimits = nullptr;
  cursor = nullptr;
  secondShown = markerShown = false;
}

void FFDrawMgr::Init(int32_t width, int32_t height)
{
  Release();
  gFFDrawView = ff_ReadDrawView();
  // The chart constructors throw on an odd width, so it is rounded down first: 321 becomes 320,
  // and 5 becomes 12.
  width = std::max(width - width % 2, kMinWidth);
  height = std::max(height, 1);
  {
    Locked hold(&gDisplayMutex);
    // Must agree with the charts' initial foreground, because Handle skips a FFDR_FOREGROUND
    // message whose colour equals this word.
    gDisplayStatus.w[FFDS_FOREGROUND] = 0xFFFF;
  }
  mainChart = new FFChart(width, height);
  secondChart = new FFChart(width, height);
  markerChart = new FFMarkerChart(width, height, mainChart);
  const uint32_t size = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
  if (capacity < size) {
    delete[] image.pixels;
    image.pixels = new uint16_t[size];
    capacity = size;
  }
  image.width = width;
  image.height = height;
  // `cursor` is still null here, which CentreMarkers tests for. This gives the charts their
  // rectangles before the attachments are made; the second call repeats the layout with the
  // attachments in place and ends in normal mode.
  ChangeDrawMode(displayMode);

  mainScale = new FFAttachChartScale(mainChart);
  secondScale = new FFAttachChartScale(secondChart);
  markerScale = new FFAttachChartScale(markerChart);
  seabed = new FFAttachSeabedIndicator(mainChart);
  zoomLimits = new FFAttachZoomLimit(mainChart, width);
  cursor = new FFAttachDepthCursor(mainChart);
  userMarkers = new FFAttachIcon(mainChart, true);
  fishIcons = new FFAttachIcon(secondChart, false);
  mainChart->AddAttachment(mainScale);
  secondChart->AddAttachment(secondScale);
  markerChart->AddAttachment(markerScale);
  mainChart->AddAttachment(seabed);
  mainChart->AddAttachment(zoomLimits);
  mainChart->AddAttachment(cursor);
  mainChart->AddAttachment(userMarkers);
  secondChart->AddAttachment(fishIcons);

  ChangeDrawMode(FFDM_NORMAL);
  mainChart->Clean();
  backgroundSeen_ = false;
  drawing.store(false);
  columns.store(0);
  initialized = true;
}

// Works from the chart's rectangle, so SetChartDestRect has to come first. A rectangle of 104 x
// 240 gives column 52 and row 120.
void FFDrawMgr::CentreMarkers(FFChart *chart)
{
  int32_t w, h;
  chart->GetChartDestRectSize(&w, &h);
  chart->rowMarker = h / 2;
  chart->columnMarker = w / 2;
  if (chart == mainChart && cursor != nullptr) cursor->Update();
}

void FFDrawMgr::ChangeDrawMode(int32_t mode)
{
  if (mode < FFDM_NORMAL || mode > FFDM_SYMBOLS || mainChart == nullptr) return;
  const int32_t w = image.width, h = image.height;
  // An even third keeps both chart widths even, as ResizeChart demands. For w 320, t is 106: the
  // left chart takes 214 columns from 0, the main chart 104 from 216, with a gap of 2 between
  // them.
  int32_t t = w / 3;
  if (t % 2 != 0) --t;
  const int32_t b = w - t, c = t - 2;
  std::fill(image.pixels, image.pixels + capacity, static_cast<uint16_t>(mainChart->background));
  if (mode == FFDM_NORMAL) {
    secondShown = markerShown = false;
    mainChart->ResizeChart(w);
    mainChart->SetChartDestRect(0, 0, w, h, &image);
  } else {
    FFChart *left = mode == FFDM_MARKER_ZOOM ? static_cast<FFChart *>(markerChart) : secondChart;
    secondShown = mode != FFDM_MARKER_ZOOM;
    markerShown = mode == FFDM_MARKER_ZOOM;
    left->ChangeMode(mode);
    mainChart->ResizeChart(c);
    left->ResizeChart(b);
    mainChart->SetChartDestRect(0, w - c, c, h, &image);
    left->SetChartDestRect(0, 0, b, h, &image);
    // secondChart serves several modes, so its columns may have been scaled for another role; its
    // picture starts anew.
    left->Clean();
    if (markerShown) CentreMarkers(markerChart);
  }
  CentreMarkers(mainChart);
  mainChart->ActivateAttachment();
  secondChart->ActivateAttachment();
  displayMode = mode;
}

void FFDrawMgr::ResizeImgBuffer(uint32_t width, uint32_t height)
{
  // Checked before anything changes, so a throw leaves the old image in place. The product is
  // taken in 64 bits because a 32-bit one could wrap round to a small size.
  if (width % 2 != 0 || width < static_cast<uint32_t>(kMinWidth) || height < 1 ||
      static_cast<uint64_t>(width) * height > kMaxPixels)
    throw 1;
  const uint32_t size = width * height;
  if (size > capacity) {
    delete[] image.pixels;
    image.pixels = new uint16_t[size];
    capacity = size;
    std::fill(image.pixels, image.pixels + capacity, 0);
  }
  // Set before ChangeDrawMode, which lays the charts out from these two values.
  image.width = static_cast<int32_t>(width);
  image.height = static_cast<int32_t>(height);
  ChangeDrawMode(displayMode);
}

// The side chart goes first, because its zoom limits are handed to the main chart before that
// takes the column. When a chart refuses, `pending` stays set and the column is not counted.
void FFDrawMgr::UpdateCharts()
{
  Locked hold(&gColorlineMutex);
  if (gColorLine.pending == 0 || mainChart == nullptr) return;
  if (secondShown) {
    if (!secondChart->InsertColorline(&gColorLine)) return;
    if (displayMode != FFDM_SYMBOLS) mainChart->SetZoomPixelLimit(secondChart->zoomTop, secondChart->zoomBottom);
  }
  if (markerShown) {
    if (!markerChart->InsertColorline(&gColorLine)) return;
    mainChart->SetZoomPixelLimit(markerChart->zoomTop, markerChart->zoomBottom);
  }
  if (mainChart->InsertColorline(&gColorLine)) {
    gColorLine.pending = 0;
    columns.fetch_add(1);
  }
}

void FFDrawMgr::Draw()
{
  if (!drawing.load() || mainChart == nullptr) return;
  mainChart->Draw(&image);
  int32_t separator = -1, h = 0;
  if (secondShown) {
    secondChart->Draw(&image);
    secondChart->GetChartDestRectSize(&separator, &h);
  }
  if (markerShown) {
    markerChart->Draw(&image);
    markerChart->GetChartDestRectSize(&separator, &h);
  }
  if (separator >= 0) {
    // The lines start at the left chart's width. On 320 columns that is 214, so they cover 214 to
    // 217: the gap and the first two columns of the main chart.
    const uint16_t colours[4] = {0x0000, 0x0000, 0xFFFF, 0x0000};
    for (int32_t i = 0; i < 4; ++i) DrawVLine(0, image.height, separator + i, colours[i], &image);
  }
  if (simulationLabel) DrawSimulText(3, 8, &image);
  ut_CopyOnScreen(1);
}

// Leaves the pixel array to the destructor. Afterwards mainChart is null, which makes
// ChangeDrawMode, UpdateCharts and Draw return at once and Handle only free markers or quit.
void FFDrawMgr::ShutDown()
{
  initialized = false;
  delete mainChart;
  delete secondChart;
  delete fishIcons;
  delete mainScale;
  delete secondScale;
  delete markerScale;
  delete seabed;
  delete zoomLimits;
  delete userMarkers;
  delete cursor;
  mainChart = secondChart = nullptr;
  fishIcons = userMarkers = nullptr;
  mainScale = secondScale = markerScale = nullptr;
  seabed = nullptr;
  zoomLimits = nullptr;
  cursor = nullptr;
  // The marker chart stays; its attachment and parent are gone.
  if (markerChart != nullptr) {
    markerChart->attachments.clear();
    markerChart->parent = nullptr;
  }
  secondShown = false;
  markerShown = false;
  drawing.store(false);
}

// True asks MainLoop for a redraw; a change made under a false result shows with the next drawing.
bool FFDrawMgr::Handle(const _SimpleMsg &msg, bool *quit)
{
  if (mainChart == nullptr) {
    // The message owns its icon, so one that cannot reach a chart must be freed here.
    if (msg.code == FFDR_MARKER) delete static_cast<FFChartFishIcon *>(msg.object);
    if (msg.code == FFDR_QUIT) *quit = true;
    return false;
  }
  FFChart *charts[3] = {mainChart, secondChart, markerChart};
  switch (msg.code) {
  case FFDR_TICKS:
    mainScale->ForceUpdate();
    secondScale->ForceUpdate();
    markerScale->ForceUpdate();
    return false;
  case FFDR_SIMULATION: simulationLabel = msg.value != 0; return false;
  case FFDR_MODE: {
    Locked hold(&gDisplayMutex);
    if (msg.value >= FFDM_NORMAL && msg.value <= FFDM_SYMBOLS && msg.value != gDisplayStatus.w[FFDS_MODE]) {
      gDisplayStatus.w[FFDS_MODE] = msg.value;
      // The view was copied before this message was handled and still holds the old mode, so it is
      // brought up to date before the new layout and the drawing.
      gFFDrawView.displayMode = msg.value;
      ChangeDrawMode(msg.value);
    }
    return true;
  }
  case FFDR_CURSOR: {
    {
      Locked hold(&gDisplayMutex);
      gDisplayStatus.w[FFDS_CURSOR] = msg.value;
      gFFDrawView.cursorMode = msg.value;
    }
    CentreMarkers(mainChart);
    mainChart->ActivateAttachment();
    return true;
  }
  case FFDR_BACKGROUND: {
    Locked hold(&gDisplayMutex);
    const int32_t colour = msg.value & 0xFFFF;
    for (FFChart *chart : charts) chart->SetColours(colour, chart->foreground);
    // Only the first background after Init wipes the main chart; later ones do not clean it.
    if (!backgroundSeen_) mainChart->Clean();
    backgroundSeen_ = true;
    // Palette entry 0 belongs to the ping parser's thread, which sets it
    // from the same colour on its own queue.
    gDisplayStatus.w[FFDS_BACKGROUND] = colour;
    return false;
  }
  case FFDR_FOREGROUND: {
    Locked hold(&gDisplayMutex);
    const int32_t colour = msg.value & 0xFFFF;
    if (colour == gDisplayStatus.w[FFDS_FOREGROUND]) return false;
    for (FFChart *chart : charts) chart->SetColours(chart->background, colour);
    gDisplayStatus.w[FFDS_FOREGROUND] = colour;
    return false;
  }
  case FFDR_MARKER:
    if (msg.object != nullptr) userMarkers->InsertUserMarker(static_cast<FFChartFishIcon *>(msg.object));
    return true;
  case FFDR_SHALLOW_ON:
  case FFDR_DEEP_ON:
  case FFDR_SHALLOW_DEPTH:
  case FFDR_DEEP_DEPTH: {
    Locked hold(&gAlarmMutex);
    const bool shallow = msg.code == FFDR_SHALLOW_ON || msg.code == FFDR_SHALLOW_DEPTH;
    // A message changes one of the two words and the other keeps its value, so a depth set while
    // the alarm is off does not switch it on. Depths come in hundredths: 1250 gives 12.5.
    FF_Word &on = gAlarmStatus.w[shallow ? FFAS_SHALLOW_ON : FFAS_DEEP_ON];
    FF_Word &depth = gAlarmStatus.w[shallow ? FFAS_SHALLOW : FFAS_DEEP];
    if (msg.code == FFDR_SHALLOW_ON || msg.code == FFDR_DEEP_ON)
      on.i = msg.value;
    else
      depth.f = static_cast<float>(msg.value / 100.0);
    mainChart->SetAlarmBar(on.i != 0, shallow ? FFALARM_SHALLOW : FFALARM_DEEP, depth.f);
    return true;
  }
  case FFDR_START: drawing.store(true); return false;
  case FFDR_STOP: drawing.store(false); return false;
  case FFDR_COLUMN: UpdateCharts(); return true;
  case FFDR_FISH: {
    Locked hold(&gColorlineMutex);
    fishIcons->Update();
    return false;
  }
  case FFDR_QUIT:
    ShutDown();
    *quit = true;
    return false;
  // Only the sign counts: -5 moves by -1, while 0 and 7 both move by 1.
  case FFDR_COLUMN_MARKER: mainChart->MoveMarkerH(msg.value < 0 ? -1 : 1); return true;
  case FFDR_ROW_MARKER:
    mainChart->MoveMarkerV(msg.value < 0 ? -1 : 1);
    markerChart->MoveMarkerV(msg.value < 0 ? -1 : 1);
    return true;
  default: return false;
  }
}

void FFDrawMgr::MainLoop()
{
  // Without charts (no sonar answered the engine's start) the thread waits
  // all the same, for its end: Handle then only frees the markers posted.
  bool quit = false, pending = false;
  while (!quit) {
    _SimpleMsg msg;
    uint32_t length = sizeof msg;
    if (mqReceive(&gFFDrawQueue, &msg, &length, 0) != 0) break;
    if (length != sizeof msg) continue;
    const FFDrawView view = ff_ReadDrawView();
    // Held to the end of the pass, so Handle's changes and the drawing are one step for other
    // holders of this lock.
    Locked hold(&gScrBitmapMutex);
    gFFDrawView = view;
    if (Handle(msg, &quit)) pending = true;
    // `pending` outlives the pass: a column that comes while drawing is off is drawn as soon as
    // FFDR_START arrives. After a quit the charts are gone, so nothing is drawn.
    if (pending && !quit && drawing.load()) {
      Draw();
      pending = false;
    }
  }
  drawing.store(false);
  // Markers still queued belong to the thread that ends.
  for (;;) {
    _SimpleMsg msg;
    uint32_t length = sizeof msg;
    if (mqReceive(&gFFDrawQueue, &msg, &length, 1) != 0) break;
    if (msg.code == FFDR_MARKER) delete static_cast<FFChartFishIcon *>(msg.object);
  }
}
