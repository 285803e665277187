// The HTML document type of the pilot-book pages (tables).
#include "portguide/html/html_dtd.h"

namespace {

// An attribute's number is its position in its tag's list. Here HREF is at 5 and NAME at 8, which
// HTML_A_HREF and HTML_A_NAME repeat by hand in the header, so inserting a name shifts each later
// one and those constants must follow. The parser uses the same number as index into present and
// value, so a list may not grow past MAX_ATTRIBUTES, 32. Look-up halves over the names without
// regard to case, so a new name belongs at its alphabetical place.
const HTAttr kAttrs0[] = {{"ACCESSKEY"}, {"CHARSET"},  {"CLASS"},  {"COORDS"}, {"DIR"},  {"HREF"},
                          {"HREFLANG"},  {"ID"},       {"NAME"},   {"REL"},    {"REV"},  {"SHAPE"},
                          {"STYLE"},     {"TABINDEX"}, {"TARGET"}, {"TYPE"},   {"TITLE"}};
// Shared by the tags with no attributes of their own, from ABBR to VAR. A name added here reaches
// all of them, and each of their rows in kTags carries the count 6, which must change with it. An
// attribute missing from a tag's list, such as ALIGN on a DD, gets number -1 in EndAttributeName,
// and EndValue then cuts its value off the collected text.
const HTAttr kAttrs1[] = {{"CLASS"}, {"DIR"}, {"ID"}, {"LANG"}, {"STYLE"}, {"TITLE"}};
// CODE stands before CODEBASE because CaseCompare puts a name ahead of any longer name that begins
// with it.
const HTAttr kAttrs2[] = {{"ALIGN"}, {"ALT"},  {"ARCHIVE"}, {"CLASS"}, {"CODE"},  {"CODEBASE"}, {"HEIGHT"}, {"HSPACE"},
                          {"ID"},    {"NAME"}, {"OBJECT"},  {"STYLE"}, {"TITLE"}, {"VSPACE"},   {"WIDTH"}};
const HTAttr kAttrs3[] = {{"ACCESSKEY"}, {"ALT"},  {"CLASS"}, {"COORDS"}, {"DIR"},      {"HREF"},   {"ID"},   {"NAME"},
                          {"NOHREF"},    {"LANG"}, {"SHAPE"}, {"STYLE"},  {"TABINDEX"}, {"TARGET"}, {"TITLE"}};
// HREF is number 0 here but 5 in the list of A: an attribute number means something only together
// with its tag, which is why the header has one constant for each pair.
const HTAttr kAttrs4[] = {{"HREF"}, {"TARGET"}};
// BASEFONT and FONT share this list, so COLOR 1, FACE 3 and SIZE 6 hold for both, though the
// constants are named after FONT.
const HTAttr kAttrs5[] = {{"CLASS"}, {"COLOR"}, {"DIR"}, {"FACE"}, {"ID"}, {"LANG"}, {"SIZE"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs6[] = {{"CITE"}, {"CLASS"}, {"DIR"}, {"ID"}, {"LANG"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs7[] = {{"ALINK"}, {"BACKGROUND"}, {"BGCOLOR"}, {"CLASS"}, {"DIR"},   {"ID"},
                          {"LANG"},  {"LINK"},       {"STYLE"},   {"TEXT"},  {"TITLE"}, {"VLINK"}};
const HTAttr kAttrs8[] = {{"CLASS"}, {"CLEAR"}, {"ID"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs9[] = {{"ACCESSKEY"}, {"CLASS"}, {"DIR"},      {"DISABLED"}, {"ID"},   {"LANG"},
                          {"NAME"},      {"STYLE"}, {"TABINDEX"}, {"TITLE"},    {"TYPE"}, {"VALUE"}};
// ALIGN comes first, which makes HTML_P_ALIGN 0. The headings, DIV, CAPTION and SPAN use the same
// list, so 0 is ALIGN for them as well.
const HTAttr kAttrs10[] = {{"ALIGN"}, {"CLASS"}, {"DIR"}, {"ID"}, {"LANG"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs12[] = {{"CLASS"}, {"DIR"}, {"ID"}, {"LANG"}, {"SPAN"}, {"STYLE"}, {"TITLE"}, {"WIDTH"}};
const HTAttr kAttrs13[] = {{"CITE"}, {"CLASS"}, {"DATETIME"}, {"DIR"}, {"ID"}, {"LANG"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs14[] = {{"ACCEPT"}, {"ACCEPT-CHARSET"}, {"ACTION"}, {"CLASS"}, {"DIR"},    {"ENCTYPE"},
                           {"ID"},     {"LANG"},           {"METHOD"}, {"STYLE"}, {"TARGET"}, {"TITLE"}};
// SRC is at 9, as HTML_FRAME_SRC says. In the list of IFRAME, kAttrs20, it is at 10, so the
// constant does not serve for that tag.
const HTAttr kAttrs15[] = {{"CLASS"},       {"FRAMEBORDER"}, {"ID"},       {"NAME"},      {"MARGINHEIGHT"},
                           {"MARGINWIDTH"}, {"NORESIZE"},    {"LONGDESC"}, {"SCROLLING"}, {"SRC"},
                           {"STYLE"},       {"TARGET"},      {"TITLE"}};
const HTAttr kAttrs16[] = {{"CLASS"}, {"COLS"}, {"ID"}, {"ROWS"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs17[] = {{"DIR"}, {"LANG"}, {"PROFILE"}};
const HTAttr kAttrs18[] = {{"ALIGN"},   {"CLASS"}, {"DIR"},   {"ID"},    {"LANG"},
                           {"NOSHADE"}, {"SIZE"},  {"STYLE"}, {"TITLE"}, {"WIDTH"}};
const HTAttr kAttrs19[] = {{"DIR"}, {"LANG"}, {"VERSION"}};
const HTAttr kAttrs20[] = {{"ALIGN"},    {"CLASS"},        {"FRAMEBORDER"}, {"HEIGHT"}, {"ID"},
                           {"LONGDESC"}, {"MARGINHEIGHT"}, {"MARGINWIDTH"}, {"NAME"},   {"SCROLLING"},
                           {"SRC"},      {"STYLE"},        {"TARGET"},      {"TITLE"},  {"WIDTH"}};
// Five header constants point into this list: ALIGN 0, ALT 1, HEIGHT 5, SRC 11 and WIDTH 16. A
// name put in before BORDER would leave the first two right and move the other three by one.
const HTAttr kAttrs21[] = {{"ALIGN"},  {"ALT"},   {"BORDER"}, {"CLASS"},  {"DIR"},      {"HEIGHT"},
                           {"HSPACE"}, {"ID"},    {"ISMAP"},  {"LANG"},   {"LONGDESC"}, {"SRC"},
                           {"STYLE"},  {"TITLE"}, {"USEMAP"}, {"VSPACE"}, {"WIDTH"}};
const HTAttr kAttrs22[] = {{"ACCEPT"},   {"ACCESSKEY"}, {"ALIGN"}, {"ALT"},   {"CHECKED"},   {"CLASS"},
                           {"DIR"},      {"DISABLED"},  {"ID"},    {"LANG"},  {"MAXLENGTH"}, {"NAME"},
                           {"READONLY"}, {"SIZE"},      {"SRC"},   {"STYLE"}, {"TABINDEX"},  {"TITLE"},
                           {"TYPE"},     {"USEMAP"},    {"VALUE"}};
const HTAttr kAttrs23[] = {{"CLASS"}, {"DIR"}, {"ID"}, {"LANG"}, {"PROMPT"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs24[] = {{"ACCESSKEY"}, {"CLASS"}, {"DIR"}, {"FOR"}, {"ID"}, {"LANG"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs25[] = {{"ACCESSKEY"}, {"ALIGN"}, {"CLASS"}, {"DIR"}, {"ID"}, {"LANG"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs26[] = {{"CLASS"}, {"COMPACT"}, {"DIR"},  {"ID"},   {"LANG"},
                           {"STYLE"}, {"TITLE"},   {"TYPE"}, {"VALUE"}};
const HTAttr kAttrs27[] = {{"CHARSET"}, {"CLASS"}, {"DIR"}, {"HREF"},  {"HREFLANG"}, {"ID"},    {"LANG"},
                           {"MEDIA"},   {"REL"},   {"REV"}, {"STYLE"}, {"TARGET"},   {"TITLE"}, {"TYPE"}};
const HTAttr kAttrs28[] = {{"CLASS"}, {"DIR"}, {"ID"}, {"LANG"}, {"NAME"}, {"STYLE"}, {"TITLE"}};
// HTTP-EQUIV can be looked up whole because an attribute name runs on to a space, "=" or ">". A
// tag name ends at the first character that is not a letter or digit, so a hyphen would not work
// there.
const HTAttr kAttrs29[] = {{"CONTENT"}, {"DIR"}, {"HTTP-EQUIV"}, {"LANG"}, {"NAME"}, {"SCHEME"}};
const HTAttr kAttrs30[] = {{"N"}};
// The longest list, with 23 names against the 32 that MAX_ATTRIBUTES leaves room for in the
// parser's arrays.
const HTAttr kAttrs31[] = {{"ALIGN"},    {"ARCHIVE"}, {"BORDER"},  {"CLASS"},   {"CLASSID"}, {"CODEBASE"},
                           {"CODETYPE"}, {"DATA"},    {"DECLARE"}, {"DIR"},     {"HEIGHT"},  {"HSPACE"},
                           {"ID"},       {"LANG"},    {"NAME"},    {"STANDBY"}, {"STYLE"},   {"TABINDEX"},
                           {"TITLE"},    {"TYPE"},    {"USEMAP"},  {"VSPACE"},  {"WIDTH"}};
const HTAttr kAttrs32[] = {{"CLASS"}, {"COMPACT"}, {"DIR"},   {"ID"},  {"LANG"},
                           {"START"}, {"STYLE"},   {"TITLE"}, {"TYPE"}};
const HTAttr kAttrs33[] = {{"CLASS"}, {"DISABLED"}, {"DIR"}, {"ID"}, {"LABEL"}, {"LANG"}, {"STYLE"}, {"TITLE"}};
const HTAttr kAttrs34[] = {{"CLASS"}, {"DISABLED"}, {"DIR"},   {"ID"},    {"LABEL"},
                           {"LANG"},  {"SELECTED"}, {"STYLE"}, {"TITLE"}, {"VALUE"}};
const HTAttr kAttrs35[] = {{"ID"}, {"NAME"}, {"TYPE"}, {"VALUE"}, {"VALUETYPE"}};
const HTAttr kAttrs36[] = {{"CLASS"}, {"DIR"}, {"ID"}, {"LANG"}, {"STYLE"}, {"TITLE"}, {"WIDTH"}};
const HTAttr kAttrs37[] = {{"CHARSET"}, {"DEFER"}, {"LANGUAGE"}, {"SRC"}, {"TYPE"}};
const HTAttr kAttrs38[] = {{"CLASS"}, {"DIR"},  {"DISABLED"}, {"ID"},       {"LANG"}, {"MULTIPLE"},
                           {"NAME"},  {"SIZE"}, {"STYLE"},    {"TABINDEX"}, {"TITLE"}};
const HTAttr kAttrs39[] = {{"DIR"}, {"LANG"}, {"MEDIA"}, {"TITLE"}, {"TYPE"}};
const HTAttr kAttrs40[] = {{"ALIGN"}, {"BGCOLOR"}, {"BORDER"}, {"CELLPADDING"}, {"CELLSPACING"},
                           {"CLASS"}, {"DIR"},     {"FRAME"},  {"ID"},          {"LANG"},
                           {"RULES"}, {"SUMMARY"}, {"STYLE"},  {"TITLE"},       {"WIDTH"}};
// The row groups and TR share this list; the cells, TD and TH, have the longer kAttrs42.
const HTAttr kAttrs41[] = {{"ALIGN"}, {"CHAR"}, {"CHAROFF"}, {"CLASS"}, {"DIR"},
                           {"ID"},    {"LANG"}, {"STYLE"},   {"TITLE"}, {"VALIGN"}};
const HTAttr kAttrs42[] = {{"ABBR"},    {"ALIGN"}, {"AXIS"},  {"BGCOLOR"}, {"CHAR"},   {"CHAROFF"}, {"CLASS"},
                           {"COLSPAN"}, {"DIR"},   {"ID"},    {"HEADERS"}, {"HEIGHT"}, {"LANG"},    {"NOWRAP"},
                           {"ROWSPAN"}, {"SCOPE"}, {"STYLE"}, {"TITLE"},   {"VALIGN"}, {"WIDTH"}};
const HTAttr kAttrs43[] = {{"CLASS"}, {"COLS"},     {"DIR"},  {"DISABLED"}, {"ID"},       {"LANG"},
                           {"NAME"},  {"READONLY"}, {"ROWS"}, {"STYLE"},    {"TABINDEX"}, {"TITLE"}};
const HTAttr kAttrs44[] = {{"DIR"}, {"LANG"}};
const HTAttr kAttrs45[] = {{"CLASS"}, {"COMPACT"}, {"DIR"}, {"ID"}, {"LANG"}, {"STYLE"}, {"TITLE"}, {"TYPE"}};

// A row's position is its tag number, which HTMLElement repeats: BODY is row 12. Rows must stay
// alphabetical, since the search starts from the range of the first letter: for "body" it halves
// over rows 6 to 14, trying BIG at 10, BR at 13, then BODY at 12. The attribute count is written
// by hand; too high a count reads past the list, too low a one hides its last names. A missing row
// still compiles but leaves a null name at the end, which IndexTags would read through, so
// HTML_TAGS must change with the rows.
const HTTag kTags[HTML_TAGS] = {
    {"A", kAttrs0, 17, SGML_MIXED},         {"ABBR", kAttrs1, 6, SGML_MIXED},
    {"ACRONYM", kAttrs1, 6, SGML_MIXED},    {"ADDRESS", kAttrs1, 6, SGML_MIXED},
    {"APPLET", kAttrs2, 15, SGML_MIXED},    {"AREA", kAttrs3, 15, SGML_EMPTY},
    {"B", kAttrs1, 6, SGML_MIXED},          {"BASE", kAttrs4, 2, SGML_EMPTY},
    {"BASEFONT", kAttrs5, 9, SGML_EMPTY},   {"BDO", kAttrs1, 6, SGML_EMPTY},
    {"BIG", kAttrs1, 6, SGML_MIXED},        {"BLOCKQUOTE", kAttrs6, 7, SGML_MIXED},
    {"BODY", kAttrs7, 12, SGML_MIXED},      {"BR", kAttrs8, 5, SGML_EMPTY},
    {"BUTTON", kAttrs9, 12, SGML_MIXED},    {"CAPTION", kAttrs10, 7, SGML_MIXED},
    {"CENTER", nullptr, 0, SGML_MIXED},     {"CITE", kAttrs1, 6, SGML_MIXED},
    {"CODE", kAttrs1, 6, SGML_MIXED},       {"COL", kAttrs12, 8, SGML_MIXED},
    {"COLGROUP", kAttrs12, 8, SGML_MIXED},  {"DD", kAttrs1, 6, SGML_EMPTY},
    {"DEL", kAttrs13, 8, SGML_EMPTY},       {"DFN", kAttrs1, 6, SGML_MIXED},
    {"DIR", kAttrs1, 6, SGML_MIXED},        {"DIV", kAttrs10, 7, SGML_MIXED},
    {"DL", kAttrs1, 6, SGML_MIXED},         {"DT", kAttrs1, 6, SGML_EMPTY},
    {"EM", kAttrs1, 6, SGML_MIXED},         {"FIELDSET", kAttrs1, 6, SGML_MIXED},
    {"FONT", kAttrs5, 9, SGML_MIXED},       {"FORM", kAttrs14, 12, SGML_MIXED},
    {"FRAME", kAttrs15, 13, SGML_EMPTY},    {"FRAMESET", kAttrs16, 6, SGML_MIXED},
    {"H1", kAttrs10, 7, SGML_MIXED},        {"H2", kAttrs10, 7, SGML_MIXED},
    {"H3", kAttrs10, 7, SGML_MIXED},        {"H4", kAttrs10, 7, SGML_MIXED},
    {"H5", kAttrs10, 7, SGML_MIXED},        {"H6", kAttrs10, 7, SGML_MIXED},
    {"HEAD", kAttrs17, 3, SGML_MIXED},      {"HR", kAttrs18, 10, SGML_EMPTY},
    {"HTML", kAttrs19, 3, SGML_MIXED},      {"I", kAttrs1, 6, SGML_MIXED},
    {"IFRAME", kAttrs20, 15, SGML_MIXED},   {"IMG", kAttrs21, 17, SGML_EMPTY},
    {"INPUT", kAttrs22, 21, SGML_EMPTY},    {"INS", kAttrs13, 8, SGML_MIXED},
    {"ISINDEX", kAttrs23, 7, SGML_EMPTY},   {"KBD", kAttrs1, 6, SGML_MIXED},
    {"LABEL", kAttrs24, 8, SGML_MIXED},     {"LEGEND", kAttrs25, 8, SGML_MIXED},
    {"LI", kAttrs26, 9, SGML_EMPTY},        {"LINK", kAttrs27, 14, SGML_EMPTY},
    {"MAP", kAttrs28, 7, SGML_MIXED},       {"MENU", kAttrs1, 6, SGML_MIXED},
    {"META", kAttrs29, 6, SGML_EMPTY},      {"NEXTID", kAttrs30, 1, SGML_EMPTY},
    {"NOFRAMES", kAttrs1, 6, SGML_MIXED},   {"NOSCRIPT", kAttrs1, 6, SGML_MIXED},
    {"OBJECT", kAttrs31, 23, SGML_MIXED},   {"OL", kAttrs32, 9, SGML_MIXED},
    {"OPTGROUP", kAttrs33, 8, SGML_MIXED},  {"OPTION", kAttrs34, 10, SGML_EMPTY},
    {"P", kAttrs10, 7, SGML_EMPTY},         {"PARAM", kAttrs35, 5, SGML_EMPTY},
    {"PRE", kAttrs36, 7, SGML_MIXED},       {"Q", kAttrs1, 6, SGML_MIXED},
    {"S", kAttrs1, 6, SGML_MIXED},          {"SAMP", kAttrs1, 6, SGML_MIXED},
    {"SCRIPT", kAttrs37, 5, SGML_MIXED},    {"SELECT", kAttrs38, 11, SGML_MIXED},
    {"SMALL", kAttrs1, 6, SGML_MIXED},      {"SPAN", kAttrs10, 7, SGML_MIXED},
    {"STRIKE", kAttrs1, 6, SGML_MIXED},     {"STRONG", kAttrs1, 6, SGML_MIXED},
    {"STYLE", kAttrs39, 5, SGML_MIXED},     {"SUB", kAttrs1, 6, SGML_MIXED},
    {"SUP", kAttrs1, 6, SGML_MIXED},        {"TABLE", kAttrs40, 15, SGML_MIXED},
    {"TBODY", kAttrs41, 10, SGML_MIXED},    {"TD", kAttrs42, 20, SGML_EMPTY},
    {"TEXTAREA", kAttrs43, 12, SGML_MIXED}, {"TFOOT", kAttrs41, 10, SGML_MIXED},
    {"TH", kAttrs42, 20, SGML_EMPTY},       {"THEAD", kAttrs41, 10, SGML_MIXED},
    {"TITLE", kAttrs44, 2, SGML_MIXED},     {"TR", kAttrs41, 10, SGML_EMPTY},
    {"TT", kAttrs1, 6, SGML_MIXED},         {"U", kAttrs1, 6, SGML_MIXED},
    {"UL", kAttrs45, 8, SGML_MIXED},        {"VAR", kAttrs1, 6, SGML_MIXED},
};

// In byte order, capitals before small letters, hence AElig before Aacute. Case counts here, as
// Aacute and aacute are different characters, and "AMP" is not found. FindEntity halves over the
// names with the same first byte: for "amp" that is 30 to 38, trying agrave at 34, atilde at 37,
// aring at 36, then amp at 35. The position is the number passed to put_entity and the index into
// ISO_Latin1, so a name added here needs its value added at the same place there.
const char *const kEntities[HTML_ENTITIES] = {
    "AElig",  "Aacute", "Acirc",  "Agrave", "Aring",  "Atilde", "Auml",   "Ccedil", "ETH",    "Eacute",
    "Ecirc",  "Egrave", "Euml",   "Iacute", "Icirc",  "Igrave", "Iuml",   "Ntilde", "Oacute", "Ocirc",
    "Ograve", "Oslash", "Otilde", "Ouml",   "THORN",  "Uacute", "Ucirc",  "Ugrave", "Uuml",   "Yacute",
    "aacute", "acirc",  "acute",  "aelig",  "agrave", "amp",    "aring",  "atilde", "auml",   "brvbar",
    "ccedil", "cedil",  "cent",   "copy",   "curren", "deg",    "divide", "eacute", "ecirc",  "egrave",
    "eth",    "euml",   "frac12", "frac14", "frac34", "gt",     "iacute", "icirc",  "iexcl",  "igrave",
    "iquest", "iuml",   "laquo",  "lt",     "macr",   "micro",  "middot", "nbsp",   "not",    "ntilde",
    "oacute", "ocirc",  "ograve", "ordf",   "ordm",   "oslash", "otilde", "ouml",   "para",   "plusmn",
    "pound",  "quot",   "raquo",  "reg",    "sect",   "shy",    "sup1",   "sup2",   "sup3",   "szlig",
    "thorn",  "times",  "uacute", "ucirc",  "ugrave", "uml",    "uuml",   "yacute", "yen",    "yuml",
};

}  // namespace

// The header's extern declaration gives this constant external linkage; without it, a const at
// namespace scope would be local to its source file. SGML_new and HashOfNames recognise the tables
// by address and count and reuse the index and hash they built from them, so the contents must not
// change while the program runs.
const SGML_dtd HTMLP_dtd = {kTags, HTML_TAGS, kEntities, HTML_ENTITIES};

// Runs parallel to kEntities: amp is number 35 in both, and entry 35 here is "&". The nbsp entry,
// number 67, is a plain space and not the byte 0xA0. A numeric reference does not pass through
// this table: the parser turns "&#160;" into the byte 0xA0 itself and sends it on as text.
const char *const ISO_Latin1[HTML_ENTITIES] = {
    "\xC6", "\xC1", "\xC2", "\xC0", "\xC5", "\xC3", "\xC4", "\xC7", "\xD0", "\xC9", "\xCA", "\xC8", "\xCB",
    "\xCD", "\xCE", "\xCC", "\xCF", "\xD1", "\xD3", "\xD4", "\xD2", "\xD8", "\xD5", "\xD6", "\xDE", "\xDA",
    "\xDB", "\xD9", "\xDC", "\xDD", "\xE1", "\xE2", "\xB4", "\xE6", "\xE0", "&",    "\xE5", "\xE3", "\xE4",
    "\xA6", "\xE7", "\xB8", "\xA2", "\xA9", "\xA4", "\xB0", "\xF7", "\xE9", "\xEA", "\xE8", "\xF0", "\xEB",
    "\xBD", "\xBC", "\xBE", ">",    "\xED", "\xEE", "\xA1", "\xEC", "\xBF", "\xEF", "\xAB", "<",    "\xAF",
    "\xB5", "\xB7", " ",    "\xAC", "\xF1", "\xF3", "\xF4", "\xF2", "\xAA", "\xBA", "\xF8", "\xF5", "\xF6",
    "\xB6", "\xB1", "\xA3", "\x22", "\xBB", "\xAE", "\xA7", "\xAD", "\xB9", "\xB2", "\xB3", "\xDF", "\xFE",
    "\xD7", "\xFA", "\xFB", "\xF9", "\xA8", "\xFC", "\xFD", "\xA5", "\xFF",
};
