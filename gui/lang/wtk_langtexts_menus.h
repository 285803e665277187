// Texts of the menu bar, the setup menu and its pages, and the mark and
// track sub-menus, by language-string id, in English, French, Spanish,
// German and Italian; the other languages show the English texts.
#pragma once

// Holds the wording of the menus as {id, text} pairs, one macro per language, each to be expanded
// inside an initializer that adds the braces and any comma after it. The five lists have the same
// ids in the same order, so changing the language leaves no id without a text. None of these ids
// occurs in the fishfinder, flash or marks lists, so all lists of one language can stand in one
// table; a new id has to be unused in every one of them. Different ids can have the same wording,
// so a choice is identified by its id and not by its text.
#define WTK_MENU_EN                                                                                                    \
  {773, "No User Track Present !"}, {174, "L/L"}, {183, "Setup"}, {178, "Port"}, {179, "Near"}, {742, "Win"},          \
      {180, "Route"}, {181, "Track"}, {182, "Marker"}, {184, "R&B"}, {840, "2D Display"}, {470, "3D Display"},         \
      {211, "Navigation"}, {484, "Units&Lang."}, {441, "Other"}, {833, "AIS"}, {185, "Mode"}, {186, "Safety Depth"},   \
      {187, "Depth Cont."}, {188, "Fishing Bathy"}, {189, "Photo overlay"}, {190, "Chart Rotation"},                   \
      {191, "Set Chart Detail"}, {192, "Easy View"}, {193, "Overzoom"}, {194, "Presentation"}, {195, "Own Ship Icon"}, \
      {196, "Name"}, {198, "Navaids"}, {199, "Photo"}, {200, "Calibration"}, {201, "Anchor Alarm"},                    \
      {202, "XTD Alarm"}, {203, "Set Time"}, {205, "Dist. Units"}, {206, "Depth Units"}, {207, "Temp Units"},          \
      {208, "Bearing"}, {209, "Language"}, {210, "GPS"}, {212, "Input"}, {213, "Chart Info ..."},                      \
      {214, "Welcome Message"}, {215, "Activate"}, {216, "Set TCPA  Limit"}, {217, "Bright"}, {218, "Day"},            \
      {219, "Night"}, {48, "Off"}, {152, "All"}, {153, "20m"}, {154, "10m"}, {155, "5m"}, {156, "2m"}, {689, "30m"},   \
      {690, "50m"}, {688, "15m"}, {258, "Auto"}, {220, "Land"}, {221, "Full"}, {222, "On..."}, {223, "Std"},           \
      {224, "User..."}, {225, "On"}, {226, "Inter."}, {227, "U.S."}, {228, "Local..."}, {229, "GMT"},                  \
      {230, "Nautical (NM,kts,ft)"}, {231, "Nautical (NM,kts,m)"}, {232, "Metric   (km,km/h,m)"},                      \
      {233, "Statutory(MI,mph,ft)"}, {234, "m"}, {235, "ft"}, {236, "fa"},                                             \
      {237,                                                                                                            \
       "\x7F"                                                                                                          \
       "C"},                                                                                                           \
      {238,                                                                                                            \
       "\x7F"                                                                                                          \
       "F"},                                                                                                           \
      {239, "True"}, {240, "Mag"}, {241, "En"}, {242, "Fr"}, {243, "Es"}, {244, "De"}, {245, "It"}, {255, "Dk"},       \
      {256, "Sv"}, {257, "Nl"}, {260, "Su"}, {262, "No"}, {264, "Gr"}, {265, "Int"}, {266, "Ext"}, {267, "Depth"},     \
      {268, "Temp"}, {269, "NMEA"}, {270, "FF"}, {271, "Goto Marker..."}, {272, "Save All"}, {273, "Delete All"},      \
      {274, "Color"}, {275, "Goto Track..."}, {276, "Track Density"}, {277, "Stop"}, {278, "Current"},                 \
  {                                                                                                                    \
    279, "Old..."                                                                                                      \
  }

