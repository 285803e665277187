// Shows the host tree's frame buffer in a desktop window and turns desktop
// keys and the mouse wheel into the keypad's and the encoder's events.
//
//   fbwindow [--scale N] [-- COMMAND [ARG]...]     (the tree is PLOTTER_ROOT)
//
// Without a command the window attaches to whatever runs on the tree: a
// plotter that stops leaves the window open with a message, and one that
// starts again is picked up. With a command (the plotter), the window starts
// it, closes when it ends (exiting with its status) and stops it when the
// window is closed.
//
// The picture follows every change of "/dev/fb" in the mode of dev/fb.mode,
// each pixel drawn as an N x N block; a frame buffer that is missing, short
// or of another depth shows a message until it is readable again. Keys and
// wheel steps go to the FIFOs without waiting: an event nobody reads is
// dropped with one message.
#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "chartdraw/fonts/fnt_fonts.h"
#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_text.h"
#include "kernel/devices/sys_keypad.h"
#include "kernel/devices/sys_path.h"
#include "tools/common/tl_framebuffer.h"
#include "tools/common/tl_input.h"

namespace {

// ---- Key map ----------------------------------------------------------------------

// A desktop key and the raw keypad code it gives. Keys with a scancode are
// matched by their place on the keyboard (so the numeric keypad works with
// Num Lock on or off), the others by the symbol of the keyboard layout.
struct KeyBinding {
  const char *desktop;
  SDL_Scancode scancode;
  SDL_Keycode symbol;
  uint16_t code;
};

constexpr SDL_Scancode kBySymbol = SDL_SCANCODE_UNKNOWN;

const KeyBinding kKeys[] = {
    {"Right", SDL_SCANCODE_RIGHT, 0, 1},
    {"keypad 6", SDL_SCANCODE_KP_6, 0, 1},
    {"Left", SDL_SCANCODE_LEFT, 0, 2},
    {"keypad 4", SDL_SCANCODE_KP_4, 0, 2},
    {"Up", SDL_SCANCODE_UP, 0, 3},
    {"keypad 8", SDL_SCANCODE_KP_8, 0, 3},
    {"Down", SDL_SCANCODE_DOWN, 0, 4},
    {"keypad 2", SDL_SCANCODE_KP_2, 0, 4},
    {"keypad 3", SDL_SCANCODE_KP_3, 0, 5},
    {"keypad 1", SDL_SCANCODE_KP_1, 0, 6},
    {"keypad 7", SDL_SCANCODE_KP_7, 0, 7},
    {"+", kBySymbol, SDLK_PLUS, 8},
    {"=", kBySymbol, SDLK_EQUALS, 8},
    {"keypad +", SDL_SCANCODE_KP_PLUS, 0, 8},
    {"keypad 9", SDL_SCANCODE_KP_9, 0, 9},
    {"-", kBySymbol, SDLK_MINUS, 10},
    {"keypad -", SDL_SCANCODE_KP_MINUS, 0, 10},
    {"g", kBySymbol, SDLK_g, 11},
    {"p", kBySymbol, SDLK_p, 12},
    {"Escape", SDL_SCANCODE_ESCAPE, 0, 13},
    {"Backspace", SDL_SCANCODE_BACKSPACE, 0, 13},
    {"Enter", SDL_SCANCODE_RETURN, 0, 14},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, 0, 14},
    {"j", kBySymbol, SDLK_j, 15},
    {"k", kBySymbol, SDLK_k, 16},
    {"o", kBySymbol, SDLK_o, 17},
};

// Names of the raw keypad codes 1-17.
const char *const kKeyNames[] = {"",          "RIGHT",   "LEFT",  "UP",       "DOWN",  "RIGHT-DOWN",
                                 "LEFT-DOWN", "LEFT-UP", "ZOOM+", "RIGHT-UP", "ZOOM-", "GOTO",
                                 "PAGE",      "CLR",     "ENTER", "JENTER",   "KNOB",  "PWR"};

