// Track presence and the port-services list for the card and chart code.
#include "userdata/memory/rtm_chart_services.h"

#include "kernel/tasks/qmx_page.h"

QMX_Status fe_CheckTrackPresence(int32_t *flag)
{
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_TRACKS];
  QMX_Status status = qmx_LockPage(page);
  if (status != QMX_SUCCESS) return status;
  int16_t count = 0;
  status = rtm_GetCountOfLine(static_cast<const RTMPage *>(page->data), &count);
  qmx_UnlockPage(page);
  *flag = count == 0 ? 1 : 0;
  return status;
}
