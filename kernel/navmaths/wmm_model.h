// The World Magnetic Model 2010: magnetic variation (declination) for a
// position and date, from the model's coefficient text held in the program.
//
// The evaluation is the model's single-precision spherical-harmonic
// synthesis of degree 12 with secular variation, on the WGS-84 ellipsoid.
// The model is valid from its epoch 2010.0 for 5 years. The module keeps
// the parsed coefficients and the last inputs between calls; its calls are
// serialised by a lock of its own, so any task may call them.
#pragma once

#include <cstddef>

#include "kernel/utilities/qmx_status.h"

// Time more than 5 years after the epoch: the model has expired.
constexpr QMX_Status WMM_MODEL_EXPIRED = 0x12000001u;
// Time before the epoch: outside the model.
constexpr QMX_Status WMM_BEFORE_EPOCH = 0x12000002u;

// The published WMM-2010 coefficient file: a header line (epoch, model name,
// release date), one line per coefficient pair (n, m, g, h, dg, dh; nT and
// nT per year), closed by lines of the digit 9.
extern const char WMM_COF[];

// Declination in degrees (east positive) at latitude and longitude (degrees,
// north and east positive), altitude in metres above the ellipsoid, and a
// decimal year (2012.5 is the middle of 2012). Returns 0x80000000 with the
// value written; the declination is not a number where the model is void
// (horizontal intensity below 100 nT, or within 0.001 degree of a pole).
// A time after 2015.0 gives WMM_MODEL_EXPIRED and a time before 2010.0
// WMM_BEFORE_EPOCH; *variation is then left untouched.
//
//   double var;
//   if (wmm_GetMagVariation(43.5f, 7.2f, 0.0f, 2012.5f, &var) == QMX_SUCCESS)
//     ... use var ...
QMX_Status wmm_GetMagVariation(float latitude, float longitude, float altitude, float time, double *variation);

// (Re)reads the coefficient text and prepares the model for the given
// maximum degree (1..12; other values are taken as 12). The next evaluation
// recomputes everything. Always 0x80000000.
QMX_Status geomag(int maxDegree);

// One evaluation at an altitude in km above the ellipsoid. Outputs: the
// declination and inclination in degrees, the total intensity in nT and the
// grid variation (declination -+ longitude beyond 55 degrees north or
// south, else not a number). The first evaluation after geomag checks the
// time: WMM_MODEL_EXPIRED after the validity, WMM_BEFORE_EPOCH before the
// epoch, nothing computed then.
QMX_Status geomg1(float altitudeKm, float latitude, float longitude, float time, float *declination, float *inclination,
                  float *totalIntensity, float *gridVariation);

// Copies characters from source to destination up to and including the
// first `end` character, or to the end of the source; writes no terminator.
// Returns the number of characters copied. The destination must hold them.
size_t ReadCofString(const char *source, char *destination, char end);
