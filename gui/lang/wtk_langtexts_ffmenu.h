// Texts of the fishfinder menu: the tab labels of its bar, the items of its
// tabs, the choices of their sub-windows and the labels of its edit
// windows, by language-string id.
#pragma once

// Lists the fishfinder menu's wording as one macro per language, each expanding to a run of {id,
// text} pairs. The pairs are joined by commas but have no outer braces and no trailing comma, so
// the place that expands a macro supplies both and can put several lists in one initializer. The
// five macros carry the same ids in the same order and differ only in the texts, so an id added to
// one belongs in all five. The ids do not ascend (143 to 150 come first, 137 to 142 much later),
// so a search that needs sorted ids has to sort them itself.
#define WTK_FFMENU_EN                                                                                                 \
  {143, "Normal"}, {144, "Bottom Zoom"}, {145, "Bottom Lock"}, {146, "Marker Zoom"}, {147, "Symbol View"},            \
      {148, "Full"}, {149, "Low"}, {150, "Medium"}, {571, "Sonar"}, {572, "Settings"}, {573, "Display"},              \
      {574, "Alarm/Calib"}, {578, "Ping Rate"}, {579, "Tx Pulse"}, {580, "Manual"}, {581, "Manual..."},               \
      {582, "x10 msec"}, {583, "Tx PULSE WIDTH"}, {584, "Tx DUTY CYCLE"}, {585, "cycle"}, {586, "Colorline..."},      \
      {588, "Depth Range"}, {589, "Clutter..."}, {591, "Noise"}, {598, "Shift"}, {599, "On"}, {708, "SENSITIVITY"},   \
      {709, "COLORLINE"}, {710, "Clutter Sensitivity"}, {721, "Clutter Depth"}, {722, "Display Mode"},                \
      {723, "Chart Speed"}, {724, "Depth Cursor"}, {137, "Fish Symbol"}, {138, "Fish Alarm"}, {139, "Shallow Alarm"}, \
      {140, "Depth Alarm"}, {141, "Depth Offset"}, {142, "Temperature"}, {748, "Water Type"}, {752, "Simulation"},    \
      {753, "Restore Setting"}, {754, "Version SW  ..."}, {405, "UPPER LIMIT"}, {406, "LOWER LIMIT"}, {407, "Small"}, \
      {408, "Big"}, {409, "Fresh"}, {410, "Salt"}, {411, "DEPTH ALARM"}, {412, "TEMPERATURE"},                        \
  {                                                                                                                   \
    413, "DEPTH OFFSET"                                                                                               \
  }
// Accented letters are single Latin-1 bytes written as hex escapes. Such an escape takes in every
// hex digit after it, and a to f count as digits, so "D\xE9" and "cal." have to be separate
// literals: in one piece the escape would read as 0xE9CA, which does not fit a char. The compiler
// joins neighbouring literals, so 598 is still one text of six bytes. Ids 723 and 410 are split
// for the same reason, before f and e, while 572 and 142 need no split because g and r are not hex
// digits.
#define WTK_FFMENU_FR                                                                                                  \
  {143, "Normal"}, {144, "Zoom fond"}, {145, "Verrou fond"}, {146, "Zoom marqueur"}, {147, "Symboles"},                \
      {148, "Rapide"}, {149, "Lente"}, {150, "Moyenne"}, {571, "Sonar"}, {572, "R\xE9glages"}, {573, "Affichage"},     \
      {574, "Alarme/Cal."}, {578, "Cadence"}, {579, "Impulsion"}, {580, "Manuel"}, {581, "Manuel..."},                 \
      {582, "x10 ms"}, {583, "LARGEUR IMPULSION"}, {584, "RAPPORT CYCLIQUE"}, {585, "cycles"}, {586, "Ligne coul..."}, \
      {588, "Echelle"}, {589, "Parasites..."}, {591, "Bruit"},                                                         \
      {598,                                                                                                            \
       "D\xE9"                                                                                                         \
       "cal."},                                                                                                        \
      {599, "Oui"}, {708, "SENSIBILITE"}, {709, "LIGNE COULEUR"}, {710, "Sensib. parasites"},                          \
      {721, "Prof. parasites"}, {722, "Mode affich."},                                                                 \
      {723,                                                                                                            \
       "Vitesse d\xE9"                                                                                                 \
       "fil."},                                                                                                        \
      {724, "Curseur prof."}, {137, "Symbole poisson"}, {138, "Alarme poisson"}, {139, "Alarme hauts-fonds"},          \
      {140, "Alarme profond."}, {141, "Offset prof."}, {142, "Temp\xE9rature"}, {748, "Type d'eau"},                   \
      {752, "Simulation"}, {753, "R\xE9initialiser"}, {754, "Version log.  ..."}, {405, "LIMITE HAUTE"},               \
      {406, "LIMITE BASSE"}, {407, "Petit"}, {408, "Gros"}, {409, "Douce"},                                            \
      {410,                                                                                                            \
       "Sal\xE9"                                                                                                       \
       "e"},                                                                                                           \
      {411, "ALARME PROFOND."}, {412, "TEMPERATURE"},                                                                  \
  {                                                                                                                    \
    413, "OFFSET PROF."                                                                                                \
  }
