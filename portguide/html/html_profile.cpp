// The loader profile: set-up and take-down of the page loader.
#include "portguide/html/html.h"
#include "portguide/loader/ht_event.h"
#include "portguide/loader/ht_file.h"
#include "portguide/loader/ht_lib.h"

namespace {

// Shared by the client and robot set-ups. The list stays here after it is handed to the format
// layer, so a second set-up without HTProfile_delete adds to the same list.
HTList *converters = nullptr;
HTList *transfer_encodings = nullptr;
HTList *content_encodings = nullptr;
// Set by the two preemptive profiles once their set-up is done, and read only by HTProfile_delete.
bool preemptive = false;

// The common part of the five client profiles. With html false the conversion list is installed
// without anything being added to it here.
void client_profile(const char *appName, const char *appVersion, bool preemptiveProfile, bool html)
{
  // The application name and version count only when the library is not yet running; otherwise
  // they are ignored.
  if (!HTLib_isInitialized()) HTLibInit(appName, appVersion);
  if (converters == nullptr) converters = HTList_new();
  if (transfer_encodings == nullptr) transfer_encodings = HTList_new();
  if (content_encodings == nullptr) content_encodings = HTList_new();
  HTTransportInit();
  if (preemptiveProfile)
    HTProtocolPreemptiveInit();
  else
    HTProtocolInit();
  HTBind_init();
  HTNetInit();
  if (html) HTMLInit(converters);
  HTFormat_setConversion(converters);
  // No coding is ever registered.
  HTList_delete(transfer_encodings);
  // Cleared so that the next set-up makes a new list and does not use the deleted one.
  transfer_encodings = nullptr;
  HTList_delete(content_encodings);
  content_encodings = nullptr;
  HTFileInit();
}

// The robot: no suffix table; up to 32 sockets; the filters at fixed orders;
// the hosts named in the "no_proxy" environment variable load without proxy;
// the transfer codings (none) become the global ones.
void robot_profile(const char *appName, const char *appVersion)
{
  if (!HTLib_isInitialized()) HTLibInit(appName, appVersion);
  if (converters == nullptr) converters = HTList_new();
  if (transfer_encodings == nullptr) transfer_encodings = HTList_new();
  if (content_encodings == nullptr) content_encodings = HTList_new();
  HTTransportInit();
  HTProtocolInit();
  HTBind_init();
  HTNet_setMaxSocket(32);
  HTNet_addBefore(HTRuleFilter, nullptr, nullptr, 0x7FFF);
  HTNet_addBefore(HTProxyFilter, nullptr, nullptr, 0x7FFF);
  HTNet_addAfter(HTInfoFilter, nullptr, nullptr, HT_ALL, HT_FILTER_MIDDLE);
  HTProxy_getEnvVar();
  // Both calls fill the same list, so the robot gets these converters as well as the HTML one; the
  // clients do not make the first call.
  HTConverterInit(converters);
  HTMLInit(converters);
  HTFormat_setConversion(converters);
  HTFormat_setTransferCoding(transfer_encodings);
  // A newly made list is empty, so it is deleted and nothing is set for content codings. The
  // transfer list is handed over even when empty.
  if (HTList_isEmpty(content_encodings)) {
    HTList_delete(content_encodings);
    content_encodings = nullptr;
  } else {
    HTFormat_setContentCoding(content_encodings);
  }
  HTMIMEInit();
}

}  // namespace

void HTProfile_newClient(const char *appName, const char *appVersion)
{
  client_profile(appName, appVersion, false, false);
  HTEventInit();
}

void HTProfile_newHTMLClient(const char *appName, const char *appVersion)
{
  client_profile(appName, appVersion, false, true);
  HTEventInit();
}

void HTProfile_newRobot(const char *appName, const char *appVersion)
{
  HTEventInit();
  robot_profile(appName, appVersion);
  HTProtocolInit();
}

void HTProfile_newPreemptiveRobot(const char *appName, const char *appVersion)
{
  // This profile does not start the event loop, and the flag set below makes HTProfile_delete
  // leave out HTEventTerminate.
  robot_profile(appName, appVersion);
  HTProtocolPreemptiveInit();
  preemptive = true;
}

void HTProfile_newHTMLNoCacheClient(const char *appName, const char *appVersion)
{
  client_profile(appName, appVersion, false, true);
  HTEventInit();
}

void HTProfile_newNoCacheClient(const char *appName, const char *appVersion)
{
  client_profile(appName, appVersion, false, false);
  HTEventInit();
}

void HTProfile_newPreemptiveClient(const char *appName, const char *appVersion)
{
  client_profile(appName, appVersion, true, false);
  HTEventInit();
  preemptive = true;
}

void HTProfile_delete(void)
{
  if (!preemptive) HTEventTerminate();
  if (HTLib_isInitialized()) {
    HTFormat_deleteAll();
    // The lists are not deleted here, only forgotten, so that a later profile starts with new
    // ones.
    converters = nullptr;
    transfer_encodings = nullptr;
    content_encodings = nullptr;
    HTBind_deleteAll();
    // Comes last because the test above asks whether the library is still initialised: a second
    // call then skips this whole block.
    HTLibTerminate();
  }
  preemptive = false;
}
