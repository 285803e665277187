// The user profile record.
#include "portguide/loader/ht_profile.h"

#include <cstring>

#include "portguide/loader/ht_lib.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_string.h"

// Host name, mail address, news server and temporary folder stay null until a setter or
// HTUserProfile_localize fills them. The context remains the caller's: HTUserProfile_delete does
// not free it.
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

namespace {

// The pointer to member picks which string field is replaced. A null text is refused and leaves
// the old value, so no setter built on this can clear a field.
bool SetText(HTUserProfile *profile, char *HTUserProfile::*field, const char *text)
{
  if (profile == nullptr || text == nullptr) return false;
  HTSACopy(&(profile->*field), text);
  return true;
}

}  // namespace

const char *HTUserProfile_email(HTUserProfile *profile) { return profile != nullptr ? profile->email : nullptr; }
bool HTUserProfile_setEmail(HTUserProfile *profile, const char *email)
{
  return SetText(profile, &HTUserProfile::email, email);
}
const char *HTUserProfile_news(HTUserProfile *profile) { return profile != nullptr ? profile->news : nullptr; }
bool HTUserProfile_setNews(HTUserProfile *profile, const char *news)
{
  return SetText(profile, &HTUserProfile::news, news);
}
const char *HTUserProfile_tmp(HTUserProfile *profile) { return profile != nullptr ? profile->tmp : nullptr; }

bool HTUserProfile_setTmp(HTUserProfile *profile, const char *tmp)
{
  if (!SetText(profile, &HTUserProfile::tmp, tmp)) return false;
  size_t n = std::strlen(profile->tmp);
  // The empty case has to be tested first, because n - 1 would wrap round for an unsigned 0.
  // "/var/tmp" becomes "/var/tmp/", "/tmp/" stays as it is, and an empty text becomes "/".
  if (n == 0 || profile->tmp[n - 1] != '/') HTSACat(&profile->tmp, "/");
  return true;
}

// Without a profile the answer is 0, which cannot be told from a stored offset of 0.
int32_t HTUserProfile_timezone(HTUserProfile *profile) { return profile != nullptr ? profile->timezone : 0; }

bool HTUserProfile_setTimezone(HTUserProfile *profile, int32_t timezone)
{
  if (profile == nullptr) return false;
  profile->timezone = timezone;
  return true;
}

void *HTUserProfile_context(HTUserProfile *profile) { return profile != nullptr ? profile->context : nullptr; }

bool HTUserProfile_setContext(HTUserProfile *profile, void *context)
{
  if (profile == nullptr) return false;
  profile->context = context;
  return true;
}

bool HTUserProfile_localize(HTUserProfile *profile)
{
  if (profile == nullptr) return false;
  // What the system does not know replaces what was there.
  HTMemory_free(profile->fqdn);
  // Copied, because the profile frees its strings itself.
  profile->fqdn = HT_strdup(HTGetHostName(), "HTUserProfile_localize");
  HTMemory_free(profile->email);
  profile->email = HT_strdup(HTGetMailAddress(), "HTUserProfile_localize");
  HTMemory_free(profile->news);
  // Stored without a copy, unlike the two names above. The profile owns the string from here on:
  // HTUserProfile_delete and the next call of this function free it.
  profile->news = HTGetNewsServer();
  profile->timezone = static_cast<int32_t>(HTGetTimeZoneOffset());
  HTUserProfile_setTmp(profile, "/tmp/");
  return true;
}
