// The fishfinder menu's tests driven by keys through the front end's key
// coder and status machines, over the fishfinder page: the fixture they
// share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fishfinder/ff_services.h"
#include "fishfinder/ff_status_services.h"
#include "fishfinder/menu/ff_menu.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_message_window.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/status/tests/fe_status_fixture.h"
#include "frontend/settings/fe_main.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/defaults/fe_nvram.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_window.h"
#include "shell/controller/fe_loop.h"
#include "shell/ui/fe_event_coding.h"

inline constexpr int32_t W = 480, H = 234;

class FishfinderMenu : public StatusFixture {
 protected:
  static inline std::vector<uint16_t> fb;

  void Start()
  {
    Begin();
    fb.assign(W * H, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(&ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_OpenBackgroundWindow(&ctx));
    Page();
  }
  // The fishfinder page in navigation status, factory fishfinder settings,
  // nothing open.
  void Page()
  {
    if (ff_IsMenuOpen()) ff_CloseFFDialogMenu(&ctx);
    for (FfEditWin *w : {&ffpingrateeditWD, &fftxpulseeditWD, &ffsensitivityeditWD, &ffcolorlineeditWD,
                         &ffcluttereditWD, &ffsetalarmvalueWD, &ffSetTempAlarmWD, &ffSetKeelOffsetWD})
      ffe_Close(w);
    for (MmSetupWin *w : {&ffpingwindowWD, &fftxpulsewindowWD, &ffgainmodewindowWD, &ffdepthrangewindowWD,
                          &ffnoisewindowWD, &ffdisplaymodewindowWD, &ffchartspeedwindowWD, &ffdepthcursorwindowWD,
                          &FishSymbolWD, &ffishalarmwindowWD, &ffshallowalarmWD, &ffdeepalarmWD, &ffkeeloffsetWD,
                          &fftempitemWD, &ffdisplaywatertypeWD, &ffsimulationwindowWD})
      mm_CloseWindow(mm_Window(w));
    mdw_Close(&ffUprLwrLimitWD);
    mdw_Close(&ffVersionInfoWD);
    ffenter = 0;
    ffsendcommand = 0;
    ASSERT_EQ(QMX_SUCCESS, ff_InitFishFinderComponent(ctx.constDB));
    ASSERT_EQ(QMX_SUCCESS, ff_InitFFWindows(&ctx));
    ctx.status = FE_ST_NAVIGATION;
    ctx.prevStatus = FE_ST_STARTUP;
    ctx.navWinId = FE_PAGE_FISHFINDER;
    ctx.dialog = FeDialog{};
    // An alarm left on screen closes with its window before the table
    // starts afresh.
    if (AlarmDescr.shown != FE_ALARM_NONE) fe_MsgWinClose(AlarmDescr.shown);
    fe_ResetAlarmTable();
    ffm_ClearEngineLog();
  }

  // One key pressed and released, coded and handled as the front-end task
  // does.
  QMX_Status Key1(uint8_t code)
  {
    QMX_Status last = QMX_SUCCESS;
    for (uint8_t c : {code, static_cast<uint8_t>(code | KC_RELEASED)}) {
      FeKbdMsg m = {1, c, 0, {0, 0}};
      const int32_t event = fe_EventCoding(FE_QUEUE_KBD, &m, &ctx);
      if (event == ME_NONE) continue;
      mm_ClearLastDialogHandler();
      last = fe_SUB_EventProcessing(event, &ctx);
      if (qmx_IsFatal(last)) return last;
    }
    return last;
  }
  // One raw key code (the commit key is code 3 and its release 131).
  QMX_Status Raw(uint8_t code)
  {
    FeKbdMsg m = {1, code, 0, {0, 0}};
    const int32_t event = fe_EventCoding(FE_QUEUE_KBD, &m, &ctx);
    if (event == ME_NONE) return QMX_SUCCESS;
    mm_ClearLastDialogHandler();
    return fe_SUB_EventProcessing(event, &ctx);
  }
  // Keys by letter: G menu, E ENTER, X exit, U D L R the cursor keys, P page.
  void Keys(const std::string &keys)
  {
    for (char k : keys) {
      if (k == ' ') continue;
      const QMX_Status st = Key1(Code(k));
      ASSERT_FALSE(qmx_IsFatal(st)) << keys << " at " << k << std::hex << " status " << st;
    }
  }
  static uint8_t Code(char k)
  {
    switch (k) {
    case 'G': return KC_GOTO;
    case 'E': return KC_ENTER;
    case 'X': return KC_CLR;
    case 'U': return KC_UP;
    case 'D': return KC_DOWN;
    case 'L': return KC_LEFT;
    case 'P': return KC_PAGE;
    default: return KC_RIGHT;
    }
  }
  int32_t Ff(uint32_t field) const { return ffm_Get(&ctx, field); }
  std::string Log() const
  {
    std::string all;
    for (const std::string &s : ffm_EngineLog()) all += (all.empty() ? "" : " ") + s;
    return all;
  }
  std::vector<uint8_t> Block() const
  {
    std::vector<uint8_t> b(FISHFINDER_DB_SIZE);
    for (uint32_t i = 0; i < FISHFINDER_DB_SIZE; ++i) b[i] = cdb_GetU8(ctx.constDB, CDB_FISHFINDER + i);
    return b;
  }
  // Exits until no dialog is open; the number needed (at most 8).
  int32_t ExitAll()
  {
    int32_t exits = 0;
    while (ctx.dialog.id != 0 && exits < 8) {
      EXPECT_FALSE(qmx_IsFatal(Key1(KC_CLR)));
      ++exits;
    }
    return exits;
  }
  static uint16_t Pixel(int32_t x, int32_t top) { return fb[top * W + x]; }
  static int32_t Count(int32_t x, int32_t top, int32_t w, int32_t h, uint16_t colour)
  {
    int32_t n = 0;
    for (int32_t r = top; r < top + h; ++r)
      for (int32_t c = x; c < x + w; ++c) n += Pixel(c, r) == colour;
    return n;
  }
  static void Save(const std::string &name)
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(fb.data(), W, H, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }
};

#define START()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Start()
