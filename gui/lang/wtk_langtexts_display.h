// Texts of the chart-display settings: the chart-detail user page, the
// depth choices in feet and fathoms, the over-zoom label, the load-chart
// list's title and help line and the source-chart information, by
// language-string id.
#pragma once

// The same in every language: depths and the over-zoom hint (the depth
// units 50-52 are the spot windows' texts).
#define WTK_DISPLAY_COMMON                                                                                           \
  {28, " Z+"}, {161, "60ft"}, {162, "30ft"}, {163, "18ft"}, {164, "6ft"}, {165, "10fa"}, {166, "5fa"}, {167, "2fa"}, \
      {347, "1fa"}, {701, "16fa"}, {707, "27fa"},                                                                    \
  {                                                                                                                  \
    343, "DATUM"                                                                                                     \
  }

// Joins the 12 shared rows to 24 of its own, 36 in all; the other four languages have the same ids
// in the same order, so the lists can be compared row by row. The comma after the shared block is
// written here because that block ends without one. The chart-detail labels, from 391 to 346 in
// list order, are at most 17 characters long in every language, "Pipelines/Bridges" being one of
// that length, so a longer label would be the widest so far. 603 to 605 end in a space, which
// keeps a value written straight after them apart from the colon.
#define WTK_DISPLAY_EN                                                                                             \
  WTK_DISPLAY_COMMON, {349, "CHART DETAIL"}, {391, "Anchorage areas"}, {702, "Cables"}, {419, "Chart Boundaries"}, \
      {396, "Intl. boundaries"}, {703, "Landmarks"}, {345, "Light Sectors"}, {397, "Nature of seabed"},            \
      {417, "Other elements"}, {705, "Pipelines/Bridges"}, {388, "Recom, routes"}, {706, "Restaurants-Bars"},      \
      {704, "Marine Services"}, {346, "Spot Soundings"}, {339, "CODE"}, {340, "EDI.DATE"}, {341, "CUR.DATE"},      \
      {342, "CHART NAME"}, {456, "Land"}, {601, "ENT: Sources   ZOOM+/-: Page   CLR: Exit"},                       \
      {602, "SOURCE NAUTICAL CHARTS"}, {603, "IDENTIFICATION : "}, {604, "ISSUING AUTHORITY: "},                   \
  {                                                                                                                \
    605, "EDITION DATE NUMBER : "                                                                                  \
  }

// Some texts are split into two literals because a hex escape takes in every hex digit after it.
// Written in one piece, the b of 702 would be read as part of the escape, giving \xE2b, a value
// too big for a char. The compiler converts the escapes first and joins neighbouring literals
// afterwards, so the two parts become one six-character word with nothing between them. 340 and
// 605 are split for the same reason, as a D follows \xC9. Where the next character is no hex
// digit, as the r in 396 or the J in 341, one literal is enough.
#define WTK_DISPLAY_FR                                                                                                 \
  WTK_DISPLAY_COMMON, {349, "DETAIL CARTE"}, {391, "Zones mouillage"},                                                 \
      {702,                                                                                                            \
       "C\xE2"                                                                                                         \
       "bles"},                                                                                                        \
      {419, "Limites cartes"}, {396, "Fronti\xE8res"}, {703, "Amers"}, {345, "Secteurs feux"},                         \
      {397, "Nature du fond"}, {417, "Autres \xE9l\xE9ments"}, {705, "Conduites, ponts"}, {388, "Routes recom."},      \
      {706, "Restaurants-Bars"}, {704, "Services marins"}, {346, "Sondes"}, {339, "CODE"},                             \
      {340,                                                                                                            \
       "DATE \xC9"                                                                                                     \
       "D."},                                                                                                          \
      {341, "DATE M.\xC0J."}, {342, "NOM CARTE"}, {456, "Terre"}, {601, "ENT: Sources   ZOOM+/-: Page   CLR: Sortie"}, \
      {602, "CARTES MARINES SOURCES"}, {603, "IDENTIFICATION : "}, {604, "AUTORIT\xC9 \xC9METTRICE : "},               \
  {                                                                                                                    \
    605, "DATE ET N\xB0 D'\xC9"                                                                                        \
         "DITION : "                                                                                                   \
  }

