// Attribute values for the chart writer: a feature's values encoded in the
// slot order of its object class's attribute list, with the layer mask
// pair that marks them present, using the plotter's own attribute and class
// tables (the masks address attributes by slot).
//
//   chartwriter::MaskEntry mask;
//   feature.attrs = chartwriter::EncodeAttributes(159, {chartwriter::Real(143, -1.5)}, &mask);
//   layer.masks.push_back(mask);
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "chart/records/ch2_attr.h"
#include "chart/tests/chart_writer_content.h"

namespace chartwriter {

struct AttrValue {
  uint16_t code = 0;
  enum Special { NONE, UNKNOWN, NOT_AVAILABLE } special = NONE;
  int64_t integer = 0;                       // E, B, T, G, I, N, O, P; stored value of H, J, K, M
  std::vector<uint8_t> bytes;                // A, S (characters), L (values)
  std::vector<DisplayControlEntry> entries;  // D, one per zoom level
};

inline AttrValue Integer(uint16_t code, int64_t v)
{
  AttrValue a;
  a.code = code;
  a.integer = v;
  return a;
}
// A real value stored as round(value x divisor).
inline AttrValue Real(uint16_t code, double v)
{
  int16_t divisor = 0;
  uint8_t units[2];
  ch2_GetAttributeDetailsFromAttributeCode(code, &divisor, units);
  return Integer(code, std::llround(v * (divisor != 0 ? divisor : 1)));
}
inline AttrValue Chars(uint16_t code, const std::string &s)
{
  AttrValue a;
  a.code = code;
  a.bytes.assign(s.begin(), s.end());
  return a;
}
inline AttrValue Special(uint16_t code, AttrValue::Special special)
{
  AttrValue a;
  a.code = code;
  a.special = special;
  return a;
}

// The stored bytes of one value by the attribute's storage letter.
inline void EncodeValue(Bytes &d, const AttrValue &v)
{
  char letter = ch2_GetAttributeStorageType(v.code);
  bool unk = v.special == AttrValue::UNKNOWN, na = v.special == AttrValue::NOT_AVAILABLE;
  switch (letter) {
  case 'A':
  case 'S':
  case 'L':
    if (unk || na)
      d.u8(unk ? 255 : 254);
    else
      d.u8(static_cast<uint32_t>(v.bytes.size())).raw(v.bytes);
    break;
  case 'E': d.u8(unk ? 255 : na ? 254 : static_cast<uint32_t>(v.integer)); break;
  case 'B':
  case 'T':
  case 'G': d.u16(unk ? 1 : na ? 2 : static_cast<uint32_t>(v.integer)); break;
  case 'H': d.u16(unk ? 0x7FFF : na ? 0x7FFE : static_cast<uint32_t>(v.integer)); break;
  case 'J':
  case 'O': d.u16(unk ? 0xFFFF : na ? 0xFFFE : static_cast<uint32_t>(v.integer)); break;
  case 'N': d.u16(static_cast<uint32_t>(v.integer)); break;
  case 'K':
  case 'P': d.u32(unk ? 0xFFFFFFFFu : na ? 0xFFFFFFFEu : static_cast<uint32_t>(v.integer)); break;
  case 'M':
  case 'I': d.u32(unk ? 0x7FFFFFFFu : na ? 0x7FFFFFFEu : static_cast<uint32_t>(v.integer)); break;
  case 'D':
    for (size_t i = 0; i < v.entries.size(); ++i) {
      const DisplayControlEntry &e = v.entries[i];
      bool same = i > 0 && e.first == v.entries[i - 1].first && e.word == v.entries[i - 1].word &&
                  e.g == v.entries[i - 1].g && e.h == v.entries[i - 1].h;
      if (same)
        d.u8(0xFF);
      else
        d.u8(e.first).u16(e.word).u8(e.g).u8(e.h);
    }
    break;
  default: break;
  }
}

// The values of a feature of class `cls`, in slot order, and the mask pair
// of the slots written. Codes not in the class's list are left out.
inline std::vector<uint8_t> EncodeAttributes(uint8_t cls, const std::vector<AttrValue> &values, MaskEntry *mask)
{
  std::map<int32_t, const AttrValue *> bySlot;
  for (const AttrValue &v : values) {
    int32_t slot = ch2_PositionOfAttributeInList(cls, v.code);
    if (slot >= 0) bySlot[slot] = &v;
  }
  *mask = {cls, 0, 0};
  Bytes d;
  for (const auto &[slot, v] : bySlot) {
    if (slot < 32)
      mask->low |= 1u << (31 - slot);
    else
      mask->high |= 1u << (31 - (slot - 32));
    EncodeValue(d, *v);
  }
  return d.b;
}

}  // namespace chartwriter
