// Texts of the port guide's pilot-book window and port photos, by language.
#pragma once

// Holds the four button and caption texts of the pilot-book and photo windows, as a pair list for
// each language.
#define WTK_PILOT_EN \
  {442, "Index"}, {443, "Next"}, {444, "Previous"}, { 474, "Photo" }

// 444 is cut after both accented letters, since c and d are hex digits: uncut, the escapes would
// be read as \xE9c and \xE9de, too large for a char.
#define WTK_PILOT_FR                \
  {442, "Index"}, {443, "Suivant"}, \
      {444,                         \
       "Pr\xE9"                     \
       "c\xE9"                      \
       "dent"},                     \
  {                                 \
    474, "Photo"                    \
  }

#define WTK_PILOT_ES \
  {442, "Indice"}, {443, "Siguiente"}, {444, "Anterior"}, { 474, "Foto" }

// The cut in 444 keeps the c out of the escape \xFC; the k after it would have ended it too late.
#define WTK_PILOT_DE               \
  {442, "Index"}, {443, "Weiter"}, \
      {444,                        \
       "Zur\xFC"                   \
       "ck"},                      \
  {                                \
    474, "Foto"                    \
  }

#define WTK_PILOT_IT \
  {442, "Indice"}, {443, "Avanti"}, {444, "Indietro"}, { 474, "Foto" }
