// Texts of the AIS windows: the target list and details, the ship types and
// navigation states of a target, and the CPA and TCPA limit dialogs, by
// language-string id.
#pragma once

// Supplies the same 60 ids in five languages as rows to be placed inside the initialisers of the
// language lists: 611 to 632, 786 to 794 and 796 to 824. The list builder picks a set by its
// language suffix and adds the commas between sets, so a set must not end with one. Row order is
// free, but an id missing from one set becomes an empty string in that language unless another set
// supplies it. The English set also serves the six languages from Danish to Greek, so an edit here
// changes seven tables.
#define WTK_AIS_EN                                                                                               \
  {786, "Set CPA Limit"}, {787, "Set TCPA  Limit"}, {788, "CPA"}, {789, "TCPA"}, {790, "IMO"}, {791, "MMSI"},    \
      {792, "Lat."}, {793, "Lon."}, {794, "Altitude"}, {797, "Targets List..."}, {798, "Targets List"},          \
      {799, "AIS Target Info"}, {800, "Reg."}, {801, "Last Msg"}, {802, "Heading"}, {803, "Vessel"},             \
      {804, "Call Sign"}, {805, "Status"}, {806, "Destination"}, {807, "ETA to Dest"}, {808, "Draught"},         \
      {809, "Ship dimension"}, {810, "Time Stamp"}, {811, "ROT"}, {812, "Dredger"}, {813, "Dive Vessel"},        \
      {814, "Vessel antipollution"}, {815, "Spare to loc. Vessels"}, {816, "Medical Transport"},                 \
      {817, "Ship RR resol. N18"}, {818, "Reserved"}, {819, "WIG, use undefined"}, {820, "Unknown, not avail."}, \
      {821, "Cargo, use undefined"}, {822, "Tanker, use undefined"}, {823, "HSC, use undefined"},                \
      {824, "Port tenders"}, {611, "Name"}, {612, "Towing"}, {613, "Passenger, use undef."}, {614, "Fishing"},   \
      {615, "Tugs"}, {616, "Pilot vessel"}, {617, "Sailing"}, {618, "Military"}, {619, "Law enforcement"},       \
      {620, "under way using engine"}, {621, "at anchor"}, {622, "not under command"}, {623, "restricted man"},  \
      {624, "constrained by draught"}, {625, "moored"}, {626, "Aground"}, {627, "engaged in fishing"},           \
      {628, "under way sailing"}, {629, "for future use"}, {630, "not defined"}, {631, "not available"},         \
      {632, "Unknown"},                                                                                          \
  {                                                                                                              \
    796, "AIS is off: Setup > AIS > Activate"                                                                    \
  }
// Accented letters are single Latin-1 bytes, so the length byte equals the number of characters. A
// hex escape takes in every hex digit that follows it, so a literal is split where the next letter
// is one of a to f: "Plong\xE9" "e" joins to 7 bytes, while \xE9e would be read as one value too
// large for a char. "R\xE9serve locale" needs no split, as s is not a hex digit. The compiler
// joins the parts before the row is built, so a split adds nothing to the text. Keep the splits
// when rewording or reformatting.
#define WTK_AIS_FR                                                                                                     \
  {786, "Limite CPA"}, {787, "Limite TCPA"}, {788, "CPA"}, {789, "TCPA"}, {790, "OMI"}, {791, "MMSI"}, {792, "Lat."},  \
      {793, "Lon."}, {794, "Altitude"}, {797, "Liste cibles..."}, {798, "Liste des cibles"}, {799, "Infos cible AIS"}, \
      {800, "Pavillon"}, {801, "Dernier msg"}, {802, "Cap"}, {803, "Navire"}, {804, "Indicatif"}, {805, "Statut"},     \
      {806, "Destination"}, {807, "ETA dest."}, {808, "Tirant d'eau"}, {809, "Dimensions"}, {810, "Horodatage"},       \
      {811, "ROT"}, {812, "Drague"},                                                                                   \
      {813,                                                                                                            \
       "Plong\xE9"                                                                                                     \
       "e"},                                                                                                           \
      {814, "Antipollution"}, {815, "R\xE9serve locale"},                                                              \
      {816,                                                                                                            \
       "Transport m\xE9"                                                                                               \
       "dical"},                                                                                                       \
      {817, "Navire r\xE9s. N18"}, {818, "R\xE9serv\xE9"},                                                             \
      {819,                                                                                                            \
       "WIG, non d\xE9"                                                                                                \
       "fini"},                                                                                                        \
      {820, "Inconnu"},                                                                                                \
      {821,                                                                                                            \
       "Cargo, non d\xE9"                                                                                              \
       "fini"},                                                                                                        \
      {822,                                                                                                            \
       "P\xE9trolier, non d\xE9"                                                                                       \
       "f."},                                                                                                          \
      {823,                                                                                                            \
       "HSC, non d\xE9"                                                                                                \
       "fini"},                                                                                                        \
      {824, "Navette portuaire"}, {611, "Nom"}, {612, "Remorquage"},                                                   \
      {613,                                                                                                            \
       "Passagers, non d\xE9"                                                                                          \
       "f."},                                                                                                          \
      {614,                                                                                                            \
       "P\xEA"                                                                                                         \
       "che"},                                                                                                         \
      {615, "Remorqueur"}, {616, "Pilote"}, {617, "Voilier"}, {618, "Militaire"}, {619, "Police"},                     \
      {620, "en route au moteur"}, {621, "au mouillage"}, {622, "non ma\xEEtre de manoeuvre"},                         \
      {623, "man. restreinte"}, {624, "limit\xE9 par tirant d'eau"}, {625, "amarr\xE9"},                               \
      {626,                                                                                                            \
       "\xE9"                                                                                                          \
       "chou\xE9"},                                                                                                    \
      {627,                                                                                                            \
       "en p\xEA"                                                                                                      \
       "che"},                                                                                                         \
      {628, "en route \xE0 la voile"}, {629, "usage futur"},                                                           \
      {630,                                                                                                            \
       "non d\xE9"                                                                                                     \
       "fini"},                                                                                                        \
      {631, "non disponible"}, {632, "Inconnu"},                                                                       \
  {                                                                                                                    \
    796, "AIS arr\xEAt\xE9 : Config > AIS > Activer"                                                                   \
  }
