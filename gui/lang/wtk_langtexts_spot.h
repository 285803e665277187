// Texts of the spot windows over the chart: the hint line of a picked
// port, tide or current station or AIS target, and the titles and units of
// the tide and current pop-up, by language-string id.
#pragma once

// Supplies six id and text pairs per language as a run of brace initialisers without a closing
// comma, ready to stand among other entries of a table. The ids are the same in all five macros.
// Texts 78 and 795 are in capitals and 384 and 385 in mixed case, a split that the translations
// keep. The key is written as the literal characters <ENT>, which are part of the text.
#define WTK_SPOT_EN                                                                                            \
  {51, "ft"}, {52, "fa"}, {78, "PRESS <ENT> TO SHOW PORT SERVICES"}, {384, "Press <ENT> For Tide Prediction"}, \
      {385, "Press <ENT> For Current Prediction"},                                                             \
  {                                                                                                            \
    795, "PRESS <ENT> TO SHOW AIS INFO"                                                                        \
  }
// A hex escape takes in every hex digit that follows it. The last "e" of 384 therefore stands in a
// literal of its own: joined up, \xE9e would be read as the single value 0xE9E, too big for a
// char. The compiler joins the two pieces after reading the escapes. In 385 a space ends the word,
// so no split is needed.
#define WTK_SPOT_FR                                         \
  {51, "pi"}, {52, "br"}, {78, "<ENT> : SERVICES DU PORT"}, \
      {384,                                                 \
       "<ENT> : pr\xE9vision de mar\xE9"                    \
       "e"},                                                \
      {385, "<ENT> : pr\xE9vision de courant"},             \
  {                                                         \
    795, "<ENT> : INFOS AIS"                                \
  }
// The units 51 and 52 have two characters in all five languages.
#define WTK_SPOT_ES                                                                               \
  {51, "ft"}, {52, "br"}, {78, "PULSE <ENT> PARA SERVICIOS"}, {384, "Pulse <ENT> para la marea"}, \
      {385, "Pulse <ENT> para la corriente"},                                                     \
  {                                                                                               \
    795, "PULSE <ENT> PARA INFO AIS"                                                              \
  }
// \xF6 can be followed directly by "m", which is not a hex digit.
#define WTK_SPOT_DE                                                                                  \
  {51, "ft"}, {52, "fa"}, {78, "<ENT> ZEIGT HAFENDIENSTE"}, {384, "<ENT> zeigt Gezeitenvorhersage"}, \
      {385, "<ENT> zeigt Str\xF6mungsvorhersage"},                                                   \
  {                                                                                                  \
    795, "<ENT> ZEIGT AIS-INFO"                                                                      \
  }
// 52 is "bs" here, against "br" in French and Spanish.
#define WTK_SPOT_IT                                                                                 \
  {51, "ft"}, {52, "bs"}, {78, "PREMI <ENT> PER SERVIZI PORTO"}, {384, "Premi <ENT> per la marea"}, \
      {385, "Premi <ENT> per la corrente"},                                                         \
  {                                                                                                 \
    795, "PREMI <ENT> PER INFO AIS"                                                                 \
  }
