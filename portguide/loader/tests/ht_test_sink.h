// A stream for the loader's tests that keeps every byte put to it and
// counts its frees.
//
//   Sink in;
//   HTRequest_setInputStream(request, &in.base);
//   ... load ...
//   EXPECT_EQ(in.bytes, "<html>...");
//
// Load(request, "file:/mnt/CF/a.htm", &sink) loads an address with the
// request's output going to a sink.
#pragma once

#include <string>

#include "portguide/loader/page_loader.h"

struct Sink;
namespace ht_test_sink {
inline Sink *Of(HTStream *me);
inline int Flush(HTStream *) { return 0; }
inline int Free(HTStream *me);
inline int Abort(HTStream *, HTList *) { return -1; }
inline int Putc(HTStream *me, char c);
inline int Puts(HTStream *me, const char *s);
inline int Putb(HTStream *me, const char *b, int l);
inline const HTStreamClass kClass = {"Sink", Flush, Free, Abort, Putc, Puts, Putb};
}  // namespace ht_test_sink

struct Sink {
  HTStream base{&ht_test_sink::kClass};
  std::string bytes;
  int frees = 0;
};

namespace ht_test_sink {
inline Sink *Of(HTStream *me) { return reinterpret_cast<Sink *>(me); }
inline int Free(HTStream *me)
{
  Of(me)->frees++;
  return 0;
}
inline int Putc(HTStream *me, char c)
{
  Of(me)->bytes += c;
  return 0;
}
inline int Puts(HTStream *me, const char *s)
{
  Of(me)->bytes += s;
  return 0;
}
inline int Putb(HTStream *me, const char *b, int l)
{
  Of(me)->bytes.append(b, l);
  return 0;
}
}  // namespace ht_test_sink

// Loads the address with whatever the request makes going to `sink` (none:
// to the request's destinations, or where it was set before); the answer
// of HTLoad.
inline int Load(HTRequest *request, const char *address, Sink *sink)
{
  HTRequest_setOutputFormat(request, HTAtom_for("*/*"));
  if (sink != nullptr) HTRequest_setOutputStream(request, &sink->base);
  HTRequest_setAnchor(request, HTAnchor_findAddress(address));
  return HTLoad(request, false);
}