// Ids 148 to 150 do not follow the order of the speeds they name: 148 is the fast one, 149 the
// slow one and 150 the middle one, so stepping from slow to fast means 149, 150, 148. English
// words 148 as "Full", while the other four languages name a speed. Only 723 needs a split literal
// here, because the f of "fico" would stretch \xE1 to 0xE1F. In 599 the closing quote ends the
// escape. Items in mixed case keep their accent and capital headings drop it, as 586 and 709 show,
// so one cannot be made from the other by changing case.
#define WTK_FFMENU_ES                                                                                           \
  {143, "Normal"}, {144, "Zoom fondo"}, {145, "Fondo fijo"}, {146, "Zoom marca"}, {147, "S\xEDmbolos"},         \
      {148, "R\xE1pida"}, {149, "Lenta"}, {150, "Media"}, {571, "Sonda"}, {572, "Ajustes"}, {573, "Pantalla"},  \
      {574, "Alarma/Cal."}, {578, "Frec. ping"}, {579, "Pulso Tx"}, {580, "Manual"}, {581, "Manual..."},        \
      {582, "x10 ms"}, {583, "ANCHO PULSO Tx"}, {584, "CICLO Tx"}, {585, "ciclos"}, {586, "L\xEDnea color..."}, \
      {588, "Escala"}, {589, "Ruido fondo..."}, {591, "Ruido"}, {598, "Despl."}, {599, "S\xED"},                \
      {708, "SENSIBILIDAD"}, {709, "LINEA COLOR"}, {710, "Sensib. ruido"}, {721, "Prof. ruido"},                \
      {722, "Modo pantalla"},                                                                                   \
      {723,                                                                                                     \
       "Veloc. gr\xE1"                                                                                          \
       "fico"},                                                                                                 \
      {724, "Cursor prof."}, {137, "S\xEDmbolo pez"}, {138, "Alarma peces"}, {139, "Alarma bajos"},             \
      {140, "Alarma prof."}, {141, "Offset prof."}, {142, "Temperatura"}, {748, "Tipo de agua"},                \
      {752, "Simulaci\xF3n"}, {753, "Restaurar"}, {754, "Versi\xF3n SW  ..."}, {405, "LIMITE SUPERIOR"},        \
      {406, "LIMITE INFERIOR"}, {407, "Peque\xF1o"}, {408, "Grande"}, {409, "Dulce"}, {410, "Salada"},          \
      {411, "ALARMA PROF."}, {412, "TEMPERATURA"},                                                              \
  {                                                                                                             \
    413, "OFFSET PROF."                                                                                         \
  }
