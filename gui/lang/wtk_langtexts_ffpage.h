// Texts of the fishfinder page's mode labels and of its first-start
// pop-ups.
#pragma once

// Supplies seven texts per language for the fishfinder page: five short mode labels and two
// headings in capitals, 737 and 778. The single letter in a label tells the mode, and A and M
// serve both range and sensitivity. The pairs come without outer braces or a closing comma, and
// the five lists share the same ids in the same order, which skips 732 and 733.
#define WTK_FFPAGE_EN                                                                                             \
  {730, "A-Range"}, {731, "S-Range"}, {734, "M-Range"}, {735, "A-Sens"}, {736, "M-Sens"}, {737, "TRANSD. DEPTH"}, \
  {                                                                                                               \
    778, "SHALLOW ALARM"                                                                                          \
  }

// The three range labels are split after \xC9 because the c of "ch." is a hex digit and would make
// the escape 0xC9C. The D in 731 is the initial of the menu's text 598 in French.
#define WTK_FFPAGE_FR                                             \
  {730,                                                           \
   "\xC9"                                                         \
   "ch.-A"},                                                      \
      {731,                                                       \
       "\xC9"                                                     \
       "ch.-D"},                                                  \
      {734,                                                       \
       "\xC9"                                                     \
       "ch.-M"},                                                  \
      {735, "Sens.-A"}, {736, "Sens.-M"}, {737, "PROF. TRANSD."}, \
  {                                                               \
    778, "ALARME HAUT-FOND"                                       \
  }

// The D in 731 follows the Spanish text 598, "Despl.", so the two are best changed together.
#define WTK_FFPAGE_ES                                                                                            \
  {730, "Esc.-A"}, {731, "Esc.-D"}, {734, "Esc.-M"}, {735, "Sens.-A"}, {736, "Sens.-M"}, {737, "PROF. TRANSD."}, \
  {                                                                                                              \
    778, "ALARMA BAJOS"                                                                                          \
  }

// The letter leads here, as in English, while French, Spanish and Italian put it last. V in 731 is
// the initial of "Versatz", text 598.
#define WTK_FFPAGE_DE                                                                                                  \
  {730, "A-Bereich"}, {731, "V-Bereich"}, {734, "M-Bereich"}, {735, "A-Empf."}, {736, "M-Empf."}, {737, "GEBERTIEFE"}, \
  {                                                                                                                    \
    778, "FLACHWASSERALARM"                                                                                            \
  }

// S in 731 matches "Sposta", text 598. The heading 778 is worded differently from the menu item
// 139, so a search for one does not find the other.
#define WTK_FFPAGE_IT                                                                                              \
  {730, "Scala-A"}, {731, "Scala-S"}, {734, "Scala-M"}, {735, "Sens.-A"}, {736, "Sens.-M"}, {737, "PROF. TRASD."}, \
  {                                                                                                                \
    778, "ALLARME FONDALE"                                                                                         \
  }
