// Least forms of the track windows the cursor picking opens.
#include "userdata/trk_spot_windows.h"

QMX_Status fe_ShowTrackInfoSpot(FrontEndDB *, const GrPoint *) { return QMX_SUCCESS; }
QMX_Status fe_CloseTrackInfoSpot(void) { return QMX_SUCCESS; }
void fe_TrackInfoSpotSize(int32_t *w, int32_t *h)
{
  *w = 0;
  *h = 0;
}
QMX_Status fe_OpenAutoTrackPointInf(FrontEndDB *) { return QMX_SUCCESS; }