// The raw keypad code of a desktop key, 0 for none.
uint16_t key_code(const SDL_Keysym &key)
{
  for (const KeyBinding &b : kKeys)
    if (b.scancode != kBySymbol && b.scancode == key.scancode) return b.code;
  for (const KeyBinding &b : kKeys)
    if (b.scancode == kBySymbol && b.symbol == key.sym) return b.code;
  return 0;
}

void usage(FILE *out)
{
  std::fprintf(out,
               "usage: fbwindow [--scale N] [-- COMMAND [ARG]...]\n"
               "  shows $PLOTTER_ROOT/dev/fb in a window, each pixel N x N (1-8, default 2),\n"
               "  and writes keys and wheel steps into $PLOTTER_ROOT/dev/keypad and dev/encoder;\n"
               "  with a COMMAND (the plotter) it starts it and stops it with the window.\n"
               "keys (keypad code: desktop keys):\n");
  for (uint16_t code = 1; code < sizeof kKeyNames / sizeof kKeyNames[0]; ++code) {
    std::string keys;
    for (const KeyBinding &b : kKeys)
      if (b.code == code) keys += (keys.empty() ? "" : ", ") + std::string(b.desktop);
    std::fprintf(out, "  %2u %-11s %s\n", code, kKeyNames[code], keys.c_str());
  }
  std::fprintf(out, "  mouse wheel: up one encoder step +1, down -1\n");
}

// ---- Device FIFOs -----------------------------------------------------------------

struct Device {
  const char *board;
  int fd = -1;
  bool complained = false;  // the current outage has been reported
};

void device_close(Device *d)
{
  if (d->fd >= 0) close(d->fd);
  d->fd = -1;
}

void device_complain(Device *d, const char *what)
{
  if (d->complained) return;
  d->complained = true;
  std::fprintf(stderr, "fbwindow: %s %s: events are dropped\n", sys_HostPath(d->board).c_str(), what);
}

// Writes one event and its synchronisation report; never waits.
void device_send(Device *d, uint16_t type, uint16_t code, int32_t value)
{
  if (d->fd < 0 && (d->fd = tl_InputOpen(d->board)) < 0) {
    device_complain(d, errno == ENXIO ? "has no reader" : std::strerror(errno));
    return;
  }
  switch (tl_InputSend(d->fd, type, code, value)) {
  case TL_SENT: d->complained = false; break;
  case TL_NO_READER:
    device_close(d);
    device_complain(d, "has no reader");
    break;
  case TL_FULL: device_complain(d, "is full"); break;
  case TL_FAILED: device_complain(d, std::strerror(errno)); break;
  }
}

// Whether something reads the FIFO now: a write end stays open while it
// does, and reports an error once the reader has gone.
bool device_has_reader(Device *d)
{
  if (d->fd >= 0) {
    struct pollfd p = {d->fd, POLLOUT, 0};
    if (poll(&p, 1, 0) == 1 && (p.revents & POLLERR) != 0) device_close(d);
  }
  if (d->fd < 0) d->fd = tl_InputOpen(d->board);
  return d->fd >= 0;
}

// ---- Drawing ------------------------------------------------------------------------

constexpr uint16_t kMessageGround = 0x18E3;  // dark grey
constexpr uint16_t kMessageText = 0xFFFF;
constexpr uint16_t kBannerGround = 0x0000;
constexpr uint16_t kBannerText = 0xFFE0;  // yellow
constexpr int32_t kFontSlot = 1;
constexpr int kDisplaySeconds = 10;  // how long a refusing display is tried

struct Screen {
  SDL_Window *window = nullptr;
  SDL_Surface *canvas = nullptr;  // XRGB8888, the window's size
  int scale = 2;
  int32_t width = 480, height = 234;  // the picture's size
  std::vector<uint32_t> words;        // the picture as a graphics context
  GrContext gc{};
  std::vector<uint32_t> colours;  // RGB565 to XRGB8888
};

