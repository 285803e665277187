// Texts of the data windows (navigation, trip, plan-status, range and
// ship-information windows), by language-string id, in English, French,
// Spanish, German and Italian; the other languages show the English texts.
#pragma once

// Builds each language's run of {id, text} initializers from two parts: 14 rows that read alike in
// the five languages, and 28 rows of the language's own. Each language macro names this block
// first and writes the comma after it, because the block ends without one. The name is expanded
// only where a language macro is used, so this definition has to be in force there. A row that
// stops being the same everywhere has to leave this block and go into all five lists. Id 15 is a
// single space, not an empty text.
#define WTK_DATAWIN_SAME                                                                                    \
  {15, " "}, {38, "Dist."}, {50, "m"}, {95, "COG"}, {96, "SOG"}, {110, "GMT"}, {172, "OVZ"}, {378, "dLAT"}, \
      {379, "dLON"}, {383, "Max"}, {423, "km/h"}, {424, "mph"}, {425, "EV"},                                \
  {                                                                                                         \
    711, "M"                                                                                                \
  }

// The shared rows end at 711 and these start again at 36, so the joined list of 42 rows is not in
// ascending order. Ids 711 and 712 match the first letters of 37 and 36, "M" for Magnetic and "T"
// for True. "M" fits the word in all five languages and can be shared, while the other letter
// differs and is set in each list.
#define WTK_DATAWIN_EN                                                                                                \
  WTK_DATAWIN_SAME, {36, "True"}, {37, "Magnetic"}, {40, "Time"}, {44, "END"}, {45, "SHIP"}, {46, "CURSOR"},          \
      {53, "kts"}, {63, "DELETE"}, {299, "MAG. VAR."}, {355, "SHIP POSITION"}, {356, "LATITUDE"}, {357, "LONGITUDE"}, \
      {376, "MOVE WP"}, {377, "CALIBRATION"}, {497, "Datum:Unknown"}, {551, "BEARING"}, {555, "TO"}, {556, "at"},     \
      {557, "START TRIP"}, {558, "TRIP DIST"}, {559, "Aver."}, {560, "TRIP SPEED"}, {561, "SPEED"}, {562, "COURSE"},  \
      {566, "TIME"}, {567, "<CLR> = Reset"}, {712, "T"},                                                              \
  {                                                                                                                   \
    729, "TOTAL"                                                                                                      \
  }

// 40 and 566 are both "time" in English but part here: "Temps" is time in general and "HEURE" the
// time of day, so one id cannot stand in for the other. 562 "ROUTE" means the course steered, not
// a stored route. The texts are plain ASCII, without accents.
#define WTK_DATAWIN_FR                                                                                             \
  WTK_DATAWIN_SAME, {36, "Vrai"}, {37, "Magnetique"}, {40, "Temps"}, {44, "FIN"}, {45, "BATEAU"}, {46, "CURSEUR"}, \
      {53, "nds"}, {63, "EFFACER"}, {299, "DECL. MAG."}, {355, "POSITION BATEAU"}, {356, "LATITUDE"},              \
      {357, "LONGITUDE"}, {376, "DEPL. WP"}, {377, "CALIBRAGE"}, {497, "Datum:Inconnu"}, {551, "RELEVEMENT"},      \
      {555, "AU"}, {556, "a"}, {557, "DEBUT TRAJET"}, {558, "DIST. TRAJET"}, {559, "Moy."}, {560, "VIT. TRAJET"},  \
      {561, "VITESSE"}, {562, "ROUTE"}, {566, "HEURE"}, {567, "<CLR> = RAZ"}, {712, "V"},                          \
  {                                                                                                                \
    729, "TOTAL"                                                                                                   \
  }

// "DEMORA" in 551 is the seaman's word for a bearing, not a delay. 497 is cut to "Datum:Descon."
// and so has 13 characters, just as many as "Datum:Unknown"; none of the five versions is longer.
#define WTK_DATAWIN_ES                                                                                                \
  WTK_DATAWIN_SAME, {36, "Verdadero"}, {37, "Magnetico"}, {40, "Tiempo"}, {44, "FIN"}, {45, "BARCO"}, {46, "CURSOR"}, \
      {53, "nudos"}, {63, "BORRAR"}, {299, "DECL. MAG."}, {355, "POSICION BARCO"}, {356, "LATITUD"},                  \
      {357, "LONGITUD"}, {376, "MOVER WP"}, {377, "CALIBRACION"}, {497, "Datum:Descon."}, {551, "DEMORA"},            \
      {555, "AL"}, {556, "a"}, {557, "INICIO VIAJE"}, {558, "DIST. VIAJE"}, {559, "Med."}, {560, "VEL. VIAJE"},       \
      {561, "VELOCIDAD"}, {562, "RUMBO"}, {566, "HORA"}, {567, "<CLR> = Borrar"}, {712, "V"},                         \
  {                                                                                                                   \
    729, "TOTAL"                                                                                                      \
  }

// Umlauts are spelled out, as in "LOESCHEN" and "LAENGE", which keeps this list plain ASCII.
// "FAHRT" alone in 561 is the nautical word for speed, whereas in 557 and 558 the same word means
// the trip. 712 is "R" to go with "Rechtweisend" in 36.
#define WTK_DATAWIN_DE                                                                                                 \
  WTK_DATAWIN_SAME, {36, "Rechtweisend"}, {37, "Missweisend"}, {40, "Zeit"}, {44, "ENDE"}, {45, "SCHIFF"},             \
      {46, "CURSOR"}, {53, "kn"}, {63, "LOESCHEN"}, {299, "MISSWEIS."}, {355, "SCHIFFSPOSITION"}, {356, "BREITE"},     \
      {357, "LAENGE"}, {376, "WP VERSCH."}, {377, "KALIBRIERUNG"}, {497, "Datum:Unbek."}, {551, "PEILUNG"},            \
      {555, "ZUM"}, {556, "um"}, {557, "FAHRTBEGINN"}, {558, "FAHRTSTRECKE"}, {559, "Mittel"}, {560, "FAHRT-GESCHW."}, \
      {561, "FAHRT"}, {562, "KURS"}, {566, "ZEIT"}, {567, "<CLR> = Reset"}, {712, "R"},                                \
  {                                                                                                                    \
    729, "GESAMT"                                                                                                      \
  }

// 40 "Tempo" and 566 "ORA" part general time from the time of day, as the French and Spanish lists
// do. In 567 the key name <CLR> stays untranslated in every language; only the word after the
// equals sign changes.
#define WTK_DATAWIN_IT                                                                                                 \
  WTK_DATAWIN_SAME, {36, "Vero"}, {37, "Magnetico"}, {40, "Tempo"}, {44, "FINE"}, {45, "BARCA"}, {46, "CURSORE"},      \
      {53, "nodi"}, {63, "CANCELLA"}, {299, "DECL. MAG."}, {355, "POSIZIONE BARCA"}, {356, "LATITUDINE"},              \
      {357, "LONGITUDINE"}, {376, "SPOSTA WP"}, {377, "CALIBRAZIONE"}, {497, "Datum:Ignoto"}, {551, "RILEVAMENTO"},    \
      {555, "AL"}, {556, "a"}, {557, "INIZIO VIAGGIO"}, {558, "DIST. VIAGGIO"}, {559, "Media"}, {560, "VEL. VIAGGIO"}, \
      {561, "VELOCITA"}, {562, "ROTTA"}, {566, "ORA"}, {567, "<CLR> = Azzera"}, {712, "V"},                            \
  {                                                                                                                    \
    729, "TOTALE"                                                                                                      \
  }
