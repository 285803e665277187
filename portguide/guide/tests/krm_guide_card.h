// A port-guide card for the guide's tests and the card tool: a chart with
// its ".sx2" port-database companion, its ".krm" service objects and its
// ".pp" photo objects.
//
// The database: a main port and its secondary ports, each port with the
// services, dockage facts (other data) and service objects a case asks
// for. Tokens are stored in capitals where a real card stores them so.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chart/search/ch2_find.h"
#include "chart/tests/chart_writer_attributes.h"
#include "chart/tests/chart_writer_portdb.h"

namespace krmcard {

constexpr int32_t kPortX = 1638400, kPortY = 1638400;  // Mercator metres
constexpr int32_t kMapSide = 200000;                   // metres, the side of the companion's map
constexpr uint32_t kFirstPhotoId = 60000;              // identifiers of the photo objects

struct ServiceObject {
  int32_t catser = 0;      // category code
  int32_t dx = 0, dy = 0;  // metres from the port
  std::string name = {};   // "" for none
  std::string tel = {}, street = {}, city = {}, zip = {}, state = {};
};

// A photo object of the ".pp" companion (class 215).
struct PhotoObject {
  int32_t dx = 0, dy = 0;   // metres from the port
  std::string folder = {};  // "flpath", a text of the companion ("\\PHOTOS\\")
  int32_t image = 0;        // "imgfil", the file number
  double orient = 0;        // "ORIENT", degrees
  std::string names = {};   // "OBJNAM", up to three names split by ';'
};

struct Port {
  std::string name = {};
  int32_t dx = 0, dy = 0;  // metres from the main port
  // Principal service name -> sub-service names.
  std::vector<std::pair<std::string, std::vector<std::string>>> services = {};
  std::vector<std::pair<std::string, std::string>> facts = {};  // other data, name -> text
  std::vector<ServiceObject> objects = {};
  // Pilot-book page files the port names, from the card's pilot-book
  // directory on ("\\A\\1.htm").
  std::vector<std::string> pages = {};
  std::vector<PhotoObject> photos = {};
};

struct Guide {
  std::vector<Port> ports;  // ports[0] the main port, the others its secondaries
  std::vector<std::string> languages = {"English", "German"};
  std::string chart = "HARBOUR";     // the chart's file name, without extension
  int32_t x0 = kPortX, y0 = kPortY;  // the main port's position
};

inline sxwriter::Database Database(const Guide &g)
{
  sxwriter::Database db;
  std::vector<std::string> tokens;
  auto token = [&](const std::string &t) {
    for (size_t k = 0; k < tokens.size(); ++k)
      if (tokens[k] == t) return static_cast<uint16_t>(k + 1);
    tokens.push_back(t);
    return static_cast<uint16_t>(tokens.size());
  };
  // The catalogue: one group a principal service name, one item a sub-service.
  std::vector<std::pair<std::string, uint16_t>> groups;
  std::vector<std::vector<sxwriter::ServiceRef>> refs(g.ports.size());
  for (size_t p = 0; p < g.ports.size(); ++p) {
    for (const auto &[principal, subs] : g.ports[p].services) {
      uint16_t group = 0;
      for (const auto &[n, code] : groups)
        if (n == principal) group = code;
      if (group == 0) {
        db.groups.push_back({1, token(principal), 0});
        group = static_cast<uint16_t>(db.groups.size());
        groups.push_back({principal, group});
      }
      for (const std::string &sub : subs) {
        db.items.push_back({1, token(sub), group});
        refs[p].push_back({static_cast<uint16_t>(db.items.size()), 0});
      }
    }
  }
  // Item ids after the catalogue: the guide objects (15), the file names
  // (16), then one description item a port.
  const uint16_t objectsId = static_cast<uint16_t>(db.items.size() + 1);
  const uint16_t filesId = static_cast<uint16_t>(objectsId + 1);
  std::vector<std::pair<uint16_t, uint16_t>> codes = {{15, objectsId}, {16, filesId}};
  std::vector<sxwriter::Description> descriptions;
  std::vector<std::vector<sxwriter::GuideGroup>> blocks;
  uint32_t nextId = 5000, nextPhoto = kFirstPhotoId;
  for (size_t p = 0; p < g.ports.size(); ++p) {
    const Port &port = g.ports[p];
    if (!port.facts.empty()) {
      const uint16_t code = static_cast<uint16_t>(300 + p), id = static_cast<uint16_t>(filesId + 1 + p);
      sxwriter::Description d{code, {}};
      chartwriter::Bytes values;
      for (const auto &[name, text] : port.facts) {
        d.fields.push_back({1, 0, token(name), {}});
        values.u8(static_cast<uint32_t>(text.size())).chars(text, text.size());
      }
      descriptions.push_back(d);
      codes.push_back({code, id});
      db.extra.push_back(sxwriter::DescriptionTable(code, {values.b}));
      refs[p].push_back({id, 12});
    }
    std::vector<sxwriter::GuideObject> objects, photos;
    for (size_t k = 0; k < port.objects.size(); ++k) objects.push_back({1, nextId++});
    for (size_t k = 0; k < port.photos.size(); ++k) photos.push_back({2, nextPhoto++});
    if (!objects.empty() || !photos.empty())
      refs[p].push_back({objectsId, static_cast<uint32_t>(12 + 4 * blocks.size())});
    std::vector<sxwriter::GuideGroup> block = {{214, objects}};
    if (!photos.empty()) block.push_back({215, photos});
    blocks.push_back(block);
  }
  db.extra.push_back(sxwriter::ItemCodes(codes));
  if (!descriptions.empty()) db.extra.push_back(sxwriter::Descriptions(descriptions));
  // The file-name table: the ".krm" and ".pp" companions first, then the
  // page files.
  std::vector<std::string> fileNames = {g.chart + ".krm", g.chart + ".pp"};
  for (size_t p = 0; p < g.ports.size(); ++p)
    for (const std::string &page : g.ports[p].pages) {
      refs[p].push_back({filesId, static_cast<uint32_t>(12 + 4 * fileNames.size())});
      fileNames.push_back(page);
    }
  db.extra.push_back(sxwriter::FileNames(fileNames));
  db.extra.push_back(sxwriter::GuideObjects(blocks));
  uint16_t code = 1;
  for (const std::string &l : g.languages) db.languages.push_back({code++, l, tokens});
  sxwriter::GraphicMode mode{1, 2 + 72, {}};
  mode.icons.push_back({100, std::vector<uint8_t>(72, 0x55)});
  db.modes.push_back(mode);
  for (size_t p = 0; p < g.ports.size(); ++p) {
    sxwriter::Site site;
    site.name = g.ports[p].name;
    site.x = g.x0 + g.ports[p].dx;
    site.y = g.y0 + g.ports[p].dy;
    site.word = sxwriter::SiteWord(0, 5);
    site.mainSite = p == 0 ? 0 : 1;
    site.services = refs[p];
    db.sites.push_back(site);
  }
  return db;
}

// The ".krm" companion: one map holding every port's service objects.
inline std::vector<uint8_t> ServiceObjects(const Guide &g)
{
  chartwriter::ContentChart c;
  c.maps.push_back(
      {{g.x0 - kMapSide / 2, g.y0 - kMapSide / 2, g.x0 + kMapSide / 2, g.y0 + kMapSide / 2, 400, 400}, {}});
  std::vector<chartwriter::Feature> fs;
  chartwriter::MaskEntry mask{};
  std::vector<chartwriter::TextEntry> texts;
  uint32_t id = 5000;
  uint16_t text = 100;
  for (const Port &port : g.ports) {
    for (const ServiceObject &o : port.objects) {
      chartwriter::Feature f;
      f.type = 40;
      f.cls = 214;
      f.x = g.x0 + port.dx + o.dx;
      f.y = g.y0 + port.dy + o.dy;
      std::vector<chartwriter::AttrValue> values = {chartwriter::Integer(CH2_ATTR_UNIQID, id++),
                                                    chartwriter::Integer(204, o.catser)};
      // Every object carries the same attributes (a layer has one
      // presence mask a class); an empty text stands for none.
      auto textAttr = [&](uint16_t code, const std::string &t) {
        texts.push_back({text, t});
        values.push_back(chartwriter::Integer(code, text++));
      };
      textAttr(109, o.name);
      values.push_back(chartwriter::Chars(221, o.tel));
      textAttr(223, o.street);
      textAttr(224, o.city);
      values.push_back(chartwriter::Chars(202, o.zip));
      textAttr(226, o.state);
      f.attrs = chartwriter::EncodeAttributes(214, values, &mask);
      fs.push_back(f);
    }
  }
  chartwriter::LayerItem item;
  item.layer.code = 40;
  item.layer.features = fs;
  item.layer.masks.push_back(mask);
  c.maps[0].layers = {item};
  if (!texts.empty()) c.languages.push_back({"EN", 0, {texts}});
  return chartwriter::BuildContentChart(c);
}

// The ".pp" companion: one map holding every port's photo objects, in the
// order the database lists them.
inline std::vector<uint8_t> PhotoObjects(const Guide &g)
{
  chartwriter::ContentChart c;
  c.maps.push_back(
      {{g.x0 - kMapSide / 2, g.y0 - kMapSide / 2, g.x0 + kMapSide / 2, g.y0 + kMapSide / 2, 400, 400}, {}});
  std::vector<chartwriter::Feature> fs;
  chartwriter::MaskEntry mask{};
  std::vector<chartwriter::TextEntry> texts;
  uint32_t id = kFirstPhotoId;
  uint16_t text = 100;
  for (const Port &port : g.ports) {
    for (const PhotoObject &o : port.photos) {
      chartwriter::Feature f;
      f.type = 40;
      f.cls = 215;
      f.x = g.x0 + port.dx + o.dx;
      f.y = g.y0 + port.dy + o.dy;
      std::vector<chartwriter::AttrValue> values = {chartwriter::Integer(CH2_ATTR_UNIQID, id++)};
      texts.push_back({text, o.names});
      values.push_back(chartwriter::Integer(109, text++));
      values.push_back(chartwriter::Real(110, o.orient));
      values.push_back(chartwriter::Integer(213, o.image));
      texts.push_back({text, o.folder});
      values.push_back(chartwriter::Integer(214, text++));
      f.attrs = chartwriter::EncodeAttributes(215, values, &mask);
      fs.push_back(f);
    }
  }
  chartwriter::LayerItem item;
  item.layer.code = 40;
  item.layer.features = fs;
  item.layer.masks.push_back(mask);
  c.maps[0].layers = {item};
  if (!texts.empty()) c.languages.push_back({"EN", 0, {texts}});
  return chartwriter::BuildContentChart(c);
}

}  // namespace krmcard
