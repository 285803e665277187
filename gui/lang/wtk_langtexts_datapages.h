// Texts of the sailing, satellites and runway pages, by language-string id.
#pragma once

// Supplies one run of {id, text} initializers per language, five in all, each complete in itself
// and carrying the same 15 ids in the same order. An id added to or dropped from one list has to
// be treated alike in the other four, or the languages no longer cover the same texts. The order
// is not ascending, since 715 stands between 94 and 359, and 767 has no row between 766 and 768,
// so a text has to be found by its id and not by its position. The runs end without a comma, which
// leaves the separator to the place of use.
#define WTK_DATAPAGES_EN                                                                                          \
  {94, "ALTITUDE"}, {715, "TRUE WIND"}, {359, "NO TARGET WAYPOINT"}, {363, "Searching satellites"},               \
      {364, "Poor GPS coverage"}, {382, "TIME"}, {548, "LIM"}, {713, "XTD"}, {714, "STEER"}, {766, "GPS FIX OK"}, \
      {768, "GPS FIX OK - 2D"}, {769, "GPS FIX OK - 2D DIFF."}, {770, "GPS FIX OK - 3D"},                         \
      {771, "GPS FIX OK - 3D DIFF."},                                                                             \
  {                                                                                                               \
    772, "GPS FIX OK - DIFF"                                                                                      \
  }
// The fix-state texts, 766 and 768 to 772, are whole phrases and not a stem plus a suffix, so a
// new wording of the stem has to be made in all six rows. They are the widest here: "POINT GPS OK
// - 3D DIFF." takes 23 characters where the English text takes 21, which matters wherever the
// space for it is fixed.
#define WTK_DATAPAGES_FR                                                                                               \
  {94, "ALTITUDE"}, {715, "VENT VRAI"}, {359, "PAS DE WAYPOINT CIBLE"}, {363, "Recherche satellites"},                 \
      {364, "Couverture GPS faible"}, {382, "TEMPS"}, {548, "LIM"}, {713, "XTD"}, {714, "BARRER"},                     \
      {766, "POINT GPS OK"}, {768, "POINT GPS OK - 2D"}, {769, "POINT GPS OK - 2D DIFF."}, {770, "POINT GPS OK - 3D"}, \
      {771, "POINT GPS OK - 3D DIFF."},                                                                                \
  {                                                                                                                    \
    772, "POINT GPS OK - DIFF"                                                                                         \
  }
// The \xE9 in 363 is a single byte, the Latin-1 code of the accented e. A hex escape runs on for
// as long as hex digits follow, and here the letter l ends it. "DIF." with one F keeps 769 and 771
// at 21 characters, as long as the English rows.
#define WTK_DATAPAGES_ES                                                                                          \
  {94, "ALTITUD"}, {715, "VIENTO REAL"}, {359, "SIN WAYPOINT DESTINO"}, {363, "Buscando sat\xE9lites"},           \
      {364, "Cobertura GPS pobre"}, {382, "TIEMPO"}, {548, "LIM"}, {713, "XTD"}, {714, "GOBERNAR"},               \
      {766, "FIJO GPS OK"}, {768, "FIJO GPS OK - 2D"}, {769, "FIJO GPS OK - 2D DIF."}, {770, "FIJO GPS OK - 3D"}, \
      {771, "FIJO GPS OK - 3D DIF."},                                                                             \
  {                                                                                                               \
    772, "FIJO GPS OK - DIF"                                                                                      \
  }
// In 94 the second H ends the escape \xD6, because H is not a hex digit, so the word is four
// characters long. The fix-state rows 766 to 772 repeat the English texts word for word, yet they
// have to stand here too, since this list takes nothing over from the English one.
#define WTK_DATAPAGES_DE                                                                                       \
  {94, "H\xD6HE"}, {715, "WAHRER WIND"}, {359, "KEIN ZIEL-WEGPUNKT"}, {363, "Suche Satelliten"},               \
      {364, "Schwacher GPS-Empfang"}, {382, "ZEIT"}, {548, "LIM"}, {713, "XTD"}, {714, "STEUERN"},             \
      {766, "GPS FIX OK"}, {768, "GPS FIX OK - 2D"}, {769, "GPS FIX OK - 2D DIFF."}, {770, "GPS FIX OK - 3D"}, \
      {771, "GPS FIX OK - 3D DIFF."},                                                                          \
  {                                                                                                            \
    772, "GPS FIX OK - DIFF"                                                                                   \
  }
// 359 says just "no waypoint", without a word for target, and so is shorter than the English text.
// "LIM" and "XTD" are the same in all five lists but are written out in each, as these pages have
// no shared block of rows.
#define WTK_DATAPAGES_IT                                                                                               \
  {94, "ALTITUDINE"}, {715, "VENTO REALE"}, {359, "NESSUN WAYPOINT"}, {363, "Ricerca satelliti"},                      \
      {364, "Copertura GPS scarsa"}, {382, "TEMPO"}, {548, "LIM"}, {713, "XTD"}, {714, "TIMONE"}, {766, "FIX GPS OK"}, \
      {768, "FIX GPS OK - 2D"}, {769, "FIX GPS OK - 2D DIFF."}, {770, "FIX GPS OK - 3D"},                              \
      {771, "FIX GPS OK - 3D DIFF."},                                                                                  \
  {                                                                                                                    \
    772, "FIX GPS OK - DIFF"                                                                                           \
  }
