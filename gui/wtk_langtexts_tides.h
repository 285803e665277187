// Texts of the tide, current, Set Date and general-information windows, by
// language-string id.
#pragma once

// Gives each of five languages the same 26 string ids with their texts, one macro a language. A
// macro expands to bare {id, text} pairs with commas between them but none after the last, so the
// table that uses it supplies the outer braces and the comma before whatever follows. The ids
// stand in rising order with gaps, and the same order in each macro makes a missing translation
// easy to spot. An id added here needs a row in the other four as well.
#define WTK_TIDES_EN                                                                               \
  {283, "TIME"}, {284, "ANGLE"}, {285, "FLOOD"}, {286, "EBB"}, {287, "SLACK"}, {288, "HEIGHT"},     \
  {290, "DATE"}, {297, "MAX"}, {300, "RISE"}, {301, "SET"}, {360, "LOCAL TIME"},                    \
  {373, "HIGH WATER"}, {374, "LOW WATER"}, {498, "INTERPOLATED TIDE"}, {725, "IN"}, {726, "DAY"},   \
  {727, "DAYS"}, {728, "TODAY"}, {762, "at"}, {810, "High"}, {811, "Low"}, {812, "MOON PHASE:"},    \
  {813, "NEW"}, {814, "FIRST QRT"}, {815, "FULL"}, {816, "LAST QRT"}
// Accented letters outside ASCII are written as one byte, here \xE0 for the a with a grave accent,
// not as a UTF-8 pair; the capitals go without accents.
#define WTK_TIDES_FR                                                                               \
  {283, "HEURE"}, {284, "ANGLE"}, {285, "FLOT"}, {286, "JUSANT"}, {287, "ETALE"}, {288, "HAUTEUR"}, \
  {290, "DATE"}, {297, "MAX"}, {300, "LEVER"}, {301, "COUCHER"}, {360, "HEURE LOCALE"},             \
  {373, "PLEINE MER"}, {374, "BASSE MER"}, {498, "MAREE INTERPOLEE"}, {725, "DANS"}, {726, "JOUR"}, \
  {727, "JOURS"}, {728, "AUJOURD'HUI"}, {762, "\xE0"}, {810, "Haute"}, {811, "Basse"},              \
  {812, "PHASE LUNE:"}, {813, "NOUVELLE"}, {814, "PREM. QRT"}, {815, "PLEINE"}, {816, "DERN. QRT"}
// Plain ASCII throughout: ANGULO stands without its accent.
#define WTK_TIDES_ES                                                                               \
  {283, "HORA"}, {284, "ANGULO"}, {285, "FLUJO"}, {286, "REFLUJO"}, {287, "REPUNTE"},               \
  {288, "ALTURA"}, {290, "FECHA"}, {297, "MAX"}, {300, "SALIDA"}, {301, "PUESTA"},                 \
  {360, "HORA LOCAL"}, {373, "PLEAMAR"}, {374, "BAJAMAR"}, {498, "MAREA INTERPOLADA"},              \
  {725, "EN"}, {726, "DIA"}, {727, "DIAS"}, {728, "HOY"}, {762, "a"}, {810, "Alta"}, {811, "Baja"}, \
  {812, "FASE LUNAR:"}, {813, "NUEVA"}, {814, "CUARTO CREC."}, {815, "LLENA"}, {816, "CUARTO MENG."}
// A hex escape takes in every hex digit after it. In H\xD6HE the next letter, H, is not one, so
// the byte ends there; before A to F the literal would have to be split.
#define WTK_TIDES_DE                                                                               \
  {283, "ZEIT"}, {284, "WINKEL"}, {285, "FLUT"}, {286, "EBBE"}, {287, "STILLW."}, {288, "H\xD6HE"}, \
  {290, "DATUM"}, {297, "MAX"}, {300, "AUFG."}, {301, "UNTERG."}, {360, "ORTSZEIT"},                \
  {373, "HOCHWASSER"}, {374, "NIEDRIGWASSER"}, {498, "INTERPOLIERTE TIDE"}, {725, "IN"},           \
  {726, "TAG"}, {727, "TAGEN"}, {728, "HEUTE"}, {762, "bei"}, {810, "Hoch"}, {811, "Tief"},         \
  {812, "MONDPHASE:"}, {813, "NEUMOND"}, {814, "1. VIERTEL"}, {815, "VOLLMOND"}, {816, "3. VIERTEL"}
// The last row has no backslash; a row added below it needs one here.
#define WTK_TIDES_IT                                                                               \
  {283, "ORA"}, {284, "ANGOLO"}, {285, "FLUSSO"}, {286, "RIFLUSSO"}, {287, "STANCA"},               \
  {288, "ALTEZZA"}, {290, "DATA"}, {297, "MAX"}, {300, "SORGE"}, {301, "TRAMONTA"},                \
  {360, "ORA LOCALE"}, {373, "ALTA MAREA"}, {374, "BASSA MAREA"}, {498, "MAREA INTERPOLATA"},       \
  {725, "TRA"}, {726, "GIORNO"}, {727, "GIORNI"}, {728, "OGGI"}, {762, "a"}, {810, "Alta"},         \
  {811, "Bassa"}, {812, "FASE LUNARE:"}, {813, "NUOVA"}, {814, "PRIMO QRT"}, {815, "PIENA"},       \
  {816, "ULTIMO QRT"}
