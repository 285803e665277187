// Anchors and links: finding by address, children, address round trips,
// metadata, links and deleting everything between pages.
#include <gtest/gtest.h>

#include <string>

#include "portguide/loader/page_loader.h"

namespace {

// Exercises the anchor table through its public calls: an address is looked up, children, metadata
// and links are hung on the result, and what comes back is compared with fixed strings or with a
// second lookup. The table is shared by the whole process, so the fixture empties it after each
// test and checks that the count is back to zero. Calls that hand over a heap string go through
// Take, which copies the text, frees the original and turns null into "<null>" so that a
// comparison fails readably.
std::string Take(char *text)
{
  std::string s = text != nullptr ? text : "<null>";
  HTMemory_free(text);
  return s;
}

class Anchors : public ::testing::Test {
 protected:
  void TearDown() override
  {
    // No test leaves a document set on an anchor by this point, so there is nothing to hand back
    // and no list is passed.
    HTAnchor_deleteAll(nullptr);
    EXPECT_EQ(HTAnchor_count(), 0);
  }
};

TEST_F(Anchors, OneParentPerSimplifiedAddress)
{
  // The spellings differ in the case of the scheme and in an "x/.." step. Both are simplified
  // before the lookup, so all three give one pointer and the count below stays at 1.
  HTAnchor *upper = HTAnchor_findAddress("FILE:///cf/a.htm");
  HTAnchor *lower = HTAnchor_findAddress("file:///cf/a.htm");
  HTAnchor *dotted = HTAnchor_findAddress("file:///cf/x/../a.htm");
  EXPECT_EQ(upper, lower);
  EXPECT_EQ(dotted, lower);
  EXPECT_FALSE(HTAnchor_isChild(upper));
  EXPECT_EQ(HTAnchor_parent(upper), upper);
  EXPECT_EQ(HTAnchor_count(), 1);
  HTAnchor *child = HTAnchor_findAddress("file:///cf/a.htm#p2");
  EXPECT_TRUE(HTAnchor_isChild(child));
  EXPECT_EQ(HTAnchor_parent(child), lower);
  // The scheme is folded even when a fragment follows, so this finds the child made above.
  EXPECT_EQ(HTAnchor_findAddress("FILE:///cf/a.htm#p2"), child);
  EXPECT_NE(HTAnchor_findAddress("file:///cf/a.htm#P2"), child);  // tags compare exactly
  EXPECT_EQ(HTAnchor_findAddress(nullptr), nullptr);
}

TEST_F(Anchors, AddressesRoundTripWithFragments)
{
  // Each pair is the address given and the text expected back. Only the scheme's case and the ".."
  // step change; a second "#" belongs to the fragment and a space is not escaped.
  const char *cases[][2] = {
      {"FILE:///mnt/CF/a.htm", "file:///mnt/CF/a.htm"},
      {"FILE:///mnt/CF/a.htm#p2", "file:///mnt/CF/a.htm#p2"},
      {"file:///mnt/CF/x/../a.htm#top#more", "file:///mnt/CF/a.htm#top#more"},
      {"file:///mnt/CF/a.htm#", "file:///mnt/CF/a.htm#"},  // an empty fragment stays in the address
      {"file:///mnt/CF/b c.htm", "file:///mnt/CF/b c.htm"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c[0]);
    HTAnchor *a = HTAnchor_findAddress(c[0]);
    std::string address = Take(HTAnchor_address(a));
    EXPECT_EQ(address, c[1]);
    // The text handed out must find the same anchor again, so an address can be kept as a string
    // and looked up later.
    EXPECT_EQ(HTAnchor_findAddress(address.c_str()), a);
  }
  HTParentAnchor *parent = HTAnchor_parent(HTAnchor_findAddress("file:///mnt/CF/a.htm"));
  // A null tag makes a child without a name, and its address is the parent's with no "#" added.
  HTChildAnchor *untagged = HTAnchor_findChild(parent, nullptr);
  EXPECT_EQ(Take(HTAnchor_address(untagged)), "file:///mnt/CF/a.htm");
  EXPECT_EQ(HTAnchor_address(nullptr), nullptr);
}

TEST_F(Anchors, ChildrenByTag)
{
  HTParentAnchor *p = HTAnchor_parent(HTAnchor_findAddress("file:///cf/a.htm"));
  EXPECT_EQ(HTAnchor_findChild(p, "p2"), HTAnchor_findChild(p, "p2"));
  // An empty or null tag never matches an earlier child: each call makes another one, so such a
  // child can be reached again only by its pointer.
  EXPECT_NE(HTAnchor_findChild(p, ""), HTAnchor_findChild(p, ""));
  EXPECT_NE(HTAnchor_findChild(p, nullptr), HTAnchor_findChild(p, nullptr));
  EXPECT_EQ(HTAnchor_findChild(nullptr, "x"), nullptr);
  EXPECT_TRUE(HTAnchor_hasChildren(p));
  EXPECT_EQ(Take(HTAnchor_view(HTAnchor_findChild(p, "p2"))), "p2");
  EXPECT_EQ(HTAnchor_view(p), nullptr);
}

TEST_F(Anchors, PhysicalAddressTitleAndMetadata)
{
  HTParentAnchor *a = HTAnchor_parent(HTAnchor_findAddress("file:///cf/a.htm"));
  // The physical address falls back to the anchor's own address until one is set, and again once
  // it is cleared.
  EXPECT_STREQ(HTAnchor_physical(a), "file:///cf/a.htm");
  HTAnchor_setPhysical(a, "file:///cf/b.htm");
  EXPECT_STREQ(HTAnchor_physical(a), "file:///cf/b.htm");
  HTAnchor_clearPhysical(a);
  EXPECT_STREQ(HTAnchor_physical(a), "file:///cf/a.htm");

  // Tab, newline and carriage return each become one space. Setting an empty title below removes
  // it, and the getter then answers null.
  HTAnchor_setTitle(a, "Port\tAlpha\nNotes\r!");
  EXPECT_STREQ(HTAnchor_title(a), "Port Alpha Notes !");
  HTAnchor_setTitle(a, "");
  EXPECT_EQ(HTAnchor_title(a), nullptr);

  EXPECT_EQ(HTAnchor_format(a), HTAtom_for("www/unknown"));
  EXPECT_EQ(HTAnchor_length(a), -1);
  // The date is not kept and still reads -1, while the last-modified time below is stored.
  HTAnchor_setDate(a, 1000);
  EXPECT_EQ(HTAnchor_date(a), -1);
  HTAnchor_setLastModified(a, 1234);
  EXPECT_EQ(HTAnchor_lastModified(a), 1234);
  EXPECT_TRUE(HTAnchor_addEncoding(a, HTAtom_for("gzip")));
  EXPECT_TRUE(HTAnchor_deleteEncodingAll(a));
  // The result tells whether there was a list to delete, so the second call answers false.
  EXPECT_FALSE(HTAnchor_deleteEncodingAll(a));
  HTAnchor_addLanguage(a, HTAtom_for("en"));
  EXPECT_EQ(HTAnchor_language(a), nullptr);
  HTAnchor_setEtag(a, "W/\"x\"");
  EXPECT_TRUE(HTAnchor_isEtagWeak(a));
  EXPECT_FALSE(HTAnchor_isIndex(a));
  HTAnchor_setIndex(a);
  EXPECT_TRUE(HTAnchor_isIndex(a));

  // The base: a copy of the address until one is set.
  EXPECT_STREQ(HTAnchor_base(a), "file:///cf/a.htm");
  HTAnchor_setBase(a, "file:///cf/sub/");
  EXPECT_EQ(Take(HTAnchor_expandedAddress(a)), "file:///cf/sub/");

  // After deleting everything, the same address is a fresh anchor.
  HTAnchor_deleteAll(nullptr);
  // The new pointer is not compared with the old one, since the allocator may reuse the memory.
  // The default metadata shows that nothing was carried over.
  HTParentAnchor *fresh = HTAnchor_parent(HTAnchor_findAddress("file:///cf/a.htm"));
  EXPECT_EQ(HTAnchor_format(fresh), HTAtom_for("www/unknown"));
  EXPECT_EQ(HTAnchor_length(fresh), -1);
  EXPECT_EQ(HTAnchor_title(fresh), nullptr);
}

TEST_F(Anchors, LinksFillTheMainLinkFirst)
{
  HTParentAnchor *page = HTAnchor_parent(HTAnchor_findAddress("file:///mnt/CF/a.htm"));
  // The href is resolved against the page: "b.htm#p3" beside /mnt/CF/a.htm gives /mnt/CF/b.htm#p3,
  // so the destination is itself a child anchor.
  HTChildAnchor *source = HTAnchor_findChildAndLink(page, "", "b.htm#p3", nullptr);
  HTAnchor *dest = HTAnchor_followMainLink(source);
  ASSERT_NE(dest, nullptr);
  EXPECT_EQ(Take(HTAnchor_address(dest)), "file:///mnt/CF/b.htm#p3");
  EXPECT_EQ(HTAnchor_mainLink(source)->dest, dest);

  HTAnchor *other = HTAnchor_findAddress("file:///x.htm");
  // The main link is already taken, so this one goes to the sub-links and following the main link
  // still leads to dest.
  EXPECT_TRUE(HTLink_add(source, other, HTAtom_for("next"), METHOD_GET));
  EXPECT_EQ(HTList_count(HTAnchor_subLinks(source)), 1);
  EXPECT_EQ(HTAnchor_followMainLink(source), dest);
  // The way back is recorded on the destination's parent, even when the link points at a child.
  EXPECT_EQ(HTList_indexOf(HTAnchor_parent(dest)->sources, source), 0);
  EXPECT_EQ(HTList_indexOf(HTAnchor_parent(other)->sources, source), 0);
  EXPECT_EQ(HTLink_find(source, other)->type, HTAtom_for("next"));
  EXPECT_EQ(HTAnchor_findLinkType(source, HTAtom_for("next"))->dest, other);
  EXPECT_FALSE(HTLink_add(nullptr, other, nullptr, 0));

  // An empty href links nothing.
  HTChildAnchor *bare = HTAnchor_findChildAndLink(page, "name", "", nullptr);
  EXPECT_EQ(HTAnchor_followMainLink(bare), nullptr);

  // The main link promoted from the list.
  HTLink *listed = HTLink_find(source, other);
  // Promoting a listed link swaps the two: the old main link must stay findable among the others,
  // or its destination would be lost.
  EXPECT_TRUE(HTAnchor_setMainLink(source, listed));
  EXPECT_EQ(HTAnchor_followMainLink(source), other);
  EXPECT_EQ(HTLink_find(source, dest)->dest, dest);
  // Removing the main link leaves its place empty; the listed link to dest is not moved up.
  EXPECT_TRUE(HTLink_remove(source, other));
  EXPECT_EQ(HTAnchor_followMainLink(source), nullptr);
  EXPECT_EQ(HTLink_result(HTAnchor_mainLink(source)), -1);
  EXPECT_TRUE(HTLink_removeAll(source));
  EXPECT_EQ(HTAnchor_subLinks(source), nullptr);
}

TEST_F(Anchors, DeleteOneAnchorWithItsUnusedDestinations)
{
  HTParentAnchor *a = HTAnchor_parent(HTAnchor_findAddress("file:///a.htm"));
  HTParentAnchor *b = HTAnchor_parent(HTAnchor_findAddress("file:///b.htm"));
  HTLink_add(a, b, nullptr, 0);
  HTLink_add(b, a, nullptr, 0);  // a circle
  EXPECT_EQ(HTAnchor_count(), 2);
  // Nothing but a leads to b, so b goes too. The circle must not make the walk loop or free an
  // anchor twice, and both pointers are dead afterwards.
  EXPECT_TRUE(HTAnchor_delete(a));
  EXPECT_EQ(HTAnchor_count(), 0);
  HTParentAnchor *doc = HTAnchor_parent(HTAnchor_findAddress("file:///doc.htm"));
  int document = 0;
  HTAnchor_setDocument(doc, &document);
  // An anchor that holds a document refuses to be deleted alone. Only deleting everything releases
  // it, with the document handed to the caller's list.
  EXPECT_FALSE(HTAnchor_delete(doc));
  HTList *documents = HTList_new();
  EXPECT_TRUE(HTAnchor_deleteAll(documents));
  EXPECT_EQ(HTList_firstObject(documents), &document);
  HTList_delete(documents);
  EXPECT_FALSE(HTAnchor_deleteAll(nullptr));
}

// Deleting every anchor hands back each document once, again and again as
// pages come and go.
TEST_F(Anchors, DeletingAllHandsBackEveryDocumentEachTime)
{
  int documents[50];
  for (int round = 0; round < 3; round++) {
    for (int i = 0; i < 50; i++) {
      // Within a round the numbers are 7 apart, and the remainder by 7 is the round, so no address
      // repeats: i = 3 in round 2 gives p23.
      std::string address = "file:///mnt/CF/p" + std::to_string(i * 7 + round) + ".htm";
      HTAnchor_setDocument(HTAnchor_parent(HTAnchor_findAddress(address.c_str())), &documents[i]);
      HTAnchor_findAddress((address + "#n").c_str());  // the same parent, with a child
    }
    // Only parents are counted; the 50 children made beside them add nothing.
    EXPECT_EQ(HTAnchor_count(), 50);
    HTList *handed = HTList_new();
    EXPECT_TRUE(HTAnchor_deleteAll(handed));
    EXPECT_EQ(HTList_count(handed), 50) << round;
    // With exactly 50 entries, finding each of the 50 documents proves that none was handed back
    // twice.
    for (int i = 0; i < 50; i++) EXPECT_GE(HTList_indexOf(handed, &documents[i]), 0) << round << " " << i;
    HTList_delete(handed);
    EXPECT_EQ(HTAnchor_count(), 0);
  }
}

// An address names a child exactly when its anchor part, parsed against
// nothing, is not empty: the child's tag is that part and its parent is the
// address without it.
TEST_F(Anchors, AChildIsNamedByTheAnchorPartOfItsAddress)
{
  for (const char *address : {"file:///a.htm#x", "file:///a.htm#", "file:///a.htm", "#top", "#", "a.htm#b#c",
                              "file:///a b.htm#x y", "FILE:///A.HTM#Mixed", "file://host/p/../q.htm#n", "x#\t"}) {
    // The expected tag is taken from the parser instead of being written out, so lookup and parser
    // are held together even for odd input such as "#" or a tab after the hash.
    char *part = HTParse(address, "", PARSE_ANCHOR);
    HTAnchor *anchor = HTAnchor_findAddress(address);
    ASSERT_NE(anchor, nullptr) << address;
    char *tag = HTAnchor_view(anchor);
    if (*part == '\0') {
      EXPECT_FALSE(HTAnchor_isChild(anchor)) << address;
    } else {
      ASSERT_NE(tag, nullptr) << address;
      EXPECT_STREQ(tag, part) << address;
      // Every part except the anchor is asked for, which gives the address that the parent must be
      // found under.
      char *docname = HTParse(address, "", PARSE_ACCESS | PARSE_HOST | PARSE_PATH | PARSE_PUNCTUATION);
      EXPECT_EQ(HTAnchor_parent(anchor), HTAnchor_findAddress(docname)) << address;
      HTMemory_free(docname);
    }
    HTMemory_free(tag);
    HTMemory_free(part);
  }
  HTAnchor_deleteAll(nullptr);
}

}  // namespace
