// Formats, conversions and stream stacks: the stream that receives a page's
// bytes is chosen from the request's and the global conversion lists by the
// page's media type (an atom) and the wanted output format.
//
//   HTFormat_addConversion("text/html", "www/present", HTMLPresent, 1.0, 0.0, 0.0);
//   HTStream *s = HTStreamStack(HTAtom_for("text/html"), HTAtom_for("www/present"), nullptr, request);
#pragma once

#include "portguide/loader/ht_atom.h"
#include "portguide/loader/ht_list.h"
#include "portguide/loader/ht_stream.h"

struct HTRequest;

typedef HTAtom *HTFormat;
typedef HTAtom *HTEncoding;

typedef HTStream *HTConverter(HTRequest *request, void *param, HTFormat input, HTFormat output,
                              HTStream *output_stream);
typedef HTStream *HTCoder(HTRequest *request, void *param, HTEncoding coding, HTStream *target);

struct HTConversion {
  HTFormat rep;      // input format
  HTFormat rep_out;  // output format
  HTConverter *converter;
  char *command;       // owned, or null
  char *test_command;  // owned, or null
  double quality;
  double secs;
  double secs_per_byte;
};

struct HTCoding {
  HTEncoding encoding;
  HTCoder *encoder;
  HTCoder *decoder;
  double quality;
};

struct HTAcceptNode {  // a language or a character set
  HTAtom *atom;
  double quality;
};

constexpr double HTMaxSecs = 1e10;

// ---- Conversions -----------------------------------------------------------------
void HTConversion_add(HTList *conversions, const char *rep_in, const char *rep_out, HTConverter *converter,
                      double quality, double secs, double secs_per_byte);
void HTConversion_deleteAll(HTList *list);
void HTPresentation_add(HTList *conversions, const char *representation, const char *command, const char *test_command,
                        double quality, double secs, double secs_per_byte);
void HTPresentation_deleteAll(HTList *list);
void HTPresentation_setConverter(HTConverter *converter);
HTConverter *HTPresentation_converter(void);

// ---- Codings, languages, character sets -------------------------------------------
bool HTCoding_add(HTList *list, const char *encoding, HTCoder *encoder, HTCoder *decoder, double quality);
void HTCoding_deleteAll(HTList *list);
const char *HTCoding_name(HTCoding *coding);
double HTCoding_quality(HTCoding *coding);
bool HTLanguage_add(HTList *list, const char *lang, double quality);
void HTLanguage_deleteAll(HTList *list);
bool HTCharset_add(HTList *list, const char *charset, double quality);
void HTCharset_deleteAll(HTList *list);

// ---- Global lists -----------------------------------------------------------------
void HTFormat_setConversion(HTList *list);
HTList *HTFormat_conversion(void);
void HTFormat_addConversion(const char *input, const char *output, HTConverter *converter, double quality, double secs,
                            double secs_per_byte);
void HTFormat_setContentCoding(HTList *list);
HTList *HTFormat_contentCoding(void);
bool HTFormat_addCoding(const char *encoding, HTCoder *encoder, HTCoder *decoder, double quality);
void HTFormat_setTransferCoding(HTList *list);
HTList *HTFormat_transferCoding(void);
bool HTFormat_addTransferCoding(const char *encoding, HTCoder *encoder, HTCoder *decoder, double quality);
void HTFormat_setLanguage(HTList *list);
HTList *HTFormat_language(void);
void HTFormat_setCharset(HTList *list);
HTList *HTFormat_charset(void);
// Frees every global list; true when there was a character-set list.
bool HTFormat_deleteAll(void);

// ---- Converters and coders ----------------------------------------------------------
HTConverter HTThroughLine;
HTConverter HTSaveConverter;
HTCoder HTIdentityCoding;

// ---- Stacks ------------------------------------------------------------------------
// The stream for a load: a converter's stream, the output stream, the error
// stream or the black hole; never null.
HTStream *HTStreamStack(HTFormat rep_in, HTFormat rep_out, HTStream *output_stream, HTRequest *request);
double HTStackValue(HTList *conversions, HTFormat format_in, HTFormat format_out, double initial_value, long length);
HTStream *HTContentCodingStack(HTEncoding coding, HTStream *target, HTRequest *request, void *param, bool encode);
HTStream *HTContentEncodingStack(HTList *encodings, HTStream *target, HTRequest *request, void *param);
HTStream *HTContentDecodingStack(HTList *encodings, HTStream *target, HTRequest *request, void *param);
HTStream *HTTransferCodingStack(HTEncoding coding, HTStream *target, HTRequest *request, void *param, bool encode);
HTStream *HTTransferEncodingStack(HTList *encodings, HTStream *target, HTRequest *request, void *param);
HTStream *HTTransferDecodingStack(HTList *encodings, HTStream *target, HTRequest *request, void *param);
HTStream *HTContentTransferCodingStack(HTEncoding coding, HTStream *target, HTRequest *request, void *param,
                                       bool encode);
