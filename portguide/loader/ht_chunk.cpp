// Growable byte buffers.
#include "portguide/loader/ht_chunk.h"

#include <climits>
#include <cstring>

#include "portguide/loader/ht_memory.h"

namespace {

// Grows the buffer to `allocated` bytes, the new bytes from `zeroFrom` on zeroed.
void Grow(HTChunk *chunk, int64_t allocated, int32_t zeroFrom, const char *name)
{
  // The callers compute sizes in 64 bits, so a request past INT32_MAX is caught here, before the
  // cast into the 32-bit field could wrap.
  if (allocated > INT32_MAX) HT_OUTOFMEM(name);
  char *buffer = static_cast<char *>(HTMemory_realloc(chunk->buffer, static_cast<size_t>(allocated)));
  if (buffer == nullptr) HT_OUTOFMEM(name);
  // Bytes between the old end and zeroFrom stay undefined after the realloc, so a caller that
  // passes a later zeroFrom must fill them itself.
  std::memset(buffer + zeroFrom, 0, static_cast<size_t>(allocated - zeroFrom));
  chunk->buffer = buffer;
  chunk->allocated = static_cast<int32_t>(allocated);
}

}  // namespace

HTChunk *HTChunk_new(int32_t growby)
{
  HTChunk *chunk = HT_CALLOC<HTChunk>(1, "HTChunk_new");
  // HTChunk_putb takes a remainder by growby, so it must not be 0 or negative.
  chunk->growby = growby > 0 ? growby : 1;
  return chunk;
}

void HTChunk_delete(HTChunk *chunk)
{
  if (chunk == nullptr) return;
  HTMemory_free(chunk->buffer);
  HTMemory_free(chunk);
}

void HTChunk_clear(HTChunk *chunk)
{
  if (chunk == nullptr) return;
  // The buffer and its allocated size stay, so the chunk can be filled again without a new
  // allocation.
  chunk->size = 0;
  if (chunk->buffer != nullptr) std::memset(chunk->buffer, 0, static_cast<size_t>(chunk->allocated));
}

char *HTChunk_data(HTChunk *chunk) { return chunk != nullptr ? chunk->buffer : nullptr; }

int32_t HTChunk_size(HTChunk *chunk) { return chunk != nullptr ? chunk->size : -1; }

bool HTChunk_truncate(HTChunk *chunk, int32_t position)
{
  // A position equal to size is refused as well: there is nothing to cut.
  if (chunk == nullptr || position < 0 || position >= chunk->size) return false;
  std::memset(chunk->buffer + position, 0, static_cast<size_t>(chunk->size - position));
  chunk->size = position;
  return true;
}

void HTChunk_putc(HTChunk *chunk, char byte)
{
  if (chunk == nullptr) return;
  if (chunk->buffer == nullptr || chunk->size >= chunk->allocated - 1)
    Grow(chunk, static_cast<int64_t>(chunk->allocated) + chunk->growby, chunk->allocated, "HTChunk_putc");
  chunk->buffer[chunk->size++] = byte;
}

void HTChunk_putb(HTChunk *chunk, const char *block, int32_t length)
{
  if (chunk == nullptr || block == nullptr || length <= 0) return;
  int64_t needed = static_cast<int64_t>(chunk->size) + length;
  if (needed >= chunk->allocated) {
    // Rounds up to a multiple of growby strictly above needed, which leaves room for a zero byte:
    // with growby 100, needed 110 gives 200 and needed 200 gives 300.
    int64_t allocated = needed - needed % chunk->growby + chunk->growby;
    Grow(chunk, allocated, static_cast<int32_t>(needed), "HTChunk_putb");
  }
  std::memcpy(chunk->buffer + chunk->size, block, static_cast<size_t>(length));
  chunk->size += length;
}

void HTChunk_puts(HTChunk *chunk, const char *text)
{
  if (text == nullptr) return;
  size_t n = std::strlen(text);
  if (n > INT32_MAX) HT_OUTOFMEM("HTChunk_putb");
  HTChunk_putb(chunk, text, static_cast<int32_t>(n));
}

// The zero counts in size, so a later append lands behind it and is not seen by C string
// functions.
void HTChunk_terminate(HTChunk *chunk) { HTChunk_putc(chunk, '\0'); }

char *HTChunk_toCString(HTChunk *chunk)
{
  // The result is null when nothing was ever appended, since the buffer is only made by the first
  // append.
  if (chunk == nullptr) return nullptr;
  char *buffer = chunk->buffer;
  HTMemory_free(chunk);
  return buffer;
}
