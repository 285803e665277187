// The navigation data page: field accessors and its initialisation.
#include "backend/engine/be_navdata.h"

// Gives field-by-field access to page 7 and resets the page to its starting values. NAVDATA_FIELD
// turns one line into a setter and a getter, and its last argument is a member path such as
// follow.tdBod, so both parts of the page share one pattern. The functions take no lock
// themselves, so a group of calls goes inside one lock, as in NDP_Page_Init.
#define NAVDATA_FIELD(Setter, Getter, Type, field)           \
  QMX_Status Setter(NavDataBkendDB *page, Type value)        \
  {                                                          \
    page->field = value;                                     \
    return QMX_SUCCESS;                                      \
  }                                                          \
  QMX_Status Getter(const NavDataBkendDB *page, Type *value) \
  {                                                          \
    *value = page->field;                                    \
    return QMX_SUCCESS;                                      \
  }

// The type must match the header's prototype: with another one the setter becomes a separate
// overload and the declared function fails to link. Assignment converts between double and
// StoredDouble, which the page holds at offsets such as 12.
NAVDATA_FIELD(FD_SetValidity, FD_GetValidity, uint32_t, follow.fdValidity)
NAVDATA_FIELD(FD_SetActive, FD_GetActive, uint32_t, follow.fdActive)
NAVDATA_FIELD(TD_SetWptId, TD_GetWptId, int16_t, follow.tdWptId)
NAVDATA_FIELD(TD_SetLatDeg, TD_GetLatDeg, double, follow.tdLatitude)
NAVDATA_FIELD(TD_SetLonDeg, TD_GetLonDeg, double, follow.tdLongitude)
NAVDATA_FIELD(TD_SetBod, TD_GetBod, double, follow.tdBod)
NAVDATA_FIELD(TD_SetRod, TD_GetRod, double, follow.tdRod)
NAVDATA_FIELD(ND_SetCmg, ND_GetCmg, double, follow.ndCmg)
NAVDATA_FIELD(ND_SetSmg, ND_GetSmg, double, follow.ndSmg)
NAVDATA_FIELD(ND_SetHts, ND_GetHts, double, follow.ndHts)
NAVDATA_FIELD(ND_SetWcv, ND_GetWcv, double, follow.ndWcv)
NAVDATA_FIELD(ND_SetBrg, ND_GetBrg, double, follow.ndBrg)
NAVDATA_FIELD(ND_SetRng, ND_GetRng, double, follow.ndRng)
NAVDATA_FIELD(ND_SetXte, ND_GetXte, double, follow.ndXte)
NAVDATA_FIELD(ND_SetPrxDist, ND_GetPrxDist, double, follow.ndPrxDist)
NAVDATA_FIELD(ND_SetPrxFlag, ND_GetPrxFlag, uint32_t, follow.ndPrxFlag)
NAVDATA_FIELD(ND_SetOvsFlag, ND_GetOvsFlag, uint32_t, follow.ndOvsFlag)
NAVDATA_FIELD(MD_SetValidity, MD_GetValidity, uint32_t, manual.mdValidity)
NAVDATA_FIELD(MD_SetActive, MD_GetActive, uint32_t, manual.mdActive)
NAVDATA_FIELD(MD_SetBod, MD_GetBod, double, manual.mdBod)
NAVDATA_FIELD(MD_SetHts, MD_GetHts, double, manual.mdHts)
NAVDATA_FIELD(MD_SetXte, MD_GetXte, double, manual.mdXte)

#undef NAVDATA_FIELD

QMX_Status ND_SetTtg(NavDataBkendDB *page, int32_t hours, uint32_t minutesSeconds)
{
  page->follow.ndTtg.hours = hours;
  // 5 minutes 30 seconds arrive as 5 + 30 x 256 = 7685. Both bytes are stored signed, so 0xFFFF
  // reads back as -1 and -1, the mark of a time that cannot be computed.
  page->follow.ndTtg.minutes = (int8_t)(minutesSeconds & 0xFF);
  page->follow.ndTtg.seconds = (int8_t)((minutesSeconds >> 8) & 0xFF);
  return QMX_SUCCESS;
}

QMX_Status ND_GetTtg(const NavDataBkendDB *page, NavTime *value)
{
  value->hours = page->follow.ndTtg.hours;
  value->minutes = page->follow.ndTtg.minutes;
  value->seconds = page->follow.ndTtg.seconds;
  return QMX_SUCCESS;
}

QMX_Status NDP_Page_Init(QMX_Page *page7)
{
  QMX_Status st = qmx_LockPage(page7);
  if (qmx_IsFatal(st)) return st;
  NavDataBkendDB *p = (NavDataBkendDB *)page7->data;
  // Validity 0 tells readers that a part was not computed yet; the first Update_Follow_Data or
  // Update_Manual_Data turns it to 1.
  FD_SetValidity(p, 0);
  FD_SetActive(p, 0);
  TD_SetWptId(p, 0);
  TD_SetLatDeg(p, 0.0);
  TD_SetLonDeg(p, 0.0);
  TD_SetBod(p, 0.0);
  TD_SetRod(p, 0.0);
  ND_SetCmg(p, 0.0);
  ND_SetSmg(p, 0.0);
  ND_SetHts(p, 0.0);
  ND_SetWcv(p, 0.0);
  ND_SetBrg(p, 0.0);
  ND_SetRng(p, 0.0);
  ND_SetTtg(p, 0, 0);
  ND_SetXte(p, 0.0);
  ND_SetPrxDist(p, 0.0);
  ND_SetPrxFlag(p, 0);
  ND_SetOvsFlag(p, 0);
  MD_SetValidity(p, 0);
  MD_SetActive(p, 0);
  MD_SetBod(p, 0.0);
  MD_SetHts(p, 0.0);
  return qmx_UnlockPage(page7);
}
