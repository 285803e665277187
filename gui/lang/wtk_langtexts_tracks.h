// Texts of the route, track and mark menu, the track list, the track
// density bar and the track windows, by language-string id.
#pragma once

// Supplies 24 id and text pairs per language, as brace initialisers without a closing comma, for
// the place of use to set into a table. Several ideas have two ids that differ in case or length,
// such as 639 "LENGTH" and 685 "Length", so check which id a window asks for before changing one.
// 289 is a whole key line in one string, with two spaces between its four groups. It is by far the
// longest text here and the one to measure first when a font or width changes.
#define WTK_TRACKS_EN                                                                                                 \
  {482, "Delete All"}, {492, "Save All"}, {634, "Reverse"}, {635, "Recall"}, {636, "Start"}, {637, "Stop"},           \
      {638, "DURAT."}, {639, "LENGTH"}, {640, "Automatic"}, {641, "Distance"}, {642, "Time"}, {643, "Tracks:"},       \
      {289, "UP/DOWN: change  LEFT/RIGHT: move  ENT: confirm  CLR: exit"}, {683, "Mean speed"}, {684, "Max speed"},   \
      {685, "Length"}, {686, "Moving time"}, {687, "Date"}, {649, "Depth"}, {664, "Water temp."}, {665, "Wind dir."}, \
      {666, "Wind speed"}, {667, "Course"},                                                                           \
  {                                                                                                                   \
    677, "Speed"                                                                                                      \
  }
// 638 writes its last letter as \x45, the code of "E". A plain "E" after \xC9 would be read as a
// third hex digit, giving 0xC9E, which does not fit a char; a new escape ends the one before it.
// Splitting the literal, as other French texts do, gives the same bytes. 289 reaches 70 characters
// here, the longest of the five languages, against 58 in English.
#define WTK_TRACKS_FR                                                                                            \
  {482, "Tout effacer"}, {492, "Tout sauver"}, {634, "Inverser"}, {635, "Rappel"}, {636, "D\xE9marrer"},         \
      {637, "Arr\xEAter"}, {638, "DUR\xC9\x45"}, {639, "LONG."}, {640, "Automatique"}, {641, "Distance"},        \
      {642, "Temps"}, {643, "Traces:"},                                                                          \
      {289, "HAUT/BAS: modifier  GAUCHE/DROITE: d\xE9placer  ENT: valider  CLR: sortir"}, {683, "Vitesse moy."}, \
      {684, "Vitesse max"}, {685, "Longueur"}, {686, "Temps en route"}, {687, "Date"}, {649, "Profondeur"},      \
      {664, "Temp. eau"}, {665, "Dir. vent"}, {666, "Vitesse vent"}, {667, "Cap"},                               \
  {                                                                                                              \
    677, "Vitesse"                                                                                               \
  }
// The escapes in 640 and 684 are followed by "t" and "x". Neither is a hex digit, so each escape
// ends where it should. An accented letter before a to f or a digit would need a split literal.
#define WTK_TRACKS_ES                                                                                               \
  {482, "Borrar todo"}, {492, "Guardar todo"}, {634, "Invertir"}, {635, "Recuperar"}, {636, "Iniciar"},             \
      {637, "Parar"}, {638, "DURAC."}, {639, "LONG."}, {640, "Autom\xE1tico"}, {641, "Distancia"}, {642, "Tiempo"}, \
      {643, "Trazas:"}, {289, "ARRIBA/ABAJO: cambiar  IZQ./DER.: mover  ENT: confirmar  CLR: salir"},               \
      {683, "Vel. media"}, {684, "Vel. m\xE1x."}, {685, "Longitud"}, {686, "Tiempo en mov."}, {687, "Fecha"},       \
      {649, "Profundidad"}, {664, "Temp. agua"}, {665, "Dir. viento"}, {666, "Vel. viento"}, {667, "Rumbo"},        \
  {                                                                                                                 \
    677, "Velocidad"                                                                                                \
  }
// "Fahrt" stands for the speed of the boat in 677, 683 and 684, while 666 uses another word for
// the wind. Keep the three alike if the term changes. 289 takes 65 characters here.
#define WTK_TRACKS_DE                                                                                                  \
  {482, "Alle l\xF6schen"}, {492, "Alle sichern"}, {634, "Umkehren"}, {635, "Laden"}, {636, "Start"}, {637, "Stopp"},  \
      {638, "DAUER"}, {639, "L\xC4NGE"}, {640, "Automatisch"}, {641, "Abstand"}, {642, "Zeit"}, {643, "Tracks:"},      \
      {289, "AUF/AB: \xE4ndern  LINKS/RECHTS: bewegen  ENT: best\xE4tigen  CLR: Ende"}, {683, "Mittl. Fahrt"},         \
      {684, "Max. Fahrt"}, {685, "L\xE4nge"}, {686, "Fahrzeit"}, {687, "Datum"}, {649, "Tiefe"}, {664, "Wassertemp."}, \
      {665, "Windrichtung"}, {666, "Windst\xE4rke"}, {667, "Kurs"},                                                    \
  {                                                                                                                    \
    677, "Fahrt"                                                                                                       \
  }
// In 289 the colon ends the escape \xD9, and in 649 and 677 the closing quote ends \xE0. Text
// added after either of those two must not start with a hex digit unless it begins a new literal.
#define WTK_TRACKS_IT                                                                                                 \
  {482, "Cancella tutto"}, {492, "Salva tutto"}, {634, "Inverti"}, {635, "Richiama"}, {636, "Avvia"}, {637, "Ferma"}, \
      {638, "DURATA"}, {639, "LUNGH."}, {640, "Automatico"}, {641, "Distanza"}, {642, "Tempo"}, {643, "Tracce:"},     \
      {289, "SU/GI\xD9: cambia  SINISTRA/DESTRA: sposta  ENT: conferma  CLR: esci"}, {683, "Vel. media"},             \
      {684, "Vel. max"}, {685, "Lunghezza"}, {686, "Tempo in moto"}, {687, "Data"}, {649, "Profondit\xE0"},           \
      {664, "Temp. acqua"}, {665, "Dir. vento"}, {666, "Vel. vento"}, {667, "Rotta"},                                 \
  {                                                                                                                   \
    677, "Velocit\xE0"                                                                                                \
  }
