// Fixed streams, conversion and coding lists, and stream stacks.
#include "portguide/loader/ht_format.h"

#include <algorithm>
#include <cstring>

#include "portguide/loader/ht_anchor.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_request.h"
#include "portguide/loader/ht_url.h"

namespace {

// The do-nothing methods shared by the fixed streams: 0 tells the writer that all went well, -1
// that the write failed. They ignore the stream argument, so one object can serve any number of
// users.
int Zero(HTStream *) { return 0; }
int MinusOne(HTStream *) { return -1; }
int AbortMinusOne(HTStream *, HTList *) { return -1; }
int PutCharZero(HTStream *, char) { return 0; }
int PutStringZero(HTStream *, const char *) { return 0; }
int PutBlockZero(HTStream *, const char *, int) { return 0; }
int PutCharMinusOne(HTStream *, char) { return -1; }
int PutStringMinusOne(HTStream *, const char *) { return -1; }
int PutBlockMinusOne(HTStream *, const char *, int) { return -1; }

// These initializers are positional: the functions must stay in the order in which HTStreamClass
// declares its members. Writes return 0 here, so a load into this stream runs on as usual while
// its bytes are dropped; only an abort reports -1.
const HTStreamClass HTBlackHoleClass = {"BlackHole", Zero,          Zero,        AbortMinusOne,
                                        PutCharZero, PutStringZero, PutBlockZero};
const HTStreamClass HTBlackHoleConverterClass = {"BlackHoleConverter", Zero,          Zero,        AbortMinusOne,
                                                 PutCharZero,          PutStringZero, PutBlockZero};
// Unlike the black hole, every put returns -1, so a writer that checks its results learns at the
// first byte that there is no usable target.
const HTStreamClass HTErrorStreamClass = {"ErrorStream",     MinusOne,        Zero, AbortMinusOne, PutCharMinusOne,
                                          PutStringMinusOne, PutBlockMinusOne};

// One shared instance of each. They hold no data of a particular load, and their addresses serve
// as identity: CodingListStack recognises a dead end by comparing its stream with HTBlackHole().
HTStream blackHole;
HTStream blackHoleConverter;
HTStream errorStream;

// The process-wide defaults, searched after the lists of the request. Each stays null until a
// setter installs a list or the first add creates one.
HTList *HTConversions = nullptr;
HTList *HTContentCoders = nullptr;
HTList *HTTransferCoders = nullptr;
HTList *HTLanguages = nullptr;
HTList *HTCharsets = nullptr;
// HTPresentation_add copies this pointer into each entry, so it must be set before presentations
// are added, and a later change leaves existing entries as they were.
HTConverter *presentation_converter = nullptr;

int Stars(HTFormat format)
{
  const char *name = HTAtom_name(format);
  return name != nullptr ? static_cast<int>(std::count(name, name + std::strlen(name), '*')) : 0;
}

// True when `a` is more specific than `b` (fewer stars).
bool BetterMatch(HTFormat a, HTFormat b) { return Stars(a) < Stars(b); }

// The registered entry is the pattern and goes first; what the caller asks for goes second.
// Comparing the atoms settles the exact case without looking at the names.
bool Covers(HTFormat entry, HTFormat wanted) { return entry == wanted || HTMIMEMatch(entry, wanted); }

void AddAccept(HTList *list, const char *name, double quality, const char *what)
{
  HTAcceptNode *node = HT_CALLOC<HTAcceptNode>(1, what);
  node->atom = HTAtom_for(name);
  node->quality = quality;
  HTList_addObject(list, node);
}

// Frees the nodes and then the list, walking with a second pointer because HTList_nextObject moves
// it and the head is still needed for HTList_delete. Nodes are freed untyped, so this suits only
// entries that own no further memory; HTCoding qualifies, as it holds just atoms, function
// pointers and a number.
void DeleteAccept(HTList *list)
{
  if (list == nullptr) return;
  HTList *cur = list;
  while (void *node = HTList_nextObject(&cur)) HTMemory_free(node);
  HTList_delete(list);
}

// Codings that leave the bytes as they are, so a missing coder does no harm. The comparison is
// case-sensitive, and a coding without a name does not count as plain.
bool PlainCoding(HTEncoding coding)
{
  const char *name = HTAtom_name(coding);
  return name != nullptr && (!std::strcmp(name, "binary") || !std::strcmp(name, "identity") ||
                             !std::strcmp(name, "7bit") || !std::strcmp(name, "8bit"));
}

}  // namespace

