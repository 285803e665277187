// Risings and settings of the sun and the moon from low-precision positions
// of both bodies, the observer's place and the local sidereal time.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

enum : QMX_Status { TC_ALT_SEARCH_FAILED = 0x1001Cu, TC_EVENT_SEARCH_FAILED = 0x1001Du };

enum { TC_BODY_SUN = 1, TC_BODY_MOON = 2 };

double tc_time_t2julian(int64_t t);
int64_t tc_julian2time_t(double jd);
double tc_atan_circ(double x, double y);
void tc_lst(double jd, double longitude_hours, double *lst);
void tc_lpsun(double jd, double *ra, double *dec);
void tc_lpmoon(double jd, double latitude, double lst, double *ra, double *dec);
void tc_altit(double dec, double hour_angle, double latitude, double *altitude);
void tc_body_altitude(double jd, double latitude, double longitude_hours, int body, double *altitude);
QMX_Status tc_jd_sun_alt(double altitude, double jd_guess, double latitude, double longitude_hours, int body,
                         int *rising, double *jd);
QMX_Status tc_find_next_body_event(double *jd, double latitude, double longitude_hours, int *kind, int direction,
                                   int body);
// t in Unix seconds, replaced by the next event's; kind 1 rising, 0 setting.
QMX_Status tc_next_sun_event(int64_t *t, double latitude, double longitude, int direction, int *kind);
QMX_Status tc_next_moon_event(int64_t *t, double latitude, double longitude, int direction, int *kind);