bool screen_resize(Screen *s, int32_t width, int32_t height)
{
  if (s->canvas != nullptr && width == s->width && height == s->height) return true;
  s->width = width;
  s->height = height;
  s->words.assign(static_cast<size_t>((width + 1) / 2) * height, 0);
  gr_InitGC(&s->gc, width, height, s->words.data());
  gr_SetTranspAttr(&s->gc, 1, 0);  // text without the glyph cells' ground
  if (s->canvas != nullptr) SDL_FreeSurface(s->canvas);
  s->canvas = SDL_CreateRGBSurfaceWithFormat(0, width * s->scale, height * s->scale, 32, SDL_PIXELFORMAT_RGB888);
  SDL_SetWindowSize(s->window, width * s->scale, height * s->scale);
  return s->canvas != nullptr;
}

void screen_text_line(Screen *s, const std::string &line, int32_t x, int32_t y)
{
  gr_SetAbsPenPos(&s->gc, x, y);
  gr_PrintString(&s->gc, line.c_str());
}

int32_t screen_text_width(Screen *s, const std::string &line)
{
  int32_t dim[2] = {0, 0};
  gr_StringPixelDim(&s->gc, line.c_str(), dim);
  return dim[0];
}

// The message screen: lines centred on a plain ground.
void screen_message(Screen *s, const std::vector<std::string> &lines)
{
  gr_SetColor(&s->gc, kMessageGround);
  gr_DrawRectangle(&s->gc, 0, 0, s->width, s->height);
  gr_SetColor(&s->gc, kMessageText);
  gr_SetFontType(&s->gc, kFontSlot);
  const int32_t step = gr_GetFontHeight(kFontSlot) + 3;
  const int32_t top = (s->height + step * static_cast<int32_t>(lines.size())) / 2;
  for (size_t i = 0; i < lines.size(); ++i)
    screen_text_line(s, lines[i], (s->width - screen_text_width(s, lines[i])) / 2,
                     top - step * static_cast<int32_t>(i + 1));
}

// The picture, with a one-line banner along its foot when `banner` is set.
void screen_picture(Screen *s, const TlPicture &p, const std::string &banner)
{
  for (int32_t row = 0; row < s->height; ++row) {
    const uint16_t *src = p.pixels.data() + static_cast<size_t>(row) * s->width;
    uint32_t *dst = s->words.data() + static_cast<size_t>(row) * s->gc.pitch;
    for (int32_t x = 0; x < s->width; x += 2)
      dst[x / 2] = src[x] | (x + 1 < s->width ? static_cast<uint32_t>(src[x + 1]) << 16 : 0u);
  }
  if (banner.empty()) return;
  gr_SetColor(&s->gc, kBannerGround);
  gr_DrawRectangle(&s->gc, 0, 0, s->width, gr_GetFontHeight(kFontSlot) + 4);
  gr_SetColor(&s->gc, kBannerText);
  gr_SetFontType(&s->gc, kFontSlot);
  screen_text_line(s, banner, 3, 2);
}

// Expands the context into the canvas, each pixel a scale x scale block,
// and puts it in the window.
void screen_show(Screen *s)
{
  SDL_LockSurface(s->canvas);
  const int k = s->scale;
  std::vector<uint32_t> line(static_cast<size_t>(s->width) * k);
  for (int32_t row = 0; row < s->height; ++row) {
    const uint32_t *words = s->words.data() + static_cast<size_t>(row) * s->gc.pitch;
    for (int32_t x = 0; x < s->width; ++x) {
      uint16_t p = static_cast<uint16_t>(x % 2 ? words[x / 2] >> 16 : words[x / 2]);
      for (int i = 0; i < k; ++i) line[static_cast<size_t>(x) * k + i] = s->colours[p];
    }
    for (int i = 0; i < k; ++i)
      std::memcpy(static_cast<uint8_t *>(s->canvas->pixels) + static_cast<size_t>(row * k + i) * s->canvas->pitch,
                  line.data(), line.size() * sizeof(uint32_t));
  }
  SDL_UnlockSurface(s->canvas);
  SDL_Surface *target = SDL_GetWindowSurface(s->window);
  if (target == nullptr) return;
  SDL_BlitSurface(s->canvas, nullptr, target, nullptr);
  SDL_UpdateWindowSurface(s->window);
}

