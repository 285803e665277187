// Every line of every recorded NMEA and AIS feed through the input path:
// the NMEA check and decoders first, the AIS check and decoder for what the
// NMEA check refuses. A line that holds one whole sentence of a known type
// with a right checksum is never refused, whatever its length, the
// receiver's metadata behind it or a tag block before it; what is still
// lost is counted per file and pinned.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "backend/ais/ais_reader.h"
#include "backend/ais/ais_table.h"
#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/nmea/tests/nm_test_logs.h"

namespace {

const char *const kAisFiles[] = {
    "base-station-replay-2013.txt",    "class-b-long-range-2023.log",
    "class-b-transponder-2009.log",    "coastal-feed-2018.log",
    "coastguard-style-metadata.aivdm", "every-type-annotated.aivdm",
    "live-capture-2023.log",           "mixed-feed-metadata.txt",
    "one-of-each-type.nmea",           "receiver-feed-empty-payloads.txt",
    "receiver-with-gps-2020.log",      "shore-network-messages.txt",
    "shore-network-stream-2010.txt",   "sixbit-text-2015.log",
    "yacht-transponder-a-2014.log",    "yacht-transponder-b-2014.log",
};

// The sentence a line holds, judged with plain string searches: a tag block
// passed over, '$' or '!' among the first four characters, a known
// identifier; intact when it is one sentence (no second '$' or '!' before
// its '*') that starts the line, with the right checksum, and nothing but
// receiver metadata (',' or ' ' and text) behind it.
struct Judged {
  bool known = false;
  bool intact = false;
  std::string id;
};

Judged Judge(std::string line)
{
  Judged j;
  if (!line.empty() && line[0] == '\\') {
    size_t end = line.find('\\', 1);
    if (end != std::string::npos) line = line.substr(end + 1);
  }
  size_t lead = line.substr(0, 4).find_first_of("$!");
  if (lead == std::string::npos || line.size() < lead + 6) return j;
  j.id = line.substr(lead + 3, 3);
  static const std::string nmea =
      " RMA RMC GGA GLL DBK DBS DBT DPT MTW VTG ZDA GSV VHW MWD VWT VWR VDR VLW HDM AAM"
      " APA APB BOD BWC BWR XTE WPL RTE RMB GSA MSK MSS MWV GNS DTM TLL TTM ";
  static const std::string ais = " ABM BBM VDM VDO ";
  j.known = (line[lead] == '$' ? nmea : ais).find(" " + j.id + " ") != std::string::npos;
  size_t star = line.find('*', lead);
  if (!j.known || star == std::string::npos || line.size() < star + 5) return j;
  if (line.substr(lead + 1, star - lead - 1).find_first_of("$!") != std::string::npos) return j;
  unsigned sum = 0;
  for (size_t i = lead + 1; i < star; i++) sum ^= (unsigned char)line[i];
  char hex[3];
  snprintf(hex, sizeof hex, "%02X", sum);
  std::string digits = line.substr(star + 1, 2);
  for (char &c : digits) c = (char)toupper((unsigned char)c);
  std::string rest = line.substr(star + 3);
  bool end = rest == "\r\n" || ((rest[0] == ',' || rest[0] == ' ') && rest.find('\r') == rest.size() - 2);
  j.intact = lead == 0 && digits == hex && end && line.size() <= NM_LINE_CHARS;
  return j;
}

std::vector<std::string> Split(const std::string &text)
{
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == ',')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

struct Counts {
  int known = 0;      // lines of a known sentence type
  int refused = 0;    // of those, refused by the check
  int undecoded = 0;  // NMEA taken by the check, refused by its decoder
  int gsvCycles = 0;  // satellite cycles completed
  int aisFailed = 0;  // AIS of a type the plotter reads, failed in decoding
  bool operator==(const Counts &o) const
  {
    return known == o.known && refused == o.refused && undecoded == o.undecoded && gsvCycles == o.gsvCycles &&
           aisFailed == o.aisFailed;
  }
};

std::ostream &operator<<(std::ostream &out, const Counts &c)
{
  return out << "{" << c.known << ", " << c.refused << ", " << c.undecoded << ", " << c.gsvCycles << ", " << c.aisFailed
             << "}";
}

// One feed through the input path, as one input task reads it.
Counts Replay(const std::string &file, const std::vector<std::string> &lines)
{
  Counts n;
  NmeaDB db;
  nm_InitStruct(&db);
  static AISPOOL pool;
  ais_InitStruct(&pool);
  ais_ResetAssembly();
  unsigned now = 0;
  std::map<std::string, int> firstType;
  for (const std::string &text : lines) {
    if (text[0] == '#') continue;
    Judged j = Judge(text);
    if (!j.known) continue;
    n.known++;
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    int id;
    QMX_Status st = nm_MsgCheck(line.data(), &id);
    if (st == QMX_SUCCESS || st == NM_NO_CHECKSUM) {
      NmeaDecoder decode = NmeaDecoderOf(id);
      if (decode == nullptr) continue;
      QMX_Status r = decode(&db, line.data());
      if (r != QMX_SUCCESS) {
        n.undecoded++;
        printf("  %s: decoder %08X: %s", file.c_str(), r, text.c_str());
      } else if (id == NM_SENTENCE_GSV && nm_SatsCycleComplete(&db.satsInView)) {
        n.gsvCycles++;
      }
      continue;
    }
    enCode_ais kind;
    if (ais_MsgCheck(line.data(), &kind) != QMX_SUCCESS) {
      n.refused++;
      EXPECT_FALSE(j.intact) << file << ": a whole sentence is refused: " << text;
      printf("  %s: refused: %s", file.c_str(), text.c_str());
      continue;
    }
    if (kind < AIS_CODE_VDM) continue;
    // The message type, from the first payload character of its first part
    // (channel and sequential identifier join the parts).
    std::vector<std::string> f = Split(text.substr(0, text.find('*')));
    if (f.size() < 6) continue;
    std::string key = f[4] + "/" + f[3];
    if (f[2] == "1") firstType[key] = f[5].empty() ? -1 : ais_manager::AISReader::_8Bit_2_6Bit(f[5][0]);
    int type = firstType.count(key) ? firstType[key] : -1;
    unsigned total, number;
    QMX_Status r = ais_DecodeVDM(&pool, &total, &number, line.data(), &now);
    if (r != QMX_SUCCESS && type >= 0 && ais_manager::AISReader::RequiredBits(type) > 0) {
      n.aisFailed++;
      printf("  %s: decoding %08X: %s", file.c_str(), r, text.c_str());
    }
    ++now;
  }
  return n;
}

}  // namespace

