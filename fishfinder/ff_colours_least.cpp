// Least forms of the fishfinder colours: no sonar module is attached, the
// colours are only kept.
#include "fishfinder/ff_colours.h"

namespace {
uint16_t gBackground = 0xFFFF, gForeground = 0x0000;
}  // namespace

QMX_Status FFI_SetBackgroundColor(uint16_t colour)
{
  gBackground = colour;
  return QMX_SUCCESS;
}
QMX_Status FFI_SetForegroundColor(uint16_t colour)
{
  gForeground = colour;
  return QMX_SUCCESS;
}
void Handle_FF_Error(QMX_Status) {}
uint16_t FFI_GetBackgroundColor(void) { return gBackground; }
uint16_t FFI_GetForegroundColor(void) { return gForeground; }
