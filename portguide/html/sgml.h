// The SGML tokeniser of the page loader: characters in, start tags with
// their attributes, end tags, text, entities and unrecognised constructs out
// to a structured stream, driven by a document type (html_dtd.h).
//
// Every buffer is bounded: a tag's names and values together keep at most
// SGML_MAX_TAG_TEXT bytes (the rest of an overlong one is dropped), so any
// card data is parsed to its end in bounded memory.
#pragma once

#include "portguide/html/html_dtd.h"
#include "portguide/loader/ht_stream.h"

struct HTStructured;

struct HTStructuredClass {
  const char *name;
  int (*flush)(HTStructured *me);
  int (*_free)(HTStructured *me);
  int (*abort)(HTStructured *me, HTList *errors);
  int (*put_character)(HTStructured *me, char c);
  int (*put_string)(HTStructured *me, const char *s);
  int (*put_block)(HTStructured *me, const char *b, int length);
  void (*start_element)(HTStructured *me, int element_number, const bool *present, const char **value);
  void (*end_element)(HTStructured *me, int element_number);
  void (*put_entity)(HTStructured *me, int entity_number);
  int (*unparsed_begin_element)(HTStructured *me, const char *b, int length);
  int (*unparsed_end_element)(HTStructured *me, const char *b, int length);
  int (*unparsed_entity)(HTStructured *me, const char *b, int length);
};

struct HTStructured {
  const HTStructuredClass *isa;
};

constexpr int SGML_MAX_TAG_TEXT = 16384;

// A parser writing to `target`; it is a stream (put_block is the block entry).
HTStream *SGML_new(const SGML_dtd *dtd, HTStructured *target);

const HTTag *SGML_findTag(const SGML_dtd *dtd, int element_number);
const char *SGML_findTagName(const SGML_dtd *dtd, int element_number);
int SGML_findTagContents(const SGML_dtd *dtd, int element_number);
int SGML_findElementNumber(const SGML_dtd *dtd, const char *name);
const char *HTTag_name(const HTTag *tag);
int HTTag_content(const HTTag *tag);
int HTTag_attributes(const HTTag *tag);
const char *HTTag_attributeName(const HTTag *tag, int attribute_number);
const char *HTAttr_name(const HTAttr *attr);
