// The loader library's globals and its take-down: whether it is set up, the
// application name and version, the global user profile (never made here),
// the secure flag that the file protocol reads, and the few system functions
// the loader asks.
#pragma once

#include "portguide/loader/ht_profile.h"

bool HTLibInit(const char *appName, const char *appVersion);
bool HTLib_isInitialized(void);
// Kills every net and frees the nets, hosts, channels, anchors, atoms,
// protocols, filters, URL trees, rules and transports; 1.
bool HTLibTerminate(void);
const char *HTLib_appName(void);
bool HTLib_setAppName(const char *name);
const char *HTLib_appVersion(void);
bool HTLib_setAppVersion(const char *version);
const char *HTLib_name(void);
const char *HTLib_version(void);
HTUserProfile *HTLib_userProfile(void);
bool HTLib_setUserProfile(HTUserProfile *profile);
bool HTLib_secure(void);
void HTLib_setSecure(bool mode);

// System functions.
const char *HTErrnoString(void);
int HTInetStatus(int errnum);
long HTGetTimeZoneOffset(void);
const char *HTGetHostName(void);
// Reads decimal digits at *s and moves past them: the value, or 0 with
// *pstatus -3 (no digit) or -4 (above max).
unsigned HTCardinal(int *pstatus, char **pp, unsigned max_value);
