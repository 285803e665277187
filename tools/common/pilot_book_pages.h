// Generated pilot-book pages: HTML as the chart card carries it (headings,
// paragraphs, line breaks, links to other pages and sections, photo
// placeholders, font changes, preformatted blocks, comments naming each
// port's section, Latin-1 entities, CR LF line ends). One generator for the
// page tests, the page viewer and the card tools. Header only.
//
//   std::string page = pilot_BookPage({.ports = 3, .seed = 7});
#pragma once

#include <cstdint>
#include <string>

struct PilotBookOptions {
  int ports = 3;       // sections, one per port
  int paragraphs = 3;  // paragraphs per port
  uint32_t seed = 1;
  bool crlf = true;         // CR LF line ends, as pages written on a PC
  size_t minimumBytes = 0;  // more ports are added until the page is this long
};

inline const char *pilot_PortName(int i)
{
  static const char *const names[] = {"ALPHA", "BRAVO",  "CHARLIE", "DELTA", "ECHO", "FOXTROT",  "GOLF",  "HOTEL",
                                      "INDIA", "JULIET", "KILO",    "LIMA",  "MIKE", "NOVEMBER", "OSCAR", "PAPA"};
  return names[i % 16];
}

inline std::string pilot_Lower(std::string s)
{
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

inline std::string pilot_BookPage(const PilotBookOptions &o)
{
  uint32_t state = o.seed * 2654435761u + 1;
  auto next = [&state](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  static const char *const words[] = {"anchorage", "depth", "sand",    "mud",   "swell",    "berth",   "pontoon",
                                      "fuel",      "water", "shelter", "north", "entrance", "leading", "light",
                                      "rocks",     "buoy",  "harbour", "quay",  "tide",     "metres",  "VHF"};
  static const char *const entities[] = {"&amp;", "&eacute;", "&deg;", "&lt;", "&gt;", "&nbsp;", "&quot;", "&egrave;"};
  const std::string nl = o.crlf ? "\r\n" : "\n";
  auto sentence = [&]() {
    std::string s;
    int n = 4 + static_cast<int>(next(8));
    for (int i = 0; i < n; i++) {
      if (i > 0) s += ' ';
      s += words[next(sizeof words / sizeof words[0])];
      if (next(9) == 0) s += std::string(" ") + entities[next(sizeof entities / sizeof entities[0])];
    }
    return s + ".";
  };
  std::string page = "<html><head><title>Pilot book</title></head>" + nl + "<body>" + nl;
  for (int port = 0; port < o.ports || page.size() < o.minimumBytes; port++) {
    std::string name = pilot_PortName(port);
    if (port >= 16) name += std::to_string(port / 16);
    page += "<!--  port " + pilot_Lower(name) + " notes  -->" + nl;
    page += "<a name=\"p" + std::to_string(port) + "\"></a><h2>PORT " + name + "</h2>" + nl;
    for (int p = 0; p < o.paragraphs; p++) {
      page += "<p>" + sentence() + nl + sentence();
      switch (next(5)) {
      case 0: page += "<br>" + nl + "<b>" + sentence() + "</b>"; break;
      case 1:
        page += " <font size=" + std::to_string(1 + next(7)) + " color=\"#" + std::to_string(100000 + next(800000)) +
                "\">" + sentence() + "</font>";
        break;
      case 2:
        page += " <a href=\"bay_" + std::to_string(next(9)) + ".htm#p" + std::to_string(next(4)) + "\">" +
                words[next(21)] + "</a>";
        break;
      case 3:
        page += nl + "<img src=\"photo_" + std::to_string(port) + ".jpg\" width=" + std::to_string(40 + next(200)) +
                " height=" + std::to_string(30 + next(100)) + " alt=\"" + name + "\">";
        break;
      default: page += " <i>" + sentence() + "</i>"; break;
      }
      page += "</p>" + nl;
    }
    if (next(3) == 0) page += "<pre>  VHF 9" + nl + "  Tel 0123</pre>" + nl;
  }
  page += "</body></html>" + nl;
  return page;
}
