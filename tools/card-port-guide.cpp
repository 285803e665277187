// Puts a chart with a port database on the card of a host tree, for the
// go-to-port dialog, the services grid and the port tour: a coast chart of
// nested maps off Genoa (the simulator's start) and, as its companion
// database CHARTS/PORTS.sx2, about 30 ports along the coast whose names
// share their beginnings ("PORTO ...", "SAN ...", "MARINA ..."), each with
// principal services with sub-services; "PORTO ERCOLE" has 45 principal
// services (the grid shows 40). With --guide the companion is the port
// guide's database instead: PORTO GRANDE and its secondaries, their service
// objects (PORTS.krm), PORTO GRANDE's photo objects (PORTS.pp) with their six
// photos (PHOTOS/GRANDE/: JPEGs, a JPEG 2000, one cut short) and the pilot
// books (CHARTS/PB/); the coast chart then also carries two photo
// markers near PORTO GRANDE (panoramic photo points naming photos 1 and 3
// of PHOTOS/GRANDE/), which open the photo viewer from the chart. With --in-chart the same ports as without an option
// are stored inside a chart of their own (CHARTS/PORTDB.kt2, one small map
// far off) and the coast chart has no companion: ENTER on a port then
// shows its services grid rather than the guide; the coast chart's maps
// are then centred on the westernmost ports, so they are charted down to
// 1 NM. With --datum N the coast
// chart's horizontal datum code is N (1 local, 2 WGS84, 3 NAD27): a code
// other than 2, the plotter's own datum, makes it show "Datum:Unknown"
// beside its range window.
//
//   card-port-guide TREE [--guide | --in-chart] [--datum N]
//
// The card's other charts are taken off.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/tests/chart_writer_maps.h"
#include "frontend/task/tests/fe_running_card.h"
#include "portguide/gotoport/tests/pg_port_card.h"
#include "portguide/grid/tests/pg_grid_database.h"
#include "portguide/guide/tests/krm_guide_card.h"
#include "portguide/photos/tests/pg_photo_card.h"