// Ids 152 and 221 are both "Tout" here but "All" and "Full" in English. Code that compared the
// shown text could not tell these two choices apart, so comparisons have to use the ids. The pair
// 48 and 225 reads "Non" and "Oui", that is, no and yes rather than off and on, which matters when
// either text is reused beside another label. Id 270 is "SD" in French and Spanish, "ES" in German
// and "EC" in Italian, so the abbreviation has to be looked up in each language and not taken as
// fixed.
#define WTK_MENU_FR                                                                                                    \
  {773, "Aucune trace presente !"}, {174, "L/L"}, {183, "Config"}, {178, "Port"}, {179, "Pr\xE8s"}, {742, "Fen."},     \
      {180, "Route"}, {181, "Trace"}, {182, "Marque"}, {184, "D&R"}, {840, "Affich. 2D"}, {470, "Affich. 3D"},         \
      {211, "Navigation"}, {484, "Unites&Lang"}, {441, "Autres"}, {833, "AIS"}, {185, "Mode"},                         \
      {186, "Prof. securite"}, {187, "Isobathes"}, {188, "Bathy peche"}, {189, "Photos"}, {190, "Rotation carte"},     \
      {191, "Detail carte"}, {192, "Vue facile"}, {193, "Surzoom"}, {194, "Presentation"}, {195, "Icone bateau"},      \
      {196, "Noms"}, {198, "Balises"}, {199, "Photo"}, {200, "Calibrage"}, {201, "Alarme ancre"}, {202, "Alarme XTD"}, \
      {203, "Heure"}, {205, "Unites dist."}, {206, "Unites prof."}, {207, "Unites temp."}, {208, "Cap"},               \
      {209, "Langue"}, {210, "GPS"}, {212, "Entree"}, {213, "Info carte ..."}, {214, "Message accueil"},               \
      {215, "Activer"}, {216, "Limite TCPA"}, {217, "Clair"}, {218, "Jour"}, {219, "Nuit"}, {48, "Non"},               \
      {152, "Tout"}, {153, "20m"}, {154, "10m"}, {155, "5m"}, {156, "2m"}, {689, "30m"}, {690, "50m"}, {688, "15m"},   \
      {258, "Auto"}, {220, "Terre"}, {221, "Tout"}, {222, "Oui.."}, {223, "Std"}, {224, "Util..."}, {225, "Oui"},      \
      {226, "Inter."}, {227, "U.S."}, {228, "Locale.."}, {229, "GMT"}, {230, "Nautique (NM,kts,ft)"},                  \
      {231, "Nautique (NM,kts,m)"}, {232, "Metrique (km,km/h,m)"}, {233, "Terrestre(MI,mph,ft)"}, {234, "m"},          \
      {235, "ft"}, {236, "fa"},                                                                                        \
      {237,                                                                                                            \
       "\x7F"                                                                                                          \
       "C"},                                                                                                           \
      {238,                                                                                                            \
       "\x7F"                                                                                                          \
       "F"},                                                                                                           \
      {239, "Vrai"}, {240, "Mag"}, {241, "En"}, {242, "Fr"}, {243, "Es"}, {244, "De"}, {245, "It"}, {255, "Dk"},       \
      {256, "Sv"}, {257, "Nl"}, {260, "Su"}, {262, "No"}, {264, "Gr"}, {265, "Int"}, {266, "Ext"}, {267, "Prof."},     \
      {268, "Temp."}, {269, "NMEA"}, {270, "SD"}, {271, "Aller marque..."}, {272, "Tout sauver"},                      \
      {273, "Tout effacer"}, {274, "Couleur"}, {275, "Aller trace..."}, {276, "Densite trace"}, {277, "Arret"},        \
      {278, "Actuelle"},                                                                                               \
  {                                                                                                                    \
    279, "Ancienne..."                                                                                                 \
  }