// The splits in 705 and 339 must stay: the a after \xED and the D after \xD3 are hex digits and
// would be drawn into the escapes. No comma stands between the two halves, and one put there would
// turn the second half into a further initializer of the row. In 601 the g ends \xE1, and in 605 a
// space ends \xBA and an N ends \xD3, so those texts can stay whole. When a text is reworded, the
// character right after each escape has to be checked again.
#define WTK_DISPLAY_ES                                                                                            \
  WTK_DISPLAY_COMMON, {349, "DETALLE CARTA"}, {391, "Zonas fondeo"}, {702, "Cables"}, {419, "L\xEDmites cartas"}, \
      {396, "L\xEDmites intern."}, {703, "Marcas en tierra"}, {345, "Sectores luz"}, {397, "Naturaleza fondo"},   \
      {417, "Otros elementos"},                                                                                   \
      {705,                                                                                                       \
       "Tuber\xED"                                                                                                \
       "as, puentes"},                                                                                            \
      {388, "Rutas recom."}, {706, "Restaurantes/Bar"},                                                           \
      {704,                                                                                                       \
       "Serv. n\xE1"                                                                                              \
       "uticos"},                                                                                                 \
      {346, "Sondas"},                                                                                            \
      {339,                                                                                                       \
       "C\xD3"                                                                                                    \
       "DIGO"},                                                                                                   \
      {340, "F.EDIC."}, {341, "F.ACTUAL."}, {342, "NOMBRE CARTA"}, {456, "Tierra"},                               \
      {601, "ENT: Fuentes   ZOOM+/-: P\xE1gina   CLR: Salir"}, {602, "CARTAS N\xC1UTICAS FUENTE"},                \
      {603, "IDENTIFICACI\xD3N : "}, {604, "AUTORIDAD EMISORA: "},                                                \
  {                                                                                                               \
    605, "FECHA Y N\xBA EDICI\xD3N : "                                                                            \
  }

// The c in 705 is a hex digit, so the text is cut after \xFC; joined up, the escape would read
// \xFCc. The two halves make "Leitungen/Br\xFC" plus "cken", 17 characters in all. 397 is
// shortened to "Grundbeschaffenh." and comes to 17 as well, the greatest length found among the
// chart-detail labels. 341 "STAND" gives the date up to which the chart is current, and 340
// "AUSGABE" that of its edition, so the two must not be swapped.
#define WTK_DISPLAY_DE                                                                                             \
  WTK_DISPLAY_COMMON, {349, "KARTENDETAIL"}, {391, "Ankergebiete"}, {702, "Kabel"}, {419, "Kartengrenzen"},        \
      {396, "Staatsgrenzen"}, {703, "Landmarken"}, {345, "Feuersektoren"}, {397, "Grundbeschaffenh."},             \
      {417, "Andere Elemente"},                                                                                    \
      {705,                                                                                                        \
       "Leitungen/Br\xFC"                                                                                          \
       "cken"},                                                                                                    \
      {388, "Empf. Routen"}, {706, "Restaurants-Bars"}, {704, "Marine-Service"}, {346, "Lotungen"}, {339, "CODE"}, \
      {340, "AUSGABE"}, {341, "STAND"}, {342, "KARTENNAME"}, {456, "Land"},                                        \
      {601, "ENT: Quellen   ZOOM+/-: Seite   CLR: Ende"}, {602, "QUELL-SEEKARTEN"}, {603, "KENNUNG : "},           \
      {604, "HERAUSGEBER: "},                                                                                      \
  {                                                                                                                \
    605, "AUSGABEDATUM/-NR. : "                                                                                    \
  }

// These texts hold no accented letters, so no escapes or split literals are needed; an accented
// letter added later brings in the hex-digit rule met in the French list. 601 is one text for the
// whole help line: the key names ENT, ZOOM+/- and CLR stay as they are in every language, and
// three spaces part the entries. A change to what one of these keys does therefore means editing
// 601 in all five lists. 343 "DATUM" is missing from the rows here because it comes in with the
// shared block.
#define WTK_DISPLAY_IT                                                                                          \
  WTK_DISPLAY_COMMON, {349, "DETTAGLIO CARTA"}, {391, "Zone ancoraggio"}, {702, "Cavi"}, {419, "Limiti carte"}, \
      {396, "Confini intern."}, {703, "Punti cospicui"}, {345, "Settori luce"}, {397, "Natura fondale"},        \
      {417, "Altri elementi"}, {705, "Condotte, ponti"}, {388, "Rotte racc."}, {706, "Ristoranti-Bar"},         \
      {704, "Servizi nautici"}, {346, "Scandagli"}, {339, "CODICE"}, {340, "DATA ED."}, {341, "DATA AGG."},     \
      {342, "NOME CARTA"}, {456, "Terra"}, {601, "ENT: Fonti   ZOOM+/-: Pagina   CLR: Esci"},                   \
      {602, "CARTE NAUTICHE DI ORIGINE"}, {603, "IDENTIFICAZIONE : "}, {604, "ENTE EMITTENTE: "},               \
  {                                                                                                             \
    605, "DATA E N. EDIZIONE : "                                                                                \
  }
