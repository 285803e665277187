// Texts of the setup items: the calibration window, the anchor-alarm radii
// in feet, by language-string id, in English, French, Spanish, German and
// Italian; the other languages show the English texts.
#pragma once

// Supplies ten pairs of string id and text per language, each macro expanding to a run of brace
// initialisers for a table of strings. No comma follows the last pair, so the place of use must
// write one before any further entry. The ids are not in ascending order (568, 700, 569, ...), so
// a search cannot count on sorted entries. All five macros carry the same ids, and a new one
// belongs in each.
#define WTK_SETUP_ITEMS_EN                                                                               \
  {568, "CALIBRAT."}, {700, "DISTANCE"}, {569, "SHIP-CURSOR"}, {565, "Move to your"}, {570, "Position"}, \
      {563, "Max Distance ="}, {564, "2NM"}, {691, "50ft"}, {692, "100ft"},                              \
  {                                                                                                      \
    693, "165ft"                                                                                         \
  }
// 565 and 570 are two halves of one phrase, here "Placez sur" and "votre position", so reword them
// as a pair.
#define WTK_SETUP_ITEMS_FR                                                                                    \
  {568, "CALIBRAGE"}, {700, "DISTANCE"}, {569, "BATEAU-CURS."}, {565, "Placez sur"}, {570, "votre position"}, \
      {563, "Dist. maxi ="}, {564, "2NM"}, {691, "50ft"}, {692, "100ft"},                                     \
  {                                                                                                           \
    693, "165ft"                                                                                              \
  }
// 563 ends in an equals sign and 564 holds the value, so together they read "Dist. max. = 2NM".
#define WTK_SETUP_ITEMS_ES                                                                               \
  {568, "CALIBRAC."}, {700, "DISTANCIA"}, {569, "BARCO-CURSOR"}, {565, "Mueva a su"}, {570, "posicion"}, \
      {563, "Dist. max. ="}, {564, "2NM"}, {691, "50ft"}, {692, "100ft"},                                \
  {                                                                                                      \
    693, "165ft"                                                                                         \
  }
// 564 and 691 to 693 have the same text in all five macros. They are plain strings: editing one
// changes the wording, not a numeric distance.
#define WTK_SETUP_ITEMS_DE                                                                            \
  {568, "KALIBRIER."}, {700, "DISTANZ"}, {569, "SCHIFF-CURS."}, {565, "Auf Ihre"}, {570, "Position"}, \
      {563, "Max. Distanz ="}, {564, "2NM"}, {691, "50ft"}, {692, "100ft"},                           \
  {                                                                                                   \
    693, "165ft"                                                                                      \
  }
// "sulla" in 565 agrees with the feminine "posizione" in 570, so another noun there may need
// another ending here.
#define WTK_SETUP_ITEMS_IT                                                                               \
  {568, "CALIBRAZ."}, {700, "DISTANZA"}, {569, "BARCA-CURS."}, {565, "Muovi sulla"}, {570, "posizione"}, \
      {563, "Dist. max ="}, {564, "2NM"}, {691, "50ft"}, {692, "100ft"},                                 \
  {                                                                                                      \
    693, "165ft"                                                                                         \
  }
