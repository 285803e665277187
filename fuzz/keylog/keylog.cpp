// Key log: the input is the card's keyboard.log, replayed event by event
// to its end as the keyboard task does in replay mode; the same bytes are
// also read as the replay mode file.
#include "backend/testmodes/dc_card_files.h"
#include "backend/testmodes/dc_testmode.h"
#include "fuzz/fuzz_support.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static const uint8_t script[] = "x";
  fuzz_WriteFile("/mnt/CF/log/simul.cnf", script, 1);  // the card's test-mode folder is in use
  fuzz_WriteFile(DC_KEYBOARD_LOG, data, size);
  fuzz_WriteFile(DC_REPMODE, data, size);
  dc_Reset_Test_Modes();
  KeyLogEvent e;
  for (size_t k = 0; k <= size; ++k) {
    if (dc_Read_Replay_Key(&e) != QMX_SUCCESS) break;
    if (e.code == 0 && e.kind == 0) break;
  }
  dc_Reset_Test_Modes();
  int32_t flags[2];
  dc_Read_Repmode_File(flags);
  return 0;
}
