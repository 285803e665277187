// The "file" protocol, its reader and writer, and the loader's set-up.
#include "portguide/loader/ht_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/devices/sys_path.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/loader/ht_lib.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_string.h"
#include "portguide/loader/ht_url.h"

namespace {

// FileCleanup hands a finished load's context to this record and HTLoadFile takes its next context
// from it.
HTKeptRecord KeptFileContext;

// ---- File-protocol context and states ---------------------------------------------------------

enum FileState {
  // The negative states end a load: each of them goes through FileCleanup with its own status and
  // returns. The states from 0 up are steps that lead to another state or wait for another call of
  // FileEvent.
  FS_RETRY = -4,
  FS_ERROR = -3,
  FS_NO_DATA = -2,
  FS_GOT_DATA = -1,
  FS_BEGIN = 0,
  FS_PENDING = 1,
  FS_DO_CN = 2,
  FS_NEED_OPEN_FILE = 3,
  FS_NEED_BODY = 4,
  FS_PARSE_DIR = 5,
  FS_TRY_FTP = 6,
};

// The context of one load, made by HTLoadFile and given up by FileCleanup. It owns local, and it
// owns opened until ConnectFile passes the file to a channel.
struct file_info {
  FileState state;
  char *local;
  struct stat stat_info;
  HTNet *net;
  PbFile *opened;  // opened while its status was read, until the body is read
};

int file_suffix_binding = 1;
int dir_access = HT_DIR_OK;
int dir_readme = HT_DIR_README_TOP;
HTList *welcome_names = nullptr;

// ---- The reader and writer of the "local" transport ------------------------------------------

struct HTANSIReader {
  // Must stay the first field: Reader casts the HTInputStream pointer straight back to the whole
  // record.
  HTInputStream base;
  HTChannel *ch;
  HTHost *host;
  char *write;  // end of the unread part
  char *read;   // start of the unread part
  int b_read;
  char data[HT_READ_BLOCK];
};

HTANSIReader *Reader(HTInputStream *me) { return reinterpret_cast<HTANSIReader *>(me); }

// The target is looked up through the host on each call instead of being stored, because the
// reader belongs to a channel and the net being read may change.
HTStream *ReadStream(HTANSIReader *me) { return HTNet_readStream(HTHost_getReadNet(me->host)); }

int ReaderFlush(HTInputStream *me)
{
  HTStream *target = ReadStream(Reader(me));
  return target != nullptr ? target->isa->flush(target) : 0;
}

int ReaderFree(HTInputStream *me)
{
  HTNet *net = HTHost_getReadNet(Reader(me)->host);
  HTStream *target = HTNet_readStream(net);
  if (target == nullptr) return 0;
  int status = target->isa->_free(target);
  // The target is forgotten only once it reports HT_OK. With another status it stays set, so the
  // free can be tried again.
  if (status == HT_OK) HTNet_setReadStream(net, nullptr);
  return status;
}

int ReaderAbort(HTInputStream *me, HTList *)
{
  HTNet *net = HTHost_getReadNet(Reader(me)->host);
  HTStream *target = HTNet_readStream(net);
  if (target != nullptr) {
    if (target->isa->abort(target, nullptr) != HT_IGNORE) HTNet_setReadStream(net, nullptr);
  }
  return HT_ERROR;
}

// Pushes the file block by block into the read net's stream until the file ends or the stream
// answers something other than HT_OK. The data goes through the reader's own buffer, so a stream
// must take what it needs before put_block returns.
int ReaderRead(HTInputStream *input)
{
  HTANSIReader *me = Reader(input);
  PbFile *file = HTChannel_file(me->ch);
  if (file == nullptr) return HT_ERROR;
  for (;;) {
    int32_t length = HT_READ_BLOCK;
    pb_readblock(me->data, &length, file);
    me->b_read = length;
    // The end is taken only on an empty read. A short last block is therefore delivered first, and
    // the pass after it finds length 0 and closes.
    if (length == 0 && file->end == 1) {
      pb_fileclose(file);
      HTMemory_free(file);
      // The channel must forget the freed file; a further read then stops at the null test above
      // with HT_ERROR.
      HTChannel_setFile(me->ch, nullptr);
      return HT_CLOSED;
    }
    me->read = me->data;
    me->write = me->data + length;
    HTNet *net = HTHost_getReadNet(me->host);
    HTStream *target = HTNet_readStream(net);
    // Without a target the data is read and dropped, so the file still reaches its end and is
    // closed.
    int status = target != nullptr ? target->isa->put_block(target, me->read, length) : HT_OK;
    if (status == HT_OK) {
      me->read = me->write;
      continue;
    }
    if (status > 0 && status != HT_WOULD_BLOCK && status != -903) me->read = me->write;
    return status;
  }
}

int ReaderClose(HTInputStream *me)
{
  // Frees the reader alone. The card file belongs to the channel and is closed by ReaderRead at
  // its end or by HTFileClose.
  HTMemory_free(me);
  return HT_OK;
}

int ReaderConsumed(HTInputStream *, long) { return 0; }

const HTInputStreamClass HTANSIReader_class = {"SocketReader", ReaderFlush, ReaderFree,    ReaderAbort,
                                               ReaderRead,     ReaderClose, ReaderConsumed};

// The writer: a card file is only read, so nothing is ever written.
struct HTANSIWriter {
  // Must stay the first field, since the stream functions receive a pointer to it and WriterClose
  // frees the whole record through that pointer.
  HTOutputStream base;
  HTChannel *ch;
  PbFile *fp;
};

// Serves as both flush and free, so it must not release the writer; WriterClose does that.
int WriterOk(HTStream *) { return HT_OK; }
int WriterAbort(HTStream *, HTList *) { return HT_ERROR; }
int WriterPutc(HTStream *, char) { return HT_ERROR; }
int WriterPuts(HTStream *, const char *) { return HT_ERROR; }
int WriterPutb(HTStream *, const char *, int) { return HT_ERROR; }

int WriterClose(HTStream *me)
{
  HTMemory_free(me);
  return HT_OK;
}

const HTOutputStreamClass HTANSIWriter_class = {
    {"FileWriter", WriterOk, WriterOk, WriterAbort, WriterPutc, WriterPuts, WriterPutb}, WriterClose};

// ---- The state machine ------------------------------------------------------------------------

int FileCleanup(HTRequest *request, int status)
{
  // Ends a load in a fixed order: the request's input stream, then the file context, then the net.
  // The return value is HT_OK whatever the outcome; the real status travels through HTNet_delete.
  HTNet *net = HTRequest_net(request);
  file_info *file = static_cast<file_info *>(HTNet_context(net));
  HTStream *input = HTRequest_inputStream(request);
  if (input != nullptr) {
    // An interrupted load aborts its stream, while every other ending, errors included, frees it
    // in the normal way.
    if (status == HT_INTERRUPTED)
      input->isa->abort(input, nullptr);
    else
      input->isa->_free(input);
    HTRequest_setInputStream(request, nullptr);
  }
  if (file != nullptr) {
    // Still set when the load ends between opening and reading, as for an empty file: its status
    // was read through the open file, but no channel ever took it over.
    if (file->opened != nullptr) {
      pb_fileclose(file->opened);
      HTMemory_free(file->opened);
    }
    HTMemory_free(file->local);
    HTMemory_keepRecord(&KeptFileContext, file);
    // The context is cleared so that the net does not keep a pointer to a record already given up.
    HTNet_setContext(net, nullptr);
  }
  // Comes last because the net is needed above to reach the context. Callers must use neither the
  // net nor the context afterwards.
  HTNet_delete(net, status);
  return HT_OK;
}

// Opens the card file and reads its status; null when either fails (the
// file then stays closed).
PbFile *OpenWithStatus(const char *local, struct stat *info)
{
  // On success the caller owns both the open file and its record, and has to close the one and
  // free the other.
  PbFile *fp = HT_CALLOC<PbFile>(1, "OpenWithStatus");
  if (pb_fileopen(local, fp) == 1) {
    if (pb_filestat(fp, info) == 1) return fp;
    pb_fileclose(fp);
  }
  HTMemory_free(fp);
  return nullptr;
}

// Hands an open card file to the net's host as its channel, with the
// local reader and writer.
int ConnectFile(HTNet *net, PbFile *fp)
{
  HTHost *host = HTNet_host(net);
  // From here the channel holds the file, and the caller must drop its own pointer. The -1 stands
  // where a socket would be given, as a card file has none.
  HTChannel *channel = HTChannel_new(-1, fp, true);
  HTHost_setChannel(host, channel);
  HTHost_getInput(host, HTNet_transport(net), nullptr, 0);
  HTHost_getOutput(host, HTNet_transport(net), nullptr, 0);
  return HT_OK;
}

// Admits the net on the local host; false when the host queued it.
bool AddToLocalHost(HTNet *net, file_info *file)
{
  // Local files go through the same host queue as other loads, under the name "localhost".
  HTHost *host = HTHost_new("localhost", 0);
  HTNet_setHost(net, host);
  if (HTHost_addNet(host, net) == HT_PENDING) {
    // The caller returns with this state kept, and the next call of FileEvent tries to add the net
    // again.
    file->state = FS_PENDING;
    return false;
  }
  file->state = FS_DO_CN;
  return true;
}

int FileEvent(int, void *pVoid, int type)
{
  // Runs the load as a state machine on the context in pVoid. The return value does not tell
  // whether the load succeeded: failures are recorded on the request and passed to HTNet_delete,
  // and HT_OK is returned for them too.
  file_info *file = static_cast<file_info *>(pVoid);
  HTNet *net = file->net;
  HTRequest *request = HTNet_request(net);
  HTParentAnchor *anchor = HTRequest_anchor(request);

  // Handled ahead of the states, so a close ends the load at whatever step it stands. Nothing
  // after FileCleanup may touch the context.
  if (type == HTEvent_CLOSE) {
    HTRequest_addError(request, ERR_FATAL, false, HTERR_INTERRUPTED, nullptr, 0, "HTLoadFile");
    FileCleanup(request, HT_INTERRUPTED);
    return HT_OK;
  }

  // Leaving the switch with break runs the next state at once, whereas a return keeps the state
  // for a later call. A plain GET passes through FS_BEGIN, FS_DO_CN, FS_NEED_OPEN_FILE,
  // FS_NEED_BODY and FS_GOT_DATA in one call when nothing has to wait.
  for (;;) {
    switch (file->state) {
    case FS_BEGIN: {
      uint32_t method = HTRequest_method(request);
      if (method != METHOD_GET && method != METHOD_HEAD) {
        HTRequest_addError(request, ERR_FATAL, false, HTERR_NOT_ALLOWED, nullptr, 0, "HTLoadFile");
        file->state = FS_ERROR;
        break;
      }
      // In secure mode local files are not opened; the address is tried over FTP instead.
      if (HTLib_secure()) {
        file->state = FS_TRY_FTP;
        break;
      }
      file->local = HTWWWToLocal(HTAnchor_physical(anchor), "", HTRequest_userProfile(request));
      // An address without a local path is not an error yet, as it may still name a file on an FTP
      // server.
      if (file->local == nullptr) {
        file->state = FS_TRY_FTP;
        break;
      }
      if (!AddToLocalHost(net, file)) return HT_OK;
      break;
    }
    case FS_PENDING:
      if (!AddToLocalHost(net, file)) return HT_OK;
      break;

    case FS_DO_CN: {
      uint32_t method = HTRequest_method(request);
      bool exists;
      // A file to be read is opened first and its status read through the
      // open file: the card's path is looked up once, not once for the
      // status and again for the open. Without it the status is read by
      // name, so a file that is there but cannot be opened fails at the open
      // as before.
      if (method == METHOD_GET) file->opened = OpenWithStatus(file->local, &file->stat_info);
      // The open file already filled stat_info, so the checks below work the same whichever branch
      // supplied the status.
      if (file->opened != nullptr) {
        exists = true;
        if (HTRequest_negotiation(request)) HTAnchor_setPhysical(anchor, file->local);
      } else if (HTRequest_negotiation(request) && (method == METHOD_GET || method == METHOD_HEAD)) {
        // HTMulti fills stat_info and returns a new path, which replaces local and is then owned
        // by the context.
        char *path = HTMulti(request, file->local, &file->stat_info);
        exists = path != nullptr;
        if (exists) {
          HTMemory_free(file->local);
          file->local = path;
          HTAnchor_setPhysical(anchor, path);
        }
      } else {
        // Reached by a HEAD without negotiation and by a GET whose open failed. Such a GET, if the
        // name exists, goes on to HTFileOpen, which reports the failed open.
        exists = stat(sys_HostPath(file->local).c_str(), &file->stat_info) == 0;
      }
      if (!exists) {
        HTRequest_addError(request, ERR_FATAL, false, HTERR_NOT_FOUND, nullptr, 0, "HTLoadFile");
        file->state = FS_ERROR;
        break;
      }
      // A directory ends a HEAD without data and without an error, but makes a GET fail in
      // FS_PARSE_DIR.
      if (S_ISDIR(file->stat_info.st_mode)) {
        if (method == METHOD_GET) {
          file->state = FS_PARSE_DIR;
        } else {
          HTRequest_addError(request, ERR_INFO, false, HTERR_NO_CONTENT, nullptr, 0, "HTLoadFile");
          file->state = FS_NO_DATA;
        }
        break;
      }
      // The type must be on the anchor before FS_NEED_OPEN_FILE, where HTStreamStack picks the
      // converter from HTAnchor_format. With the binding switched off, the anchor keeps the type
      // it had.
      if (file_suffix_binding) HTBind_getAnchorBindings(anchor);
      long size = static_cast<long>(file->stat_info.st_size);
      // The anchor's length has 32 bits, so a larger size is stored as INT32_MAX.
      HTAnchor_setLength(anchor, size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size));
      // A time of 0 or below is not passed on, and the anchor keeps its earlier value.
      if (file->stat_info.st_mtime > 0) HTAnchor_setLastModified(anchor, file->stat_info.st_mtime);
      // An empty file counts as loaded without data, so no stream stack is built for it.
      if (size == 0) {
        HTRequest_addError(request, ERR_INFO, false, HTERR_NO_CONTENT, nullptr, 0, "HTLoadFile");
        file->state = FS_NO_DATA;
      } else {
        // A HEAD is finished here, since the type, length and time are already on the anchor.
        file->state = method == METHOD_GET ? FS_NEED_OPEN_FILE : FS_GOT_DATA;
      }
      break;
    }

    case FS_NEED_OPEN_FILE: {
      int status;
      if (file->opened != nullptr) {
        status = ConnectFile(net, file->opened);
        // The channel owns the file now. Left set, the pointer would make FileCleanup close and
        // free it a second time.
        file->opened = nullptr;
      } else {
        status = HTFileOpen(net, file->local);
      }
      if (status == HT_OK) {
        // Builds the chain from the anchor's format to the format the request wants. It becomes
        // the net's read stream, which is where ReaderRead sends its blocks, so it must be set
        // before FS_NEED_BODY.
        HTStream *stack = HTStreamStack(HTAnchor_format(anchor), HTRequest_outputFormat(request),
                                        HTRequest_outputStream(request), request);
        HTNet_setReadStream(net, stack);
        HTRequest_setOutputConnected(request, true);
        HTRequest_setInputStream(request, HTNet_getOutput(net, nullptr, 0));
        // Holds for ordinary requests, and for those in a post chain once all destinations are
        // ready.
        if (!(HTRequest_isPostWeb(request) && !HTRequest_destinationsReady(request))) {
          HTRequest_addError(request, ERR_INFO, false, HTERR_ACCEPTED, nullptr, 0, "HTLoadFile");
          file->state = FS_NEED_BODY;
        } else {
          // A chain whose destinations are not all linked has nowhere to put
          // the file, and nothing will call again: the load ends here rather
          // than opening the file once more.
          file->state = FS_ERROR;
        }
        break;
      }
      if (status == HT_PENDING || status == HT_WOULD_BLOCK) return HT_OK;
      HTRequest_addError(request, ERR_INFO, false, HTERR_INTERNAL, nullptr, 0, "HTLoadFile");
      file->state = FS_ERROR;
      break;
    }

    case FS_NEED_BODY: {
      int status = HTHost_read(HTNet_host(net), net);
      // The state stays FS_NEED_BODY, so the next event carries on with reading.
      if (status == HT_WOULD_BLOCK) return HT_OK;
      // HT_CLOSED is how ReaderRead reports the end of the file, so it counts as success here.
      if (status == HT_LOADED || status == HT_CLOSED) {
        file->state = FS_GOT_DATA;
      } else {
        HTRequest_addError(request, ERR_INFO, false, HTERR_FORBIDDEN, nullptr, 0, "HTLoadFile");
        file->state = FS_ERROR;
      }
      break;
    }

    case FS_PARSE_DIR:
      // Directories are not listed.
      file->state = FS_ERROR;
      break;

    case FS_TRY_FTP: {
      const char *physical = HTAnchor_physical(anchor);
      const char *rest = strncasecomp(physical, "file:", 5) == 0 ? physical + 5 : physical;
      char *ftp = nullptr;
      HTSACopy(&ftp, "ftp:");
      HTSACat(&ftp, rest);
      HTAnchor *newanchor = HTAnchor_findAddress(ftp);
      HTMemory_free(ftp);
      // The request must carry the new anchor before HTLoad starts again on it. The old net is
      // ended with HT_IGNORE first, because the request goes on with another load.
      HTRequest_setAnchor(request, newanchor);
      FileCleanup(request, HT_IGNORE);
      return HTLoad(request, true);
    }

    case FS_GOT_DATA: FileCleanup(request, HT_LOADED); return HT_OK;
    case FS_NO_DATA: FileCleanup(request, HT_NO_DATA); return HT_OK;
    case FS_ERROR: FileCleanup(request, HT_ERROR); return HT_OK;
    case FS_RETRY: FileCleanup(request, -503); return HT_OK;
    }
  }
}