// Only the desktop's own drivers are asked for: when the display refuses
// the connection, SDL would otherwise fall back at once to a driver that
// shows nothing. A refusal can pass: an X server resets when its last
// client leaves and drops a connection that comes meanwhile, and a display
// may still be starting, so the display is tried again for a while.
bool video_open()
{
  const char *x11 = std::getenv("DISPLAY"), *wayland = std::getenv("WAYLAND_DISPLAY");
  std::string drivers, named;
  if (x11 != nullptr && *x11 != '\0') drivers = "x11", named = std::string("DISPLAY=") + x11;
  if (wayland != nullptr && *wayland != '\0') {
    drivers += drivers.empty() ? "wayland" : ",wayland";
    named += (named.empty() ? "WAYLAND_DISPLAY=" : ", WAYLAND_DISPLAY=") + std::string(wayland);
  }
  if (drivers.empty()) {
    SDL_SetError("no desktop display (DISPLAY or WAYLAND_DISPLAY)");
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kDisplaySeconds);
  while (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (std::chrono::steady_clock::now() >= end) {
      SDL_SetError("the desktop display (%s) did not answer for %d s", named.c_str(), kDisplaySeconds);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

bool screen_open(Screen *s, const std::string &title)
{
  static FontDescriptor font;
  fnt_INIT_Ostrandis07x13(&font);
  gr_AddFont(&font, kFontSlot);
  s->colours.resize(65536);
  for (uint32_t p = 0; p < 65536; ++p) {
    uint8_t rgb[3];
    tl_RGB565Expand(static_cast<uint16_t>(p), rgb);
    s->colours[p] = static_cast<uint32_t>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
  }
  // The window's own pixels, not a renderer's texture: the picture reaches
  // the screen exactly as expanded here.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!video_open()) return false;
  // A driver forced through SDL_VIDEODRIVER may still be one that shows
  // nothing.
  const char *driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
    SDL_SetError("no desktop display (DISPLAY or WAYLAND_DISPLAY)");
    return false;
  }
  s->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, s->width * s->scale,
                               s->height * s->scale, 0);
  return s->window != nullptr && screen_resize(s, s->width, s->height);
}

// ---- The frame buffer ----------------------------------------------------------------

struct FrameState {
  TlFrame status = TL_FB_MISSING;
  int error = 0;
  TlPicture picture;
  bool plotter = true;  // something reads the keypad
  bool operator==(const FrameState &o) const
  {
    return status == o.status && error == o.error && plotter == o.plotter && picture.width == o.picture.width &&
           picture.height == o.picture.height && (status != TL_FB_OK || picture.pixels == o.picture.pixels);
  }
};

void frame_read(FrameState *f)
{
  f->status = tl_FB_Read(&f->picture);
  f->error = f->status == TL_FB_MISSING ? errno : 0;
}

void frame_draw(Screen *s, const FrameState &f)
{
  const std::string fb = sys_HostPath("/dev/fb");
  const std::string keypad = sys_HostPath("/dev/keypad");
  if (f.status == TL_FB_SHORT || f.status == TL_FB_OK)
    screen_resize(s, static_cast<int32_t>(f.picture.width), static_cast<int32_t>(f.picture.height));
  char size[64];
  std::snprintf(size, sizeof size, "shorter than %u x %u pixels", f.picture.width, f.picture.height);
  switch (f.status) {
  case TL_FB_OK: screen_picture(s, f.picture, f.plotter ? "" : "No plotter reads " + keypad); break;
  case TL_FB_MISSING: screen_message(s, {"No frame buffer", fb, std::strerror(f.error)}); break;
  case TL_FB_BAD_MODE: screen_message(s, {"No 16-bit frame-buffer mode for", fb}); break;
  case TL_FB_SHORT: screen_message(s, {"The frame buffer", fb, size}); break;
  }
  screen_show(s);
}

// ---- The started command ---------------------------------------------------------------

// Starts the command; it is sent SIGTERM should this program end without
// stopping it (the desktop connection lost, a crash).
pid_t command_start(char **argv)
{
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    execvp(argv[0], argv);
    std::fprintf(stderr, "fbwindow: %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
  }
  if (pid < 0) std::fprintf(stderr, "fbwindow: fork: %s\n", std::strerror(errno));
  return pid;
}

int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Stops the command: a request first, then a kill after 35 seconds. The
// plotter stores the user's routes, tracks and marks on that request and
// waits up to half a minute for its final flash backup.
void command_stop(pid_t pid)
{
  kill(pid, SIGTERM);
  for (int i = 0; i < 1750; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// ---- The window's loop ------------------------------------------------------------------

constexpr uint32_t kFramePollMs = 20;
constexpr uint32_t kProbeMs = 250;

struct Inputs {
  Device keypad{"/dev/keypad"};
  Device encoder{"/dev/encoder"};
};

// One window event; false when the window is to close.
bool handle_event(const SDL_Event &e, Screen *s, Inputs *in)
{
  switch (e.type) {
  case SDL_QUIT: return false;
  case SDL_WINDOWEVENT:
    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) screen_show(s);
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    uint16_t code = key_code(e.key.keysym);
    if (code == 0) break;
    int32_t value = e.type == SDL_KEYUP ? 0 : e.key.repeat ? 2 : 1;
    device_send(&in->keypad, SYS_EV_KEY, code, value);
    break;
  }
  case SDL_MOUSEWHEEL: {
    int32_t y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
    for (int32_t i = 0; i < (y < 0 ? -y : y) && i < 100; ++i) device_send(&in->encoder, SYS_EV_REL, 0, y < 0 ? -1 : 1);
    break;
  }
  }
  return true;
}

bool parse_scale(const char *text, int *scale)
{
  char *end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 1 || v > 8) return false;
  *scale = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char **argv)
{
  Screen screen;
  char **command = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    } else if (arg == "--scale" && i + 1 < argc && parse_scale(argv[i + 1], &screen.scale)) {
      ++i;
    } else if (arg == "--" && i + 1 < argc) {
      command = argv + i + 1;
      break;
    } else {
      usage(stderr);
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);

  // The command starts before the window, so it inherits no connection to
  // the desktop.
  pid_t child = command != nullptr ? command_start(command) : 0;
  if (child < 0) return 1;
  std::string root = sys_HostPath("/");
  if (!screen_open(&screen, "plotter: " + root)) {
    std::fprintf(stderr, "fbwindow: no window: %s\n", SDL_GetError());
    if (child > 0) command_stop(child);
    return 1;
  }

  Inputs inputs;
  FrameState shown, fresh;
  shown.status = TL_FB_OK;  // differs from what is read first: drawn at once
  shown.picture.width = 0;
  int status = 0;
  bool running = true;
  uint32_t next_frame = 0, next_probe = 0;
  while (running) {
    uint32_t now = SDL_GetTicks();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(next_frame > now ? next_frame - now : 0))) {
      running = handle_event(e, &screen, &inputs);
      while (running && SDL_PollEvent(&e)) running = handle_event(e, &screen, &inputs);
    }
    now = SDL_GetTicks();
    if (static_cast<int32_t>(now - next_probe) >= 0) {
      next_probe = now + kProbeMs;
      bool plotter = device_has_reader(&inputs.keypad);
      if (plotter != fresh.plotter && child == 0)
        std::fprintf(stderr, "fbwindow: %s\n", plotter ? "a plotter reads the keypad" : "no plotter reads the keypad");
      fresh.plotter = plotter || child > 0;
      int wstatus = 0;
      if (child > 0 && waitpid(child, &wstatus, WNOHANG) == child) {
        status = exit_status(wstatus);
        child = 0;
        running = false;
      }
    }
    if (static_cast<int32_t>(now - next_frame) >= 0) {
      next_frame = now + kFramePollMs;
      frame_read(&fresh);
      if (!(fresh == shown)) {
        frame_draw(&screen, fresh);
        std::swap(shown, fresh);
        fresh.plotter = shown.plotter;
      }
    }
  }
  if (child > 0) command_stop(child);
  device_close(&inputs.keypad);
  device_close(&inputs.encoder);
  SDL_DestroyWindow(screen.window);
  SDL_Quit();
  return status;
}
