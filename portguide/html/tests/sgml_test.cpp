// The tokeniser, the HTML stream and the text layer on small documents: the
// events each one gives, its quirks, and bad data parsed to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "portguide/html/tests/recording_text.h"

namespace {

using Events = std::vector<std::string>;

class Parsing : public ::testing::Test {
 protected:
  void TearDown() override { HTAnchor_deleteAll(nullptr); }
};

TEST_F(Parsing, EventsOfTheDocumentTypesCases)
{
  struct Case {
    const char *html;
    Events events;
  } cases[] = {
      {"<b>bold</b> plain", {"S:B", "T:bold", "E:B", "T: plain"}},
      {"<P ALIGN=center>x", {"S:P ALIGN=center", "T:x"}},
      {"<font size='9' color=\"#FF0000\">r</font>", {"S:FONT COLOR=#FF0000 SIZE=9", "T:r", "E:FONT"}},
      {"<img src=a.jpg width=10 height>", {"L:45,11,file:///mnt/CF/Pilot/a.jpg", "S:IMG HEIGHT SRC=a.jpg WIDTH=10"}},
      // Entities: case matters, numbers are decimal only.
      {"a&amp;b&AMP;c", {"T:a&b", "UN:AMP", "T:;c"}},
      {"&#65;&#x41;&#;x", {"T:A&#x41&#x"}},
      {"&shy;&nbsp;&lt;&eacute", {"T:\xAD <&eacute"}},  // an entity still open at the end is text
      // A's TITLE is missed by the search by halving over its stored order.
      {"<a title=\"T\" href=\"b.htm\">go</a>", {"L:0,5,file:///mnt/CF/Pilot/b.htm", "S:A HREF=b.htm", "T:go", "E:A"}},
      {"<a name=top>x</a>", {"S:A NAME=top", "T:x", "E:A"}},
      // Line feeds: one that is the only gap after a word, before a tag or
      // just after a start tag, reaches the target; after a space (CR LF),
      // with no word before it, or ending preformatted text, it does not.
      {"a\n</b>c", {"T:a\n", "E:B", "T:c"}},
      {"a\n<b>c", {"T:a\n", "S:B", "T:c"}},
      {"<b>\nx", {"S:B", "T:x"}},
      {"a<b>\nc", {"T:a", "S:B", "T:\nc"}},
      {"a\r\n</b>c", {"T:a\r", "E:B", "T:c"}},
      {"a \n</b>c", {"T:a ", "E:B", "T:c"}},
      {"<pre>a\n</pre>b", {"S:PRE", "T:a", "E:PRE", "T:b"}},
      {"&amp;\n</b>c", {"T:&\n", "E:B", "T:c"}},
      {"<br>\nx", {"S:BR", "T:\nx"}},
      {"a\r\nb", {"T:a\r\nb"}},
      // Comments, and one with "--" inside.
      {"<!-- port alpha notes -->x", {"U:!-- port alpha notes --/24", "T:x"}},
      {"<!-- a -- b -->x", {"U:!-- a --/9", "T:x"}},
      {"<!DOCTYPE html>x", {"T:x"}},
      // Unknown tags and attributes; a "/" before ">" makes an end tag.
      {"<blink x=1>y</blink>", {"U:blink/6", "T:y", "UE:blink"}},
      {"<br/>x", {"E:BR", "T:x"}},
      {"<b zz=1>x", {"S:B", "T:x"}},
      {"<title>The\tBay</title>", {"S:TITLE", "T:The\tBay", "E:TITLE"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.html);
    RecordedPage page = ParseBlocks(c.html);
    EXPECT_EQ(page.events, c.events);
    EXPECT_EQ(page.builds[HTEXT_BEGIN], 1);
    EXPECT_EQ(page.builds[HTEXT_END], 1);
  }
}

// Wherever the loader's blocks are cut, the page gives the same text: a line
// feed or a "<" at the end of a block is held for the next one.
TEST_F(Parsing, BlockEdgesChangeNothing)
{
  const std::string pages[] = {
      std::string(511, 'a') + "\nb",
      "depth.\nVHF 16\n<b>call</b>\n</i>x",
      "Depth < 2 m near the quay\n<2b> &#8364;",
  };
  for (const std::string &page : pages) {
    SCOPED_TRACE(page.substr(0, 20));
    RecordedPage whole = ParseBlocks(page);
    for (size_t cut = 1; cut < page.size(); cut++) {
      SCOPED_TRACE(cut);
      RecordedPage cutPage = ParseBlocks(page, {cut});
      EXPECT_EQ(cutPage.text, whole.text);
      HTAnchor_deleteAll(nullptr);
    }
  }
  EXPECT_EQ(ParseBlocks(pages[0], {512}).text, pages[0]);
}

// Every tag of the document type is found by its name in any case; a name
// next to one in the table is not.
TEST_F(Parsing, EveryTagIsFoundInAnyCase)
{
  const SGML_dtd *dtd = HTML_dtd();
  for (int i = 0; i < dtd->number_of_tags; i++) {
    const std::string name = dtd->tags[i].name;
    std::string lower = name, mixed = name;
    for (size_t k = 0; k < name.size(); k++) {
      if (name[k] >= 'A' && name[k] <= 'Z') lower[k] = static_cast<char>(name[k] - 'A' + 'a');
      if (k % 2 == 1) mixed[k] = lower[k];
    }
    for (const std::string &spelling : {name, lower, mixed}) {
      SCOPED_TRACE(spelling);
      const Events events = ParseBlocks("<" + spelling + ">").events;
      EXPECT_NE(std::find(events.begin(), events.end(), "S:" + name), events.end());
    }
    const Events unknown = ParseBlocks("<" + lower + "q>").events;
    EXPECT_EQ(std::find(unknown.begin(), unknown.end(), "S:" + name), unknown.end()) << name;
  }
}

// Every entity is found by its name, whose case matters.
TEST_F(Parsing, EveryEntityIsFoundByItsExactName)
{
  const SGML_dtd *dtd = HTML_dtd();
  ASSERT_GT(dtd->number_of_entities, 0);
  for (int i = 0; i < dtd->number_of_entities; i++) {
    const std::string name = dtd->entity_names[i];
    SCOPED_TRACE(name);
    const Events found = ParseBlocks("&" + name + ";").events;
    EXPECT_EQ(std::find(found.begin(), found.end(), "UN:" + name), found.end());
    std::string other = name;
    other[0] = static_cast<char>(other[0] ^ 0x20);  // the first letter in the other case
    bool otherIsEntity = false;
    for (int k = 0; k < dtd->number_of_entities; k++) otherIsEntity |= other == dtd->entity_names[k];
    if (otherIsEntity) continue;
    const Events missed = ParseBlocks("&" + other + ";").events;
    EXPECT_NE(std::find(missed.begin(), missed.end(), "UN:" + other), missed.end());
  }
}

// Names, values (quoted ones losing their line ends), comments, entities and
// references cut across two blocks anywhere give the same events.
TEST_F(Parsing, MarkupCutAnywhereGivesTheSameEvents)
{
  // Text arrives in as many pieces as the cuts make: joined, it must match.
  auto joined = [](const std::vector<std::string> &events) {
    std::vector<std::string> out;
    for (const std::string &e : events) {
      if (e.rfind("T:", 0) == 0 && !out.empty() && out.back().rfind("T:", 0) == 0)
        out.back() += e.substr(2);
      else
        out.push_back(e);
    }
    return out;
  };
  const std::string page =
      std::string(
          "<FONT size='9' color=\"#FF\r\n00\">red</font> <!-- port -- x -->&eacute;t&eacute; &#65;&amp"
          "<img src=bay_1.jpg width=10 height alt=\"Ba") +
      std::string(1, '\0') + "y\">\n<a href=\"b.htm#p2\">go</a>";
  const std::vector<std::string> whole = joined(ParseBlocks(page).events);
  HTAnchor_deleteAll(nullptr);
  ASSERT_GT(whole.size(), 8u);
  EXPECT_EQ(whole[0], "S:FONT COLOR=#FF00 SIZE=9");
  for (size_t cut = 1; cut < page.size(); cut++) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(joined(ParseBlocks(page, {cut}).events), whole);
    HTAnchor_deleteAll(nullptr);
  }
}

// A "<" that cannot open markup is text; character references outside the
// page's ISO 8859-1 (and NUL) show as "?".
TEST_F(Parsing, StrayLessThanAndWideReferencesAreText)
{
  struct Case {
    const char *html;
    Events events;
  } cases[] = {
      {"Depth < 2 m near the quay", {"T:Depth < 2 m near the quay"}},
      {"a<2b>c<-d<<b>e", {"T:a<2b>c<-d<", "S:B", "T:e"}},
      {"x\n< 1 m", {"T:x\n< 1 m"}},
      {"<?xml x?>y", {"U:/1", "T:y"}},
      {"&#8364;&#321;&#0;&#256;&#255;&#65;&#99999999999;",
       {"T:????\xFF"
        "A?"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(ParseBlocks(c.html).events, c.events);
  }
}

// Markup left unfinished at the end of the page is what the file holds:
// the page gets it as text when the parser is freed.
TEST_F(Parsing, UnfinishedMarkupAtTheEndIsText)
{
  struct Case {
    const char *html;
    const char *text;
  } cases[] = {
      {"a <", "a <"}, {"a &amp", "a &amp"}, {"a &#65", "a &#65"}, {"a &eacute", "a &eacute"},
      {"a &", "a &"}, {"a\n<", "a\n<"},     {"a <b", "a "},       {"a <!-- x", "a "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(ParseBlocks(c.html).text, c.text);
    HTAnchor_deleteAll(nullptr);
  }
  // Cut anywhere, the same.
  EXPECT_EQ(ParseBlocks("a &eacute", {4}).text, "a &eacute");
}

TEST_F(Parsing, TitleAndLinksReachTheAnchors)
{
  RegisterRecordingText();
  RecordedPage page;
  HTRequest *request = HTRequest_new();
  HTParentAnchor *anchor = HTAnchor_parent(HTAnchor_findAddress("file:///mnt/CF/Pilot/page.htm"));
  HTRequest_setAnchor(request, anchor);
  HTRequest_setAppContext(request, &page);
  HTStream *parser = HTMLPresent(request, nullptr, nullptr, nullptr, nullptr);
  std::string html =
      "<title>Port\nAlpha</title><base href=\"file:///mnt/CF/Other/\"><isindex>"
      "<a href=x.htm#p2 rel=next>x</a>";
  parser->isa->put_block(parser, html.data(), static_cast<int>(html.size()));
  parser->isa->_free(parser);
  EXPECT_STREQ(HTAnchor_title(anchor), "Port Alpha");
  EXPECT_TRUE(HTAnchor_isIndex(anchor));
  EXPECT_EQ(page.events.back(), "E:A");
  EXPECT_EQ(page.events[page.events.size() - 4], "L:0,5,file:///mnt/CF/Other/x.htm#p2");
  HTRequest_delete(request);
}

TEST_F(Parsing, TheFortiethNestedElementIsNotDelivered)
{
  std::string html;
  for (int i = 0; i < 41; i++) html += "<b>";
  html += "x";
  for (int i = 0; i < 41; i++) html += "</b>";
  RecordedPage page = ParseBlocks(html);
  int begins = 0, ends = 0;
  for (const std::string &e : page.events) {
    begins += e == "S:B";
    ends += e == "E:B";
  }
  EXPECT_EQ(begins, 39);
  EXPECT_EQ(ends, 39);
}

TEST_F(Parsing, BadDataIsParsedToItsEnd)
{
  std::string garbage;
  for (int i = 0; i < 20000; i++) garbage += static_cast<char>((i * 7919) % 256);
  std::string nested;
  for (int i = 0; i < 5000; i++) nested += "<font size=3>";
  const std::string cases[] = {
      garbage,
      std::string("a\0b<b\0>c", 8),
      "<a href=\"" + std::string(100000, 'x'),                                 // unterminated quote
      "<!-- " + std::string(100000, 'c'),                                      // unterminated comment
      "<" + std::string(100000, 'n') + " " + std::string(50000, 'v') + "=1>",  // overlong name
      "<img src=" + std::string(100000, 's') + " alt=" + std::string(100000, 'a') + ">",
      nested,
      "<<<<>>>>&&&&;;;;<</</<!<!--<!---->",
      std::string(3000, '&'),
  };
  for (const std::string &html : cases) {
    RecordedPage page = ParseBlocks(html, {1, 2, 511, 512, 1000, 4097});
    EXPECT_EQ(page.builds[HTEXT_END], 1);
  }
  RecordedPage img = ParseBlocks(cases[5]);
  ASSERT_FALSE(img.events.empty());
  EXPECT_LT(img.events.back().size(), 40000u);  // values kept within the tag's bound
}

}  // namespace
