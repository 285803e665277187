// Growable byte buffers. After any append at least one zero byte follows the
// data. Null chunks are accepted everywhere.
#pragma once

#include <cstdint>

struct HTChunk {
  int32_t size;       // bytes in use
  int32_t growby;     // allocation unit
  int32_t allocated;  // bytes of buffer
  char *buffer;       // owned, or null
};

HTChunk *HTChunk_new(int32_t growby);
void HTChunk_delete(HTChunk *chunk);
void HTChunk_clear(HTChunk *chunk);
char *HTChunk_data(HTChunk *chunk);
int32_t HTChunk_size(HTChunk *chunk);  // -1 for null
bool HTChunk_truncate(HTChunk *chunk, int32_t position);
void HTChunk_putc(HTChunk *chunk, char byte);
void HTChunk_putb(HTChunk *chunk, const char *block, int32_t length);
void HTChunk_puts(HTChunk *chunk, const char *text);
void HTChunk_terminate(HTChunk *chunk);
// Frees the record and hands the buffer to the caller.
char *HTChunk_toCString(HTChunk *chunk);
