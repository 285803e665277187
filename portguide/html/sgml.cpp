// The SGML tokeniser.
#include "portguide/html/sgml.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "portguide/loader/ht_chunk.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_string.h"

namespace {

struct NameHash;

enum SgmlState {
  S_text,
  S_nl,       // a line feed held back
  S_nl_tago,  // "<" after a held line feed
  S_tago,     // just after "<"
  S_tag,
  S_tag_gap,
  S_attr,
  S_attr_gap,
  S_equals,
  S_value,
  S_squoted,
  S_dquoted,
  S_end,
  S_junk_tag,
  S_md,  // after "<!"
  S_md_sqs,
  S_md_dqs,
  S_com_1,
  S_com,
  S_com_2,
  S_ero,  // after "&"
  S_entity,
  S_cro,  // after "&#"
  S_after_open,
};

struct SGMLContext {
  HTStream base;
  const SGML_dtd *dtd;
  HTStructured *target;
  const HTTag *current_tag;  // the tag being read, or null for an unknown one
  int current_attribute_number;
  SGMLContent contents;  // of the last opened tag
  HTChunk *string;
  int token;  // where the current attribute name or value starts
  SgmlState state;
  bool present[MAX_ATTRIBUTES];
  int value[MAX_ATTRIBUTES];
  // The pending run of plain text, inside the block being written.
  const char *block;
  const char *run;
  int run_length;
  // The last text put to the target ends in a word (not in a space): a line
  // feed after it, which is the only gap before the next word, is kept.
  bool after_word;
  // A line feed after a word stood just before the end tag being read.
  bool gap_before_end;
  int tag_start[27];      // IndexTags
  int entity_start[129];  // IndexEntities
  const NameHash *names;  // the tables' tag and attribute names, or null
};

// The index of the tables last indexed: every page's parser is made on the
// same tables, so they are indexed once and the index copied.
struct TableIndex {
  const HTTag *tags = nullptr;
  int32_t number_of_tags = -1;
  const char *const *entity_names = nullptr;
  int32_t number_of_entities = -1;
  int tag_start[27];
  int entity_start[129];
};
TableIndex LastIndex;

constexpr int kEmptyValue = -2;  // a value offset standing for ""

// The classes of the "C" locale, the only one the program runs in, looked up
// in one table.
enum : uint8_t {
  kLetter = 1,
  kDigit = 2,
  kSpace = 4,
  kEndsText = 8,     // ends a run of plain text: "<", "&", line feed
  kEndsName = 16,    // ends an attribute name: a space, "=", ">"
  kEndsValue = 32,   // ends an unquoted value: a space, ">"
  kQuotedSkip = 64,  // dropped inside a quoted value: NUL, CR, line feed
};

constexpr std::array<uint8_t, 256> kClasses = [] {
  std::array<uint8_t, 256> t{};
  for (int c = 'a'; c <= 'z'; c++) t[c] |= kLetter;
  for (int c = 'A'; c <= 'Z'; c++) t[c] |= kLetter;
  for (int c = '0'; c <= '9'; c++) t[c] |= kDigit;
  for (int c : {' ', '\t', '\n', '\v', '\f', '\r'}) t[c] |= kSpace | kEndsName | kEndsValue;
  for (int c : {'<', '&', '\n'}) t[c] |= kEndsText;
  t['='] |= kEndsName;
  t['>'] |= kEndsName | kEndsValue;
  for (int c : {'\0', '\n', '\r'}) t[c] |= kQuotedSkip;
  return t;
}();

bool Is(char c, uint8_t classes) { return (kClasses[static_cast<unsigned char>(c)] & classes) != 0; }
bool IsLetter(char c) { return Is(c, kLetter); }
bool IsSpace(char c) { return Is(c, kSpace); }
bool IsNameChar(char c) { return Is(c, kLetter | kDigit); }

// Pages are ISO 8859-1: a character reference outside it (or to NUL) shows
// as a question mark rather than as a wrong byte.
char CharacterOf(unsigned value) { return value >= 1 && value <= 0xFF ? static_cast<char>(value) : '?'; }

void Append(SGMLContext *me, char c)
{
  HTChunk *string = me->string;
  if (string->size >= SGML_MAX_TAG_TEXT) return;
  if (string->buffer != nullptr && string->size < string->allocated - 1)
    string->buffer[string->size++] = c;  // room left: no call per character
  else
    HTChunk_putc(string, c);
}

// A run of collected bytes in one step, kept within the same bound.
void AppendRun(SGMLContext *me, const char *bytes, int n)
{
  const int room = SGML_MAX_TAG_TEXT - me->string->size;
  if (n > room) n = room;
  if (n > 0) HTChunk_putb(me->string, bytes, n);
}

// Only what lies before `size` is ever read (every name or value taken is
// terminated when it is taken), so emptying the string needs no clearing.
void ClearString(SGMLContext *me)
{
  me->string->size = 0;
  me->token = 0;
}

// The collected text from `from` on, terminated (the terminator is not kept).
const char *Collected(SGMLContext *me, int from)
{
  HTChunk_putc(me->string, '\0');
  me->string->size--;
  return me->string->buffer + from;
}

// Every piece of text reaches the target through here.
void PutText(SGMLContext *me, const char *b, int n)
{
  if (n <= 0) return;
  me->target->isa->put_block(me->target, b, n);
  me->after_word = !IsSpace(b[n - 1]);
}

void FlushRun(SGMLContext *me)
{
  PutText(me, me->run, me->run_length);
  me->run_length = 0;
}

// A line feed between the last word and a tag is a blank for the reader;
// after a space (a CR LF page) or with no word before it, it is nothing.
void PutGapAfterWord(SGMLContext *me)
{
  if (me->after_word) PutText(me, "\n", 1);
}

void AddToRun(SGMLContext *me, const char *p)
{
  if (me->run_length == 0) me->run = p;
  me->run_length++;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Ordered as the loader's case-blind comparison orders them (letters A-Z
// lowered, then bytes), here where every tag and attribute look-up passes.
int CaseCompare(const char *a, const char *b)
{
  for (; *a && *b; a++, b++) {
    int diff = static_cast<unsigned char>(Lower(*a)) - static_cast<unsigned char>(Lower(*b));
    if (diff != 0) return diff;
  }
  return *a ? 1 : *b ? -1 : 0;
}

int Compare(const char *a, const char *b, bool ignoreCase)
{
  return ignoreCase ? CaseCompare(a, b) : std::strcmp(a, b);
}

// The line feed held before an end tag, once its name is known: the one that
// ends preformatted text ends its last line and is no blank.
void PutGapBeforeEnd(SGMLContext *me, const char *name)
{
  if (me->gap_before_end && CaseCompare(name, "PRE") != 0) PutGapAfterWord(me);
  me->gap_before_end = false;
}

// Search by halving over a table of names as stored.
template <typename Name>
int Halving(int count, Name name, const char *key, bool ignoreCase, int low = 0)
{
  int high = count;
  while (low < high) {
    int mid = (low + high) / 2;
    int diff = Compare(key, name(mid), ignoreCase);
    if (diff == 0) return mid;
    if (diff < 0)
      high = mid;
    else
      low = mid + 1;
  }
  return -1;
}

// Where the tags of each first letter start in the table, case-blind (the
// last entry is the table's end).
void IndexTags(SGMLContext *me)
{
  const SGML_dtd *dtd = me->dtd;
  int i = 0;
  for (int letter = 0; letter < 26; letter++) {
    while (i < dtd->number_of_tags &&
           static_cast<unsigned char>(Lower(dtd->tags[i].name[0])) < static_cast<unsigned char>('a' + letter))
      i++;
    me->tag_start[letter] = i;
  }
  me->tag_start[26] = dtd->number_of_tags;
}

// The tag names and every tag's attribute names of one set of tables in one
// open hash, case-blind, built once for all parsers made on those tables: a
// look-up hashes the name once and compares it with the one or two names in
// its slots, instead of halving over the names a character at a time. A name
// is in the hash only where the halving search finds it (a table out of
// order hides some of its names from that search, and a name there twice
// case-blind is found at one place), so both give the same answer.
struct NameHash {
  struct Slot {
    int32_t owner;  // -1: a tag; else the tag whose attribute this is
    int32_t item;   // the tag's or the attribute's number; -1: empty
  };
  const HTTag *tags = nullptr;
  std::vector<Slot> slots;  // a power of two, at most half full
  uint32_t mask = 0;
};

uint32_t HashName(int32_t owner, const char *name)
{
  uint32_t h = 2166136261u ^ static_cast<uint32_t>(owner + 1);
  for (; *name != '\0'; name++) h = (h ^ static_cast<unsigned char>(Lower(*name))) * 16777619u;
  return h ^ (h >> 15);
}

// The item the name stands for under the owner, or -1.
int HashFind(const NameHash &hash, int32_t owner, const char *name)
{
  for (uint32_t i = HashName(owner, name) & hash.mask;; i = (i + 1) & hash.mask) {
    const NameHash::Slot slot = hash.slots[i];
    if (slot.item < 0) return -1;
    if (slot.owner != owner) continue;
    const HTTag &tag = hash.tags[owner < 0 ? slot.item : owner];
    if (CaseCompare(name, owner < 0 ? tag.name : tag.attributes[slot.item].name) == 0) return slot.item;
  }
}

void HashAdd(NameHash *hash, int32_t owner, int32_t item, const char *name)
{
  uint32_t i = HashName(owner, name) & hash->mask;
  while (hash->slots[i].item >= 0) i = (i + 1) & hash->mask;
  hash->slots[i] = {owner, item};
}

// The tag's number by halving over the tags of the name's first letter.
int HalvingTag(const SGMLContext *me, const char *name)
{
  const SGML_dtd *dtd = me->dtd;
  auto tagName = [dtd](int i) { return dtd->tags[i].name; };
  const char first = Lower(*name);
  if (first < 'a' || first > 'z') return Halving(dtd->number_of_tags, tagName, name, true);
  const int letter = first - 'a';
  return Halving(me->tag_start[letter + 1], tagName, name, true, me->tag_start[letter]);
}

int HalvingAttribute(const HTTag *tag, const char *name)
{
  return Halving(
      tag->number_of_attributes, [tag](int i) { return tag->attributes[i].name; }, name, true);
}

// The hash of the parser's tables (indexed already), made the first time a
// parser is made on them and kept for the program's life.
const NameHash *HashOfNames(const SGMLContext *me)
{
  struct Made {
    const HTTag *tags;
    int32_t number_of_tags;
    std::unique_ptr<NameHash> hash;
  };
  static std::vector<Made> made;
  const SGML_dtd *dtd = me->dtd;
  for (const Made &m : made)
    if (m.tags == dtd->tags && m.number_of_tags == dtd->number_of_tags) return m.hash.get();
  auto hash = std::make_unique<NameHash>();
  hash->tags = dtd->tags;
  size_t names = 0;
  for (int32_t t = 0; t < dtd->number_of_tags; t++)
    names += 1 + static_cast<size_t>(std::max(dtd->tags[t].number_of_attributes, 0));
  size_t size = 16;
  while (size < 2 * names) size *= 2;
  hash->slots.assign(size, NameHash::Slot{-1, -1});
  hash->mask = static_cast<uint32_t>(size - 1);
  for (int32_t t = 0; t < dtd->number_of_tags; t++) {
    const HTTag *tag = &dtd->tags[t];
    if (tag->name != nullptr && HalvingTag(me, tag->name) == t) HashAdd(hash.get(), -1, t, tag->name);
    for (int32_t a = 0; a < tag->number_of_attributes; a++) {
      const char *name = tag->attributes[a].name;
      if (name != nullptr && HalvingAttribute(tag, name) == a) HashAdd(hash.get(), t, a, name);
    }
  }
  made.push_back({dtd->tags, dtd->number_of_tags, std::move(hash)});
  return made.back().hash.get();
}

int FindTag(const SGMLContext *me, const char *name)
{
  return me->names != nullptr ? HashFind(*me->names, -1, name) : HalvingTag(me, name);
}

int FindAttribute(const SGMLContext *me, const HTTag *tag, const char *name)
{
  if (tag == nullptr) return -1;
  if (me->names != nullptr) return HashFind(*me->names, static_cast<int32_t>(tag - me->dtd->tags), name);
  return HalvingAttribute(tag, name);
}

// Where the entities of each first byte below 128 start in the table, which
// is in byte order (the last entry: where the bytes from 128 on start).
void IndexEntities(SGMLContext *me)
{
  const SGML_dtd *dtd = me->dtd;
  int i = 0;
  for (int first = 0; first <= 128; first++) {
    while (i < dtd->number_of_entities && static_cast<unsigned char>(dtd->entity_names[i][0]) < first) i++;
    me->entity_start[first] = i;
  }
}

// A name is looked for among the entities of its first byte.
int FindEntity(const SGMLContext *me, const char *name)
{
  const SGML_dtd *dtd = me->dtd;
  const unsigned first = static_cast<unsigned char>(*name);
  const int low = me->entity_start[first < 128 ? first : 128];
  const int high = first < 128 ? me->entity_start[first + 1] : dtd->number_of_entities;
  return Halving(
      high, [dtd](int i) { return dtd->entity_names[i]; }, name, false, low);
}

void StartAttribute(SGMLContext *me) { me->token = me->string->size; }

void EndAttributeName(SGMLContext *me)
{
  int n = FindAttribute(me, me->current_tag, Collected(me, me->token));
  if (n >= 0) me->present[n] = true;
  me->current_attribute_number = n;
  HTChunk_truncate(me->string, me->token);
  me->string->size = me->token;
}

void StartValue(SGMLContext *me) { me->token = me->string->size; }

void EndValue(SGMLContext *me)
{
  if (me->current_attribute_number >= 0) {
    if (me->string->size < SGML_MAX_TAG_TEXT + MAX_ATTRIBUTES) {
      HTChunk_putc(me->string, '\0');
      me->value[me->current_attribute_number] = me->token;
    } else {
      me->value[me->current_attribute_number] = kEmptyValue;  // no room left: an empty value
    }
  } else if (me->token < me->string->size) {
    HTChunk_truncate(me->string, me->token);
  }
  me->current_attribute_number = -1;
}

void FinishStartTag(SGMLContext *me)
{
  const HTTag *tag = me->current_tag;
  if (tag != nullptr) {
    me->contents = tag->contents;
    // Only the tag's own attributes can have a value (the others stay -1
    // from the tag's start): the rest are null at once.
    const char *values[MAX_ATTRIBUTES] = {};
    Collected(me, 0);
    const int count = std::min(std::max(tag->number_of_attributes, 0), MAX_ATTRIBUTES);
    for (int i = 0; i < count; i++)
      values[i] = me->value[i] >= 0 ? me->string->buffer + me->value[i] : me->value[i] == kEmptyValue ? "" : nullptr;
    me->target->isa->start_element(me->target, static_cast<int>(tag - me->dtd->tags), me->present, values);
  }
  ClearString(me);
  me->current_tag = nullptr;
  me->state = S_after_open;
}

void Handle(SGMLContext *me, const char *p);

void HandleAs(SGMLContext *me, SgmlState state, const char *p)
{
  me->state = state;
  Handle(me, p);
}

void Handle(SGMLContext *me, const char *p)
{
  const char c = *p;
  switch (me->state) {
  case S_after_open:
    me->state = S_text;
    if (c == '\n' && me->contents != SGML_EMPTY) {
      PutGapAfterWord(me);
      return;
    }
    [[fallthrough]];
  case S_text:
    if (c == '&') {
      FlushRun(me);
      me->state = S_ero;
    } else if (c == '<') {
      FlushRun(me);
      me->state = S_tago;
    } else if (c == '\n') {
      me->state = S_nl;
    } else {
      AddToRun(me, p);
    }
    return;

  case S_nl:
    if (c != '<') {
      if (p > me->block)
        AddToRun(me, p - 1);  // the held line feed, just before c
      else
        PutText(me, "\n", 1);  // held over from the block before
      me->state = S_text;
      Handle(me, p);
      return;
    }
    FlushRun(me);
    me->state = S_nl_tago;
    return;

  case S_nl_tago:
    if (c != '/')
      PutText(me, "\n", 1);
    else
      me->gap_before_end = me->after_word;
    HandleAs(me, S_tago, p);
    return;

  case S_tago:
    // Only a letter, "/", "!" or "?" opens markup; any other "<" is text.
    if (IsLetter(c) || c == '/' || c == '!' || c == '?') {
      HandleAs(me, S_tag, p);
      return;
    }
    me->state = S_text;
    if (p > me->block)
      AddToRun(me, p - 1);
    else
      PutText(me, "<", 1);
    Handle(me, p);
    return;

  case S_tag:
    if (IsNameChar(c)) {
      Append(me, c);
    } else if (c == '/') {
      me->state = S_end;
    } else if (c == '!') {
      Append(me, c);
      me->state = S_md;
    } else {
      const char *name = Collected(me, 0);
      int n = FindTag(me, name);
      if (n >= 0) {
        me->current_tag = &me->dtd->tags[n];
        for (int i = 0; i < MAX_ATTRIBUTES; i++) {
          me->present[i] = false;
          me->value[i] = -1;
        }
      } else {
        me->current_tag = nullptr;
        me->target->isa->unparsed_begin_element(me->target, name, static_cast<int>(std::strlen(name)) + 1);
      }
      me->current_attribute_number = -1;
      ClearString(me);
      HandleAs(me, S_tag_gap, p);
    }
    return;

  case S_tag_gap:
    if (IsSpace(c)) return;
    if (c == '>') {
      FinishStartTag(me);
      return;
    }
    StartAttribute(me);
    HandleAs(me, S_attr, p);
    return;

  case S_attr:
    if (IsSpace(c) || c == '=' || c == '>') {
      EndAttributeName(me);
      HandleAs(me, S_attr_gap, p);
    } else {
      Append(me, c);
    }
    return;

  case S_attr_gap:
    if (IsSpace(c)) return;
    if (c == '>') {
      FinishStartTag(me);
    } else if (c == '=') {
      me->state = S_equals;
    } else {
      StartAttribute(me);
      HandleAs(me, S_attr, p);
    }
    return;

  case S_equals:
    if (IsSpace(c)) return;
    if (c == '>') {
      FinishStartTag(me);
    } else if (c == '\'') {
      StartValue(me);
      me->state = S_squoted;
    } else if (c == '"') {
      StartValue(me);
      me->state = S_dquoted;
    } else {
      StartValue(me);
      HandleAs(me, S_value, p);
    }
    return;

  case S_value:
    if (IsSpace(c) || c == '>') {
      EndValue(me);
      HandleAs(me, S_tag_gap, p);
    } else {
      Append(me, c);
    }
    return;

  case S_squoted:
  case S_dquoted:
    if (c == (me->state == S_squoted ? '\'' : '"')) {
      EndValue(me);
      me->state = S_tag_gap;
    } else if (c != '\0' && c != '\n' && c != '\r') {
      Append(me, c);
    }
    return;

  case S_end:
    if (IsNameChar(c)) {
      Append(me, c);
      return;
    }
    {
      const char *name = Collected(me, 0);
      PutGapBeforeEnd(me, name);
      int n = *name != '\0' ? FindTag(me, name) : -1;
      if (n >= 0)
        me->target->isa->end_element(me->target, n);
      else
        me->target->isa->unparsed_end_element(me->target, name, static_cast<int>(std::strlen(name)) + 1);
      ClearString(me);
      me->state = c == '>' ? S_text : S_junk_tag;
    }
    return;

  case S_junk_tag:
    if (c == '>') me->state = S_text;
    return;

  case S_md:
    if (c == '-') {
      Append(me, c);
      me->state = S_com_1;
    } else if (c == '"') {
      me->state = S_md_dqs;
    } else if (c == '\'') {
      me->state = S_md_sqs;
    } else if (c == '>') {
      ClearString(me);
      me->state = S_text;
    } else {
      ClearString(me);
      me->state = S_junk_tag;
    }
    return;

  case S_md_sqs:
  case S_md_dqs:
    if (c == (me->state == S_md_sqs ? '\'' : '"')) {
      me->state = S_md;
    } else if (c == '>') {
      ClearString(me);
      me->state = S_text;
    }
    return;

  case S_com_1:
    if (c == '>') {
      ClearString(me);
      me->state = S_text;
      return;
    }
    Append(me, c);
    me->state = c == '-' ? S_com : S_md;
    return;

  case S_com:
    Append(me, c);
    if (c == '-') me->state = S_com_2;
    return;

  case S_com_2:
    Append(me, c);
    me->state = c == '-' ? S_tag : S_com;
    return;

  case S_ero:
    if (c == '#') {
      me->state = S_cro;
      return;
    }
    HandleAs(me, S_entity, p);
    return;

  case S_entity:
    if (IsNameChar(c)) {
      Append(me, c);
      return;
    }
    {
      const char *name = Collected(me, 0);
      int n = FindEntity(me, name);
      if (n >= 0)
        me->target->isa->put_entity(me->target, n);
      else
        me->target->isa->unparsed_entity(me->target, name, static_cast<int>(std::strlen(name)) + 1);
      me->after_word = true;
      ClearString(me);
      me->state = S_text;
      if (!(n >= 0 && c == ';')) Handle(me, p);
    }
    return;

  case S_cro:
    if (IsNameChar(c)) {
      Append(me, c);
      return;
    }
    {
      const char *digits = Collected(me, 0);
      bool number = *digits != '\0';
      unsigned value = 0;
      for (const char *d = digits; *d; d++) {
        if (!std::isdigit(static_cast<unsigned char>(*d))) {
          number = false;
          break;
        }
        value = value > 100000 ? value : value * 10 + static_cast<unsigned>(*d - '0');
      }
      if (number) {
        char character = CharacterOf(value);
        PutText(me, &character, 1);
      } else {
        PutText(me, "&#", 2);
        PutText(me, digits, me->string->size);
      }
      ClearString(me);
      me->state = S_text;
      if (c != ';') Handle(me, p);
    }
    return;
  }
}

// ---- The stream class --------------------------------------------------------------------------

SGMLContext *Context(HTStream *s) { return reinterpret_cast<SGMLContext *>(s); }

// The end of the bytes from `from` on that are not of the given classes.
int RunEnd(const char *b, int from, int length, uint8_t classes)
{
  while (from < length && !Is(b[from], classes)) from++;
  return from;
}

// A byte of `word` equal to the byte repeated in `pattern`.
bool HasByte(uint64_t word, uint64_t pattern)
{
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const uint64_t x = word ^ pattern;
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// The end of a run of plain text from `from` on: eight bytes at a time
// while none of them ends it, then byte by byte.
int TextEnd(const char *b, int from, int length)
{
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  while (from + 8 <= length) {
    uint64_t word;
    std::memcpy(&word, b + from, sizeof word);
    if (HasByte(word, kOnes * '<') || HasByte(word, kOnes * '&') || HasByte(word, kOnes * '\n')) break;
    from += 8;
  }
  return RunEnd(b, from, length, kEndsText);
}

// The bytes from b[i] on that the state only collects or passes over, taken
// in one step as the character steps would take them one by one; the index
// of the first byte left to the character steps.
int TakeRun(SGMLContext *me, const char *b, int i, int length)
{
  int end = i;
  switch (me->state) {
  case S_text:
    end = TextEnd(b, i, length);
    if (end > i) {
      if (me->run_length == 0) me->run = b + i;
      me->run_length += end - i;
    }
    return end;
  case S_tag:
  case S_end:
  case S_entity:
  case S_cro:
    while (end < length && IsNameChar(b[end])) end++;
    break;
  case S_attr: end = RunEnd(b, i, length, kEndsName); break;
  case S_value: end = RunEnd(b, i, length, kEndsValue); break;
  case S_com:
    while (end < length && b[end] != '-') end++;
    break;
  case S_tag_gap:
  case S_attr_gap:
  case S_equals:
    while (end < length && IsSpace(b[end])) end++;
    return end;
  case S_squoted:
  case S_dquoted: {
    const char quote = me->state == S_squoted ? '\'' : '"';
    for (;;) {
      int start = end;
      while (end < length && b[end] != quote && !Is(b[end], kQuotedSkip)) end++;
      AppendRun(me, b + start, end - start);
      if (end >= length || b[end] == quote) return end;
      end++;  // a byte a quoted value drops
    }
  }
  default: return i;
  }
  AppendRun(me, b + i, end - i);
  return end;
}

int SGML_write(HTStream *stream, const char *b, int length)
{
  SGMLContext *me = Context(stream);
  me->block = b;
  me->run_length = 0;
  int i = 0;
  while (i < length) {
    i = TakeRun(me, b, i, length);
    if (i < length) Handle(me, b + i++);
  }
  FlushRun(me);  // a held line feed stays held for the next block
  return 0;
}

int SGML_character(HTStream *stream, char c) { return SGML_write(stream, &c, 1); }

int SGML_string(HTStream *stream, const char *s)
{
  return s != nullptr ? SGML_write(stream, s, static_cast<int>(std::strlen(s))) : 0;
}

int SGML_flush(HTStream *stream)
{
  SGMLContext *me = Context(stream);
  return me->target->isa->flush(me->target);
}

// At the end of the page, a "<", "&", entity name or character reference
// with nothing after it is what the file holds: it reaches the page as text.
// An unfinished tag or comment is markup and is dropped, as is a last line
// feed.
void PutLeftover(SGMLContext *me)
{
  switch (me->state) {
  case S_nl_tago: PutText(me, "\n<", 2); break;
  case S_tago: PutText(me, "<", 1); break;
  case S_ero:
  case S_entity:
    PutText(me, "&", 1);
    PutText(me, me->string->buffer, me->string->size);
    break;
  case S_cro:
    PutText(me, "&#", 2);
    PutText(me, me->string->buffer, me->string->size);
    break;
  default: break;
  }
  ClearString(me);
  me->state = S_text;
}

int SGML_free(HTStream *stream)
{
  SGMLContext *me = Context(stream);
  PutLeftover(me);
  int status = me->target->isa->_free(me->target);
  if (status == 0) {
    HTChunk_delete(me->string);
    HTMemory_free(me);
  }
  return status;
}

int SGML_abort(HTStream *stream, HTList *errors)
{
  SGMLContext *me = Context(stream);
  me->target->isa->abort(me->target, errors);
  HTChunk_delete(me->string);
  HTMemory_free(me);
  return -1;
}

const HTStreamClass SGMLParser = {"SGMLParser",   SGML_flush,  SGML_free, SGML_abort,
                                  SGML_character, SGML_string, SGML_write};

}  // namespace

HTStream *SGML_new(const SGML_dtd *dtd, HTStructured *target)
{
  SGMLContext *me = HT_CALLOC<SGMLContext>(1, "SGML_begin");
  me->base.isa = &SGMLParser;
  me->dtd = dtd;
  me->target = target;
  if (dtd != nullptr) {
    TableIndex &last = LastIndex;
    if (last.tags != dtd->tags || last.number_of_tags != dtd->number_of_tags ||
        last.entity_names != dtd->entity_names || last.number_of_entities != dtd->number_of_entities) {
      IndexTags(me);
      IndexEntities(me);
      last.tags = dtd->tags;
      last.number_of_tags = dtd->number_of_tags;
      last.entity_names = dtd->entity_names;
      last.number_of_entities = dtd->number_of_entities;
      std::memcpy(last.tag_start, me->tag_start, sizeof last.tag_start);
      std::memcpy(last.entity_start, me->entity_start, sizeof last.entity_start);
    } else {
      std::memcpy(me->tag_start, last.tag_start, sizeof me->tag_start);
      std::memcpy(me->entity_start, last.entity_start, sizeof me->entity_start);
    }
    me->names = HashOfNames(me);
  }
  me->string = HTChunk_new(128);
  me->state = S_text;
  me->contents = SGML_MIXED;
  me->current_attribute_number = -1;
  for (int &v : me->value) v = -1;
  return &me->base;
}

const HTTag *SGML_findTag(const SGML_dtd *dtd, int n)
{
  return (dtd != nullptr && n >= 0 && n < dtd->number_of_tags) ? &dtd->tags[n] : nullptr;
}

const char *SGML_findTagName(const SGML_dtd *dtd, int n)
{
  const HTTag *tag = SGML_findTag(dtd, n);
  return tag != nullptr ? tag->name : nullptr;
}

int SGML_findTagContents(const SGML_dtd *dtd, int n)
{
  const HTTag *tag = SGML_findTag(dtd, n);
  return tag != nullptr ? tag->contents : 5;
}

int SGML_findElementNumber(const SGML_dtd *dtd, const char *name)
{
  if (dtd == nullptr || name == nullptr) return -1;
  for (int i = 0; i < dtd->number_of_tags; i++)
    if (strcasecomp(dtd->tags[i].name, name) == 0) return i;
  return -1;
}

const char *HTTag_name(const HTTag *tag) { return tag != nullptr ? tag->name : nullptr; }
int HTTag_content(const HTTag *tag) { return tag != nullptr ? tag->contents : SGML_EMPTY; }
int HTTag_attributes(const HTTag *tag) { return tag != nullptr ? tag->number_of_attributes : -1; }

const char *HTTag_attributeName(const HTTag *tag, int n)
{
  return (tag != nullptr && n >= 0 && n < tag->number_of_attributes) ? tag->attributes[n].name : nullptr;
}

const char *HTAttr_name(const HTAttr *attr) { return attr != nullptr ? attr->name : nullptr; }
