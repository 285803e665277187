// Texts of the network address and ping windows, of the barometer page and
// of the notice that the shared route did not reach a plotter, by
// language-string id.
#pragma once

// Provides the wording for the network, ping and barometer displays as one pair list per language,
// ready to be placed inside a table's braces. The pairs are grouped by use, not sorted: 427 comes
// before 309 and 171, so code that needs ascending ids has to sort them first. 487 and 488 are two
// halves of one sentence, "Route not sent" and "to a plotter", and have to be translated together.
// 428 is the start of an address, ends in its dot and is the same in the five languages.
#define WTK_NETWORK_EN                                                                                               \
  {427, "SET IP ADDRESS"}, {309, "NETWORK"}, {310, "Show Info"}, {171, "Ping"}, {512, "Automatic"}, {513, "Manual"}, \
      {426, "Plotter"}, {428, "192.168."}, {311, "Address"}, {312, "BAROMETER"}, {313, "Forecast"}, {314, "mbar"},   \
      {487, "Route not sent"},                                                                                       \
  {                                                                                                                  \
    488, "to a plotter"                                                                                              \
  }
// The text of 487 is cut in two after \xE9 because the next letter, e, is itself a hex digit.
// Written in one piece, the escape would be read as \xE9e, or 3742, which does not fit in a char.
// The compiler joins the two literals again, so the pair still holds one string. In 488 the space
// ends \xE0, so no cut is needed.
#define WTK_NETWORK_FR                                                                                   \
  {427, "ADRESSE IP"}, {309, "R\xC9SEAU"}, {310, "Afficher infos"}, {171, "Ping"}, {512, "Automatique"}, \
      {513, "Manuelle"}, {426, "Traceur"}, {428, "192.168."}, {311, "Adresse"}, {312, "BAROM\xC8TRE"},   \
      {313, "Pr\xE9vision"}, {314, "mbar"},                                                              \
      {487,                                                                                              \
       "Route non envoy\xE9"                                                                             \
       "e"},                                                                                             \
  {                                                                                                      \
    488, "\xE0 un traceur"                                                                               \
  }
// The escapes here are followed by N, t, n or M, none of them a hex digit, so the literals can
// stay whole. 512 has the feminine form, in agreement with the word used in 311; a change of that
// noun may call for a change here too.
#define WTK_NETWORK_ES                                                                                               \
  {427, "DIRECCI\xD3N IP"}, {309, "RED"}, {310, "Ver info"}, {171, "Ping"}, {512, "Autom\xE1tica"}, {513, "Manual"}, \
      {426, "Plotter"}, {428, "192.168."}, {311, "Direcci\xF3n"}, {312, "BAR\xD3METRO"}, {313, "Previsi\xF3n"},      \
      {314, "mbar"}, {487, "Ruta no enviada"},                                                                       \
  {                                                                                                                  \
    488, "a un plotter"                                                                                              \
  }
// 488 carries its own preposition and article, "an einen", so that it reads on from 487. Replacing
// it with the bare noun of 426 would break the sentence.
#define WTK_NETWORK_DE                                                                                                 \
  {427, "IP-ADRESSE"}, {309, "NETZWERK"}, {310, "Info zeigen"}, {171, "Ping"}, {512, "Automatisch"}, {513, "Manuell"}, \
      {426, "Plotter"}, {428, "192.168."}, {311, "Adresse"}, {312, "BAROMETER"}, {313, "Prognose"}, {314, "mbar"},     \
      {487, "Route nicht gesendet"},                                                                                   \
  {                                                                                                                    \
    488, "an einen Plotter"                                                                                            \
  }
// 312 is the capitalised heading, kept apart from the page label 784, which has the same word in
// mixed case in the pages texts. A new wording has to be entered in both places.
#define WTK_NETWORK_IT                                                                                                 \
  {427, "INDIRIZZO IP"}, {309, "RETE"}, {310, "Mostra info"}, {171, "Ping"}, {512, "Automatico"}, {513, "Manuale"},    \
      {426, "Plotter"}, {428, "192.168."}, {311, "Indirizzo"}, {312, "BAROMETRO"}, {313, "Previsione"}, {314, "mbar"}, \
      {487, "Rotta non inviata"},                                                                                      \
  {                                                                                                                    \
    488, "a un plotter"                                                                                                \
  }
