// Texts of the display pages (labels of the page selection window), of
// the fix status bar and of the demo banner, by language-string id, in English, French, Spanish,
// German and Italian; the other languages show the English texts.
#pragma once

// Gives the page names, the demo banner and the GPS status messages as one pair list per language,
// each with the same 16 ids in the same order. The lists are bare pairs, so the table that takes
// them adds the enclosing braces and the commas between lists. Since the English list also serves
// the languages without one of their own, a change to it shows up there as well. The status ids
// are 764, 765 and 767; 766 is not in these lists, so they can't be walked as an unbroken range.
#define WTK_PAGES_EN                                                                                                  \
  {720, "DEMO"}, {745, "Trip"}, {716, "Satellite"}, {717, "Tide Info"}, {718, "Runway"}, {719, "Sailing"},            \
      {760, "Graph Depth"}, {757, "2D/3D"}, {743, "2D/FF"}, {758, "3D/FF"}, {587, "Fish Finder"}, {469, "3D Window"}, \
      {784, "Barometer"}, {764, "NO GPS INPUT"}, {765, "NO GPS FIX"},                                                 \
  {                                                                                                                   \
    767, "INVALID GPS FIX"                                                                                            \
  }

// Accents are left out here: 784 is "Barometre", while the network texts write the same word with
// \xC8 in 312. Text comparisons between the two sets would therefore fail; use the ids. 743 and
// 758 shorten the word of 587, so the three should change together.
#define WTK_PAGES_FR                                                                                        \
  {720, "DEMO"}, {745, "Trajet"}, {716, "Satellites"}, {717, "Info maree"}, {718, "Piste"}, {719, "Voile"}, \
      {760, "Graph. prof."}, {757, "2D/3D"}, {743, "2D/Sond."}, {758, "3D/Sond."}, {587, "Sondeur"},        \
      {469, "Fenetre 3D"}, {784, "Barometre"}, {764, "PAS D'ENTREE GPS"}, {765, "PAS DE POINT GPS"},        \
  {                                                                                                         \
    767, "POINT GPS INVALIDE"                                                                               \
  }

// The unaccented spelling is kept here too, as in "Satelites" and "POSICION". 587 is short enough
// to be used whole in 743 and 758, so those carry no full stop, unlike the French ones.
#define WTK_PAGES_ES                                                                                                   \
  {720, "DEMO"}, {745, "Viaje"}, {716, "Satelites"}, {717, "Info marea"}, {718, "Pista"}, {719, "Vela"},               \
      {760, "Graf. prof."}, {757, "2D/3D"}, {743, "2D/Sonda"}, {758, "3D/Sonda"}, {587, "Sonda"}, {469, "Ventana 3D"}, \
      {784, "Barometro"}, {764, "SIN ENTRADA GPS"}, {765, "SIN POSICION GPS"},                                         \
  {                                                                                                                    \
    767, "POSICION GPS NO VALIDA"                                                                                      \
  }

// Ü is spelled UE in 767, which keeps this list in ASCII. That message also shortens its last
// word: "UNGUELTIGE GPS-POS." has 19 characters, against 23 with POSITION written out. 743 and 758
// use the first part of 587.
#define WTK_PAGES_DE                                                                                                   \
  {720, "DEMO"}, {745, "Reise"}, {716, "Satelliten"}, {717, "Gezeiten"}, {718, "Bahn"}, {719, "Segeln"},               \
      {760, "Tiefengraph"}, {757, "2D/3D"}, {743, "2D/Echo"}, {758, "3D/Echo"}, {587, "Echolot"}, {469, "3D-Fenster"}, \
      {784, "Barometer"}, {764, "KEIN GPS-EINGANG"}, {765, "KEINE GPS-POSITION"},                                      \
  {                                                                                                                    \
    767, "UNGUELTIGE GPS-POS."                                                                                         \
  }

// 765 and 767 keep the word FIX untranslated, so the two messages stay consistent with each other.
// 743 and 758 take "Eco" from the start of 587.
#define WTK_PAGES_IT                                                                                       \
  {720, "DEMO"}, {745, "Viaggio"}, {716, "Satelliti"}, {717, "Info marea"}, {718, "Pista"}, {719, "Vela"}, \
      {760, "Graf. prof."}, {757, "2D/3D"}, {743, "2D/Eco"}, {758, "3D/Eco"}, {587, "Ecoscandaglio"},      \
      {469, "Finestra 3D"}, {784, "Barometro"}, {764, "NESSUN INGRESSO GPS"}, {765, "NESSUN FIX GPS"},     \
  {                                                                                                        \
    767, "FIX GPS NON VALIDO"                                                                              \
  }