// ---- Bindings ---------------------------------------------------------------------------------

constexpr int HT_L_HASH_SIZE = 101;

// What one suffix says about a file. The suffix text is owned, while the other pointers are shared
// atoms, so bindings must not be used after HTAtom_deleteAll. A null field means that the suffix
// says nothing on that point.
struct HTBind {
  char *suffix;
  HTFormat type;
  HTEncoding encoding;
  HTEncoding transfer;
  HTAtom *language;
  double quality;
};

HTList **HTBindings = nullptr;
// no_suffix answers for names without a delimiter, unknown_suffix for a suffix that has no
// binding. Both live outside the table, so HTBind_getSuffix never offers them.
HTBind no_suffix = {};
HTBind unknown_suffix = {};
bool HTCaseSen = true;
char *HTDelimiters = nullptr;

// Letters are lowered, so "HTM" and "htm" share a bucket and the search ignoring case finds
// either. For "htm" h runs 104 % 101 = 3, then 125 % 101 = 24, then 181 % 101 = 80.
int BindHash(const char *suffix)
{
  int h = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(suffix); *p; p++)
    h = (h * 3 + std::tolower(*p)) % HT_L_HASH_SIZE;
  return h;
}

HTAtom *LowerAtom(const char *text)
{
  if (text == nullptr) return nullptr;
  // Atoms are compared by address and HTAtom_for respects case, so without lowering "Text/HTML"
  // and "text/html" would count as two types.
  std::string lower = text;
  for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return HTAtom_for(lower.c_str());
}

