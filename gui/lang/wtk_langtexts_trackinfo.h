// Texts of the track-info menu, the track name editor and the route
// sub-menu, by language-string id.
#pragma once

// Supplies six id and text pairs per language for a table of strings, with the same ids in each
// macro and no comma after the last pair. The entries run from high ids to low ones, so their
// order says nothing about a sorted table. 749 names the keys inside its text, so it has to change
// along with the keys that the editor obeys.
#define WTK_TRACKINFO_EN                                                                                         \
  {763, "Rename"}, {759, "Track Data"}, {756, "Delete"}, {751, "TRACK NAME"}, {749, "UP/DOWN letter, ENT save"}, \
  {                                                                                                              \
    744, "Route Info..."                                                                                         \
  }
// 759 is split after \xE9 because the next letter, "e", is a hex digit and would be taken into the
// escape. The joined text reads as one word followed by "trace", with no space added at the seam.
#define WTK_TRACKINFO_FR                                                             \
  {763, "Renommer"},                                                                 \
      {759,                                                                          \
       "Donn\xE9"                                                                    \
       "es trace"},                                                                  \
      {756, "Effacer"}, {751, "NOM DE TRACE"}, {749, "HAUT/BAS lettre, ENT valide"}, \
  {                                                                                  \
    744, "Info route..."                                                             \
  }
// 749 shortens the key names to "ARR/ABA", while the longer hint 289 of the track texts spells
// them "ARRIBA/ABAJO".
#define WTK_TRACKINFO_ES                                                            \
  {763, "Renombrar"}, {759, "Datos traza"}, {756, "Borrar"}, {751, "NOMBRE TRAZA"}, \
      {749, "ARR/ABA letra, ENT guarda"},                                           \
  {                                                                                 \
    744, "Info ruta..."                                                             \
  }
// 749 takes 27 characters here, as in French, against 24 in English.
#define WTK_TRACKINFO_DE                                                           \
  {763, "Umbenennen"}, {759, "Spurdaten"}, {756, "L\xF6schen"}, {751, "SPURNAME"}, \
      {749, "AUF/AB Zeichen, ENT sichern"},                                        \
  {                                                                                \
    744, "Routeninfo..."                                                           \
  }
// "rotta" in 744 means the route; the track texts use the same word for the course in 667.
#define WTK_TRACKINFO_IT                                                              \
  {763, "Rinomina"}, {759, "Dati traccia"}, {756, "Cancella"}, {751, "NOME TRACCIA"}, \
      {749, "SU/GIU lettera, ENT salva"},                                             \
  {                                                                                   \
    744, "Info rotta..."                                                              \
  }
