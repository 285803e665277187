// Helpers of the AIS tests: payloads built bit by bit and sentences around
// them, with their checksum.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace ais_test {

// Message bits, most significant first, armoured into six-bit characters.
class Bits {
 public:
  Bits &put(uint64_t value, int width)
  {
    for (int i = width - 1; i >= 0; --i) bits_.push_back(i >= 64 ? 0 : static_cast<int>((value >> i) & 1));
    return *this;
  }
  Bits &putSigned(int64_t value, int width) { return put(static_cast<uint64_t>(value) & ((1ull << width) - 1), width); }
  // `length` six-bit characters of `text`, padded with "@".
  Bits &putText(const char *text, int length)
  {
    for (int i = 0; i < length; ++i) {
      int c = i < static_cast<int>(std::strlen(text)) ? static_cast<unsigned char>(text[i]) : '@';
      put(c >= 64 ? c - 64 : c, 6);
    }
    return *this;
  }
  // Sets `width` bits at message bit `first` (growing the message).
  Bits &set(int first, uint64_t value, int width)
  {
    if (static_cast<int>(bits_.size()) < first + width) bits_.resize(first + width, 0);
    for (int i = 0; i < width; ++i) {
      int shift = width - 1 - i;
      bits_[first + i] = shift >= 64 ? 0 : static_cast<int>((value >> shift) & 1);
    }
    return *this;
  }
  int size() const { return static_cast<int>(bits_.size()); }

  // The payload text; `fill` receives the fill bits.
  std::string armour(int *fill) const
  {
    std::string out;
    int n = static_cast<int>(bits_.size());
    for (int i = 0; i < n; i += 6) {
      int v = 0;
      for (int k = 0; k < 6; ++k) v = (v << 1) | (i + k < n ? bits_[i + k] : 0);
      out.push_back(static_cast<char>(v < 40 ? v + 48 : v + 56));
    }
    if (fill) *fill = (6 - n % 6) % 6;
    return out;
  }

 private:
  std::vector<int> bits_;
};

// "!" + body + "*hh\r\n" with the right checksum.
inline std::string Framed(const std::string &body)
{
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "!" + body + tail;
}

inline std::string Vdm(const std::string &payload, int fill, int total = 1, int number = 1, const std::string &seq = "",
                       const std::string &channel = "A")
{
  return Framed("AIVDM," + std::to_string(total) + "," + std::to_string(number) + "," + seq + "," + channel + "," +
                payload + "," + std::to_string(fill));
}

// A class A position report (types 1-3) with the given raw fields.
struct ClassA {
  int type = 1;
  uint32_t mmsi = 123456789;
  int navStatus = 0;
  int rot = 0;    // coded, -128..127
  int sog = 100;  // 0.1 knot
  int accuracy = 1;
  int32_t longitude = 0;  // 1/10000 minute
  int32_t latitude = 0;
  int cog = 900;  // 0.1 degree
  int heading = 90;
  int timeStamp = 30;

  Bits bits() const
  {
    Bits b;
    b.put(type, 6).put(0, 2).put(mmsi, 30).put(navStatus, 4).putSigned(rot, 8).put(sog, 10).put(accuracy, 1);
    b.putSigned(longitude, 28).putSigned(latitude, 27).put(cog, 12).put(heading, 9).put(timeStamp, 6);
    b.put(0, 168 - 143);
    return b;
  }
  std::string sentence() const
  {
    int fill;
    std::string p = bits().armour(&fill);
    return Vdm(p, fill);
  }
};

// A class B position report (type 18).
struct ClassB {
  uint32_t mmsi = 234567890;
  int sog = 50;
  int accuracy = 0;
  int32_t longitude = 0;
  int32_t latitude = 0;
  int cog = 1800;
  int heading = 180;
  int timeStamp = 12;

  Bits bits() const
  {
    Bits b;
    b.put(18, 6).put(0, 2).put(mmsi, 30).put(0, 8).put(sog, 10).put(accuracy, 1);
    b.putSigned(longitude, 28).putSigned(latitude, 27).put(cog, 12).put(heading, 9).put(timeStamp, 6);
    b.put(0, 168 - 139);
    return b;
  }
  std::string sentence() const
  {
    int fill;
    std::string p = bits().armour(&fill);
    return Vdm(p, fill);
  }
};

// Static and voyage data (type 5), 424 bits.
struct Static5 {
  uint32_t mmsi = 123456789;
  uint32_t imo = 9134270;
  const char *callSign = "3FOF8";
  const char *name = "EVER DIADEM";
  int shipType = 70;
  int dimA = 225, dimB = 70, dimC = 1, dimD = 31;
  int month = 5, day = 15, hour = 16, minute = 0;
  int draught = 122;
  const char *destination = "NEW YORK";

  Bits bits() const
  {
    Bits b;
    b.put(5, 6).put(0, 2).put(mmsi, 30).put(0, 2).put(imo, 30).putText(callSign, 7).putText(name, 20);
    b.put(shipType, 8).put(dimA, 9).put(dimB, 9).put(dimC, 6).put(dimD, 6).put(1, 4);
    b.put(month, 4).put(day, 5).put(hour, 5).put(minute, 6).put(draught, 8).putText(destination, 20);
    b.put(0, 2);
    return b;
  }
  // The two sentences of the message, split after `split` characters.
  std::vector<std::string> sentences(const std::string &seq = "1", const std::string &channel = "A",
                                     int split = 60) const
  {
    int fill;
    std::string p = bits().armour(&fill);
    return {Vdm(p.substr(0, split), 0, 2, 1, seq, channel), Vdm(p.substr(split), fill, 2, 2, seq, channel)};
  }
};

// Lines of a test data file, each ended by CR LF as the input task reads it.
inline std::vector<std::string> ReadLines(const std::string &path)
{
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line + "\r\n");
  }
  return lines;
}

}  // namespace ais_test
