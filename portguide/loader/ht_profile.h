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