// The same rule for hex escapes applies at 616, 619 and 816, where c, a and d follow the accented
// letter: "Pr\xE1" "ctico" joins to 8 bytes and "Polic\xED" "a" to 7. In "\xDAltimo msj" the
// escape ends by itself, since l is not a hex digit. Ids 632 and 820 have the same text here, as
// they do in French, German and Italian, but English tells them apart, so they have to stay two
// rows. Equal texts pass the build check, which looks only for repeated ids.
#define WTK_AIS_ES                                                                                               \
  {786, "L\xEDmite CPA"}, {787, "L\xEDmite TCPA"}, {788, "CPA"}, {789, "TCPA"}, {790, "OMI"}, {791, "MMSI"},     \
      {792, "Lat."}, {793, "Lon."}, {794, "Altitud"}, {797, "Lista blancos..."}, {798, "Lista de blancos"},      \
      {799, "Info blanco AIS"}, {800, "Bandera"}, {801, "\xDAltimo msj"}, {802, "Rumbo"}, {803, "Buque"},        \
      {804, "Indicativo"}, {805, "Estado"}, {806, "Destino"}, {807, "ETA destino"}, {808, "Calado"},             \
      {809, "Dimensiones"}, {810, "Hora"}, {811, "ROT"}, {812, "Draga"}, {813, "Buceo"},                         \
      {814, "Anticontaminaci\xF3n"}, {815, "Reserva local"},                                                     \
      {816,                                                                                                      \
       "Transporte m\xE9"                                                                                        \
       "dico"},                                                                                                  \
      {817, "Buque res. N18"}, {818, "Reservado"}, {819, "WIG, no definido"}, {820, "Desconocido"},              \
      {821, "Carga, no definido"}, {822, "Petrolero, no def."}, {823, "HSC, no definido"},                       \
      {824, "Servicio portuario"}, {611, "Nombre"}, {612, "Remolque"}, {613, "Pasaje, no def."}, {614, "Pesca"}, \
      {615, "Remolcador"},                                                                                       \
      {616,                                                                                                      \
       "Pr\xE1"                                                                                                  \
       "ctico"},                                                                                                 \
      {617, "Vela"}, {618, "Militar"},                                                                           \
      {619,                                                                                                      \
       "Polic\xED"                                                                                               \
       "a"},                                                                                                     \
      {620, "navegando a motor"}, {621, "fondeado"}, {622, "sin gobierno"}, {623, "maniobra restringida"},       \
      {624, "restringido por calado"}, {625, "amarrado"}, {626, "varado"}, {627, "pescando"},                    \
      {628, "navegando a vela"}, {629, "uso futuro"}, {630, "no definido"}, {631, "no disponible"},              \
      {632, "Desconocido"},                                                                                      \
  {                                                                                                              \
    796, "AIS apagado: Config > AIS > Activar"                                                                   \
  }
