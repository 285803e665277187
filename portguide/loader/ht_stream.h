// Streams of the page loader: an object whose first field is its class, a
// table of operations (flush, free, abort, put a character, a text, a block),
// each answering 0 for success and -1 for an error. The black hole swallows
// everything; the error stream refuses everything but free.
#pragma once

#include <cstdint>

struct HTStream;
struct HTList;

struct HTStreamClass {
  const char *name;
  int (*flush)(HTStream *me);
  int (*_free)(HTStream *me);
  int (*abort)(HTStream *me, HTList *errors);
  int (*put_character)(HTStream *me, char c);
  int (*put_string)(HTStream *me, const char *s);
  int (*put_block)(HTStream *me, const char *b, int length);
};

struct HTStream {
  const HTStreamClass *isa;
};

// The fixed streams, shared by every user; freeing one does nothing.
HTStream *HTBlackHole(void);
HTStream *HTBlackHoleConverter(void);
HTStream *HTErrorStream(void);