HTStream *HTBlackHole(void)
{
  blackHole.isa = &HTBlackHoleClass;
  return &blackHole;
}

HTStream *HTBlackHoleConverter(void)
{
  blackHoleConverter.isa = &HTBlackHoleConverterClass;
  return &blackHoleConverter;
}

HTStream *HTErrorStream(void)
{
  errorStream.isa = &HTErrorStreamClass;
  return &errorStream;
}

// ---- Conversions -------------------------------------------------------------------

void HTConversion_add(HTList *conversions, const char *rep_in, const char *rep_out, HTConverter *converter,
                      double quality, double secs, double secs_per_byte)
{
  if (conversions == nullptr) return;
  HTConversion *c = HT_CALLOC<HTConversion>(1, "HTConversion_add");
  c->rep = HTAtom_for(rep_in);
  c->rep_out = HTAtom_for(rep_out);
  c->converter = converter;
  c->quality = quality;
  c->secs = secs;
  c->secs_per_byte = secs_per_byte;
  HTList_addObject(conversions, c);
}

// Deletes the list along with its entries, so the caller must drop its pointer afterwards, as
// HTFormat_deleteAll does. The two command strings belong to the entry because HTPresentation_add
// duplicates them; the atoms are left alone.
void HTConversion_deleteAll(HTList *list)
{
  if (list == nullptr) return;
  HTList *cur = list;
  while (HTConversion *c = static_cast<HTConversion *>(HTList_nextObject(&cur))) {
    HTMemory_free(c->command);
    HTMemory_free(c->test_command);
    HTMemory_free(c);
  }
  HTList_delete(list);
}

void HTPresentation_add(HTList *conversions, const char *representation, const char *command, const char *test_command,
                        double quality, double secs, double secs_per_byte)
{
  // Without a converter the presentation is dropped silently, with no result to tell the caller.
  if (conversions == nullptr || presentation_converter == nullptr) return;
  HTConversion *c = HT_CALLOC<HTConversion>(1, "HTPresentation_add");
  c->rep = HTAtom_for(representation);
  c->rep_out = HTAtom_for("www/present");
  c->converter = presentation_converter;
  c->command = HT_strdup(command, "HTPresentation_add");
  c->test_command = HT_strdup(test_command, "HTPresentation_add");
  c->quality = quality;
  c->secs = secs;
  c->secs_per_byte = secs_per_byte;
  HTList_addObject(conversions, c);
}

void HTPresentation_deleteAll(HTList *list) { HTConversion_deleteAll(list); }

void HTPresentation_setConverter(HTConverter *converter) { presentation_converter = converter; }

HTConverter *HTPresentation_converter(void) { return presentation_converter; }

// ---- Codings, languages, character sets ---------------------------------------------

bool HTCoding_add(HTList *list, const char *encoding, HTCoder *encoder, HTCoder *decoder, double quality)
{
  // A coding may work in one direction only, but an entry with neither coder is refused. The stack
  // functions therefore have to test the coder they pick for null.
  if (list == nullptr || encoding == nullptr || (encoder == nullptr && decoder == nullptr)) return false;
  HTCoding *c = HT_CALLOC<HTCoding>(1, "HTCoding_add");
  c->encoding = HTAtom_for(encoding);
  c->encoder = encoder;
  c->decoder = decoder;
  c->quality = quality;
  return HTList_addObject(list, c);
}

void HTCoding_deleteAll(HTList *list) { DeleteAccept(list); }

const char *HTCoding_name(HTCoding *coding) { return coding != nullptr ? HTAtom_name(coding->encoding) : nullptr; }

double HTCoding_quality(HTCoding *coding) { return coding != nullptr ? coding->quality : 0.0; }