// The depth choices are the same in all five languages, and their ids do not follow the depths.
// From shallow to deep they run 156 (2m), 155 (5m), 154 (10m), 688 (15m), 153 (20m), 689 (30m),
// 690 (50m). Code that steps through them needs this order spelled out and cannot add one to an
// id: 153 plus one leads from 20m back to 10m. The number and its m are fixed text, so these
// labels do not change with the depth unit chosen elsewhere in the menu.
#define WTK_MENU_ES                                                                                                    \
  {773, "Ninguna traza presente !"}, {174, "L/L"}, {183, "Config"}, {178, "Pto."}, {179, "Pr\xF3x"}, {742, "Vent."},   \
      {180, "Ruta"}, {181, "Traza"}, {182, "Marca"}, {184, "D&R"}, {840, "Pantalla 2D"}, {470, "Pantalla 3D"},         \
      {211, "Navegacion"}, {484, "Unid.&Idiom"}, {441, "Otros"}, {833, "AIS"}, {185, "Modo"}, {186, "Prof. segur."},   \
      {187, "Isobatas"}, {188, "Batim. pesca"}, {189, "Fotos"}, {190, "Rotacion carta"}, {191, "Detalle carta"},       \
      {192, "Vista facil"}, {193, "Sobrezoom"}, {194, "Presentacion"}, {195, "Icono barco"}, {196, "Nombres"},         \
      {198, "Balizas"}, {199, "Foto"}, {200, "Calibracion"}, {201, "Alarma ancla"}, {202, "Alarma XTD"},               \
      {203, "Hora"}, {205, "Unid. dist."}, {206, "Unid. prof."}, {207, "Unid. temp."}, {208, "Rumbo"},                 \
      {209, "Idioma"}, {210, "GPS"}, {212, "Entrada"}, {213, "Info carta ..."}, {214, "Mensaje inicio"},               \
      {215, "Activar"}, {216, "Limite TCPA"}, {217, "Brillo"}, {218, "Dia"}, {219, "Noche"}, {48, "No"},               \
      {152, "Todo"}, {153, "20m"}, {154, "10m"}, {155, "5m"}, {156, "2m"}, {689, "30m"}, {690, "50m"}, {688, "15m"},   \
      {258, "Auto"}, {220, "Tier."}, {221, "Todo"}, {222, "Si..."}, {223, "Std"}, {224, "Usuar..."}, {225, "Si"},      \
      {226, "Inter."}, {227, "EE.UU."}, {228, "Local..."}, {229, "GMT"}, {230, "Nautico (NM,kts,ft)"},                 \
      {231, "Nautico (NM,kts,m)"}, {232, "Metrico (km,km/h,m)"}, {233, "Terrestre(MI,mph,ft)"}, {234, "m"},            \
      {235, "ft"}, {236, "fa"},                                                                                        \
      {237,                                                                                                            \
       "\x7F"                                                                                                          \
       "C"},                                                                                                           \
      {238,                                                                                                            \
       "\x7F"                                                                                                          \
       "F"},                                                                                                           \
      {239, "Verd"}, {240, "Mag"}, {241, "En"}, {242, "Fr"}, {243, "Es"}, {244, "De"}, {245, "It"}, {255, "Dk"},       \
      {256, "Sv"}, {257, "Nl"}, {260, "Su"}, {262, "No"}, {264, "Gr"}, {265, "Int"}, {266, "Ext"}, {267, "Prof."},     \
      {268, "Temp."}, {269, "NMEA"}, {270, "SD"}, {271, "Ir a marca..."}, {272, "Guardar todo"}, {273, "Borrar todo"}, \
      {274, "Color"}, {275, "Ir a traza..."}, {276, "Densidad traza"}, {277, "Parar"}, {278, "Actual"},                \
  {                                                                                                                    \
    279, "Antigua..."                                                                                                  \
  }