TEST(FeedCounts, NoWholeSentenceOfARecordedFeedIsLost)
{
  // {known, refused, undecoded, gsvCycles, aisFailed} per file. What is
  // refused is a broken line: sentences run together ($SDVLW,$SDVLW,...),
  // two sentences joined by escaped line-end text, a stray character before
  // the '$' (the identifier is read from the line's characters 3-5). What
  // the NMEA decoders refuse holds no usable field (receivers without a
  // fix). No AIS message of a type the plotter reads fails; messages of
  // other types (6, 8, 12, 17, 21) fail at their last part, as before.
  const std::map<std::string, Counts> want = {
      {"ais-transponder-gps-2011.log", {86, 0, 0, 0, 0}},
      {"autopilot-heading-2022.log", {7, 0, 0, 0, 0}},
      {"base-station-replay-2013.txt", {51, 0, 0, 0, 0}},
      {"bluetooth-gps-2009.log", {138, 0, 16, 17, 0}},
      {"boat-network-n2k-gateway.log", {418, 0, 0, 0, 0}},
      {"boat-network-wifi-2014.log", {4808, 142, 0, 142, 0}},
      {"class-b-long-range-2023.log", {276, 0, 0, 0, 0}},
      {"class-b-transponder-2009.log", {109, 0, 0, 0, 0}},
      {"coastal-feed-2018.log", {1480, 0, 0, 0, 0}},
      {"coastguard-style-metadata.aivdm", {263, 0, 0, 0, 0}},
      {"depth-sounder-2012.log", {244, 0, 0, 0, 0}},
      {"every-type-annotated.aivdm", {118, 2, 0, 0, 0}},
      {"fishfinder-gps-river-2006.log", {98, 0, 0, 0, 0}},
      {"gnss-beidou-2015.log", {67, 1, 0, 4, 0}},
      {"gnss-gps-glonass-galileo-2022.log", {192, 0, 0, 48, 0}},
      {"gnss-heading-receiver.log", {538, 0, 388, 0, 0}},
      {"gnss-navic-fix-2016.log", {180, 0, 0, 20, 0}},
      {"gnss-nmea41-2020.log", {1281, 0, 0, 244, 0}},
      {"gnss-phone-modem.log", {861, 0, 111, 198, 0}},
      {"gnss-rtk-southern-2019.log", {957, 0, 0, 232, 0}},
      {"gnss-timing-receiver-70s.log", {299, 0, 0, 4, 0}},
      {"handheld-gps-route-2011.log", {151, 0, 0, 12, 0}},
      {"live-capture-2023.log", {114, 0, 0, 0, 0}},
      {"mixed-feed-metadata.txt", {243, 8, 0, 0, 0}},
      {"one-of-each-type.nmea", {26, 0, 0, 0, 0}},
      {"plotter-output-lake-2018.log", {3248, 0, 149, 145, 0}},
      {"receiver-feed-empty-payloads.txt", {898, 0, 0, 0, 0}},
      {"receiver-with-gps-2020.log", {1496, 0, 0, 164, 0}},
      {"rtk-eight-decimals-2020.log", {28, 0, 0, 0, 0}},
      {"shore-network-messages.txt", {646, 0, 0, 0, 0}},
      {"shore-network-stream-2010.txt", {4500, 0, 0, 0, 0}},
      {"sixbit-text-2015.log", {20, 0, 0, 0, 0}},
      {"yacht-transponder-a-2014.log", {559, 0, 0, 0, 0}},
      {"yacht-transponder-b-2014.log", {749, 0, 0, 0, 0}},
  };
  std::map<std::string, Counts> got;
  for (const char *log : kNmeaLogs) got[log] = Replay(log, ReadNmeaLog(log));
  for (const char *file : kAisFiles) got[file] = Replay(file, ReadFeedLines(file));
  for (const auto &[file, counts] : got) {
    printf("    {\"%s\", {%d, %d, %d, %d, %d}},\n", file.c_str(), counts.known, counts.refused, counts.undecoded,
           counts.gsvCycles, counts.aisFailed);
  }
  for (const auto &[file, counts] : want) EXPECT_EQ(counts, got[file]) << file;
  EXPECT_EQ(want.size(), got.size());
}