bool HTLanguage_add(HTList *list, const char *lang, double quality)
{
  if (list == nullptr || lang == nullptr) return false;
  // An empty name adds nothing yet still counts as success; only a null list or name returns
  // false.
  if (*lang != '\0') AddAccept(list, lang, quality, "HTLanguage_add");
  return true;
}

void HTLanguage_deleteAll(HTList *list) { DeleteAccept(list); }

bool HTCharset_add(HTList *list, const char *charset, double quality)
{
  if (list == nullptr || charset == nullptr) return false;
  if (*charset != '\0') AddAccept(list, charset, quality, "HTCharset_add");
  return true;
}

void HTCharset_deleteAll(HTList *list) { DeleteAccept(list); }

// ---- Global lists ---------------------------------------------------------------------

void HTFormat_setConversion(HTList *list) { HTConversions = list; }
HTList *HTFormat_conversion(void) { return HTConversions; }

void HTFormat_addConversion(const char *input, const char *output, HTConverter *converter, double quality, double secs,
                            double secs_per_byte)
{
  if (HTConversions == nullptr) HTConversions = HTList_new();
  HTConversion_add(HTConversions, input, output, converter, quality, secs, secs_per_byte);
}

// Only swaps the pointer and does not free the previous list. Passing null makes the next
// HTFormat_addCoding start a fresh list.
void HTFormat_setContentCoding(HTList *list) { HTContentCoders = list; }
HTList *HTFormat_contentCoding(void) { return HTContentCoders; }

bool HTFormat_addCoding(const char *encoding, HTCoder *encoder, HTCoder *decoder, double quality)
{
  if (HTContentCoders == nullptr) HTContentCoders = HTList_new();
  return HTCoding_add(HTContentCoders, encoding, encoder, decoder, quality);
}

void HTFormat_setTransferCoding(HTList *list) { HTTransferCoders = list; }
HTList *HTFormat_transferCoding(void) { return HTTransferCoders; }

bool HTFormat_addTransferCoding(const char *encoding, HTCoder *encoder, HTCoder *decoder, double quality)
{
  if (HTTransferCoders == nullptr) HTTransferCoders = HTList_new();
  return HTCoding_add(HTTransferCoders, encoding, encoder, decoder, quality);
}

void HTFormat_setLanguage(HTList *list) { HTLanguages = list; }
HTList *HTFormat_language(void) { return HTLanguages; }
void HTFormat_setCharset(HTList *list) { HTCharsets = list; }
HTList *HTFormat_charset(void) { return HTCharsets; }

// Frees the global lists even when they came in through a setter, so whoever installed one must
// not delete it again. Clearing each pointer lets later adds start anew. The result tells only
// whether a character set list was present; the other lists do not affect it.
bool HTFormat_deleteAll(void)
{
  HTConversion_deleteAll(HTConversions);
  HTConversions = nullptr;
  HTLanguage_deleteAll(HTLanguages);
  HTLanguages = nullptr;
  HTCoding_deleteAll(HTContentCoders);
  HTContentCoders = nullptr;
  HTCoding_deleteAll(HTTransferCoders);
  HTTransferCoders = nullptr;
  bool had = HTCharsets != nullptr;
  HTCharset_deleteAll(HTCharsets);
  HTCharsets = nullptr;
  return had;
}

// ---- Converters and coders -----------------------------------------------------------------

HTStream *HTThroughLine(HTRequest *, void *, HTFormat, HTFormat, HTStream *output_stream) { return output_stream; }

HTStream *HTSaveConverter(HTRequest *, void *, HTFormat, HTFormat, HTStream *) { return HTBlackHole(); }

HTStream *HTIdentityCoding(HTRequest *, void *, HTEncoding, HTStream *target) { return target; }

// ---- Stacks ----------------------------------------------------------------------------------