// The language labels 241 to 264 are the same short texts in every list, so a user can find a
// language whichever one is showing. Ids 241 to 245 stand in the order of the five macros:
// English, French, Spanish, German, Italian. The six after them, 255, 256, 257, 260, 262 and 264,
// have no list of their own here, and the gaps between them rule out working out a language's
// position by subtracting 241. Id 270 is "ES" here and 243 is "Es", so a comparison that ignores
// case would take them for the same text.
#define WTK_MENU_DE                                                                                                    \
  {773, "Keine Spur vorhanden !"}, {174, "L/L"}, {183, "Setup"}, {178, "Hafen"}, {179, "Nahe"}, {742, "Fen."},         \
      {180, "Route"}, {181, "Spur"}, {182, "Marke"}, {184, "D&P"}, {840, "2D-Anzeige"}, {470, "3D-Anzeige"},           \
      {211, "Navigation"}, {484, "Einh.&Spr."}, {441, "Andere"}, {833, "AIS"}, {185, "Modus"},                         \
      {186, "Sicherh.-Tiefe"}, {187, "Tiefenlinien"}, {188, "Angel-Bathy"}, {189, "Luftbilder"},                       \
      {190, "Kartendrehung"}, {191, "Kartendetail"}, {192, "Grosse Anzeige"}, {193, "Uberzoom"}, {194, "Darstellung"}, \
      {195, "Schiffssymbol"}, {196, "Namen"}, {198, "Seezei."}, {199, "Foto"}, {200, "Kalibrierung"},                  \
      {201, "Ankeralarm"}, {202, "XTD-Alarm"}, {203, "Uhrzeit"}, {205, "Distanz"}, {206, "Tiefe"},                     \
      {207, "Temperatur"}, {208, "Peilung"}, {209, "Sprache"}, {210, "GPS"}, {212, "Eingang"},                         \
      {213, "Karteninfo ..."}, {214, "Begruessung"}, {215, "Aktivieren"}, {216, "TCPA-Grenze"}, {217, "Hell"},         \
      {218, "Tag"}, {219, "Nacht"}, {48, "Aus"}, {152, "Alle"}, {153, "20m"}, {154, "10m"}, {155, "5m"}, {156, "2m"},  \
      {689, "30m"}, {690, "50m"}, {688, "15m"}, {258, "Auto"}, {220, "Land"}, {221, "Voll"}, {222, "Ein.."},           \
      {223, "Std"}, {224, "Benutz.."}, {225, "Ein"}, {226, "Intern"}, {227, "USA"}, {228, "Ortszeit"}, {229, "GMT"},   \
      {230, "Nautisch (NM,kn,ft)"}, {231, "Nautisch (NM,kn,m)"}, {232, "Metrisch (km,km/h,m)"},                        \
      {233, "Land (MI,mph,ft)"}, {234, "m"}, {235, "ft"}, {236, "fa"},                                                 \
      {237,                                                                                                            \
       "\x7F"                                                                                                          \
       "C"},                                                                                                           \
      {238,                                                                                                            \
       "\x7F"                                                                                                          \
       "F"},                                                                                                           \
      {239, "Rw."}, {240, "Mw."}, {241, "En"}, {242, "Fr"}, {243, "Es"}, {244, "De"}, {245, "It"}, {255, "Dk"},        \
      {256, "Sv"}, {257, "Nl"}, {260, "Su"}, {262, "No"}, {264, "Gr"}, {265, "Int"}, {266, "Ext"}, {267, "Tiefe"},     \
      {268, "Temp."}, {269, "NMEA"}, {270, "ES"}, {271, "Gehe zu Marke..."}, {272, "Alle sichern"},                    \
      {273, "Alle loeschen"}, {274, "Farbe"}, {275, "Gehe zu Spur..."}, {276, "Spurdichte"}, {277, "Stopp"},           \
      {278, "Aktuell"},                                                                                                \
  {                                                                                                                    \
    279, "Alte..."                                                                                                     \
  }

