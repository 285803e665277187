// The loader library's globals and its take-down: whether it is set up, the
// application name and version, the global user profile (never made here),
// the secure flag that the file protocol reads, and the few system functions
// the loader asks.
#pragma once

#include <netinet/in.h>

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
int HTSetSignal(int x);
// Timers are never run here: always 0.
long HTGetTimeInMillis(void);
// Asks the environment for "LOGNAME", else "USER", but no mail address is
// made: none.
const char *HTGetMailAddress(void);
// A new lower-case text: $NNTPSERVER, else the first word of
// /usr/local/lib/rn/server, else "news".
char *HTGetNewsServer(void);
// A new file name in the folder (or the system's temporary folder when the
// folder does not begin with "/"). The file is made empty, for this user only,
// and only if no file of that name existed, so the name cannot be taken over
// between here and its use. None when it cannot be made.
char *HTGetTmpFileName(const char *directory);
// The four bytes of the address as "%d.%d.%d.%d", in a buffer shared by
// every call.
const char *HTInetString(const sockaddr_in *address);
// Cuts a dotted number at its ":"; no address is looked up; 1.
int HTParseInet(sockaddr_in *address, char *host);
// Reads decimal digits at *s and moves past them: the value, or 0 with
// *pstatus -3 (no digit) or -4 (above max).
unsigned HTCardinal(int *pstatus, char **pp, unsigned max_value);
