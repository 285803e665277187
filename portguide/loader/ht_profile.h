// The user profile of the page loader: who and where the loader runs. The
// plotter never makes one; a profile's full host name counts as local when a
// "file" address is turned into a path.
#pragma once

#include <cstdint>

struct HTUserProfile {
  char *user;
  char *fqdn;
  char *email;
  char *news;
  char *tmp;
  int32_t timezone;
  void *context;
};

// None without user; a copy of the user name and the context.
HTUserProfile *HTUserProfile_new(const char *user, void *context);
void HTUserProfile_delete(HTUserProfile *profile);
const char *HTUserProfile_fqdn(HTUserProfile *profile);
bool HTUserProfile_setFqdn(HTUserProfile *profile, const char *fqdn);
const char *HTUserProfile_email(HTUserProfile *profile);
bool HTUserProfile_setEmail(HTUserProfile *profile, const char *email);
const char *HTUserProfile_news(HTUserProfile *profile);
bool HTUserProfile_setNews(HTUserProfile *profile, const char *news);
// The temporary folder, always ending in "/".
const char *HTUserProfile_tmp(HTUserProfile *profile);
bool HTUserProfile_setTmp(HTUserProfile *profile, const char *tmp);
int32_t HTUserProfile_timezone(HTUserProfile *profile);
bool HTUserProfile_setTimezone(HTUserProfile *profile, int32_t timezone);
void *HTUserProfile_context(HTUserProfile *profile);
bool HTUserProfile_setContext(HTUserProfile *profile, void *context);
// Fills host name, mail address, news server, time zone and the temporary
// folder "/tmp/" from the system functions; 0 without profile.
bool HTUserProfile_localize(HTUserProfile *profile);