// No literal is split here, because no escape is followed by a hex digit: L, r and n end it, and
// so does a closing quote. A change of wording can alter that. Adding an e to 408, for example,
// needs "Gro\xDF" and "e" as two literals, since \xDFe would read as 0xDFE. In 409 the backslash
// of the second escape ends the first, which gives three bytes: S, 0xFC, 0xDF. Typed as plain
// letters in a UTF-8 source, the same word would be five bytes, and code that takes one byte per
// character would show it wrongly. Unlike the French and Spanish headings, 584 keeps its accented
// capital.
#define WTK_FFMENU_DE                                                                                                  \
  {143, "Normal"}, {144, "Grundzoom"}, {145, "Grundlock"}, {146, "Markerzoom"}, {147, "Symbole"}, {148, "Schnell"},    \
      {149, "Langsam"}, {150, "Mittel"}, {571, "Sonar"}, {572, "Einstell."}, {573, "Anzeige"}, {574, "Alarm/Kal."},    \
      {578, "Pingrate"}, {579, "Sendepuls"}, {580, "Manuell"}, {581, "Manuell..."}, {582, "x10 ms"},                   \
      {583, "PULSBREITE"}, {584, "TASTVERH\xC4LTNIS"}, {585, "Zyklen"}, {586, "Farblinie..."}, {588, "Tiefenber."},    \
      {589, "St\xF6rfilter..."}, {591, "Rauschen"}, {598, "Versatz"}, {599, "Ein"}, {708, "EMPFINDLICHKEIT"},          \
      {709, "FARBLINIE"}, {710, "St\xF6rempfindl."}, {721, "St\xF6rtiefe"}, {722, "Anzeigemodus"},                     \
      {723, "Bildvorschub"}, {724, "Tiefencursor"}, {137, "Fischsymbol"}, {138, "Fischalarm"},                         \
      {139, "Flachwasseralarm"}, {140, "Tiefenalarm"}, {141, "Tiefenoffset"}, {142, "Temperatur"}, {748, "Wasserart"}, \
      {752, "Simulation"}, {753, "Werkseinst."}, {754, "SW-Version  ..."}, {405, "OBERE GRENZE"},                      \
      {406, "UNTERE GRENZE"}, {407, "Klein"}, {408, "Gro\xDF"}, {409, "S\xFC\xDF"}, {410, "Salz"},                     \
      {411, "TIEFENALARM"}, {412, "TEMPERATUR"},                                                                       \
  {                                                                                                                    \
    413, "TIEFENOFFSET"                                                                                                \
  }
// Several terms occur twice under different ids, once as an item in mixed case and once as a
// heading in capitals: 140 and 411, 141 and 413, 142 and 412, 586 and 709. A change of term has to
// be made in both places. Ids 580 and 581 differ only in the closing dots, so they are easy to
// swap by mistake. Id 754 has two spaces before its dots in all five languages. The heading 708
// writes its final accent as an apostrophe, while 723 uses the escape \xE0, which is last in its
// literal and so needs no split.
#define WTK_FFMENU_IT                                                                                             \
  {143, "Normale"}, {144, "Zoom fondo"}, {145, "Blocco fondo"}, {146, "Zoom marker"}, {147, "Simboli"},           \
      {148, "Veloce"}, {149, "Lenta"}, {150, "Media"}, {571, "Sonar"}, {572, "Impostaz."}, {573, "Display"},      \
      {574, "Allarme/Cal."}, {578, "Freq. ping"}, {579, "Impulso Tx"}, {580, "Manuale"}, {581, "Manuale..."},     \
      {582, "x10 ms"}, {583, "DURATA IMPULSO"}, {584, "CICLO Tx"}, {585, "cicli"}, {586, "Linea colore..."},      \
      {588, "Scala"}, {589, "Disturbi..."}, {591, "Rumore"}, {598, "Sposta"}, {599, "On"}, {708, "SENSIBILITA'"}, \
      {709, "LINEA COLORE"}, {710, "Sensib. disturbi"}, {721, "Prof. disturbi"}, {722, "Modo display"},           \
      {723, "Velocit\xE0"}, {724, "Cursore prof."}, {137, "Simbolo pesce"}, {138, "Allarme pesce"},               \
      {139, "Allarme basso"}, {140, "Allarme prof."}, {141, "Offset prof."}, {142, "Temperatura"},                \
      {748, "Tipo acqua"}, {752, "Simulazione"}, {753, "Ripristina"}, {754, "Versione SW  ..."},                  \
      {405, "LIMITE SUPER."}, {406, "LIMITE INFER."}, {407, "Piccolo"}, {408, "Grande"}, {409, "Dolce"},          \
      {410, "Salata"}, {411, "ALLARME PROF."}, {412, "TEMPERATURA"},                                              \
  {                                                                                                               \
    413, "OFFSET PROF."                                                                                           \
  }