// Every escape here is followed by a letter that is not a hex digit, g included, so the split at
// 631 does not change the text: it joins to 15 bytes. Latitude and longitude at 792 and 793 are
// whole words, 6 and 5 characters long, where the other languages have the 4 characters of "Lat."
// and "Lon."; a layout measured on those is too narrow for them. Row 796 spells out a menu path as
// plain text, as it does in every language, so renaming a menu entry does not update it.
#define WTK_AIS_DE                                                                                                     \
  {786, "CPA-Grenze"}, {787, "TCPA-Grenze"}, {788, "CPA"}, {789, "TCPA"}, {790, "IMO"}, {791, "MMSI"},                 \
      {792, "Breite"}, {793, "L\xE4nge"}, {794, "H\xF6he"}, {797, "Zielliste..."}, {798, "Zielliste"},                 \
      {799, "AIS-Zielinfo"}, {800, "Flagge"}, {801, "Letzte Msg"}, {802, "Steuerkurs"}, {803, "Schiff"},               \
      {804, "Rufzeichen"}, {805, "Status"}, {806, "Ziel"}, {807, "ETA Ziel"}, {808, "Tiefgang"}, {809, "Abmessungen"}, \
      {810, "Zeitstempel"}, {811, "ROT"}, {812, "Bagger"}, {813, "Tauchschiff"}, {814, "Umweltschutz"},                \
      {815, "Lokale Reserve"}, {816, "Krankentransport"}, {817, "Schiff Res. N18"}, {818, "Reserviert"},               \
      {819, "WIG, undefiniert"}, {820, "Unbekannt"}, {821, "Fracht, undefiniert"}, {822, "Tanker, undefiniert"},       \
      {823, "HSC, undefiniert"}, {824, "Hafenversorger"}, {611, "Name"}, {612, "Schleppverband"},                      \
      {613, "Passagier, undef."}, {614, "Fischerei"}, {615, "Schlepper"}, {616, "Lotse"}, {617, "Segler"},             \
      {618, "Milit\xE4r"}, {619, "Beh\xF6rde"}, {620, "in Fahrt unter Motor"}, {621, "vor Anker"},                     \
      {622, "man\xF6vrierunf\xE4hig"}, {623, "man\xF6vrierbehindert"}, {624, "tiefgangbehindert"},                     \
      {625, "festgemacht"}, {626, "auf Grund"}, {627, "beim Fischen"}, {628, "in Fahrt unter Segel"},                  \
      {629, "reserviert"}, {630, "nicht definiert"},                                                                   \
      {631,                                                                                                            \
       "nicht verf\xFC"                                                                                                \
       "gbar"},                                                                                                        \
      {632, "Unbekannt"},                                                                                              \
  {                                                                                                                    \
    796, "AIS aus: Setup > AIS > Aktivieren"                                                                           \
  }
// This set is plain ASCII; an accented letter added here has to be a one-byte escape as in the
// French set, because a UTF-8 letter would take two bytes and count as two characters. The states
// 624 to 626 are feminine to agree with "Nave" at 803, so a new word there affects them too. Ids
// 620 to 628 follow the order of the AIS navigational status codes 0 to 8 in all five sets: code
// 5, moored, is 625. A translation has to keep each text at its id, even if the rows are moved.
#define WTK_AIS_IT                                                                                                    \
  {786, "Limite CPA"}, {787, "Limite TCPA"}, {788, "CPA"}, {789, "TCPA"}, {790, "IMO"}, {791, "MMSI"}, {792, "Lat."}, \
      {793, "Lon."}, {794, "Altitudine"}, {797, "Lista bersagli..."}, {798, "Lista bersagli"},                        \
      {799, "Info bersaglio AIS"}, {800, "Bandiera"}, {801, "Ultimo msg"}, {802, "Prua"}, {803, "Nave"},              \
      {804, "Nominativo"}, {805, "Stato"}, {806, "Destinazione"}, {807, "ETA dest."}, {808, "Pescaggio"},             \
      {809, "Dimensioni"}, {810, "Ora"}, {811, "ROT"}, {812, "Draga"}, {813, "Appoggio sub"},                         \
      {814, "Antinquinamento"}, {815, "Riserva locale"}, {816, "Trasporto sanitario"}, {817, "Nave ris. N18"},        \
      {818, "Riservato"}, {819, "WIG, non definito"}, {820, "Sconosciuto"}, {821, "Carico, non definito"},            \
      {822, "Cisterna, non def."}, {823, "HSC, non definito"}, {824, "Servizio portuale"}, {611, "Nome"},             \
      {612, "Rimorchio"}, {613, "Passeggeri, non def."}, {614, "Pesca"}, {615, "Rimorchiatore"}, {616, "Pilota"},     \
      {617, "Vela"}, {618, "Militare"}, {619, "Polizia"}, {620, "in navigazione a motore"}, {621, "all'ancora"},      \
      {622, "non governabile"}, {623, "manovra limitata"}, {624, "condizionata dal pescaggio"}, {625, "ormeggiata"},  \
      {626, "incagliata"}, {627, "in pesca"}, {628, "in navigazione a vela"}, {629, "uso futuro"},                    \
      {630, "non definito"}, {631, "non disponibile"}, {632, "Sconosciuto"},                                          \
  {                                                                                                                   \
    796, "AIS spento: Config > AIS > Attiva"                                                                          \
  }
