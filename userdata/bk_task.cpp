// Entry of the backup task (least form of): each request writes its item
// into the flash blocks under its page's lock and sets its RTM_MGT bit.
#include "userdata/bk_task.h"

#include "frontend/fe_constdb.h"
#include "frontend/fe_main.h"
#include "kernel/kernel.h"
#include "userdata/bk_flash.h"
#include "userdata/sys_flash.h"

// A kind without a case here gives success and writes nothing.
QMX_Status bk_ServeRequest(uint32_t kind)
{
  int32_t item = -1, page = -1;
  // The bit goes with the page, not the item: settings, route and automatic track share the route
  // page and bit 1, markers have 2, tracks 4.
  uint32_t bit = 0;
  switch (kind) {
  case FE_BKP_SETTINGS: item = BKM_ITEM_SETTINGS; page = QMX_PAGE_ROUTE; bit = 1; break;
  case FE_BKP_ROUTE: item = BKM_ITEM_ROUTE; page = QMX_PAGE_ROUTE; bit = 1; break;
  case FE_BKP_AUTO_TRACK: item = BKM_ITEM_AUTO_TRACK; page = QMX_PAGE_ROUTE; bit = 1; break;
  case FE_BKP_MARKERS: item = BKM_ITEM_MARKERS; page = QMX_PAGE_MARKS; bit = 2; break;
  case FE_BKP_TRACKS:
  case FE_BKP_TRACK_CYCLE_STOP: item = BKM_ITEM_TRACKS; page = QMX_PAGE_TRACKS; bit = 4; break;
  default: break;
  }
  if (item < 0) return QMX_SUCCESS;
  QMX_Page *locked = &QMX_Pages_Table[page];
  // Held until the item is in flash, so that other users of the lock cannot change the page
  // halfway through.
  QMX_Status st = qmx_LockPage(locked);
  if (st != QMX_SUCCESS) return st;
  int32_t block = -1;
  st = bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE);
  if (st == QMX_SUCCESS && sys_EraseFlashBlock(block) != QMX_SUCCESS) st = BKM_ERR_BLOCK;
  if (st == QMX_SUCCESS) st = bkm_RTMtoMeta(item, block);
  qmx_UnlockPage(locked);
  // Only a fatal status keeps the bit unset; a milder one still sets it and is returned.
  if (qmx_IsFatal(st)) return st;
  Set_Event(RTM_MGT, bit);
  return st;
}

void *Task_Backup(void * /*argument*/)
{
  BackupRequest request;
  for (;;) {
    QMX_Status st = Receive_From_Queue(QMX_QUEUE_BACKUP, &request, 103);
    // A failed or timed-out receive leaves request unfilled, so it is not served.
    if (st == QMX_SUCCESS) st = bk_ServeRequest(request.kind);
    Handle_Error(st);
  }
  return nullptr;
}
