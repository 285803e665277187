// The page loader of the pilot-book pages: everything it offers, by layer.
// It runs in the front-end task only and takes no locks. Objects are named
// by object, underscore and operation (HTRequest_new, HTAnchor_findAddress);
// given an absent object they answer 0, none or -1 and change nothing; lists
// keep the newest entry first; running out of memory ends the program
// (ht_memory.h) and nothing else does.
//
// A load, as the page model does it (the HTML parser's callbacks, set up by
// the profile, fill what the request's context names):
//
//   HTProfile_newHTMLNoCacheClient("ShowTags", "1.0");   // protocols, converters
//   HTNet_addAfter(done, nullptr, nullptr, HT_ALL, HT_FILTER_LAST);
//   HTRequest *request = HTRequest_new();
//   HTRequest_setAppContext(request, ctx);
//   HTAnchor *anchor = HTAnchor_findAddress("file:/mnt/CF/pilot/index.htm");
//   if (HTLoadAnchor(anchor, request) == 0) HTRequest_delete(request);
//   ...                                          // `done` runs when it ends
//   HTProfile_delete();                          // every list and object freed
#pragma once

#include "portguide/loader/ht_anchor.h"   // anchors and links
#include "portguide/loader/ht_atom.h"     // unique names
#include "portguide/loader/ht_chunk.h"    // growable buffers
#include "portguide/loader/ht_event.h"    // the inert event layer
#include "portguide/loader/ht_file.h"     // the file protocol and suffix bindings
#include "portguide/loader/ht_format.h"   // conversions and stream stacks
#include "portguide/loader/ht_host.h"     // protocols, transports, hosts, channels
#include "portguide/loader/ht_lib.h"      // library globals and take-down
#include "portguide/loader/ht_list.h"     // lists
#include "portguide/loader/ht_memory.h"   // the allocator
#include "portguide/loader/ht_net.h"      // load jobs and filters
#include "portguide/loader/ht_profile.h"  // the user profile
#include "portguide/loader/ht_request.h"  // requests, responses, errors
#include "portguide/loader/ht_rule.h"     // rules and URL trees
#include "portguide/loader/ht_stream.h"   // streams
#include "portguide/loader/ht_string.h"   // string helpers
#include "portguide/loader/ht_url.h"      // URLs
