// The fixed HTML document type of the pilot-book pages: 92 tags in
// alphabetical order with their attribute lists and content models, and 100
// entity names with their ISO 8859-1 values.
#pragma once

#include <cstdint>

struct HTAttr {
  const char *name;
};

enum SGMLContent { SGML_EMPTY = 0, SGML_LITERAL = 1, SGML_MIXED = 4 };

struct HTTag {
  const char *name;
  const HTAttr *attributes;
  int32_t number_of_attributes;
  SGMLContent contents;
};

struct SGML_dtd {
  const HTTag *tags;
  int32_t number_of_tags;
  const char *const *entity_names;
  int32_t number_of_entities;
};

constexpr int HTML_TAGS = 92;
constexpr int HTML_ENTITIES = 100;
constexpr int MAX_ATTRIBUTES = 32;

// Tag numbers used by the loader and the page model.
enum HTMLElement {
  HTML_A = 0,
  HTML_AREA = 5,
  HTML_B = 6,
  HTML_BASE = 7,
  HTML_BODY = 12,
  HTML_BR = 13,
  HTML_CENTER = 16,
  HTML_FONT = 30,
  HTML_FORM = 31,
  HTML_FRAME = 32,
  HTML_H1 = 34,
  HTML_H2 = 35,
  HTML_H3 = 36,
  HTML_H4 = 37,
  HTML_H5 = 38,
  HTML_H6 = 39,
  HTML_HR = 41,
  HTML_I = 43,
  HTML_IMG = 45,
  HTML_INPUT = 46,
  HTML_ISINDEX = 48,
  HTML_LI = 52,
  HTML_LINK = 53,
  HTML_META = 56,
  HTML_NEXTID = 57,
  HTML_OBJECT = 60,
  HTML_P = 64,
  HTML_PRE = 66,
  HTML_TITLE = 86,
  HTML_U = 89,
};

// Attribute numbers used by the loader and the page model.
enum {
  HTML_A_HREF = 5,
  HTML_A_NAME = 8,
  HTML_A_REL = 9,
  HTML_A_REV = 10,
  HTML_A_TITLE = 16,
  HTML_AREA_HREF = 5,
  HTML_BASE_HREF = 0,
  HTML_BODY_BACKGROUND = 1,
  HTML_FONT_COLOR = 1,
  HTML_FONT_FACE = 3,
  HTML_FONT_SIZE = 6,
  HTML_FORM_ACTION = 2,
  HTML_FRAME_SRC = 9,
  HTML_IMG_ALIGN = 0,
  HTML_IMG_ALT = 1,
  HTML_IMG_HEIGHT = 5,
  HTML_IMG_SRC = 11,
  HTML_IMG_WIDTH = 16,
  HTML_INPUT_SRC = 14,
  HTML_LINK_HREF = 3,
  HTML_LINK_REL = 8,
  HTML_LINK_REV = 9,
  HTML_LINK_TYPE = 13,
  HTML_META_CONTENT = 0,
  HTML_META_HTTP_EQUIV = 2,
  HTML_META_NAME = 4,
  HTML_NEXTID_N = 0,
  HTML_OBJECT_ARCHIVE = 1,
  HTML_OBJECT_CLASSID = 4,
  HTML_OBJECT_CODEBASE = 5,
  HTML_OBJECT_DATA = 7,
  HTML_OBJECT_USEMAP = 20,
  HTML_P_ALIGN = 0,
};

extern const SGML_dtd HTMLP_dtd;
// The one-byte value text of each entity, by number.
extern const char *const ISO_Latin1[HTML_ENTITIES];
