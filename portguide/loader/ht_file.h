// Page loading from the card: the "file" protocol over the "local"
// transport, the reader that pushes a card file in blocks of 512 bytes into
// the page's stream stack, the suffix bindings that give a file its media
// type, and the set-up of these registries.
//
//   HTRequest *r = HTRequest_new();
//   HTLoadAnchor(HTAnchor_findAddress("FILE:///mnt/CF/Pilot/bay.htm"), r);
//   // the whole load, parse included, has run when this returns
#pragma once

#include <sys/stat.h>

#include "portguide/loader/ht_anchor.h"
#include "portguide/loader/ht_host.h"
#include "portguide/loader/ht_net.h"
#include "portguide/loader/ht_request.h"

constexpr int HT_READ_BLOCK = 512;

// Set-up, in the order the profile calls them.
void HTTransportInit(void);
void HTProtocolInit(void);
void HTProtocolPreemptiveInit(void);
void HTNetInit(void);
void HTBeforeInit(void);
void HTAfterInit(void);
void HTConverterInit(HTList *conversions);
void HTMIMEInit(void);
void HTFileInit(void);

// Loads an anchor: 1 started (and, with no event loop, finished), 0 not.
int HTLoadAnchor(HTAnchor *anchor, HTRequest *request);
// The client of the "file" protocol.
int HTLoadFile(int socket, HTRequest *request);
int HTFileOpen(HTNet *net, const char *local);
int HTFileClose(HTNet *net);
HTInputStream *HTANSIReader_new(HTHost *host, HTChannel *channel, void *param, int mode);
HTOutputStream *HTANSIWriter_new(HTHost *host, HTChannel *channel, void *param, int mode);
char *HTMulti(HTRequest *request, const char *path, struct stat *stat_info);

// Flags of the file module.
enum HTDirAccess { HT_DIR_FORBID = 0, HT_DIR_SELECTIVE = 1, HT_DIR_OK = 2 };
enum HTDirReadme { HT_DIR_README_NONE = 0, HT_DIR_README_TOP = 1, HT_DIR_README_BOTTOM = 2 };
bool HTFile_setDirAccess(int mode);
int HTFile_dirAccess(void);
bool HTFile_setDirReadme(int mode);
int HTFile_dirReadme(void);
bool HTFile_doFileSuffixBinding(bool mode);
bool HTFile_fileSuffixBinding(void);
bool HTAddWelcome(const char *name);

// ---- Suffix bindings ---------------------------------------------------------------------------
bool HTBind_init(void);
bool HTBind_deleteAll(void);
void HTBind_caseSensitive(bool sensitive);
const char *HTBind_delimiters(void);
void HTBind_setDelimiters(const char *delimiters);
bool HTBind_add(const char *suffix, const char *representation, const char *encoding, const char *transfer,
                const char *language, double value);
bool HTBind_addType(const char *suffix, const char *format, double value);
bool HTBind_addEncoding(const char *suffix, const char *encoding, double value);
bool HTBind_addTransfer(const char *suffix, const char *transfer, double value);
bool HTBind_addLanguage(const char *suffix, const char *language, double value);
bool HTBind_getFormat(const char *filename, HTFormat *format, HTEncoding *enc, HTEncoding *cte, HTAtom **lang,
                      double *quality);
bool HTBind_getAnchorBindings(HTParentAnchor *anchor);
bool HTBind_getResponseBindings(HTResponse *response, const char *url);
char *HTBind_getSuffix(HTParentAnchor *anchor);
