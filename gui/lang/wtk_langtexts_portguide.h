// Texts of the port guide: the menu labels (433-435, 453), the labels of
// the service categories (438-440, 449, 450; "Other" is 441 of the menus), the empty-item lines of the
// photo index and the pilot book (451, 452), and the labels of the service
// details panel (454, 475; "Distance" is 552 of the route info), and the
// photo viewer's help strip (291).
#pragma once

// Supplies the port guide's menu, category, empty-list and detail-panel texts, plus the photo
// viewer's key help, as one pair list per language. The five lists carry the same 14 ids in the
// same order, which is by use and not by number: 453 stands between 435 and 438. Two texts of the
// guide live in other sets, so changing the wording here does not reach them. In 291 the three
// hints are held apart by runs of three spaces inside a single string, and a translation has to
// keep that spacing itself.
#define WTK_PORTGUIDE_EN                                                                                              \
  {291, "ARROWS: Move   ZOOM+/-: Size   CLR: Exit"}, {433, "Ports"}, {434, "Photos"}, {435, "Pilots"}, {453, "Info"}, \
      {438, "Dockage"}, {439, "Services"}, {440, "Supplies"}, {449, "Fuel"}, {450, "Repair"},                         \
      {451, "No Photo present!"}, {452, "No Pilot books present!"}, {454, "Add:"},                                    \
  {                                                                                                                   \
    475, "Tel:"                                                                                                       \
  }
// In 291 the C after \xC8 is written as its own escape, \x43, because a plain C is a hex digit and
// would make the code \xC8C, or 3212, beyond a char. The backslash of the second escape ends the
// first, and the H ends the second, giving FLÈCHES. This does the same job as cutting the literal
// in two. ZOOM+/- and CLR stay as they are in the five languages; only the words around them are
// translated.
#define WTK_PORTGUIDE_FR                                                                                            \
  {291, "FL\xC8\x43HES: D\xE9placer   ZOOM+/-: Taille   CLR: Sortie"}, {433, "Ports"}, {434, "Photos"},             \
      {435, "Pilotes"}, {453, "Infos"}, {438, "Amarrage"}, {439, "Services"}, {440, "Fournitures"},                 \
      {449, "Carburant"}, {450, "R\xE9paration"}, {451, "Pas de photo !"}, {452, "Pas d'instructions nautiques !"}, \
      {454, "Adr:"},                                                                                                \
  {                                                                                                                 \
    475, "T\xE9l:"                                                                                                  \
  }
// \xA1 is the opening exclamation mark of 451 and 452; the N after it is not a hex digit, so the
// literals need no cut. 454 is the short form of the word for address, as in the other languages,
// where the English "Add:" could be misread as a command when translating.
#define WTK_PORTGUIDE_ES                                                                                            \
  {291, "FLECHAS: Mover   ZOOM+/-: Tama\xF1o   CLR: Salir"}, {433, "Puertos"}, {434, "Fotos"}, {435, "Derroteros"}, \
      {453, "Info"}, {438, "Amarre"}, {439, "Servicios"}, {440, "Suministros"}, {449, "Combustible"},               \
      {450, "Reparaci\xF3n"}, {451, "\xA1No hay fotos!"}, {452, "\xA1No hay derroteros!"}, {454, "Dir:"},           \
  {                                                                                                                 \
    475, "Tel:"                                                                                                     \
  }
// Three texts are cut where a hex digit follows an escape. In 291, \xF6 is ended by the next
// backslash, but \xDF would take in the e and become \xDFe, or 3582. In 433, \xE4 would take in
// both f and e and become \xE4fe, and in 452 \xFC would take in the c. 440 needs no cut, as t is
// not a hex digit. Joining the pieces while reformatting would bring these overlong escapes back.
#define WTK_PORTGUIDE_DE                                                                                          \
  {291,                                                                                                           \
   "PFEILE: Bewegen   ZOOM+/-: Gr\xF6\xDF"                                                                        \
   "e   CLR: Ende"},                                                                                              \
      {433,                                                                                                       \
       "H\xE4"                                                                                                    \
       "fen"},                                                                                                    \
      {434, "Fotos"}, {435, "Lotsen"}, {453, "Info"}, {438, "Liegeplatz"}, {439, "Dienste"}, {440, "Vorr\xE4te"}, \
      {449, "Treibstoff"}, {450, "Reparatur"}, {451, "Keine Fotos!"},                                             \
      {452,                                                                                                       \
       "Keine Hafenhandb\xFC"                                                                                     \
       "cher!"},                                                                                                  \
      {454, "Adr:"},                                                                                              \
  {                                                                                                               \
    475, "Tel:"                                                                                                   \
  }
// This list is plain ASCII. 450 is plural here while the other languages use the singular, and 503
// of the goto-nearest texts has the same word under its own id, so each is edited separately.
#define WTK_PORTGUIDE_IT                                                                                        \
  {291, "FRECCE: Sposta   ZOOM+/-: Dimensione   CLR: Esci"}, {433, "Porti"}, {434, "Foto"}, {435, "Portolani"}, \
      {453, "Info"}, {438, "Ormeggio"}, {439, "Servizi"}, {440, "Forniture"}, {449, "Carburante"},              \
      {450, "Riparazioni"}, {451, "Nessuna foto!"}, {452, "Nessun portolano!"}, {454, "Ind:"},                  \
  {                                                                                                             \
    475, "Tel:"                                                                                                 \
  }