HTStream *HTStreamStack(HTFormat rep_in, HTFormat rep_out, HTStream *output_stream, HTRequest *request)
{
  HTFormat wildcard = HTAtom_for("*/*");
  // A missing output becomes the error stream, so a caller that gets this result can write to it
  // and receives -1 instead of following a null pointer.
  HTStream *direct = output_stream != nullptr ? output_stream : HTErrorStream();
  if (rep_out == HTAtom_for("www/void") || rep_in == rep_out) return direct;

  HTConversion *best = nullptr;
  double bestQuality = -1e30;
  HTList *lists[2] = {HTRequest_conversion(request), HTConversions};
  for (HTList *list : lists) {
    HTList *cur = list;
    while (HTConversion *c = static_cast<HTConversion *>(HTList_nextObject(&cur))) {
      if (!Covers(c->rep, rep_in) || !Covers(c->rep_out, rep_out)) continue;
      if (best == nullptr || BetterMatch(c->rep, best->rep) ||
          (!BetterMatch(best->rep, c->rep) && c->quality > bestQuality)) {
        best = c;
        bestQuality = c->quality;
      }
    }
  }
  if (best == nullptr) return rep_out == wildcard ? direct : HTBlackHole();
  if (rep_out == wildcard && best->rep_out != wildcard) return direct;
  if (best->converter == nullptr) return HTBlackHole();
  // The converter receives the original output_stream, not the error stream substitute, so it must
  // be ready for null.
  return best->converter(request, best->command, rep_in, rep_out, output_stream);
}

// Rates a conversion without building it. The first entry that fits decides, and its input format
// must be the same atom, so wildcard inputs that HTStreamStack would accept are passed over here.
double HTStackValue(HTList *conversions, HTFormat format_in, HTFormat format_out, double initial_value, long length)
{
  if (format_out == HTAtom_for("*/*") || format_in == format_out) return 0.0;
  HTList *lists[2] = {conversions, HTConversions};
  for (HTList *list : lists) {
    HTList *cur = list;
    while (HTConversion *c = static_cast<HTConversion *>(HTList_nextObject(&cur))) {
      if (c->rep != format_in || !Covers(c->rep_out, format_out)) continue;
      double value = c->quality * initial_value;
      // Takes off the expected time as a share of HTMaxSecs; the test avoids dividing by zero.
      // With quality 0.5, initial value 1.0, 1000 bytes at 0.001 seconds each, secs 1 and
      // HTMaxSecs 10, the value is 0.5 - (1 + 1) / 10 = 0.3.
      if (HTMaxSecs != 0.0) value -= (static_cast<double>(length) * c->secs_per_byte + c->secs) / HTMaxSecs;
      return value;
    }
  }
  // Stands for "no conversion", far below any ordinary rating, so that comparing values rules it
  // out.
  return -1e30;
}

HTStream *HTContentCodingStack(HTEncoding coding, HTStream *target, HTRequest *request, void *param, bool encode)
{
  if (request == nullptr || coding == nullptr) return target != nullptr ? target : HTErrorStream();
  HTCoding *best = nullptr;
  HTList *lists[2] = {HTRequest_encoding(request), HTContentCoders};
  for (HTList *list : lists) {
    HTList *cur = list;
    while (HTCoding *c = static_cast<HTCoding *>(HTList_nextObject(&cur))) {
      if (c->encoding != coding && !HTMIMEMatch(c->encoding, coding)) continue;
      // Only quality counts here, not how specific the entry is. The comparison is strict, so on a
      // tie the earlier entry stays, the request's own before the global ones.
      if (best == nullptr || c->quality > best->quality) best = c;
    }
  }
  if (best != nullptr) {
    HTCoder *coder = encode ? best->encoder : best->decoder;
    return coder != nullptr ? coder(request, param, coding, target) : target;
  }
  // With no entry found, encoding may go on unencoded, but decoding an unknown coding ends in the
  // black hole so that the target never sees bytes it would misread.
  return (PlainCoding(coding) || encode) ? target : HTBlackHole();
}

