// Object records built by hand for the object-description tests: class
// entries followed by their attribute entries, as the search stores them.
#pragma once

#include <initializer_list>
#include <string>

#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"

namespace xptest {

// Builds an object-information record entry by entry, so that a test can state its input in one
// chained expression. Class adds a kind 0 entry, and the attribute calls after it belong to that
// object until the next Class. Group comes after the classes, because it counts what is already
// stored. Slot and Sentence hand the finished record to one phrase function or to the whole
// sentence builder and return the text.
class Record {
 public:
  Record() { r_ = ObjectInfoRecord{}; }
  Record &Class(uint8_t c)
  {
    Add(0, c, AttributeValue{});
    return *this;
  }
  Record &Enum(uint16_t code, uint32_t v)
  {
    AttributeValue a{};
    a.kind = 1, a.value = v;
    Add(1, code, a);
    return *this;
  }
  Record &List(uint16_t code, std::initializer_list<int> values)
  {
    AttributeValue a{};
    a.kind = 2;
    // value is both the write index and the final count: {1, 3} ends with value 2. The list must
    // fit in bytes.
    for (int v : values) a.bytes[a.value++] = static_cast<uint8_t>(v);
    Add(1, code, a);
    return *this;
  }
  Record &Real(uint16_t code, double v, uint8_t unit = 0)
  {
    AttributeValue a{};
    a.kind = 4;
    xp_SetRealValue(&a, v);
    // The unit sits in the upper four bits, where xp_ConvertUnits looks for it: unit 2 gives kind
    // 0x21.
    Add(static_cast<uint8_t>(1 | unit << 4), code, a);
    return *this;
  }
  Record &TextId(uint16_t code, uint32_t id)
  {
    AttributeValue a{};
    a.kind = 8, a.value = id;
    Add(1, code, a);
    return *this;
  }
  // A master record: its slave count and seen flags follow its classes.
  Record &Group()
  {
    r_.master = 1;
    // Entry 0 is the master's own class, so counting starts behind it.
    for (int32_t i = 1; i < r_.count; ++i) {
      if (r_.kinds[i] != 0) continue;
      ++r_.slaves;
      if (r_.codes[i] == XP_LIGHTS) r_.lightSeen = 1;
      if (r_.codes[i] == XP_FOGSIG) r_.fogSeen = 1;
      if (r_.codes[i] == XP_TOPMAR) r_.topmarkSeen = 1;
    }
    return *this;
  }
  // Yields the inner record, so &r can be passed straight to the functions under test.
  const ObjectInfoRecord *operator&() const { return &r_; }
  ObjectInfoRecord &get() { return r_; }

 private:
  void Add(uint8_t kind, uint16_t code, const AttributeValue &v)
  {
    r_.kinds[r_.count] = kind;
    r_.codes[r_.count] = code;
    r_.values[r_.count] = v;
    ++r_.count;
  }
  ObjectInfoRecord r_;
};

inline std::string Slot(int slot, const Record &r, const char *before = "")
{
  char out[XP_SENTENCE];
  std::snprintf(out, sizeof out, "%s", before);
  Eng_PhraseConstr[slot](&r, out);
  return out;
}

inline std::string Sentence(const Record &r, int32_t *abbreviation = nullptr)
{
  char out[XP_SENTENCE] = {};
  // Starts at -1 so a test can tell a written flag from an untouched one.
  int32_t flag = -1;
  xp_GetNaturalLanguageString(&r, out, &flag);
  if (abbreviation != nullptr) *abbreviation = flag;
  return out;
}

}  // namespace xptest