namespace {

// The guide's ports: PORTO GRANDE and its six secondaries along the coast.
krmcard::Guide GuideCard(const MeterPos &centre)
{
  krmcard::Guide g;
  g.chart = "PORTS";
  g.x0 = centre.x;
  g.y0 = centre.y + 2000;
  krmcard::Port main{"PORTO GRANDE", 0, 0};
  main.services = {{"FUEL", {"DIESEL", "GASOLINE", "ICE"}},
                   {"REPAIR", {"BOATYARD", "ELECTRONICS", "SAIL"}},
                   {"UTILITIES", {"GARBAGE", "LAUNDRY", "SHOWERS", "WEATHER"}},
                   {"HOOKUPS", {"WATER", "TELEPHONE"}},
                   {"LIFT", {"CRANE", "TRAILER"}},
                   {"SUPPLIES", {"ICE", "CNG"}},
                   {"STORES", {"STORES"}},
                   {"RESTAURANTS-BARS", {"RESTAURANTS-BARS"}},
                   {"HOTELS", {"HOTELS"}},
                   {"YACHT CLUBS", {"YACHT CLUBS"}}};
  main.facts = {{"Tel.", "+39 010 246 8101"},
                {"Address", "Yes"},
                {"Street name", "Calata Gadda 12"},
                {"City name", "Genova"},
                {"State", "GE"},
                {"Zipcode", "16126"},
                {"vhf", "9"},
                {"MonitorVhf", "16"},
                {"Transient Berths", "40"},
                {"Opening", "All year"},
                {"Max Length", "120"},
                {"Approach Depth", "23"},
                {"Docksite Depth", "16.5"},
                {"Crane", "Yes, 30 t"}};
  const char *const names[12] = {"Fuel Dock Nord",
                                 "Fuel Dock Sud",
                                 "Cantiere Navale Rossi",
                                 "Elettronica di Bordo",
                                 "Veleria Ligure",
                                 "Bar del Porto",
                                 "Ristorante La Lanterna",
                                 "Albergo dei Pescatori",
                                 "Yacht Club Genova",
                                 "Market Molo Vecchio",
                                 "Fuel Dock Far Away Beyond Four Miles",
                                 ""};
  const int32_t cats[12] = {21, 21, 1, 2, 40, 23, 24, 31, 44, 20, 21, 19};
  for (int32_t k = 0; k < 12; ++k) {
    krmcard::ServiceObject o;
    o.catser = cats[k];
    o.dx = k == 10 ? 12000 : -2500 + 450 * k;
    o.dy = k == 10 ? 0 : (k % 3 - 1) * 600;
    o.name = names[k];
    o.tel = "+39 010 55" + std::to_string(100 + k);
    o.street = "Via del Molo " + std::to_string(k + 1);
    o.city = "Genova";
    o.zip = "1612" + std::to_string(k % 10);
    o.state = "GE";
    main.objects.push_back(o);
  }
  main.pages = {"\\GUIDE\\1.htm", "\\GUIDE\\2.htm", "\\GUIDE\\3.htm"};
  main.photos = photocard::Objects();
  g.ports.push_back(main);
  const char *const coves[6] = {"CALA ARENELLA",     "CALA BIANCA",  "CALA CORSARA",
                                "CALA DEI GENOVESI", "CALA ERMINIA", "CALA FORNO"};
  for (int32_t k = 0; k < 6; ++k) {
    krmcard::Port cove{coves[k], 1500 * (k + 1), -400 * (k % 2)};
    cove.services = {{"FUEL", {"DIESEL"}}};
    cove.facts = {{"Tel.", "+39 010 77" + std::to_string(10 + k)}, {"vhf", "9"}};
    if (k == 0) cove.pages = {"\\ARENELLA\\1.htm"};
    g.ports.push_back(cove);
  }
  return g;
}

// The photo markers of the coast chart: panoramic photo points (layer 184)
// of photos 1 and 3, the good JPEGs of PORTO GRANDE, where the ".pp"
// companion has them, with the same names, folder, number and direction.
fe_running::CoastExtras PhotoMarkers(const MeterPos &port)
{
  fe_running::CoastExtras e;
  chartwriter::LayerItem item;
  item.layer.code = 184;
  chartwriter::MaskEntry mask{};
  uint16_t text = 20;
  for (const photocard::Photo &p : photocard::Photos()) {
    if (p.image != 1 && p.image != 3) continue;
    chartwriter::Feature f;
    f.type = 40;
    f.cls = 215;
    f.x = port.x + p.dx;
    f.y = port.y + p.dy;
    std::vector<chartwriter::AttrValue> values;
    e.texts.push_back({text, p.names});
    values.push_back(chartwriter::Integer(109, text++));   // OBJNAM
    values.push_back(chartwriter::Real(110, p.orient));    // ORIENT
    values.push_back(chartwriter::Integer(213, p.image));  // IMGFIL
    e.texts.push_back({text, photocard::kFolder});
    values.push_back(chartwriter::Integer(214, text++));  // FLPATH
    f.attrs = chartwriter::EncodeAttributes(215, values, &mask);
    item.layer.features.push_back(f);
  }
  item.layer.masks.push_back(mask);
  e.layers.push_back(item);
  return e;
}

// A section of a port's tagged pilot book: its start comment, a heading,
// `lines` paragraphs and its end comment.
std::string Section(const std::string &start, const std::string &end, int32_t lines)
{
  std::string s = "<!-- " + start + " -->\r\n<h2>" + start + "</h2>\r\n";
  for (int32_t i = 0; i < lines; ++i)
    s += "<p>" + start + ", note " + std::to_string(i + 1) +
         ": approach from the south-west keeping the breakwater light to port; depths 4 to 6 m.</p>\r\n";
  return s + "<!-- " + end + " -->\r\n";
}

std::string Html(const std::string &body) { return "<html><body>\r\n" + body + "</body></html>\r\n"; }

// A page of a numbered book: a title, paragraphs and links.
std::string Numbered(const std::string &title, const std::vector<std::string> &links, int32_t lines)
{
  std::string s = "<h1>" + title + "</h1>\r\n";
  for (int32_t i = 0; i < lines; ++i)
    s += "<p>" + title + ", paragraph " + std::to_string(i + 1) + ": moorings, services and shelter.</p>\r\n";
  for (const std::string &l : links) s += "<p><a href=\"" + l + "\">See " + l + "</a></p>\r\n";
  return Html(s);
}

bool Put(const std::string &path, const std::string &text)
{
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The pilot books of the guide's card: PORTO GRANDE's tagged sections in
// GUIDE/1.htm and GUIDE/3.htm (GUIDE/2.htm holds other ports only), and
// CALA ARENELLA's numbered book ARENELLA/1.htm .. 4.htm with its index and
// links, one of them to the missing page 9.htm, and the contents page of
// both (PB/index.htm) with a link to the missing GUIDE/8.htm.
bool PilotBooks(const std::string &root)
{
  const std::string pb = root + "/mnt/CF/OSTRANDI/CHARTS/PB/";
  bool ok = Put(pb + "GUIDE/1.htm", Html(Section("PORTO GRANDE harbour", "END PORTO GRANDE", 14) +
                                         Section("CALA BIANCA", "END CALA BIANCA", 6)));
  ok = ok && Put(pb + "GUIDE/2.htm", Html(Section("CALA CORSARA", "END CALA CORSARA", 20)));
  ok = ok && Put(pb + "GUIDE/3.htm", Html(Section("PORTO GRANDE approaches", "END PORTO GRANDE", 18) +
                                          Section("Porto Grande services", "end porto grande", 8)));
  // The books' contents at the pilot-book directory (the index of a book
  // whose pages lie one folder down), with a link to a page not on the card.
  ok = ok &&
       Put(pb + "index.htm", Numbered("Pilot books: contents", {"ARENELLA/1.htm", "GUIDE/1.htm", "GUIDE/8.htm"}, 2));
  ok = ok &&
       Put(pb + "ARENELLA/index.htm", Numbered("Cala Arenella: contents", {"1.htm", "2.htm", "3.htm", "4.htm"}, 2));
  ok = ok && Put(pb + "ARENELLA/1.htm", Numbered("Cala Arenella: approach", {"2.htm", "../GUIDE/2.htm"}, 12));
  ok = ok && Put(pb + "ARENELLA/2.htm", Numbered("Cala Arenella: anchorage", {"9.htm"}, 16));
  ok = ok && Put(pb + "ARENELLA/3.htm", Numbered("Cala Arenella: ashore", {"index.htm"}, 10));
  ok = ok && Put(pb + "ARENELLA/4.htm", Numbered("Cala Arenella: weather", {"1.htm"}, 24));
  return ok;
}

}  // namespace

int main(int argc, char **argv)
{
  bool guide = false, inChart = false, usage = argc < 2;
  int datum = 2;
  for (int i = 2; i < argc && !usage; ++i) {
    const std::string a = argv[i];
    char *end = nullptr;
    if (a == "--guide" && !inChart) {
      guide = true;
    } else if (a == "--in-chart" && !guide) {
      inChart = true;
    } else if (a == "--datum" && i + 1 < argc) {
      datum = (int)std::strtol(argv[++i], &end, 10);
      usage = *argv[i] == 0 || *end != 0 || datum < 0 || datum > 255;
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::fprintf(stderr, "usage: card-port-guide TREE [--guide | --in-chart] [--datum N]\n");
    return 2;
  }
  const std::string root = argv[1];
  const std::string dir = root + "/mnt/CF/OSTRANDI/CHARTS";
  // The card's other charts are taken off.
  const MeterPos centre = pgports::CardCentre();
  const krmcard::Guide g = GuideCard(centre);
  const fe_running::CoastExtras extras = guide ? PhotoMarkers({g.x0, g.y0}) : fe_running::CoastExtras{};
  // With the ports inside a chart the coast's maps are centred between the
  // first two ports, PORTO ERCOLE and PORTO SANTO STEFANO, 45 and 42 km west
  // of the card's centre: the nested maps cover them down to 1 NM, so their
  // icons show and can be picked (around the card's centre the 2 NM map
  // ends 43 km out, short of PORTO ERCOLE).
  const MeterPos portsCentre{pgports::PortPosition(0).first + 1500, centre.y};
  if (!pgports::WritePortCard(root, (uint8_t)datum, extras, inChart ? &portsCentre : nullptr)) {
    std::fprintf(stderr, "card-port-guide: cannot write the chart\n");
    return 1;
  }
  sxwriter::Database db = pgports::PortsDatabase();
  if (inChart) {
    std::error_code ec;
    std::filesystem::remove(dir + "/PORTS.sx2", ec);
    chartwriter::ChartSpec spec;
    spec.maps.push_back({100000, 100000, 200000, 200000, 4, 4});
    spec.languages.push_back({"EN", 0, {{10, "Port database"}, {11, "Ligurian ports"}}});
    uint32_t base = 0;
    const std::string path = dir + "/PORTDB.kt2";
    if (!chartwriter::WriteFile(path, sxwriter::StoreInChart(sxwriter::Build(db), &base, spec))) {
      std::fprintf(stderr, "card-port-guide: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s/PORTS.kt2 and %s written\n", dir.c_str(), path.c_str());
    return 0;
  }
  const std::string path = dir + "/PORTS.sx2";
  if (guide) {
    // The guide's database in the companion, and its service objects.
    db = krmcard::Database(g);
    if (!PilotBooks(root)) {
      std::fprintf(stderr, "card-port-guide: cannot write the pilot books\n");
      return 1;
    }
    if (!chartwriter::WriteFile(dir + "/PORTS.krm", krmcard::ServiceObjects(g)) ||
        !chartwriter::WriteFile(dir + "/PORTS.pp", krmcard::PhotoObjects(g))) {
      std::fprintf(stderr, "card-port-guide: cannot write %s/PORTS.krm or PORTS.pp\n", dir.c_str());
      return 1;
    }
    if (!photocard::WritePhotos(root + "/mnt/CF")) {
      std::fprintf(stderr, "card-port-guide: cannot write the photos\n");
      return 1;
    }
  }
  if (!chartwriter::WriteFile(path, sxwriter::StoreAsCompanion(db))) {
    std::fprintf(stderr, "card-port-guide: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s/PORTS.kt2 and %s%s written\n", dir.c_str(), path.c_str(),
              guide ? ", PORTS.krm, PORTS.pp and the photos" : "");
  return 0;
}