// "Rotta" is the text of both 180 and 208, which are "Route" and "Bearing" in English. A change to
// one must not be carried over to the other by a search and replace on the word. "No" likewise
// serves 48 and 262. Ids 152 and 221, which read alike in French and Spanish, are kept apart here
// by the shortened "Tut.". The on choice 225 is "Si" here, while the fishfinder menu's 599 is "On"
// in Italian, so the two ids cannot stand in for each other.
#define WTK_MENU_IT                                                                                                   \
  {773, "Nessuna traccia presente !"}, {174, "L/L"}, {183, "Config"}, {178, "Porto"}, {179, "Vic."}, {742, "Fin."},   \
      {180, "Rotta"}, {181, "Traccia"}, {182, "Marca"}, {184, "D&R"}, {840, "Display 2D"}, {470, "Display 3D"},       \
      {211, "Navigazione"}, {484, "Unita&Ling."}, {441, "Altro"}, {833, "AIS"}, {185, "Modo"},                        \
      {186, "Prof. sicurezza"}, {187, "Isobate"}, {188, "Batim. pesca"}, {189, "Foto aeree"},                         \
      {190, "Rotazione carta"}, {191, "Dettaglio carta"}, {192, "Vista facile"}, {193, "Sovrazoom"},                  \
      {194, "Presentazione"}, {195, "Icona barca"}, {196, "Nomi"}, {198, "Segnali"}, {199, "Foto"},                   \
      {200, "Calibrazione"}, {201, "Allarme ancora"}, {202, "Allarme XTD"}, {203, "Ora"}, {205, "Unita dist."},       \
      {206, "Unita prof."}, {207, "Unita temp."}, {208, "Rotta"}, {209, "Lingua"}, {210, "GPS"}, {212, "Ingresso"},   \
      {213, "Info carta ..."}, {214, "Messaggio avvio"}, {215, "Attiva"}, {216, "Limite TCPA"}, {217, "Chiaro"},      \
      {218, "Giorno"}, {219, "Notte"}, {48, "No"}, {152, "Tut."}, {153, "20m"}, {154, "10m"}, {155, "5m"},            \
      {156, "2m"}, {689, "30m"}, {690, "50m"}, {688, "15m"}, {258, "Auto"}, {220, "Terra"}, {221, "Tutto"},           \
      {222, "Si..."}, {223, "Std"}, {224, "Utente.."}, {225, "Si"}, {226, "Inter."}, {227, "USA"}, {228, "Locale.."}, \
      {229, "GMT"}, {230, "Nautico (NM,kts,ft)"}, {231, "Nautico (NM,kts,m)"}, {232, "Metrico (km,km/h,m)"},          \
      {233, "Terrestre(MI,mph,ft)"}, {234, "m"}, {235, "ft"}, {236, "fa"},                                            \
      {237,                                                                                                           \
       "\x7F"                                                                                                         \
       "C"},                                                                                                          \
      {238,                                                                                                           \
       "\x7F"                                                                                                         \
       "F"},                                                                                                          \
      {239, "Vero"}, {240, "Mag"}, {241, "En"}, {242, "Fr"}, {243, "Es"}, {244, "De"}, {245, "It"}, {255, "Dk"},      \
      {256, "Sv"}, {257, "Nl"}, {260, "Su"}, {262, "No"}, {264, "Gr"}, {265, "Int"}, {266, "Ext"}, {267, "Prof."},    \
      {268, "Temp."}, {269, "NMEA"}, {270, "EC"}, {271, "Vai a marca..."}, {272, "Salva tutto"},                      \
      {273, "Cancella tutto"}, {274, "Colore"}, {275, "Vai a traccia..."}, {276, "Densita traccia"}, {277, "Stop"},   \
      {278, "Attuale"},                                                                                               \
  {                                                                                                                   \
    279, "Vecchia..."                                                                                                 \
  }
