// Fixed streams, conversions and the stream-stack choice.
#include <gtest/gtest.h>

#include "portguide/loader/page_loader.h"

namespace {

// The stream stands first, so a pointer to it is also a pointer to the whole record; Id() casts
// back on that ground.
struct Marked {
  HTStream base;
  int id;
};

// It has no methods at all: a test may compare these streams but must not write to, flush or free
// them.
const HTStreamClass kMarkedClass = {"Marked", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
Marked streams[4];
// Starts as a non-null dummy, so that a null command handed to a converter shows up as a change.
void *lastCommand = reinterpret_cast<void *>(1);

// Each N gives a function and a stream slot of its own, so the stream returned tells which
// registered entry was chosen. The slots are static and nobody frees them.
template <int N>
HTStream *Converter(HTRequest *, void *param, HTFormat, HTFormat, HTStream *)
{
  lastCommand = param;
  streams[N].base.isa = &kMarkedClass;
  streams[N].id = N;
  return &streams[N].base;
}

// The class pointer is checked before the cast, because the stack may also answer with a fixed
// stream that is no Marked; that gives -1.
int Id(HTStream *s) { return s->isa == &kMarkedClass ? reinterpret_cast<Marked *>(s)->id : -1; }

class StreamStack : public ::testing::Test {
 protected:
  // Conversions are registered in one global list, and entries left there would compete in the
  // next test.
  void TearDown() override { HTFormat_deleteAll(); }
  HTStream *Stack(const char *in, const char *out, HTStream *output = nullptr, HTRequest *r = nullptr)
  {
    return HTStreamStack(HTAtom_for(in), HTAtom_for(out), output, r);
  }
};

TEST_F(StreamStack, HtmlGoesToItsConverterAndTheRestToTheBlackHole)
{
  HTFormat_addConversion("text/html", "www/present", Converter<0>, 1.0, 0.0, 0.0);
  lastCommand = reinterpret_cast<void *>(1);
  EXPECT_EQ(Id(Stack("text/html", "www/present")), 0);
  EXPECT_EQ(lastCommand, nullptr);
  EXPECT_EQ(Stack("image/jpeg", "www/present"), HTBlackHole());
  EXPECT_EQ(Stack("text/plain", "www/present"), HTBlackHole());
  EXPECT_EQ(Stack("www/unknown", "www/present"), HTBlackHole());
  // Without an output stream only www/present falls back to the black hole; another target, even
  // one equal to the input format, gives the error stream.
  EXPECT_EQ(Stack("text/html", "www/void"), HTErrorStream());
  EXPECT_EQ(Stack("text/html", "text/html"), HTErrorStream());
  // Used only as a recognisable output: when no conversion is needed or found, the stack hands
  // back this very pointer.
  HTStream *out = HTBlackHoleConverter();
  EXPECT_EQ(Stack("text/html", "www/void", out), out);
  EXPECT_EQ(Stack("image/jpeg", "*/*", out), out);
  EXPECT_EQ(Stack("text/html", "*/*", out), out);  // the entry's output is not */*
}

TEST_F(StreamStack, MoreSpecificThenHigherQualityThenFirstFound)
{
  struct Entry {
    const char *in;
    HTConverter *converter;
    double quality;
  };
  struct Case {
    const char *name;
    Entry entries[2];  // registered in this order
    int expected;
  } cases[] = {
      {"specific beats quality", {{"text/*", Converter<1>, 1.0}, {"text/html", Converter<2>, 0.5}}, 2},
      {"specific registered first", {{"text/html", Converter<2>, 0.5}, {"text/*", Converter<1>, 1.0}}, 2},
      {"higher quality", {{"text/html", Converter<1>, 0.5}, {"text/html", Converter<2>, 0.8}}, 2},
      {"equal quality, first found", {{"text/html", Converter<1>, 0.5}, {"text/html", Converter<2>, 0.5}}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (const Entry &e : c.entries) HTFormat_addConversion(e.in, "www/present", e.converter, e.quality, 0, 0);
    // The global list keeps the newest first: the last registered is found first.
    EXPECT_EQ(Id(Stack("text/html", "www/present")), c.expected);
    // Emptied after each case, or the entries of the earlier rows would take part in the next
    // choice.
    HTFormat_deleteAll();
  }
}

TEST_F(StreamStack, TheRequestsListIsSearchedFirst)
{
  HTFormat_addConversion("text/html", "www/present", Converter<1>, 0.5, 0, 0);
  HTList *own = HTList_new();
  HTConversion_add(own, "text/html", "www/present", Converter<3>, 0.5, 0, 0);
  HTRequest *r = HTRequest_new();
  HTRequest_setConversion(r, own, false);
  // Both entries have quality 0.5, so only the order of search can decide for 3.
  EXPECT_EQ(Id(Stack("text/html", "www/present", nullptr, r)), 3);
  HTConversion_add(own, "text/html", "*/*", Converter<2>, 0.9, 0, 0);
  EXPECT_EQ(Id(Stack("text/html", "www/present", nullptr, r)), 2);  // a */* output covers it, better quality
  // The request does not free the list given to it, so the list goes separately, after the request
  // that points to it.
  HTRequest_delete(r);
  HTConversion_deleteAll(own);
}

TEST_F(StreamStack, StackValueWeighsQualityAndDelay)
{
  HTFormat_addConversion("text/html", "www/present", Converter<0>, 0.5, 0.0, 0.0);
  // 2.0 times the quality 0.5 gives 1.0; both delay figures are 0, so the 100 takes nothing off.
  EXPECT_DOUBLE_EQ(HTStackValue(nullptr, HTAtom_for("text/html"), HTAtom_for("www/present"), 2.0, 100), 1.0);
  EXPECT_DOUBLE_EQ(HTStackValue(nullptr, HTAtom_for("text/html"), HTAtom_for("*/*"), 2.0, 100), 0.0);
  // No entry matches image/png, and the answer is a huge negative value that loses against any
  // real one.
  EXPECT_EQ(HTStackValue(nullptr, HTAtom_for("image/png"), HTAtom_for("www/present"), 2.0, 100), -1e30);
}

TEST(FixedStreams, BlackHoleSwallowsAndErrorStreamRefuses)
{
  HTStream *hole = HTBlackHole();
  EXPECT_STREQ(hole->isa->name, "BlackHole");
  EXPECT_EQ(hole->isa->put_block(hole, "abc", 3), 0);
  EXPECT_EQ(hole->isa->put_character(hole, 'a'), 0);
  EXPECT_EQ(hole->isa->put_string(hole, "a"), 0);
  EXPECT_EQ(hole->isa->flush(hole), 0);
  // Abort answers -1 even here, unlike the other calls on the black hole.
  EXPECT_EQ(hole->isa->abort(hole, nullptr), -1);
  EXPECT_EQ(hole->isa->_free(hole), 0);
  HTStream *error = HTErrorStream();
  EXPECT_STREQ(error->isa->name, "ErrorStream");
  EXPECT_EQ(error->isa->put_block(error, "abc", 3), -1);
  EXPECT_EQ(error->isa->put_character(error, 'a'), -1);
  EXPECT_EQ(error->isa->put_string(error, "a"), -1);
  EXPECT_EQ(error->isa->flush(error), -1);
  // Freeing is the one call tested here that the error stream does not refuse.
  EXPECT_EQ(error->isa->_free(error), 0);
  EXPECT_STREQ(HTBlackHoleConverter()->isa->name, "BlackHoleConverter");
}

TEST(Codings, ListsOfCodingsLanguagesAndCharsets)
{
  HTList *languages = HTList_new();
  EXPECT_FALSE(HTLanguage_add(nullptr, "en", 1.0));
  // An empty name is answered with true but adds nothing, as the count of 0 shows; only the
  // missing list is an error.
  EXPECT_TRUE(HTLanguage_add(languages, "", 1.0));
  EXPECT_EQ(HTList_count(languages), 0);
  EXPECT_TRUE(HTLanguage_add(languages, "en", 1.0));
  EXPECT_EQ(HTList_count(languages), 1);
  HTLanguage_deleteAll(languages);
  HTList *codings = HTList_new();
  // A coding needs at least an encoder or a decoder. The refused entry leaves no trace, so index 0
  // below is the second one.
  EXPECT_FALSE(HTCoding_add(codings, "gzip", nullptr, nullptr, 1.0));
  EXPECT_TRUE(HTCoding_add(codings, "gzip", HTIdentityCoding, nullptr, 0.7));
  HTCoding *coding = static_cast<HTCoding *>(HTList_objectAt(codings, 0));
  EXPECT_STREQ(HTCoding_name(coding), "gzip");
  EXPECT_DOUBLE_EQ(HTCoding_quality(coding), 0.7);
  EXPECT_DOUBLE_EQ(HTCoding_quality(nullptr), 0.0);
  HTCoding_deleteAll(codings);
  // False means there was no list to delete.
  EXPECT_FALSE(HTFormat_deleteAll());
}

}  // namespace
