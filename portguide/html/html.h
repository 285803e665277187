// The HTML structured stream of the page loader: it keeps an element stack
// of 39, the page title and the document's anchors and links, and hands every
// event to the text layer (htext.h); and the loader's HTML set-up.
//
//   HTMLInit(conversions);   // "text/html" to "www/present" through HTMLPresent
#pragma once

#include "portguide/html/html_dtd.h"
#include "portguide/html/sgml.h"
#include "portguide/loader/ht_format.h"

constexpr int MAX_NESTING = 39;

// Converters: a parser over an HTML stream writing to output_stream.
HTConverter HTMLPresent;
HTConverter HTMLToPlain;
HTConverter HTMLToC;

// Registers the HTML conversion on a conversion list.
void HTMLInit(HTList *conversions);
bool HTMLUseCharacterSet(int character_set);
const SGML_dtd *HTML_dtd(void);
bool HTML_setDtd(const SGML_dtd *dtd);

// Elements emitted on a structured stream.
void HTStartAnchor(HTStructured *obj, const char *name, const char *href);
void HTMLPutImg(HTStructured *obj, const char *src, const char *alt, const char *align);
void HTNextID(HTStructured *obj, int next_one);

// ---- The loader profile -----------------------------------------------------------------------

// The "HTML client without cache" profile that the page toolkit sets up:
// transport, protocol, bindings, filters, the HTML conversion and the suffix
// table, in that order.
void HTProfile_newHTMLNoCacheClient(const char *appName, const char *appVersion);
void HTProfile_newNoCacheClient(const char *appName, const char *appVersion);
void HTProfile_newPreemptiveClient(const char *appName, const char *appVersion);
// The client profiles with the cache asked for: it has no effect here.
void HTProfile_newClient(const char *appName, const char *appVersion);
void HTProfile_newHTMLClient(const char *appName, const char *appVersion);
// A robot walks pages by their links: the filters and conversions of a
// client, no suffix table (the application binds its own suffixes), and the
// file protocol registered a second time; the preemptive robot marks the
// loader preemptive.
void HTProfile_newRobot(const char *appName, const char *appVersion);
void HTProfile_newPreemptiveRobot(const char *appName, const char *appVersion);
// Takes everything down again.
void HTProfile_delete(void);
