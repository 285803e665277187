// Texts of the tide, current, Set Date and general-information windows, by
// language-string id.
#pragma once

// Supplies 26 id and text pairs per language, as brace initialisers that the place of use sets
// into a table, adding its own comma after the last one. The ids come from a numbering shared with
// the other text headers: 289, missing between 288 and 290, is the key hint of the track texts,
// and 373 and 374 lie between ids of the simulator notices. A gap in the numbers is therefore not
// a free id. The moon phases run 609, 610, 633 and 694, so they cannot be reached by counting up
// from 609.
#define WTK_TIDES_EN                                                                                           \
  {283, "TIME"}, {284, "ANGLE"}, {285, "FLOOD"}, {286, "EBB"}, {287, "SLACK"}, {288, "HEIGHT"}, {290, "DATE"}, \
      {297, "MAX"}, {300, "RISE"}, {301, "SET"}, {360, "LOCAL TIME"}, {373, "HIGH WATER"}, {374, "LOW WATER"}, \
      {498, "INTERPOLATED TIDE"}, {725, "IN"}, {726, "DAY"}, {727, "DAYS"}, {728, "TODAY"}, {762, "at"},       \
      {606, "High"}, {607, "Low"}, {608, "MOON PHASE:"}, {609, "NEW"}, {610, "FIRST QRT"}, {633, "FULL"},      \
  {                                                                                                            \
    694, "LAST QRT"                                                                                            \
  }
// 762 is the single byte \xE0, the Latin-1 code of "a" with a grave accent, so these texts are one
// byte per character and not UTF-8. The apostrophe in 728 needs no escape inside double quotes. At
// 11 characters that text is more than twice as long as the English "TODAY".
#define WTK_TIDES_FR                                                                                                  \
  {283, "HEURE"}, {284, "ANGLE"}, {285, "FLOT"}, {286, "JUSANT"}, {287, "ETALE"}, {288, "HAUTEUR"}, {290, "DATE"},    \
      {297, "MAX"}, {300, "LEVER"}, {301, "COUCHER"}, {360, "HEURE LOCALE"}, {373, "PLEINE MER"}, {374, "BASSE MER"}, \
      {498, "MAREE INTERPOLEE"}, {725, "DANS"}, {726, "JOUR"}, {727, "JOURS"}, {728, "AUJOURD'HUI"}, {762, "\xE0"},   \
      {606, "Haute"}, {607, "Basse"}, {608, "PHASE LUNE:"}, {609, "NOUVELLE"}, {610, "PREM. QRT"}, {633, "PLEINE"},   \
  {                                                                                                                   \
    694, "DERN. QRT"                                                                                                  \
  }
// 606 and 607 are feminine, to agree with "marea"; the French and Italian pairs are feminine as
// well. The quarter names in 610 and 694 take 12 characters each, against 9 and 8 in English.
#define WTK_TIDES_ES                                                                                                   \
  {283, "HORA"}, {284, "ANGULO"}, {285, "FLUJO"}, {286, "REFLUJO"}, {287, "REPUNTE"}, {288, "ALTURA"}, {290, "FECHA"}, \
      {297, "MAX"}, {300, "SALIDA"}, {301, "PUESTA"}, {360, "HORA LOCAL"}, {373, "PLEAMAR"}, {374, "BAJAMAR"},         \
      {498, "MAREA INTERPOLADA"}, {725, "EN"}, {726, "DIA"}, {727, "DIAS"}, {728, "HOY"}, {762, "a"}, {606, "Alta"},   \
      {607, "Baja"}, {608, "FASE LUNAR:"}, {609, "NUEVA"}, {610, "CUARTO CREC."}, {633, "LLENA"},                      \
  {                                                                                                                    \
    694, "CUARTO MENG."                                                                                                \
  }
// 727 is the dative "TAGEN", which fits after the "IN" of 725, as in "IN 3 TAGEN"; the plain
// plural would be "TAGE". Change 725 and 727 together. In 288 the letter after \xD6 is "H", not a
// hex digit, so the literal needs no split.
#define WTK_TIDES_DE                                                                                                  \
  {283, "ZEIT"}, {284, "WINKEL"}, {285, "FLUT"}, {286, "EBBE"}, {287, "STILLW."}, {288, "H\xD6HE"}, {290, "DATUM"},   \
      {297, "MAX"}, {300, "AUFG."}, {301, "UNTERG."}, {360, "ORTSZEIT"}, {373, "HOCHWASSER"}, {374, "NIEDRIGWASSER"}, \
      {498, "INTERPOLIERTE TIDE"}, {725, "IN"}, {726, "TAG"}, {727, "TAGEN"}, {728, "HEUTE"}, {762, "bei"},           \
      {606, "Hoch"}, {607, "Tief"}, {608, "MONDPHASE:"}, {609, "NEUMOND"}, {610, "1. VIERTEL"}, {633, "VOLLMOND"},    \
  {                                                                                                                   \
    694, "3. VIERTEL"                                                                                                 \
  }
// 726 and 727 are separate singular and plural words, "GIORNO" and "GIORNI", since the ending
// changes and no common suffix could be added.
#define WTK_TIDES_IT                                                                                                   \
  {283, "ORA"}, {284, "ANGOLO"}, {285, "FLUSSO"}, {286, "RIFLUSSO"}, {287, "STANCA"}, {288, "ALTEZZA"}, {290, "DATA"}, \
      {297, "MAX"}, {300, "SORGE"}, {301, "TRAMONTA"}, {360, "ORA LOCALE"}, {373, "ALTA MAREA"}, {374, "BASSA MAREA"}, \
      {498, "MAREA INTERPOLATA"}, {725, "TRA"}, {726, "GIORNO"}, {727, "GIORNI"}, {728, "OGGI"}, {762, "a"},           \
      {606, "Alta"}, {607, "Bassa"}, {608, "FASE LUNARE:"}, {609, "NUOVA"}, {610, "PRIMO QRT"}, {633, "PIENA"},        \
  {                                                                                                                    \
    694, "ULTIMO QRT"                                                                                                  \
  }
