// The screen copy, the display context's graphics mode and the rotation of
// pictures and points.
#pragma once

#include "gui/graphics/gr_context.h"

// Copies the logical rectangle (sx, sy, w, h) of src to logical (dx, dy) of
// dst, each kept to its context's clip (GR_CLIPPED when cut, or when wholly
// outside, then nothing is copied). Into the display context the rectangle
// goes to the frame buffer through _Smartcpy_Copy; into any other context it
// is merged with dst's drawing mode. A display source gives GR_ERR_DISPLAY.
QMX_Status gr_CopyScreen(const GrContext *src, int32_t sx, int32_t sy, int32_t w, int32_t h, GrContext *dst, int32_t dx,
                         int32_t dy);

// Marks ctx as the display (drawing into it is then refused).
QMX_Status gr_SetVideoGraphMode(GrContext *ctx);
QMX_Status gr_ResetVideoGraphMode(GrContext *ctx);
uint32_t *gr_GetVideoBufferAddress(void);  // none: the display is reached by the copy
QMX_Status gr_SetPaletteEntry(uint32_t entry, uint32_t value);

// A rotation: angle (radians, normalised to (-180, 180] degrees), its
// quadrant and residual turn, the centre (column; logical line) and the
// source picture, and the terms scaled by 1024 that the integer arithmetic
// uses.
struct RotContext {
  double angle;
  double residual;   // angle minus the quadrant's quarter turns, [-45, 45) degrees
  int32_t quadrant;  // 1..4
  int32_t centreX, centreY;
  const GrContext *source;
  int32_t srcOrgX, srcOrgY;  // kept for the owner
  int32_t dstOrgX, dstOrgY;  // offset of the rotated picture in the target
  int32_t areaW1, areaH1;    // kept for the owner
  int32_t sin1024, cos1024;
  int32_t shearTan1024;  // tan(-residual / 2) * 1024
  int32_t shearSin1024;  // sin(residual) * 1024
  int32_t extra[4];
  int32_t lastX, lastRow;  // last pixel of a rotated bitmap print
};

QMX_Status gr_ResetRotationContext(RotContext *rot);
QMX_Status gr_SetRotationAngle(RotContext *rot, double degrees);
QMX_Status gr_StepRotationAngle(RotContext *rot, double deltaDegrees);
QMX_Status gr_SetCenterOfRotation(RotContext *rot, int32_t x, int32_t y);
QMX_Status gr_SetRotationAreaSource(RotContext *rot, const GrContext *gc);
QMX_Status gr_SetRotationAreaSrcOrg(RotContext *rot, int32_t x, int32_t y);
QMX_Status gr_SetRotationAreaDestOrg(RotContext *rot, int32_t x, int32_t y);
QMX_Status gr_SetRotationAreaDim(RotContext *rot, int32_t w, int32_t h);

// Draws the whole source picture of rot turned into dst (buffer bounds only;
// with dst's transparency on, pixels of its transparent colour are skipped).
// A positive angle turns counter-clockwise with y upward. The display
// context is refused (GR_ERR_DISPLAY).
QMX_Status gr_RotateScreen(GrContext *dst, const RotContext *rot);
QMX_Status gr_RotatePoint(const RotContext *rot, int32_t x, int32_t y, int32_t *outX, int32_t *outY);
QMX_Status gr_RotatePointFromCenter(const RotContext *rot, int32_t x, int32_t y, int32_t *outX, int32_t *outY);
QMX_Status gr_PutStraightPoint(const RotContext *rot, int32_t x, int32_t y, int32_t *outX, int32_t *outY);
QMX_Status gr_PutStraightPointToCenter(const RotContext *rot, int32_t x, int32_t y, int32_t *outX, int32_t *outY);

// x / 1024 rounded half away from zero.
inline int32_t gr_Round1024(int64_t v) { return static_cast<int32_t>(v >= 0 ? (v + 512) / 1024 : (v - 512) / 1024); }
