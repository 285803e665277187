// Lists, atoms, chunks and rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portguide/loader/page_loader.h"

namespace {

// Covers the loader's containers: lists, atoms, chunks, rule lists and URL trees. Walk copies a
// list's objects out in order with a cursor, which HTList_nextObject advances until it answers
// null, so the list itself is not changed. Lists hold bare pointers, here to static text and stack
// values, and deleting a list leaves those objects alone. Atoms, the global rule list and the URL
// trees are shared by the process, so the tests that use them must not count on pointers from
// before a clean-up.
std::vector<std::string> Walk(HTList *list)
{
  std::vector<std::string> out;
  HTList *cur = list;
  while (void *o = HTList_nextObject(&cur)) out.push_back(static_cast<const char *>(o));
  return out;
}

// Four separate arrays, so objects can be told apart by address as well as by text.
char a[] = "a", b[] = "b", c[] = "c", d[] = "d";

TEST(List, NewestFirst)
{
  HTList *l = HTList_new();
  HTList_addObject(l, a);
  HTList_addObject(l, b);
  HTList_addObject(l, c);
  EXPECT_EQ(Walk(l), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(HTList_firstObject(l), a);
  // Indexes count from the newest entry: c is 0, b is 1 and a is 2.
  EXPECT_EQ(HTList_indexOf(l, a), 2);
  EXPECT_EQ(HTList_indexOf(l, d), -1);
  EXPECT_EQ(HTList_objectAt(l, 1), b);
  EXPECT_EQ(HTList_objectAt(l, 3), nullptr);
  EXPECT_EQ(HTList_objectAt(l, -1), nullptr);
  EXPECT_EQ(HTList_count(l), 3);
  // "Last" means the entry added last, at the head of the walk, while "first" means the oldest one
  // at its end.
  EXPECT_EQ(HTList_removeLastObject(l), c);
  EXPECT_EQ(HTList_removeFirstObject(l), a);
  EXPECT_EQ(Walk(l), (std::vector<std::string>{"b"}));
  // Append puts the object at the oldest end and add at the newest, so d now stands on both sides
  // of b.
  HTList_appendObject(l, d);
  HTList_addObject(l, d);
  EXPECT_EQ(Walk(l), (std::vector<std::string>{"d", "b", "d"}));
  // Only the match nearest the head goes; the d at the far end stays.
  EXPECT_TRUE(HTList_removeObject(l, d));
  EXPECT_EQ(Walk(l), (std::vector<std::string>{"b", "d"}));
  HTList_addObject(l, d);
  EXPECT_TRUE(HTList_removeObjectAll(l, d));
  EXPECT_FALSE(HTList_removeObjectAll(l, d));
  EXPECT_EQ(Walk(l), (std::vector<std::string>{"b"}));
  HTList_removeLastObject(l);
  EXPECT_EQ(HTList_removeLastObject(l), nullptr);
  EXPECT_EQ(HTList_removeFirstObject(l), nullptr);
  HTList_appendObject(l, a);  // on an empty list, as add
  EXPECT_EQ(Walk(l), (std::vector<std::string>{"a"}));
  HTList_delete(l);

  // A null list does nothing.
  EXPECT_FALSE(HTList_addObject(nullptr, a));
  EXPECT_EQ(HTList_count(nullptr), 0);
  EXPECT_EQ(HTList_indexOf(nullptr, a), -1);
  EXPECT_EQ(HTList_firstObject(nullptr), nullptr);
  EXPECT_FALSE(HTList_delete(nullptr));
  EXPECT_FALSE(HTList_quickRemoveElement(nullptr, nullptr));
}

// Plain subtraction cannot overflow for the small values used here.
int CompareInts(const void *x, const void *y) { return *static_cast<const int *>(x) - *static_cast<const int *>(y); }

TEST(List, InsertionSortKeepsNeighboursInOrder)
{
  int values[] = {5, 1, 9, 3, 3, 7, 0, 9};
  HTList *l = HTList_new();
  for (int &v : values) HTList_addObject(l, &v);
  ASSERT_TRUE(HTList_insertionSort(l, CompareInts));
  std::vector<int> sorted;
  HTList *cur = l;
  while (void *o = HTList_nextObject(&cur)) sorted.push_back(*static_cast<int *>(o));
  // The greatest value comes first. Equal numbers are compared by value only, so the order between
  // the two 9s is not checked.
  EXPECT_EQ(sorted, (std::vector<int>{9, 9, 7, 5, 3, 3, 1, 0}));
  EXPECT_FALSE(HTList_insertionSort(l, nullptr));
  HTList_delete(l);
  HTList *empty = HTList_new();
  EXPECT_FALSE(HTList_insertionSort(empty, CompareInts));
  HTList_delete(empty);
}

TEST(Atom, OneRecordPerName)
{
  HTAtom *html = HTAtom_for("text/html");
  EXPECT_EQ(HTAtom_for("text/html"), html);
  // Ignoring case finds the record that exists, whereas the exact lookup below makes a second
  // record for the other spelling.
  EXPECT_EQ(HTAtom_caseFor("TEXT/HTML"), html);
  HTAtom *upper = HTAtom_for("TEXT/HTML");
  EXPECT_NE(upper, html);
  EXPECT_STREQ(upper->name, "TEXT/HTML");
  // With no match in any case, the new record keeps the spelling it was given.
  HTAtom *fresh = HTAtom_caseFor("Image/X-Test");
  EXPECT_STREQ(fresh->name, "Image/X-Test");
  EXPECT_EQ(HTAtom_for(""), HTAtom_for(""));
  EXPECT_EQ(HTAtom_for(nullptr), nullptr);
  // Every atom pointer obtained before this is dead; the name must be looked up again.
  HTAtom_deleteAll();
  EXPECT_STREQ(HTAtom_for("text/html")->name, "text/html");
}

TEST(Chunk, GrowsByItsUnit)
{
  HTChunk *ch = HTChunk_new(128);
  // 127 characters and the closing zero just fill the first 128 bytes.
  for (int i = 0; i < 127; i++) HTChunk_putc(ch, 'x');
  EXPECT_EQ(ch->allocated, 128);
  // The 128th character leaves no room for the zero, so the buffer grows by one more unit to 256.
  HTChunk_putc(ch, 'y');
  EXPECT_EQ(ch->allocated, 256);
  EXPECT_EQ(HTChunk_size(ch), 128);
  EXPECT_EQ(HTChunk_data(ch)[128], '\0');
  EXPECT_FALSE(HTChunk_truncate(ch, 128));  // at the size: nothing
  EXPECT_TRUE(HTChunk_truncate(ch, 3));
  EXPECT_STREQ(HTChunk_data(ch), "xxx");
  HTChunk_puts(ch, "abc");
  HTChunk_terminate(ch);
  // Terminating counts the zero as data: 3 + 3 characters + 1 = 7.
  EXPECT_EQ(HTChunk_size(ch), 7);
  EXPECT_STREQ(HTChunk_data(ch), "xxxabc");
  HTChunk_clear(ch);
  EXPECT_EQ(HTChunk_size(ch), 0);
  EXPECT_EQ(HTChunk_data(ch)[0], '\0');
  HTChunk_delete(ch);

  HTChunk *big = HTChunk_new(128);
  std::string block(300, 'z');
  HTChunk_putb(big, block.data(), 300);
  // 300 bytes and the zero need 301, which rounds up to three units of 128.
  EXPECT_EQ(big->allocated, 384);
  EXPECT_EQ(HTChunk_data(big)[300], '\0');
  HTChunk_putb(big, nullptr, 3);
  HTChunk_putb(big, "q", 0);
  EXPECT_EQ(HTChunk_size(big), 300);
  // The chunk is given up for its text, so only the text is freed.
  char *text = HTChunk_toCString(big);
  EXPECT_EQ(std::string(text), block);
  HTMemory_free(text);

  EXPECT_EQ(HTChunk_size(nullptr), -1);
  EXPECT_EQ(HTChunk_data(nullptr), nullptr);
  HTChunk_putc(nullptr, 'x');
}

TEST(Rule, EmptyGlobalListCopiesTheAddress)
{
  const char *address = "file:///mnt/CF/a.htm";
  // Even with no rules the result is a new string, so the caller can free it in every case.
  char *copy = HTRule_translate(HTRule_global(), address, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, address);
  EXPECT_STREQ(copy, address);
  HTMemory_free(copy);
  EXPECT_EQ(HTRule_translate(nullptr, address, false), nullptr);
  EXPECT_EQ(HTRule_translate(HTRule_global(), nullptr, false), nullptr);
}

TEST(Rule, MapPassAndFail)
{
  HTList *rules = HTList_new();
  HTRule_add(rules, HT_Map, "file:///old/*", "file:///new/*.bak");
  HTRule_add(rules, HT_Fail, "file:///secret*", nullptr);
  // The replacement has no star, so the whole address becomes this fixed text. The capitals match
  // only when case is ignored; otherwise the address comes back unchanged.
  HTRule_add(rules, HT_Pass, "FILE:///PASS*", "file:///passed");
  HTRule_add(rules, HT_Map, "file:///old/late*", "file:///later");
  struct Case {
    const char *address;
    bool ignoreCase;
    const char *expected;
  } cases[] = {
      {"file:///old/a.htm", false, "file:///new/a.htm"},  // text after the star is dropped
      {"file:///old/late.htm", false, "file:///later"},   // a later map replaces an earlier one
      {"file:///secret.htm", false, nullptr},
      {"file:///pass/x", true, "file:///passed"},
      {"file:///pass/x", false, "file:///pass/x"},
      {"file:///other", false, "file:///other"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.address);
    char *out = HTRule_translate(rules, c.address, c.ignoreCase);
    if (c.expected == nullptr) {
      EXPECT_EQ(out, nullptr);
    } else {
      EXPECT_STREQ(out, c.expected);
    }
    HTMemory_free(out);
  }
  HTRule_setGlobal(rules);
  EXPECT_EQ(HTRule_global(), rules);
  // Clearing the global list does not leave it null: the next call answers an empty one.
  HTRule_setGlobal(nullptr);
  EXPECT_NE(HTRule_global(), nullptr);
  EXPECT_EQ(HTList_count(HTRule_global()), 0);
}

int released = 0;
int Release(void *)
{
  released++;
  return 0;
}

TEST(UrlTree, DeleteAllReleasesRealmContexts)
{
  EXPECT_FALSE(HTUTree_deleteAll());
  HTUTree *tree = HTUTree_new("/", "localhost", 0, Release);
  // Port 0 is replaced by 80.
  EXPECT_EQ(tree->port, 80);
  int context = 0;
  HTUTree_addRealm(tree, "r1", &context);
  HTUTree_addRealm(tree, "r2", &context);
  HTUTree_new("/x", "localhost", 21, nullptr);
  released = 0;
  EXPECT_TRUE(HTUTree_deleteAll());
  // Both realms share one context, yet the callback runs once for each realm. The tree without a
  // callback adds nothing.
  EXPECT_EQ(released, 2);
  EXPECT_FALSE(HTUTree_deleteAll());
}

}  // namespace