// Only fields the binding defines are written. This lets several suffixes of one name add up, one
// giving the type and another the language.
void Apply(const HTBind *bind, HTFormat *format, HTEncoding *enc, HTEncoding *cte, HTAtom **lang)
{
  if (bind->type != nullptr && format != nullptr) *format = bind->type;
  if (bind->encoding != nullptr && enc != nullptr) *enc = bind->encoding;
  if (bind->transfer != nullptr && cte != nullptr) *cte = bind->transfer;
  if (bind->language != nullptr && lang != nullptr) *lang = bind->language;
}

// Unlike Apply this also writes null fields, so whatever earlier suffixes had set is wiped out.
void SetAll(const HTBind *bind, HTFormat *format, HTEncoding *enc, HTEncoding *cte, HTAtom **lang, double *quality)
{
  if (format != nullptr) *format = bind->type;
  if (enc != nullptr) *enc = bind->encoding;
  if (cte != nullptr) *cte = bind->transfer;
  if (lang != nullptr) *lang = bind->language;
  if (quality != nullptr) *quality = bind->quality;
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

void HTTransportInit(void) { HTTransport_add("local", HT_TP_SINGLE, HTANSIReader_new, HTANSIWriter_new); }

void HTProtocolInit(void) { HTProtocol_add("file", "local", 0, true, HTLoadFile, nullptr); }

void HTProtocolPreemptiveInit(void) { HTProtocol_add("file", "local", 0, true, HTLoadFile, nullptr); }

void HTBeforeInit(void)
{
  HTNet_addBefore(HTRuleFilter, nullptr, nullptr, HT_FILTER_MIDDLE);
  HTNet_addBefore(HTProxyFilter, nullptr, nullptr, HT_FILTER_MIDDLE);
}

// Registered for HT_ALL, so the filter is not tied to one particular result of a load.
void HTAfterInit(void) { HTNet_addAfter(HTInfoFilter, nullptr, nullptr, HT_ALL, HT_FILTER_MIDDLE); }

void HTNetInit(void)
{
  HTBeforeInit();
  HTAfterInit();
}

void HTConverterInit(HTList *) {}

void HTMIMEInit(void) {}

void HTFileInit(void)
{
  // The first call finds no table and so runs HTBind_init, which also fills the two catch-all
  // bindings with their defaults.
  HTBind_add("pbp", "text/html", nullptr, "8bit", nullptr, 1.0);
  HTBind_add("htm", "text/html", nullptr, "8bit", nullptr, 1.0);
  HTBind_add("html", "text/html", nullptr, "8bit", nullptr, 1.0);
  HTBind_add("jpe", "image/jpeg", nullptr, "binary", nullptr, 1.0);
  HTBind_add("jpeg", "image/jpeg", nullptr, "binary", nullptr, 1.0);
  HTBind_add("jpg", "image/jpeg", nullptr, "binary", nullptr, 1.0);
  HTBind_add("txt", "text/plain", nullptr, "7bit", nullptr, 0.5);
  // The two catch-alls come last on purpose: HTBind_init, run by the first real suffix, would
  // overwrite them. They pass no encoding and so keep "binary" from HTBind_init, but their quality
  // changes, here from 0.5 to 0.1.
  HTBind_add("*.*", "www/unknown", nullptr, "binary", nullptr, 0.1);
  HTBind_add("*", "www/unknown", nullptr, "7bit", nullptr, 0.5);
}

// ---- Loading --------------------------------------------------------------------------------------

int HTLoadAnchor(HTAnchor *anchor, HTRequest *request)
{
  if (anchor == nullptr || request == nullptr) return 0;
  HTRequest_setAnchor(request, anchor);
  return HTLoad(request, false);
}

int HTLoadFile(int, HTRequest *request)
{
  HTNet *net = HTRequest_net(request);
  file_info *file = HT_TAKE<file_info>(&KeptFileContext, "HTLoadFile");
  // Only state and net are set here; local and opened have to be null already, because FileCleanup
  // frees and closes whatever they hold.
  file->state = FS_BEGIN;
  file->net = net;
  // The same record serves as the net's context, which FileCleanup reads, and as the event
  // parameter, which FileEvent receives.
  HTNet_setContext(net, file);
  HTNet_setEventCallback(net, FileEvent);
  HTNet_setEventParam(net, file);
  // The state machine is started directly instead of waiting for an event. It may have deleted the
  // net and given up the context by the time it returns, so neither may be used after this.
  return FileEvent(-1, file, HTEvent_BEGIN);
}

int HTFileOpen(HTNet *net, const char *local)
{
  HTRequest *request = HTNet_request(net);
  // Used when FS_DO_CN did not leave an open file. The record is freed here on failure and handed
  // to the channel by ConnectFile on success.
  PbFile *fp = HT_CALLOC<PbFile>(1, "HTFileOpen");
  if (pb_fileopen(local, fp) != 1) {
    HTRequest_addSystemError(request, ERR_FATAL, errno, false, "fopen");
    HTMemory_free(fp);
    return HT_ERROR;
  }
  return ConnectFile(net, fp);
}

int HTFileClose(HTNet *net)
{
  HTChannel *channel = HTNet_channel(net);
  PbFile *fp = HTChannel_file(channel);
  if (net == nullptr || channel == nullptr || fp == nullptr) return HT_ERROR;
  pb_fileclose(fp);
  HTMemory_free(fp);
  // ReaderRead tests this pointer and would otherwise read from the freed file.
  HTChannel_setFile(channel, nullptr);
  return HT_OK;
}

HTInputStream *HTANSIReader_new(HTHost *host, HTChannel *channel, void *, int)
{
  if (host == nullptr || channel == nullptr) return nullptr;
  // A channel keeps one reader, so asking again returns the same one.
  HTInputStream *existing = HTChannel_input(channel);
  HTANSIReader *me = existing != nullptr ? Reader(existing) : nullptr;
  if (me == nullptr) {
    me = HT_CALLOC<HTANSIReader>(1, "HTANSIReader_new");
    me->base.isa = &HTANSIReader_class;
    me->ch = channel;
  }
  // Set for a reused reader as well, as the streams are found through this host.
  me->host = host;
  return &me->base;
}

HTOutputStream *HTANSIWriter_new(HTHost *host, HTChannel *channel, void *, int)
{
  if (host == nullptr || channel == nullptr) return nullptr;
  // An existing writer is returned as it is, with the file it was given when it was made.
  if (HTOutputStream *existing = HTChannel_output(channel)) return existing;
  HTANSIWriter *me = HT_CALLOC<HTANSIWriter>(1, "HTANSIWriter_new");
  me->base.isa = &HTANSIWriter_class.stream;
  me->ch = channel;
  me->fp = HTChannel_file(channel);
  return &me->base;
}

// Makes no choice among variants: it checks that the path itself exists, fills stat_info and
// returns a copy that the caller frees. Null means a bad argument or a failed status.
char *HTMulti(HTRequest *request, const char *path, struct stat *stat_info)
{
  if (request == nullptr || path == nullptr || *path == '\0' || stat_info == nullptr) return nullptr;
  if (stat(sys_HostPath(path).c_str(), stat_info) != 0) return nullptr;
  return HT_strdup(path, "HTMulti");
}

bool HTFile_setDirAccess(int mode)
{
  dir_access = mode;
  return true;
}
int HTFile_dirAccess(void) { return dir_access; }
bool HTFile_setDirReadme(int mode)
{
  dir_readme = mode;
  return true;
}
int HTFile_dirReadme(void) { return dir_readme; }
bool HTFile_doFileSuffixBinding(bool mode)
{
  // When off, FileEvent no longer derives type, encoding and language from the file name.
  file_suffix_binding = mode;
  return true;
}
bool HTFile_fileSuffixBinding(void) { return file_suffix_binding != 0; }

bool HTAddWelcome(const char *name)
{
  if (name == nullptr) return false;
  if (welcome_names == nullptr) welcome_names = HTList_new();
  // The list owns this copy of the name until HTBind_deleteAll frees it.
  return HTList_appendObject(welcome_names, HT_strdup(name, "HTAddWelcome"));
}

// ---- Bindings ---------------------------------------------------------------------------------------

bool HTBind_init(void)
{
  // The table is made once, but the lines below reset the catch-alls on every call. A call after
  // HTFileInit would put the quality of "*.*" back from 0.1 to 0.5.
  if (HTBindings == nullptr) HTBindings = HT_CALLOC<HTList *>(HT_L_HASH_SIZE, "HTBind_init");
  HTSACopy(&no_suffix.suffix, "*");
  no_suffix.quality = 0.5;
  no_suffix.type = HTAtom_for("www/unknown");
  no_suffix.encoding = HTAtom_for("binary");
  HTSACopy(&unknown_suffix.suffix, "*.*");
  unknown_suffix.quality = 0.5;
  unknown_suffix.type = HTAtom_for("www/unknown");
  unknown_suffix.encoding = HTAtom_for("binary");
  // Delimiters chosen earlier through HTBind_setDelimiters are kept.
  if (HTDelimiters == nullptr) HTSACopy(&HTDelimiters, "._,");
  return true;
}

// Releases the suffix table, the catch-all texts, the delimiters and the welcome names. The atoms
// stay, and a later HTBind_add can build everything again.
bool HTBind_deleteAll(void)
{
  if (HTBindings != nullptr) {
    for (int i = 0; i < HT_L_HASH_SIZE; i++) {
      HTList *cur = HTBindings[i];
      while (HTBind *bind = static_cast<HTBind *>(HTList_nextObject(&cur))) {
        HTMemory_free(bind->suffix);
        HTMemory_free(bind);
      }
      HTList_delete(HTBindings[i]);
    }
    HTMemory_free(HTBindings);
    HTBindings = nullptr;
  }
  HTMemory_free(no_suffix.suffix);
  HTMemory_free(unknown_suffix.suffix);
  // Emptying the records drops the freed suffix pointers, so neither a second call nor HTBind_init
  // meets them again.
  no_suffix = HTBind{};
  unknown_suffix = HTBind{};
  HTMemory_free(HTDelimiters);
  HTDelimiters = nullptr;
  if (welcome_names != nullptr) {
    HTList *cur = welcome_names;
    while (void *name = HTList_nextObject(&cur)) HTMemory_free(name);
    HTList_delete(welcome_names);
    welcome_names = nullptr;
  }
  return true;
}

void HTBind_caseSensitive(bool sensitive) { HTCaseSen = sensitive; }
const char *HTBind_delimiters(void) { return HTDelimiters; }

void HTBind_setDelimiters(const char *delimiters)
{
  // An empty set is ignored: with no delimiter no name could be split, and every file would get
  // the no-suffix binding.
  if (delimiters != nullptr && *delimiters != '\0') HTSACopy(&HTDelimiters, delimiters);
}

// Adds a binding or completes an existing one, so several calls for a suffix work on one record.
// Suffixes are compared with case here, so "jpg" and "JPG" make two records in the same bucket.
bool HTBind_add(const char *suffix, const char *representation, const char *encoding, const char *transfer,
                const char *language, double value)
{
  if (suffix == nullptr) return false;
  HTBind *bind;
  if (std::strcmp(suffix, "*") == 0) {
    bind = &no_suffix;
  } else if (std::strcmp(suffix, "*.*") == 0) {
    bind = &unknown_suffix;
  } else {
    // Only a real suffix needs the table. A catch-all set before this moment is overwritten by
    // HTBind_init, so bind at least one suffix first.
    if (HTBindings == nullptr) HTBind_init();
    int h = BindHash(suffix);
    if (HTBindings[h] == nullptr) HTBindings[h] = HTList_new();
    bind = nullptr;
    HTList *cur = HTBindings[h];
    while (HTBind *b = static_cast<HTBind *>(HTList_nextObject(&cur)))
      if (std::strcmp(b->suffix, suffix) == 0) {
        bind = b;
        break;
      }
    if (bind == nullptr) {
      bind = HT_CALLOC<HTBind>(1, "HTBind_add");
      bind->suffix = HT_strdup(suffix, "HTBind_add");
      HTList_appendObject(HTBindings[h], bind);
    }
  }
  // A null argument leaves the field as it was, but the quality is always replaced. A type bound
  // with 1.0 and then a language bound to the same suffix with 0.5 leaves both set and the quality
  // at 0.5.
  if (representation != nullptr) bind->type = LowerAtom(representation);
  if (encoding != nullptr) bind->encoding = LowerAtom(encoding);
  if (transfer != nullptr) bind->transfer = LowerAtom(transfer);
  if (language != nullptr) bind->language = LowerAtom(language);
  bind->quality = value;
  return true;
}

bool HTBind_addType(const char *suffix, const char *format, double value)
{
  return HTBind_add(suffix, format, nullptr, nullptr, nullptr, value);
}
bool HTBind_addEncoding(const char *suffix, const char *encoding, double value)
{
  return HTBind_add(suffix, nullptr, encoding, nullptr, nullptr, value);
}
bool HTBind_addTransfer(const char *suffix, const char *transfer, double value)
{
  return HTBind_add(suffix, nullptr, nullptr, transfer, nullptr, value);
}
bool HTBind_addLanguage(const char *suffix, const char *language, double value)
{
  return HTBind_add(suffix, nullptr, nullptr, nullptr, language, value);
}

// Works through the suffixes from left to right, so a later one overrides an earlier one. With the
// bindings of HTFileInit, "read_me.txt" splits into "me" and "txt": "me" is unknown and sets
// "www/unknown" with 0.1, then "txt" sets "text/plain" and makes the quality 0.1 * 0.5 = 0.05.
bool HTBind_getFormat(const char *filename, HTFormat *format, HTEncoding *enc, HTEncoding *cte, HTAtom **lang,
                      double *quality)
{
  if (filename == nullptr) return true;
  // The quality is both input and output. A starting value near 0 would keep every product at 0,
  // so it is taken as 1.
  if (quality != nullptr && *quality < 1e-8) *quality = 1.0;
  const char *delimiters = HTDelimiters != nullptr ? HTDelimiters : "._,";
  std::string name = filename;
  // Split at the delimiters; the first piece is the base name.
  std::vector<std::string> suffixes;
  // A leading delimiter counts too: ".htm" has an empty base name and the suffix "htm".
  size_t start = name.find_first_of(delimiters);
  if (start == std::string::npos) {
    SetAll(&no_suffix, format, enc, cte, lang, quality);
    return true;
  }
  while (start != std::string::npos) {
    size_t next = name.find_first_of(delimiters, start + 1);
    // Two delimiters in a row, or one at the end, give an empty suffix, which is looked up like
    // the others.
    suffixes.push_back(name.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
    start = next;
  }
  for (const std::string &suffix : suffixes) {
    HTBind *found = nullptr;
    if (HTBindings != nullptr) {
      // BindHash lowers the letters, so this one bucket holds every spelling that the comparison
      // below can match.
      HTList *cur = HTBindings[BindHash(suffix.c_str())];
      while (HTBind *b = static_cast<HTBind *>(HTList_nextObject(&cur)))
        if (strcasecomp(b->suffix, suffix.c_str()) == 0) {
          found = b;
          break;
        }
    }
    if (found != nullptr) {
      Apply(found, format, enc, cte, lang);
      // A binding with quality 0 does not lower the result.
      if (quality != nullptr && found->quality > 1e-8) *quality *= found->quality;
    } else {
      // One unknown suffix replaces all that was gathered so far, the quality included: "a.htm.x"
      // ends as "www/unknown" with 0.1, not as HTML.
      SetAll(&unknown_suffix, format, enc, cte, lang, quality);
    }
  }
  return true;
}

// Derives type, encodings and language from the last part of the anchor's path and replaces what
// the anchor had. A path "/mnt/CF/a.htm" is looked up as "a.htm" and, with the bindings of
// HTFileInit, gives "text/html" and the transfer encoding "8bit".
bool HTBind_getAnchorBindings(HTParentAnchor *anchor)
{
  if (anchor == nullptr) return false;
  char *address = HTAnchor_address(anchor);
  char *path = HTParse(address, "", PARSE_PATH | PARSE_PUNCTUATION);
  char *cut = std::strchr(path, ';');
  if (cut == nullptr) cut = std::strchr(path, '?');
  if (cut == nullptr) cut = std::strchr(path, '#');
  if (cut != nullptr) *cut = '\0';
  const char *file = std::strrchr(path, '/');
  file = file != nullptr ? file + 1 : path;
  HTFormat format = nullptr;
  HTEncoding encoding = nullptr;
  HTEncoding transfer = nullptr;
  HTAtom *language = nullptr;
  double quality = 1.0;
  HTBind_getFormat(file, &format, &encoding, &transfer, &language, &quality);
  // The format stays null when the suffixes found carry no type, for example one bound only to a
  // language.
  HTAnchor_setFormat(anchor, format != nullptr ? format : HTAtom_for("www/unknown"));
  HTAnchor_setContentTransferEncoding(anchor, transfer);
  // The old lists are emptied first; otherwise loading the same anchor again would add to the
  // entries of the previous load.
  HTAnchor_deleteEncodingAll(anchor);
  HTAnchor_addEncoding(anchor, encoding);
  HTAnchor_deleteLanguageAll(anchor);
  HTAnchor_addLanguage(anchor, language);
  // Freed only now because file points into path.
  HTMemory_free(path);
  HTMemory_free(address);
  return true;
}

bool HTBind_getResponseBindings(HTResponse *response, const char *url)
{
  if (response == nullptr || url == nullptr) return false;
  char *path = HTParse(url, "", PARSE_PATH | PARSE_PUNCTUATION);
  const char *file = std::strrchr(path, '/');
  file = file != nullptr ? file + 1 : path;
  HTFormat format = nullptr;
  HTEncoding encoding = nullptr;
  HTEncoding transfer = nullptr;
  double quality = 1.0;
  // No language is asked for. The format may remain null and is passed on as it is, without the
  // "www/unknown" that HTBind_getAnchorBindings puts in.
  HTBind_getFormat(file, &format, &encoding, &transfer, nullptr, &quality);
  HTResponse_setFormat(response, format);
  HTResponse_setContentTransferEncoding(response, transfer);
  HTResponse_addEncoding(response, encoding);
  HTMemory_free(path);
  return true;
}

// Goes the other way, from an anchor's type, encodings and languages to a suffix text that the
// caller frees. The text is empty when no binding matches, and null is returned only without an
// anchor or a table.
char *HTBind_getSuffix(HTParentAnchor *anchor)
{
  if (anchor == nullptr || HTBindings == nullptr) return nullptr;
  std::string out;
  const char delimiter = HTDelimiters != nullptr ? HTDelimiters[0] : '.';
  // Returns the first match in bucket order, not in the order of adding. With only the bindings of
  // HTFileInit, "text/html" gives ".pbp", because "pbp" hashes to bucket 0, "html" to 45 and "htm"
  // to 80.
  auto first = [](auto match) -> HTBind * {
    for (int i = 0; i < HT_L_HASH_SIZE; i++) {
      HTList *cur = HTBindings[i];
      while (HTBind *b = static_cast<HTBind *>(HTList_nextObject(&cur)))
        if (match(b)) return b;
    }
    return nullptr;
  };
  HTFormat format = HTAnchor_format(anchor);
  // Comparing addresses is enough, as both sides are atoms.
  if (HTBind *b = first([format](HTBind *x) { return x->type != nullptr && x->type == format; }))
    out += std::string(1, delimiter) + b->suffix;
  HTList *encodings = HTAnchor_encoding(anchor);
  if (HTBind *b = first(
          [encodings](HTBind *x) { return x->encoding != nullptr && HTList_indexOf(encodings, x->encoding) >= 0; }))
    out += std::string(1, delimiter) + b->suffix;
  // The field is read directly, since HTAnchor_language is declared as always giving none.
  HTList *languages = anchor->content_language;
  if (HTBind *b = first(
          [languages](HTBind *x) { return x->language != nullptr && HTList_indexOf(languages, x->language) >= 0; }))
    out += std::string(1, delimiter) + b->suffix;
  return HT_strdup(out.c_str(), "HTBind_getSuffix");
}