// Stacks a coder for each coding of a list in front of the target: encoders
// in list order, decoders from the last coding to the first; a coding that
// cannot be handled ends the stack in the black hole.
using CodingStackStep = HTStream *(HTEncoding, HTStream *, HTRequest *, void *, bool);
// Each step wraps the stream built so far, so the coding handled last is the first to meet the
// data. With two codings, decoding handles index 1 and then index 0, and written data reaches the
// decoder of index 0 first.
static HTStream *CodingListStack(CodingStackStep *step, HTList *encodings, HTStream *target, HTRequest *request,
                                 void *param, bool encode)
{
  // A null list is an error, whereas an empty one skips the loop and returns the target unchanged.
  if (encodings == nullptr) return HTErrorStream();
  HTStream *top = target;
  const int count = HTList_count(encodings);
  for (int n = 0; n < count; n++) {
    HTEncoding coding = static_cast<HTEncoding>(HTList_objectAt(encodings, encode ? n : count - 1 - n));
    if (encode && coding == nullptr) break;
    top = step(coding, top, request, param, encode);
    // Stopping here keeps a further coder from being stacked on the black hole, which would hide
    // the dead end from the caller. The test works because HTBlackHole() returns the same object
    // each time.
    if (top == HTBlackHole()) break;
  }
  return top;
}

HTStream *HTContentEncodingStack(HTList *encodings, HTStream *target, HTRequest *request, void *param)
{
  return CodingListStack(HTContentCodingStack, encodings, target, request, param, true);
}

HTStream *HTContentDecodingStack(HTList *encodings, HTStream *target, HTRequest *request, void *param)
{
  return CodingListStack(HTContentCodingStack, encodings, target, request, param, false);
}

HTStream *HTTransferCodingStack(HTEncoding coding, HTStream *target, HTRequest *request, void *param, bool encode)
{
  if (request == nullptr || coding == nullptr) return target != nullptr ? target : HTErrorStream();
  HTStream *top = target;
  HTList *lists[2] = {HTRequest_transfer(request), HTTransferCoders};
  for (HTList *list : lists) {
    HTList *cur = list;
    while (HTCoding *c = static_cast<HTCoding *>(HTList_nextObject(&cur))) {
      if (c->encoding != coding && !HTMIMEMatch(c->encoding, coding)) continue;
      HTCoder *coder = encode ? c->encoder : c->decoder;
      if (coder != nullptr) top = coder(request, param, coding, top);
      // Leaves the search of this list only; the global list is still searched after the
      // request's. The first match in a list is taken whatever its quality, unlike in
      // HTContentCodingStack.
      break;
    }
  }
  // An unchanged top means that no coder put a stream in front, either because none was found or
  // because it handed back its target, as HTIdentityCoding does.
  if (top == target && !PlainCoding(coding)) return encode ? target : HTBlackHole();
  return top;
}

HTStream *HTTransferEncodingStack(HTList *encodings, HTStream *target, HTRequest *request, void *param)
{
  return CodingListStack(HTTransferCodingStack, encodings, target, request, param, true);
}

HTStream *HTTransferDecodingStack(HTList *encodings, HTStream *target, HTRequest *request, void *param)
{
  return CodingListStack(HTTransferCodingStack, encodings, target, request, param, false);
}

HTStream *HTContentTransferCodingStack(HTEncoding coding, HTStream *target, HTRequest *request, void *param,
                                       bool encode)
{
  if (request == nullptr || coding == nullptr) return target != nullptr ? target : HTErrorStream();
  HTStream *top = target;
  HTList *lists[2] = {HTRequest_transfer(request), HTTransferCoders};
  for (HTList *list : lists) {
    HTList *cur = list;
    while (HTCoding *c = static_cast<HTCoding *>(HTList_nextObject(&cur))) {
      // Only the same atom matches here; wildcard entries, which the other two coding stacks
      // accept, are ignored.
      if (c->encoding != coding) continue;
      HTCoder *coder = encode ? c->encoder : c->decoder;
      if (coder != nullptr) top = coder(request, param, coding, top);
      break;
    }
  }
  if (top == target && !PlainCoding(coding)) {
    if (!encode) return HTBlackHole();
    // The body will go out unencoded, so the anchor must stop naming a coding that was not
    // applied. The target is then returned as it is.
    HTAnchor_setContentTransferEncoding(HTRequest_anchor(request), nullptr);
  }
  return top;
}
