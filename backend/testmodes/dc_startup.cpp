// The start-up steps the loader asks of the test modes: the hardware
// description and the flash preparation for an armed test mode.
#include "backend/testmodes/dc_card_files.h"
#include "backend/testmodes/dc_testmode.h"
#include "kernel/devices/sys_flash.h"

QMX_Status dc_fe_SUB_HwSysDescInit(void) { return QMX_SUCCESS; }

QMX_Status dc_FlashReset(void)
{
  QMX_Status result = QMX_SUCCESS;
  for (int block = 0; block < SYS_FLASH_BLOCKS; ++block) {
    QMX_Status s = sys_EraseFlashBlock(block);
    if (s != QMX_SUCCESS && result == QMX_SUCCESS) result = s;
  }
  return result;
}

QMX_Status dc_ScratchNoScratch(void)
{
  const bool logging = dc_CardFileExists(DC_ACQUIRE_FLG) && dc_CardFileExists(DC_REPMODE);
  const bool replay =
      dc_CardFileExists(DC_REPLAY_FLG) && dc_CardFileExists(DC_KEYBOARD_LOG) && dc_CardFileExists(DC_REPMODE);
  if (!logging && !replay) return QMX_SUCCESS;
  int32_t flags[2];
  QMX_Status s = dc_Read_Repmode_File(flags);
  // An erase failure does not keep the test mode from starting: the run
  // then starts from what the flash holds.
  if (s == QMX_SUCCESS && flags[0] == 1) dc_FlashReset();
  return s;
}
