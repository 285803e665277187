// The user profile record.
#include "portguide/loader/ht_profile.h"

#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_string.h"

HTUserProfile *HTUserProfile_new(const char *user, void *context)
{
  if (user == nullptr) return nullptr;
  HTUserProfile *profile = HT_CALLOC<HTUserProfile>(1, "HTUserProfile_new");
  HTSACopy(&profile->user, user);
  profile->context = context;
  return profile;
}

void HTUserProfile_delete(HTUserProfile *profile)
{
  if (profile == nullptr) return;
  HTMemory_free(profile->user);
  HTMemory_free(profile->fqdn);
  HTMemory_free(profile->email);
  HTMemory_free(profile->news);
  HTMemory_free(profile->tmp);
  HTMemory_free(profile);
}

const char *HTUserProfile_fqdn(HTUserProfile *profile) { return profile != nullptr ? profile->fqdn : nullptr; }

bool HTUserProfile_setFqdn(HTUserProfile *profile, const char *fqdn)
{
  if (profile == nullptr || fqdn == nullptr) return false;
  HTSACopy(&profile->fqdn, fqdn);
  return true;
}
