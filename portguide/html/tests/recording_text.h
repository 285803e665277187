// Recording text-layer callbacks for the parser's tests: every event of a
// page as one line of text, and a helper that parses bytes cut into blocks.
#pragma once

#include <string>
#include <vector>

#include "portguide/html/html.h"
#include "portguide/html/htext.h"
#include "portguide/loader/page_loader.h"

// Turns the parser's callbacks into a page record that tests can compare with plain strings.
// ParseBlocks registers the Record callbacks, makes a RecordedPage the request's application
// context and feeds the parser block by block. The callbacks get that page back as their context
// pointer and append to it, so the order of events is the order of the calls. A short prefix tells
// the kinds apart, such as "S:" for a begun element and "T:" for text.
struct RecordedPage {
  std::vector<std::string> events;
  std::string text;  // all text, in order
  // Indexed by the HTextStatus value itself, which must therefore stay within 0 to 2.
  int builds[3] = {0, 0, 0};
};

// Attributes come out in the tag table's order, not the page's: <img src=a.jpg width=10 height>
// gives " HEIGHT SRC=a.jpg WIDTH=10". An element with no tag in the table gives an empty string.
inline std::string RecordedAttributes(int element, const bool *present, const char **value)
{
  std::string out;
  const HTTag *tag = SGML_findTag(HTML_dtd(), element);
  for (int i = 0; tag != nullptr && i < tag->number_of_attributes; i++) {
    if (!present[i]) continue;
    out += std::string(" ") + tag->attributes[i].name;
    // A present attribute without a value, like HEIGHT above, is written as its bare name.
    if (value[i] != nullptr) out += std::string("=") + value[i];
  }
  return out;
}

inline void RecordBuild(void *context, HTextStatus status) { static_cast<RecordedPage *>(context)->builds[status]++; }

inline void RecordText(void *context, const char *b, int l)
{
  RecordedPage *page = static_cast<RecordedPage *>(context);
  page->text.append(b, l);
  // Text that directly follows text joins the last event, so the number of calls it came in does
  // not show.
  if (!page->events.empty() && page->events.back().compare(0, 2, "T:") == 0)
    page->events.back().append(b, l);
  else
    page->events.push_back("T:" + std::string(b, l));
}

inline void RecordLink(void *context, int element, int attribute, HTChildAnchor *anchor, const bool *, const char **)
{
  char *dest = HTAnchor_address(HTAnchor_followMainLink(anchor));
  static_cast<RecordedPage *>(context)->events.push_back("L:" + std::to_string(element) + "," +
                                                         std::to_string(attribute) + "," + (dest ? dest : ""));
  HTMemory_free(dest);
}

inline void RecordBegin(void *context, int element, const bool *present, const char **value)
{
  static_cast<RecordedPage *>(context)->events.push_back(std::string("S:") + SGML_findTagName(HTML_dtd(), element) +
                                                         RecordedAttributes(element, present, value));
}

inline void RecordEnd(void *context, int element)
{
  static_cast<RecordedPage *>(context)->events.push_back(std::string("E:") + SGML_findTagName(HTML_dtd(), element));
}

inline void RecordUnparsedBegin(void *context, const char *b, int l)
{
  // The length counts one character past the name: "blink" arrives with 6 and is recorded as
  // "U:blink/6". The test for 0 keeps the length from going negative.
  static_cast<RecordedPage *>(context)->events.push_back("U:" + std::string(b, l > 0 ? l - 1 : 0) + "/" +
                                                         std::to_string(l));
}

inline void RecordUnparsedEnd(void *context, const char *b, int l)
{
  static_cast<RecordedPage *>(context)->events.push_back("UE:" + std::string(b, l > 0 ? l - 1 : 0));
}

inline void RecordUnparsedEntity(void *context, const char *b, int l)
{
  static_cast<RecordedPage *>(context)->events.push_back("UN:" + std::string(b, l > 0 ? l - 1 : 0));
}

inline void RegisterRecordingText(void)
{
  HText_registerBuildCallback(RecordBuild);
  HText_registerTextCallback(RecordText);
  HText_registerLinkCallback(RecordLink);
  HText_registerElementCallback(RecordBegin, RecordEnd);
  HText_registerUnparsedElementCallback(RecordUnparsedBegin, RecordUnparsedEnd);
  HText_registerUnparsedEntityCallback(RecordUnparsedEntity);
}

// Parses the bytes as the page of `url`, cut into blocks at `cuts` (offsets).
inline RecordedPage ParseBlocks(const std::string &bytes, const std::vector<size_t> &cuts = {},
                                const char *url = "file:///mnt/CF/Pilot/page.htm")
{
  RegisterRecordingText();
  RecordedPage page;
  HTRequest *request = HTRequest_new();
  HTRequest_setAnchor(request, HTAnchor_findAddress(url));
  HTRequest_setAppContext(request, &page);
  HTStream *parser = HTMLPresent(request, nullptr, HTAtom_for("text/html"), HTAtom_for("www/present"), nullptr);
  size_t from = 0;
  for (size_t cut : cuts) {
    // Cuts must rise. One at or before the last cut, or past the end, is skipped, so one list can
    // serve documents of different sizes: {1, 2, 511} cuts 8 bytes at 1 and 2.
    if (cut <= from || cut > bytes.size()) continue;
    parser->isa->put_block(parser, bytes.data() + from, static_cast<int>(cut - from));
    from = cut;
  }
  parser->isa->put_block(parser, bytes.data() + from, static_cast<int>(bytes.size() - from));
  // Freeing the parser can still deliver events, such as an unfinished "a <" as text, so the
  // request and the page must both be alive here.
  parser->isa->_free(parser);
  HTRequest_delete(request);
  return page;
}
