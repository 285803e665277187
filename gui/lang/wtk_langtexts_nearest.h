// Texts of goto nearest and the range-and-bearing jump: the built-in
// service names of the goto-nearest menu, its "no database" message and
// the range label of the range-and-bearing dialog, by language-string id.
#pragma once

// Supplies the goto-nearest and range-and-bearing texts as five macros, one per language, each a
// run of {id, text} pairs. A macro has no outer braces and no comma after its last pair, so it is
// spliced into an initializer list and the user writes the comma between two macros. The five hold
// the same 13 ids in the same order, and a pair added to one needs its counterpart in the other
// four to keep them matched.
#define WTK_NEAREST_EN                                                                                        \
  {109, "No Port Services !"}, {281, "TIDE"}, {282, "CURRENT"}, {344, "PORT"}, {500, "Fuel"}, {501, "Water"}, \
      {502, "Other Utilities"}, {503, "Repair Services"}, {504, "General Services"}, {505, "First Aid"},      \
      {506, "Other Information"}, {732, "Other..."},                                                          \
  {                                                                                                           \
    733, "RANGE"                                                                                              \
  }
// Accented letters are written as hex escapes of their Latin-1 codes, so the bytes do not depend
// on the encoding of the source file: \xE9 is one byte, where a raw letter saved as UTF-8 would
// give two. An escape runs on for as long as hex digits follow; here s, p, n and r end it.
#define WTK_NEAREST_FR                                                                                        \
  {109, "Aucun service portuaire !"}, {281, "MAREE"}, {282, "COURANT"}, {344, "PORT"}, {500, "Carburant"},    \
      {501, "Eau"}, {502, "Autres commodit\xE9s"}, {503, "R\xE9parations"}, {504, "Services g\xE9n\xE9raux"}, \
      {505, "Premiers secours"}, {506, "Autres informations"}, {732, "Autres..."},                            \
  {                                                                                                           \
    733, "DISTANCE"                                                                                           \
  }
// The only escape is \xF3 in 506, ended by the n after it. 500 has the same wording as 449 of the
// port guide but is a separate entry, so rewording one leaves the other as it was.
#define WTK_NEAREST_ES                                                                                            \
  {109, "Sin servicios portuarios !"}, {281, "MAREA"}, {282, "CORRIENTE"}, {344, "PUERTO"}, {500, "Combustible"}, \
      {501, "Agua"}, {502, "Otros suministros"}, {503, "Reparaciones"}, {504, "Servicios generales"},             \
      {505, "Primeros auxilios"}, {506, "Otra informaci\xF3n"}, {732, "Otros..."},                                \
  {                                                                                                               \
    733, "DISTANCIA"                                                                                              \
  }
// 733 reads DISTANZ here, while the man-overboard label 739 reads ENTFERNUNG, although English has
// RANGE for both. The two ids therefore can't stand in for each other. In 282 the M ends the
// escape \xD6.
#define WTK_NEAREST_DE                                                                                         \
  {109, "Keine Hafendienste !"}, {281, "GEZEITEN"}, {282, "STR\xD6MUNG"}, {344, "HAFEN"}, {500, "Treibstoff"}, \
      {501, "Wasser"}, {502, "Weitere Versorgung"}, {503, "Reparaturen"}, {504, "Allgemeine Dienste"},         \
      {505, "Erste Hilfe"}, {506, "Weitere Informationen"}, {732, "Andere..."},                                \
  {                                                                                                            \
    733, "DISTANZ"                                                                                             \
  }
// These texts are plain ASCII, so no escapes are needed; an accented letter added later should
// follow the hex form of the other languages.
#define WTK_NEAREST_IT                                                                                         \
  {109, "Nessun servizio portuale !"}, {281, "MAREA"}, {282, "CORRENTE"}, {344, "PORTO"}, {500, "Carburante"}, \
      {501, "Acqua"}, {502, "Altre utenze"}, {503, "Riparazioni"}, {504, "Servizi generali"},                  \
      {505, "Pronto soccorso"}, {506, "Altre informazioni"}, {732, "Altri..."},                                \
  {                                                                                                            \
    733, "DISTANZA"                                                                                            \
  }
