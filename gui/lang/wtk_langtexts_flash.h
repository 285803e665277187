// Texts of the notices that a file the plotter keeps in flash was found
// damaged at start (a saved copy of the user's data, the world base map),
// by language-string id.
#pragma once

// Gives the wording of the damage notices as {id, text} pairs, with the same seven ids in the same
// order for each language. The texts work as pieces: 366 ends in a colon and leaves room for an
// outcome from 367 to 370, and 380 ends in a comma that 381 completes. That punctuation is part of
// the text, so code that puts the pieces together must not add its own. The outcomes start in
// lower case in English because they continue a phrase.
#define WTK_FLASH_EN                                                                                                 \
  {366, "Saved data damaged:"}, {367, "older copy restored"}, {368, "settings and route lost"}, {369, "marks lost"}, \
      {370, "tracks lost"}, {380, "World map damaged,"},                                                             \
  {                                                                                                                  \
    381, "not shown"                                                                                                 \
  }
// Id 366 is built from four literals, since three of its \xE9 bytes are followed by an e, which
// would turn the escape into 0xE9E. The \xEE before m stays unsplit because m is not a hex digit.
// Id 381 is feminine to agree with "Carte" in 380, so changing the noun there means changing the
// ending here. The space before the colon in 366 is French usage and belongs to the text.
#define WTK_FLASH_FR                                                                           \
  {366,                                                                                        \
   "Donn\xE9"                                                                                  \
   "es sauv\xE9"                                                                               \
   "es ab\xEEm\xE9"                                                                            \
   "es :"},                                                                                    \
      {367,                                                                                    \
       "copie pr\xE9"                                                                          \
       "c\xE9"                                                                                 \
       "dente restaur\xE9"                                                                     \
       "e"},                                                                                   \
      {368, "r\xE9glages et route perdus"}, {369, "marques perdues"}, {370, "traces perdues"}, \
      {380,                                                                                    \
       "Carte du monde ab\xEEm\xE9"                                                            \
       "e,"},                                                                                  \
  {                                                                                            \
    381, "non affich\xE9"                                                                      \
         "e"                                                                                   \
  }
// Ids 366 and 380 are split after \xF1 because the next letters, a and d, are both hex digits: in
// one piece the escape would read as 0xF1AD. Id 381 is masculine to agree with "Mapa" in 380,
// where the French and Italian lists use a feminine form.
#define WTK_FLASH_ES                                                                                  \
  {366,                                                                                               \
   "Datos guardados da\xF1"                                                                           \
   "ados:"},                                                                                          \
      {367, "copia anterior restaurada"}, {368, "ajustes y ruta perdidos"}, {369, "marcas perdidas"}, \
      {370, "trazas perdidas"},                                                                       \
      {380,                                                                                           \
       "Mapa mundial da\xF1"                                                                          \
       "ado,"},                                                                                       \
  {                                                                                                   \
    381, "no mostrado"                                                                                \
  }
// The \xC4 that opens 367 can stay in one literal because l is not a hex digit, but 380 has to be
// split, as \xE4 before d would read as 0xE4D. Id 381 does not change with the noun, so 380 can be
// reworded without touching it.
#define WTK_FLASH_DE                                                                                            \
  {366, "Gespeicherte Daten defekt:"}, {367, "\xC4ltere Kopie geladen"}, {368, "Einstell. und Route verloren"}, \
      {369, "Marken verloren"}, {370, "Tracks verloren"},                                                       \
      {380,                                                                                                     \
       "Weltkarte besch\xE4"                                                                                    \
       "digt,"},                                                                                                \
  {                                                                                                             \
    381, "nicht angezeigt"                                                                                      \
  }
// These texts are plain ASCII, so no literal needs splitting. The endings still tie the pieces
// together: "danneggiati" in 366 agrees with "Dati", and "mostrata" in 381 agrees with "Mappa" in
// 380.
#define WTK_FLASH_IT                                                                                               \
  {366, "Dati salvati danneggiati:"}, {367, "copia precedente ripristinata"}, {368, "impostazioni e rotta perse"}, \
      {369, "marcatori persi"}, {370, "tracce perse"}, {380, "Mappa mondiale danneggiata,"},                       \
  {                                                                                                                \
    381, "non mostrata"                                                                                            \
  }
