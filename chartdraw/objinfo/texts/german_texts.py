# German phrase words of the object descriptions, ids 1-15 and 94-198.
# Read by make_xp_tables.py.

JOINING = [
    '.',  # 1
    'Abkürzung:',  # 2
    'Feuer',  # 3
    'alle',  # 4
    'Sekunden',  # 5
    'sichtbar auf',  # 6
    'Meilen',  # 7
    'Festfeuer',  # 8
    'Nebelsignal',  # 9
    'Seezeichen',  # 10
    'Toppzeichen',  # 11
    '-',  # 12
    'mit',  # 13
    '-',  # 14
    '-',  # 15
]

WORDS = [
    'Blitzfeuer',  # 94
    'Blinkfeuer',  # 95
    'Schnelles Funkelfeuer mit dauerndem schnellen F.',  # 96
    'Schnelles Funkelfeuer mit Grupp. von schnellen F.',  # 97
    'Ultra Funkelfeuer mit dauerndem Ultra-Funkeln',  # 98
    'Gleichtaktfeuer',  # 99
    'Unterbrochen Feuer',  # 100
    'Unterbrochenes Funkelfeuer',  # 101
    'Unterbrochenes schnelles Funkelfeuer',  # 102
    'Unterbrochenes Ultra-Funkelfeuer',  # 103
    'Morsefeuer',  # 104
    'Mischfeuer',  # 105
    'blitzendes/Blinkfeuer',  # 106
    'unterbrochenes/Blitzfeuer',  # 107
    'Festblinkfeuer',  # 108
    'unterbrochenes Wechselfeuer',  # 109
    'Blinkwechselfeuer',  # 110
    'Blitzwechselfeuer',  # 111
    'Wechselgruppenfeuer',  # 112
    'Funkelfeuer und Blinkfeuer',  # 113
    'Schnelles Funkelfeuer und Blinkfeuer',  # 114
    'Ultra-Funckelfeuer und Blinkfeuer',  # 115
    'Wechselfeuer',  # 116
    'Fest-u.Wechselfeuer',  # 117
    'einem Knall als',  # 118
    'einer Kolbensirene als',  # 119
    'einer Sirene als',  # 120
    'einem Membransender als',  # 121
    'einem Zungenhorn als',  # 122
    'einem Tyfon als',  # 123
    'einer Glocke als',  # 124
    'einem Heuler als',  # 125
    'einem Gong als',  # 126
    'einem Horn als',  # 127
    'KardinalBoje',  # 128
    'Festmacheboje',  # 129
    'Warnungsboje',  # 130
    'Lateralboje',  # 131
    'Fahrwasserboje',  # 132
    'Sonderbojen',  # 133
    'Kardinalbake',  # 134
    'Warnungsbake',  # 135
    'Lateralbake',  # 136
    'Fahrwasserbake',  # 137
    'Sonderbake',  # 138
    'Nord',  # 139
    'Ost',  # 140
    'Süd',  # 141
    'West',  # 142
    'Dalben',  # 143
    'Deviationsdalben',  # 144
    'Poller',  # 145
    'Kaimauer',  # 146
    'Dalben',  # 147
    'Kette/Draht',  # 148
    'Ankerboje',  # 149
    '(Form: konisch)',  # 150
    '(Form: zylindrisch)',  # 151
    '(Rundform)',  # 152
    '(Bakenform)',  # 153
    '(Spierenform)',  # 154
    '(Fassform)',  # 155
    '(Grossform)',  # 156
    '(Eistonne)',  # 157
    '(Pfahl, Stange oder Säule)',  # 158
    '(Pricke)',  # 159
    '(Turmform)',  # 160
    '(Form: Gitter)',  # 161
    '(Form: Stange)',  # 162
    '(Form: Hügelig)',  # 163
    '(swimmend)',  # 164
    ';Spitzform: Spitze nach oben',  # 165
    ';Spitzform: Spitze nach unten',  # 166
    ';Kugelform',  # 167
    ';mit zweiKugeln',  # 168
    ';Zylinderform',  # 169
    ';Tafelform',  # 170
    ';X-Form: St. Andreas-Kreuz',  # 171
    ';Umgedrehte Kreuzform: St. Georg-Kreuz',  # 172
    ';Würfelform: Spitze nach oben',  # 173
    ';mit zwei Spitzen: Spitze zu Spitze',  # 174
    ';mit zwei Spitzen: Basis zu Basis',  # 175
    ';Rautenform',  # 176
    ';mit zwei Spitzen: Spitzen nach oben',  # 177
    ';mit zwei Spitzen: Spitzen nach unten',  # 178
    ';Besom-Form: Spitze nach oben',  # 179
    ';Besom-Form: Spitze nach unten',  # 180
    ';Flaggenform',  # 181
    ';Form: Kugel auf Raute',  # 182
    ';Form: quadratisch',  # 183
    ';Form: horizontales Rechteck',  # 184
    ';Form: vertikales Rechteck',  # 185
    ';Form: Trapez nach oben',  # 186
    ';Form: Trapez nach unten',  # 187
    ';Form: Dreieck, spitze nach oben',  # 188
    ';Form: Dreieck, spitze nach unten',  # 189
    ';Kreisform',  # 190
    ';Form: zwei umgedrehte Kreuze, eines über das an.',  # 191
    ';T-Form',  # 192
    ';Form: Dreieck mit Spitze nach oben auf Kreis',  # 193
    ';Form: Umgedrehtes Kreuz über Kreis',  # 194
    ';Form: Raute auf Kreis',  # 195
    ';Form: Kreis auf Dreieck mit Spitze nach oben',  # 196
    'Other Info',  # 197
    'Vertical Soundings',  # 198
]

# Colour blocks 1-6 (fixed lights, lights, buoys, beacons, topmarks,
# daymarks), words for COLOUR values 1-13.
_NEUTER = ['weisses', 'schwarzes', 'rotes', 'grünes', 'blaues', 'gelbes', 'graues', 'braunes',
           'bernsteinfarbiges', 'violettes', 'orange', 'magenta-rotes', 'rosafarbenes']
_DATIVE = ['weissem', 'schwarzem', 'rotem', 'grünem', 'blauem', 'gelbem', 'grauem', 'braunem',
           'bernsteinfarbigem', 'violettem', 'orange', 'magenta-rotem', 'rosafarbenem']
_FEM = ['weisse', 'schwarze', 'rote', 'grüne', 'blaue', 'gelbe', 'graue', 'braune', 'bernsteinfarbige',
        'violette', 'orange', 'magenta-rote', 'rosafarbene']
_TOPMARK = _NEUTER[:10] + ['oranges'] + _NEUTER[11:]
COLOUR_BLOCKS = [_NEUTER, _DATIVE, _FEM, _FEM, _TOPMARK, _FEM]
ERROR_TEXT = 'Fehlerbeschreibung (Deutsch)'

# System texts by their English meaning: the fixed texts by id, the class
# names by class code, the layer names by id.
FIXED = {2: 'Daten nicht verfügbar', 3: 'Unbekannt', 1377: 'UNGÜLTIG'}

CLASSES = {
    0: 'Ungültiges Objekt', 1: 'Ankergebiet', 2: 'Ankerplatz', 3: 'Verwaltungsgebiet (benannt)',
    4: 'Flughafen/Flugplatz', 5: 'Kardinalbake', 6: 'Einzelgefahrenbake', 7: 'Lateralbake',
    8: 'Fahrwasserbake', 9: 'Sonderbake', 10: 'Liegeplatz', 11: 'Kardinaltonne',
    12: 'Festmachetonne', 13: 'Einzelgefahrentonne', 14: 'Lateraltonne', 15: 'Fahrwassertonne',
    16: 'Sondertonne', 17: 'Brücke', 18: 'Bebautes Gebiet', 19: 'Einzelgebäude', 20: 'Assoziation',
    21: 'Aggregation', 22: 'Kanal', 23: 'Damm', 24: 'Kabelgebiet', 25: 'Freileitung',
    26: 'Unterwasserkabel', 27: 'Küstenwache', 28: 'Kontrollstelle', 29: 'Küstenlinie',
    30: 'Förderband', 31: 'Anschlusszone', 32: 'Festlandsockel', 33: 'Kran', 34: 'Warngebiet',
    35: 'Festpunkt', 36: 'Umschlaggebiet', 37: 'Strömung (nicht durch Gezeiten)',
    38: 'Zollgebiet', 39: 'Staudamm', 40: 'Tagessichtzeichen', 41: 'Tiefengebiet',
    42: 'Tiefenlinie', 43: 'Entfernungsmarke', 44: 'Verklappungsgebiet', 45: 'Hafenbecken',
    46: 'Gebaggertes Gebiet', 47: 'Trockendock', 48: 'Mittellinie eines Tiefwasserwegs',
    49: 'Teil eines Tiefwasserwegs', 50: 'Deich', 51: 'Ausschließliche Wirtschaftszone',
    52: 'Fahrwasser', 53: 'Fährroute', 54: 'Schwimmdock', 55: 'Zaun', 56: 'Nebelsignal',
    57: 'Befestigungsanlage', 58: 'Freihafengebiet', 59: 'Fischereianlage', 60: 'Fanggebiet',
    61: 'Fischereizone', 62: 'Tor', 63: 'Kielbank', 64: 'Hafengebiet', 65: 'Hafenanlage',
    66: 'Hulk', 67: 'Eisgebiet', 68: 'Verbrennungsgebiet', 69: 'Küstenverkehrszone', 70: 'See',
    71: 'Feuer', 72: 'Leuchttonne', 73: 'Feuerschiff', 74: 'Landgebiet', 75: 'Geländehöhe',
    76: 'Landmarke', 77: 'Landregion', 78: 'Örtliche magnetische Störung', 79: 'Holzteich',
    80: 'Schleusenkammer', 81: 'Genauigkeit der Daten', 82: 'Abdeckung',
    83: 'Kompilationsmaßstab der Daten', 84: 'Horizontales Datum der Daten',
    85: 'Parameter der Datumsverschiebung', 86: 'Betonnungssystem', 87: 'Qualität der Daten',
    88: 'Kartennull', 89: 'Einheiten', 90: 'Vertikales Datum der Daten',
    91: 'Missweisung', 92: 'Aquakultur', 93: 'Militärisches Übungsgebiet',
    94: 'Festmacheeinrichtung', 95: 'Leitlinie', 96: 'Schifffahrtshindernis',
    97: 'Offshore-Plattform', 98: 'Ölsperre', 99: 'Offshore-Fördergebiet',
    100: 'Lotsenversetzpunkt', 101: 'Pfahl', 102: 'Rohrleitungsgebiet',
    103: 'Rohrleitung über Grund', 104: 'Rohrleitung unter Wasser oder an Land', 105: 'Ponton',
    106: 'Vorsichtsgebiet', 107: 'Förder-/Lagergebiet', 108: 'Mast oder Brückenpfeiler',
    109: 'Radarlinie', 110: 'Radarreflektor', 111: 'Radarbereich', 112: 'Radarstation',
    113: 'Eisenbahn', 114: 'Stromschnellen', 115: 'Mittellinie eines empfohlenen Wegs',
    116: 'Teil eines empfohlenen Wegs', 117: 'Funkmeldepunkt', 118: 'Funkstation',
    119: 'Empfohlener Kurs', 120: 'Beschränktes Gebiet', 121: 'Rückstrahler', 122: 'Fluss',
    123: 'Rettungsstation', 124: 'Radarantwortbake', 125: 'Start- und Landebahn',
    126: 'Meeresbodenbeschaffenheit', 127: 'Benanntes Seegebiet', 128: 'Silo/Tank',
    129: 'Verkehrssignalstelle', 130: 'Warnsignalstelle', 131: 'Uferbauwerk',
    132: 'Abfallendes Gelände', 133: 'Böschungskante', 134: 'Einrichtung für Kleinfahrzeuge',
    135: 'Sandwellen', 136: 'Lotung', 137: 'Wasserflugzeug-Landegebiet', 138: 'Quelle',
    139: 'Gerade Basislinie', 140: 'U-Boot-Transitweg', 141: 'Abgesuchtes Gebiet',
    142: 'Küstenmeer', 143: 'Toppzeichen', 144: 'Gezeitenstrom', 145: 'Trennlinie',
    146: 'Trennzone', 147: 'Grenze eines Verkehrstrennungsgebiets',
    148: 'Kreuzung von Verkehrstrennungsgebieten', 149: 'Einbahnweg eines Trennungsgebiets',
    150: 'Kreisverkehr eines Trennungsgebiets', 151: 'Tunnel', 152: 'Zweibahnweg',
    153: 'Nicht vermessenes Gebiet', 154: 'Unterwasserfelsen', 155: 'Bewuchs',
    156: 'Wasserfall', 157: 'Stromwirbel', 158: 'Seetang', 159: 'Wrack', 200: 'Adressen',
    201: 'Anmerkung', 202: 'Gebäude', 203: 'Haupt-Neben-Beziehung', 204: 'Verkehrsgebiet',
    205: 'Navigationshilfe', 206: 'Manöver', 207: 'Linie', 208: 'Straße', 209: 'Siedlung',
    210: 'Linie', 211: 'Verkehrsterminal', 212: 'Geeigneter Navigationszweck',
    213: 'Sehenswürdigkeit - Wrack', 214: 'Hafenführer', 215: 'Panoramafoto',
    216: 'Unbekannter Code',
}

LAYERS = {
    1378: 'Adressgebiet', 1379: 'Verwaltungsgebiet', 1380: 'Ankergebiet', 1381: 'Anmerkung',
    1382: 'Gebäude', 1383: 'Kabel', 1384: 'Festpunkt', 1385: 'Kulturelles Objekt',
    1386: 'Tiefe', 1387: 'Verkehr', 1388: 'Fährweg', 1389: 'Fischereigebiet', 1390: 'Gruppe',
    1391: 'See', 1392: 'Land', 1393: 'Landmarke', 1394: 'Magnetische Störungen',
    1395: 'Manöver', 1396: 'Metadaten', 1397: 'Militärgebiete',
    1398: 'Meeresbodenbeschaffenheit', 1399: 'Seezeichen', 1400: 'Schifffahrtshindernis',
    1401: 'Offshore-Bauwerke', 1402: 'Rohrleitung', 1403: 'Hafen', 1404: 'Eisenbahn',
    1405: 'Relief', 1406: 'Beschränktes Gebiet', 1407: 'Straße', 1408: 'Felsen',
    1409: 'Dienste', 1410: 'Siedlung', 1411: 'Uferbauwerke', 1412: 'Lotung',
    1413: 'Gezeiten und Strömungen', 1414: 'Schifffahrtswege', 1415: 'Verkehr',
    1416: 'Nicht vermessene Gebiete', 1417: 'Verschiedenes', 1418: 'Bewuchs',
    1419: 'Abfallgebiet', 1420: 'Wasserlinien', 1421: 'Wracks', 1422: 'Abgesuchtes Gebiet',
}

# Attribute names by attribute code.
ATTRIBUTES = {
    1: 'Bakenform', 2: 'Tonnenform', 3: 'Gebäudeform', 4: 'Eingrabtiefe', 5: 'Rufzeichen',
    6: 'Art des Gezeitenstroms', 7: 'Art des Ankerplatzes', 8: 'Art des Flughafens/Flugplatzes',
    9: 'Art der Brücke', 10: 'Art des bebauten Gebiets', 11: 'Art der Kardinalmarke',
    12: 'Art des Kanals', 13: 'Art des Kabels', 14: 'Art der Kontrollstelle',
    15: 'Art der Küstenlinie', 16: 'Art des Förderbands', 17: 'Art der Abdeckung',
    18: 'Art des Krans', 19: 'Art des Festpunkts', 20: 'Art des Staudamms',
    21: 'Art der Entfernungsmarke', 22: 'Art des Hafenbeckens', 23: 'Art des Verklappungsgebiets',
    24: 'Art der Fischereianlage', 25: 'Art des Zauns/der Mauer', 26: 'Art des Nebelsignals',
    27: 'Art der Befestigungsanlage', 28: 'Art der Fähre', 29: 'Art des Tors',
    30: 'Art der Hafenanlage', 31: 'Art des Hulks', 32: 'Art des Eises',
    33: 'Art der Festmachetonne', 34: 'Art der Lateralmarke', 35: 'Art des Feuers',
    36: 'Art der Landmarke', 37: 'Art der Landregion', 38: 'Art der Aquakultur',
    39: 'Art der Festmacheeinrichtung', 40: 'Art des militärischen Übungsgebiets',
    41: 'Art der Leitlinie', 42: 'Art des Hindernisses', 43: 'Art der Offshore-Plattform',
    44: 'Art der Ölsperre', 45: 'Art des Lotsenversetzpunkts', 46: 'Art der Rohrleitung',
    47: 'Art des Pfahls', 48: 'Art des Fördergebiets', 49: 'Art der Masten',
    50: 'Art der Datenqualität', 51: 'Art der Radarstation', 52: 'Art des beschränkten Gebiets',
    53: 'Art der Funkstation', 54: 'Art der Rettungsstation', 55: 'Art der Radarantwortbake',
    56: 'Art der Landebahn', 57: 'Art der Einrichtung für Kleinfahrzeuge',
    58: 'Art des Seegebiets', 59: 'Art des Silos/Tanks', 60: 'Art der Signalstelle, Verkehr',
    61: 'Art der Signalstelle, Warnung', 62: 'Art des Uferbauwerks', 63: 'Art der Böschung',
    64: 'Art der Sondermarke', 65: 'Art des empfohlenen Kurses',
    66: 'Art des Verkehrstrennungsgebiets', 67: 'Art des Bewuchses', 68: 'Art der Stromwirbel',
    69: 'Art des Seetangs', 70: 'Art des Wracks', 71: 'Art der Vertrauenszone der Daten',
    72: 'Farbe', 73: 'Farbmuster', 74: 'Funkkanal', 75: 'Zustand', 76: 'Radarauffällig',
    77: 'Optisch auffällig', 78: 'Kompilationsmaßstab', 79: 'Stromgeschwindigkeit',
    80: 'Enddatum', 81: 'Anfangsdatum', 82: 'Mindesttiefe', 83: 'Höchsttiefe', 84: 'Einheit der Tiefe',
    85: 'Höhe über Grund', 86: 'Geschätzte Sendereichweite', 87: 'Betriebszeit des Feuers',
    88: 'Lage der Lotung', 89: 'Funktion', 90: 'Höhe', 91: 'Horizontale Genauigkeit',
    92: 'Durchfahrtsbreite', 93: 'Horizontales Datum', 94: 'Horizontale Länge',
    95: 'Horizontale Breite', 96: 'Einheiten für Höhe/Länge', 97: 'Eisfaktor', 98: 'Information',
    99: 'Zuständigkeit', 100: 'Tragfähigkeit', 101: 'Kennung des Feuers', 102: 'Sichtbarkeit des Feuers',
    103: 'Betonnungssystem', 104: 'Anzahl gleicher gruppierter Feuer', 105: 'Bauweise',
    106: 'Staatszugehörigkeit', 107: 'Zusatz zur Bodenbeschaffenheit', 108: 'Bodenbeschaffenheit',
    109: 'Objektname', 110: 'Ausrichtung', 111: 'Periodisches Enddatum',
    112: 'Periodisches Anfangsdatum', 113: 'Lotsenbezirk', 114: 'Positionsgenauigkeit',
    115: 'Produkt', 116: 'Positionseinheiten', 117: 'Qualität der Tiefenmessung', 118: 'Radius',
    119: 'Radarwellenlänge', 120: 'Beschränkung', 121: 'Bezugsjahr der Missweisung',
    122: 'Sektorbeginn', 123: 'Sektorende', 124: 'Parameter der Verschiebung',
    125: 'Signalfrequenz', 126: 'Signalerzeugung', 127: 'Signalgruppe', 128: 'Wiederkehr',
    129: 'Signalfolge', 130: 'Lotungsgenauigkeit', 131: 'Status', 132: 'Vermessungsbeginn',
    133: 'Vermessungsende', 134: 'Verfahren der Tiefenmessung', 135: 'Form des Toppzeichens',
    136: 'Verkehrsrichtung', 137: 'Jährliche Änderung der Missweisung', 138: 'Wert der Tiefenlinie',
    139: 'Wert der örtlichen Störung', 140: 'Wert der Missweisung', 141: 'Höchste Reichweite',
    142: 'Nenntragweite', 143: 'Wert der Lotung', 144: 'Vertikale Genauigkeit',
    145: 'Durchfahrtshöhe, geschlossen', 146: 'Durchfahrtshöhe', 147: 'Durchfahrtshöhe, offen',
    148: 'Sichere Durchfahrtshöhe', 149: 'Vertikales Datum', 150: 'Vertikale Länge',
    151: 'Einfluss des Wasserstands', 152: 'Abgekürzte Kennung des Seezeichens',
    153: 'Name des Verwaltungsgebiets', 154: 'Art des Verwaltungsgebiets',
    155: 'Durchschnittsgeschwindigkeit', 156: 'Gebäudeart', 157: 'Art des Manövers', 158: 'Straßenart',
    159: 'Bahnart', 160: 'Siedlungsart', 161: 'Ortsart', 162: 'Am Endknoten gesperrt',
    163: 'Am Anfangsknoten gesperrt', 164: 'Art der Textanzeige', 165: 'Fährart',
    166: 'Fährklasse', 167: 'Öffnungszeit', 168: 'Bodenhöhe am Ende', 169: 'Bodenhöhe',
    170: 'Bodenhöhe am Anfang', 171: 'Maut', 172: 'Erste Hausnummer links',
    173: 'Letzte Hausnummer links', 174: 'Art der Hausnummern links', 175: 'Postleitzahl',
    176: 'Erweiterte Postleitzahl', 177: 'Verbot', 178: 'Netzklasse', 179: 'Erlaubnis',
    180: 'Öffnungszeit', 181: 'Maßeinheit', 182: 'Tatsächliche Länge',
    183: 'Erste Hausnummer rechts', 184: 'Letzte Hausnummer rechts',
    185: 'Art der Hausnummern rechts', 186: 'Postleitzahl', 187: 'Erweiterte Postleitzahl',
    188: 'Lokale Kennung des Quelldatensatzes', 189: 'Besondere Beschränkung',
    190: 'Höchstgeschwindigkeit', 191: 'Eindeutige Objektkennung', 192: 'Wegform',
    193: 'Weitere Attribute', 194: 'Weitere Attribute', 195: 'Positionsgenauigkeit',
    196: 'Positionsqualität', 197: 'Positionsquelle', 198: 'Geeigneter Navigationszweck',
    199: 'Unterkategorie', 200: 'Jahr des Untergangs', 201: 'Name der Quelle',
    202: 'Postleitzahl', 203: 'Marken', 204: 'Dienstleistung', 205: 'Teildienst',
    206: 'Mobiltelefon', 207: 'Ruhetag', 208: 'Mittagsschluss', 209: 'Abendschluss',
    210: 'E-Mail', 211: 'Fax', 212: 'Gebührenfreie Nummer', 213: 'Name der Bilddatei',
    214: 'Pfad der Bilddatei', 215: 'Versatz des Symbols in x', 216: 'Versatz des Symbols in y',
    217: 'Öffnung vormittags', 218: 'Öffnung nachmittags', 219: 'Preisliste',
    220: 'Bezugsname', 221: 'Telefonnummer', 222: 'Webseite', 223: 'Vollständiger Straßenname',
    224: 'Stadt', 225: 'Landkreis', 226: 'Bundesland',
}

# Value names of enumerated and list attributes, value 1 first (None: the
# value has no name). Attributes not listed keep their English names.
VALUES = {
    'BCNSHP': ['Pfahl, Stange, Pricke, Pfosten', 'Besen', 'Bakenturm', 'Gitterbake', 'Pfahlbake',
               'Steinmal', 'Schwimmende Bake'],
    'BOYSHP': ['Spitztonne', 'Stumpftonne', 'Kugeltonne', 'Bakentonne', 'Spierentonne', 'Fasstonne',
               'Großtonne', 'Eistonne'],
    'CATCAM': ['Nord-Kardinalzeichen', 'Ost-Kardinalzeichen', 'Süd-Kardinalzeichen',
               'West-Kardinalzeichen'],
    'CATLAM': ['Backbord-Lateralzeichen', 'Steuerbord-Lateralzeichen',
               'Abzweigung, Hauptfahrwasser an Steuerbord', 'Abzweigung, Hauptfahrwasser an Backbord'],
    'COLOUR': ['Weiß', 'Schwarz', 'Rot', 'Grün', 'Blau', 'Gelb', 'Grau', 'Braun', 'Bernstein',
               'Violett', 'Orange', 'Magenta', 'Rosa'],
    'COLPAT': ['Waagerechte Streifen', 'Senkrechte Streifen', 'Schräge Streifen', 'Schachbrett',
               'Streifen (Richtung unbekannt)', 'Randstreifen'],
    'LITCHR': ['Festfeuer', 'Blitzfeuer', 'Blinkfeuer', 'Funkelfeuer', 'Schnelles Funkelfeuer',
               'Ultraschnelles Funkelfeuer', 'Gleichtaktfeuer', 'Unterbrochenes Feuer',
               'Unterbrochenes Funkelfeuer', 'Unterbrochenes schnelles Funkelfeuer',
               'Unterbrochenes ultraschnelles Funkelfeuer', 'Morsefeuer', 'Fest- und Blitzfeuer',
               'Blitz- und Blinkfeuer', 'Unterbrochenes und Blitzfeuer', 'Fest- und Blinkfeuer',
               'Unterbrochenes Wechselfeuer', 'Blinkwechselfeuer', 'Blitzwechselfeuer',
               'Wechselgruppenfeuer', None, None, None, None, 'Funkel- und Blinkfeuer',
               'Schnelles Funkel- und Blinkfeuer', 'Ultraschnelles Funkel- und Blinkfeuer',
               'Wechselfeuer', 'Fest- und Wechselblitzfeuer'],
    'CATFOG': ['Knall', 'Kolbensirene', 'Sirene', 'Membransender', 'Zungenhorn', 'Tyfon', 'Glocke',
               'Heuler', 'Gong', 'Horn'],
    'CATOBS': ['Baumstumpf', 'Bohrlochkopf', 'Diffusor', 'Steinkiste', 'Künstliches Riff',
               'Unreiner Grund', 'Unreines Gebiet', 'Eissperre', 'Verankerung'],
    'CATWRK': ['Ungefährliches Wrack', 'Gefährliches Wrack', 'Verstreute Reste eines Wracks',
               'Wrack mit sichtbaren Masten', 'Wrack mit sichtbarem Rumpfteil'],
    'WATLEV': ['Bei Hochwasser teilweise überflutet', 'Immer trocken', 'Immer unter Wasser',
               'Trockenfallend', 'In Höhe des Wasserspiegels', 'Von Überflutung bedroht'],
    'RESTRN': ['Ankern verboten', 'Ankern beschränkt', 'Fischen verboten', 'Fischen beschränkt',
               'Schleppnetzfischerei verboten', 'Schleppnetzfischerei beschränkt',
               'Einfahrt verboten', 'Einfahrt beschränkt', 'Baggern verboten', 'Baggern beschränkt',
               'Tauchen verboten', 'Tauchen beschränkt', 'Sog und Wellenschlag vermeiden',
               'Zu meidendes Gebiet', 'Bauen verboten'],
    'CATACH': ['Uneingeschränkter Ankerplatz', 'Tiefwasserankerplatz', 'Tankerankerplatz',
               'Ankerplatz für Sprengstoffschiffe', 'Quarantäneankerplatz',
               'Ankerplatz für Wasserflugzeuge', 'Ankerplatz für Kleinfahrzeuge',
               'Liegeplätze für Kleinfahrzeuge', 'Ankerplatz bis zu 24 Stunden'],
    'CONVIS': ['Optisch auffällig', 'Optisch nicht auffällig'],
    'CONRAD': ['Radarauffällig', 'Nicht radarauffällig', 'Radarauffällig (mit Radarreflektor)'],
    'cloday': ['Sonntag', 'Montag', 'Dienstag', 'Mittwoch', 'Donnerstag', 'Freitag', 'Samstag'],
}
VALUES.update({
    'BUISHP': [None, None, None, None, 'Hochhaus', 'Pyramide', 'Zylindrisch', 'Kugelförmig',
               'Würfelförmig'],
    'CAT_TS': ['Flutstrom', 'Ebbstrom', 'Andere Gezeitenströmung'],
    'TOPSHP': ['Kegel, Spitze oben', 'Kegel, Spitze unten', 'Kugel', '2 Kugeln', 'Zylinder',
               'Tafel', 'Andreaskreuz', 'Aufrechtes Kreuz (Georgskreuz)', 'Würfel, Spitze oben',
               '2 Kegel, Spitze an Spitze', '2 Kegel, Grundfläche an Grundfläche', 'Raute',
               '2 Kegel (Spitzen oben)', '2 Kegel (Spitzen unten)', 'Besen, Spitze oben',
               'Besen, Spitze unten', 'Flagge', 'Kugel über Raute', 'Quadrat',
               'Rechteck, waagerecht', 'Rechteck, senkrecht', 'Trapez, oben', 'Trapez, unten',
               'Dreieck, Spitze oben', 'Dreieck, Spitze unten', 'Kreis',
               'Zwei aufrechte Kreuze übereinander', 'T-Form', 'Dreieck, Spitze oben, über Kreis',
               'Aufrechtes Kreuz über Kreis', 'Raute über Kreis', 'Kreis über Dreieck, Spitze oben',
               'Andere Form (siehe INFORM)'],
    'CATLMK': ['Steinmal', 'Friedhof', 'Schornstein', 'Parabolantenne', 'Flaggenmast',
               'Abfackelanlage', 'Mast', 'Windsack', 'Denkmal', 'Säule', 'Gedenktafel', 'Obelisk',
               'Statue', 'Kreuz', 'Kuppel', 'Radarantenne', 'Turm', 'Windmühle', 'Windrad',
               'Turmspitze/Minarett'],
    'CATLIT': ['Richtfeuer', 'Oberfeuer', 'Unterfeuer', 'Leitfeuer', 'Luftfahrtfeuer',
               'Luftfahrthindernisfeuer', 'Nebeldetektorfeuer', 'Flutlicht', 'Lichtleiste',
               'Nebenfeuer', 'Scheinwerfer', 'Vorne', 'Hinten', 'Unten', 'Oben', 'Moiré-Effekt',
               'Notfeuer', 'Peilfeuer', 'Waagerecht angeordnet', 'Senkrecht angeordnet'],
    'STATUS': ['Ständig', 'Gelegentlich', 'Empfohlen', 'Nicht in Betrieb',
               'Periodisch/zeitweise', 'Reserviert', 'Vorübergehend', 'Privat', 'Vorgeschrieben',
               None, 'Gelöscht', 'Beleuchtet', 'Historisch', 'Öffentlich', 'Synchronisiert',
               'Bewacht', 'Unbewacht', 'Vorhandensein zweifelhaft'],
    'NATSUR': ['Schlick', 'Ton', 'Schluff', 'Sand', 'Stein', 'Kies', 'Kiesel', 'Geröll', 'Fels',
               None, 'Lava', None, None, 'Koralle', None, None, 'Muscheln', 'Blöcke'],
    'NATQUA': ['Fein', 'Mittel', 'Grob', 'Gebrochen', 'Klebrig', 'Weich', 'Steif', 'Vulkanisch',
               'Kalkhaltig', 'Hart'],
    'EXCLIT': ['Feuer ohne Wechsel der Kennung', 'Tagfeuer', 'Nebelfeuer', 'Nachtfeuer'],
    'MARSYS': ['IALA A', 'IALA B', None, None, None, None, None, None, 'Kein System',
               'Anderes System'],
    'CATMOR': ['Dalben', 'Deviationsdalben', 'Poller', 'Kaimauer', 'Pfahl oder Pfosten',
               'Kette/Draht/Kabel', 'Festmachetonne'],
})
VALUES.update({
    'CATBRG': ['Feste Brücke', 'Bewegliche Brücke', 'Drehbrücke', 'Hubbrücke', 'Klappbrücke',
               'Pontonbrücke', 'Zugbrücke', 'Schwebefähre', 'Fußgängerbrücke', 'Viadukt', 'Aquädukt',
               'Hängebrücke'],
    'CATSLC': ['Wellenbrecher', 'Buhne', 'Mole', 'Pier', 'Seebrücke', 'Kai', 'Leitdamm',
               'Steinschüttung', 'Uferbefestigung', 'Seedeich', 'Landungstreppe', 'Rampe', 'Slipanlage',
               'Fender', 'Geschlossener Kai', 'Offener Kai'],
    'CONDTN': ['Im Bau', 'Verfallen', 'In Landgewinnung', 'Ohne Flügel', 'Geplanter Bau'],
    'DUNITS': ['Meter', 'Faden und Fuß', 'Fuß', 'Faden und Bruchteile'],
    'HUNITS': ['Meter', 'Fuß'],
    'TRAFIC': ['Einlaufend', 'Auslaufend', 'Einbahn', 'Zweibahn'],
    'CATPRA': ['Steinbruch', 'Bergwerk', 'Halde', 'Kraftwerksgelände', 'Raffineriegelände',
               'Holzlager', 'Fabrikgelände', 'Tanklager', 'Windpark'],
})
VALUES.update({
    'FUNCTN': [None, 'Hafenmeisterei', 'Zollamt', 'Gesundheitsamt', 'Krankenhaus', 'Postamt', 'Hotel',
               'Bahnhof', 'Polizeiwache', 'Wasserschutzpolizei', 'Lotsenstation', 'Lotsenausguck',
               'Bank', 'Bezirkszentrale', 'Schuppen/Lagerhaus', 'Fabrik', 'Kraftwerk', 'Verwaltung',
               'Bildungseinrichtung', 'Kirche', 'Kapelle', 'Tempel', 'Pagode', 'Shinto-Schrein',
               'Buddhistischer Tempel', 'Moschee', 'Marabut', 'Ausguck', 'Kommunikation', 'Fernsehen',
               'Rundfunk', 'Radar', 'Feuerträger', 'Richtfunk', 'Kühlung', 'Beobachtung', 'Zeitball',
               'Uhr', 'Steuerung', 'Luftschiffmast', 'Stadion', 'Busbahnhof'],
    'LITVIS': ['Hohe Lichtstärke', 'Geringe Lichtstärke', 'Schwach', 'Verstärkt', 'Nicht verstärkt',
               'Sicht absichtlich beschränkt', 'Verdeckt', 'Teilweise verdeckt'],
    'NATCON': ['Mauerwerk', 'Beton', 'Lose Blöcke', 'Befestigt', 'Unbefestigt', 'Holz', 'Metall',
               'Glasfaserverstärkter Kunststoff', 'Gestrichen'],
    'EXPSOU': ['Innerhalb der Tiefe der Umgebung', 'Flacher als die Umgebung',
               'Tiefer als die Umgebung'],
    'QUASOU': ['Tiefe bekannt', 'Tiefe unbekannt', 'Zweifelhafte Lotung', 'Unzuverlässige Lotung',
               'Kein Grund bei angegebenem Wert', 'Mindesttiefe bekannt',
               'Mindesttiefe unbekannt, sicher bis zum Wert', 'Gemeldeter Wert (nicht vermessen)',
               'Gemeldeter Wert (nicht bestätigt)', 'Unterhaltene Tiefe', 'Nicht regelmäßig unterhalten'],
    'CATREA': ['Offshore-Sicherheitszone', None, None, 'Naturschutzgebiet', 'Vogelschutzgebiet',
               'Wildschutzgebiet', 'Robbenschutzgebiet', 'Entmagnetisierungsgebiet',
               'Militärgebiet', 'Gebiet eines historischen Wracks', None,
               'Sicherheitszone eines Seezeichens', None, 'Minenfeld', None, None, None,
               'Badegebiet', 'Wartegebiet', 'Forschungsgebiet', 'Baggergebiet',
               'Fischschutzgebiet', 'Ökologisches Schutzgebiet', 'Gebiet ohne Wellenschlag',
               'Drehkreis'],
})
VALUES.update({
    'CATHAF': ['RoRo-Terminal', None, 'Fährterminal', 'Fischereihafen', 'Yachthafen/Marina',
               'Marinestützpunkt', 'Tankerterminal', 'Passagierterminal', 'Werft',
               'Containerterminal', 'Massengutterminal'],
    'CATSCF': ['Gastliegeplatz', 'Segelverein', 'Bootskran', 'Segelmacher', 'Bootswerft', 'Gasthaus',
               'Restaurant', 'Schiffsausrüster', 'Proviant', 'Arzt', 'Apotheke', 'Wasserzapfstelle',
               'Tankstelle', 'Strom', 'Flaschengas', 'Duschen', 'Waschsalon', 'Öffentliche Toiletten',
               'Briefkasten', 'Öffentliches Telefon', 'Abfallbehälter', 'Parkplatz',
               'Parkplatz für Boote und Anhänger', 'Wohnwagenplatz', 'Campingplatz',
               'Absauganlage für Fäkalien', 'Notruftelefon', 'Slipstelle für Boote', 'Gastboje',
               'Liegeplatz zum Reinigen', 'Picknickplatz'],
    'CATCBL': ['Stromleitung', None, 'Übertragungsleitung', 'Telefon', 'Telegraf',
               'Festmachekabel/-kette'],
    'CATCOA': ['Steilküste', 'Flachküste', 'Sandstrand', 'Steinige Küste', 'Kiesstrand',
               'Gletscher (zur See hin)', 'Mangrove', 'Sumpfige Küste', 'Korallenriff',
               'Eisküste'],
    'CATSIW': ['Gefahr', 'Schifffahrtshindernis', 'Kabel', 'Militärische Übung', 'Seenot', 'Wetter',
               'Sturm', 'Eis', 'Zeit', 'Gezeiten', 'Gezeitenstrom', 'Pegel', 'Pegellatte', 'Tauchen'],
    'CATSIT': ['Hafenkontrolle', 'Ein- und Auslaufen', 'Internationaler Hafenverkehr', 'Anlegen',
               'Dock', 'Schleuse', 'Sturmflutsperrwerk', 'Brückendurchfahrt', 'Baggerarbeiten'],
})
VALUES.update({
    'CATLND': ['Niedermoor', 'Marsch', 'Moor', 'Heide', 'Gebirge', 'Tiefland', 'Schluchtenland',
               'Reisfeld', 'Ackerland', 'Savanne/Grasland', 'Parklandschaft', 'Sumpf', 'Erdrutsch',
               'Lavastrom', 'Salzpfanne', 'Moräne', 'Krater', 'Höhle', 'Felssäule oder Felsnadel'],
    'CATVEG': ['Gras', 'Reisfeld', 'Busch', 'Laubwald', 'Nadelwald', 'Wald allgemein', 'Mangroven',
               'Park', 'Parklandschaft', 'Mischkulturen', 'Schilf', 'Moos', 'Baum allgemein',
               'Immergrüner Baum', 'Nadelbaum', 'Palme', 'Nipapalme', 'Kasuarine', 'Eukalyptus',
               'Laubbaum', 'Mangrovenbaum', 'Filao'],
    'CATRSC': ['Rettungsstation mit Boot', 'Rettungsstation mit Rakete',
               'Rettungsstation mit Boot und Rakete', 'Schutzhütte für Schiffbrüchige',
               'Schutzhütte für Wattwanderer', 'Rettungsboot an einer Boje'],
    'CATMPA': [None, 'Torpedoübungsgebiet', 'U-Boot-Übungsgebiet', 'Schießgebiet',
               'Minenlegeübungsgebiet', 'Schießstand für Handfeuerwaffen'],
    'CATPIP': [None, 'Auslaufleitung', 'Einlaufleitung', 'Abwasserkanal', 'Luftblasenanlage',
               'Versorgungsleitung'],
    'CATPIL': ['Übernahme vom Lotsenversetzschiff', 'Übernahme per Hubschrauber',
               'Lotse kommt von Land'],
})

# Horizontal datums: proper names kept, common words translated.
VALUES['HORDAT'] = [
    'WGS 72', 'WGS 84', 'Europäisch 1950', 'Potsdam-Datum', 'Adindan', 'Afgooye', 'Ain el Abd 1970',
    'Anna 1 Astro 1965', 'Astro Insel Antigua 1943', 'Arc 1950', 'Arc 1960', 'Insel Ascension 1958',
    'Astro-Bake "E" 1945', 'Astro DOS 71/4', 'Astro Insel Tern (FRIG) 1961', 'Astronomische Station 1952',
    'Australisches Landesnetz 1966', 'Australisches Landesnetz 1984', 'Leuchtturm Ayabelle', 'Bellevue (IGN)',
    'Bermuda 1957', 'Bissau', 'Sternwarte Bogotá', 'Bukit Rimpah', 'Camp Area Astro',
    'Campo Inchauspe 1969', 'Canton Astro 1966', 'Kap', 'Kap Canaveral', 'Karthago',
    'Astro Chatham-Inseln 1971', 'Chua Astro', 'Córrego Alegre', 'Dabola', 'Djakarta (Batavia)', 'DOS 1968',
    'Osterinsel 1967', 'Europäisch 1979', 'Fort Thomas 1955', 'Gan 1970', 'Geodäsie-Datum 1949',
    'Graciosa Base SW 1948', 'Guam 1963', 'Gunung Segara', 'GUX 1 Astro', 'Herat Nord', 'Hjorsey 1955',
    'Hongkong 1963', 'Hu-Tzu-Shan', 'Indisch', 'Indisch 1954', 'Indisch 1975', 'Irland 1965',
    'ISTS 061 Astro 1968', 'ISTS 073 Astro 1969', 'Insel Johnston 1961', 'Kandawala', 'Kerguelen 1949',
    'Kertau 1948', 'Kusaie Astro 1951', 'L. C. 5 Astro 1961', 'Leigon', 'Liberia 1964', 'Luzon',
    'Mahé 1971', 'Massaua', 'Merchich', 'Midway Astro 1961', 'Minna', 'Astro Insel Montserrat 1958',
    "M'Poraloko", 'Nahrwan', 'Naparima, BWI', 'Nordamerikanisch 1927', 'Nordamerikanisch 1983',
    'Meteorologisches Observatorium 1939', 'Altes ägyptisches Datum 1907', 'Altes hawaiianisches Datum', 'Oman',
    'Ordnance Survey Großbritannien 1936', 'Pico de las Nieves', 'Pitcairn Astro 1967', 'Punkt 58',
    'Pointe-Noire 1948', 'Porto Santo 1936', 'Vorläufig südamerikanisch 1956',
    'Südchile vorläufig 1963 (Hito XVIII 1963)', 'Puerto Rico', 'Katar national', 'Qornoq',
    'Réunion', 'Rom 1940', 'Santo (DOS) 1965', 'São Brás', 'Sapper Hill 1943', 'Schwarzeck',
    'Selvagem Grande 1938', 'Südamerikanisch 1969', 'Südasien', 'Sternwarte Tananarive 1925',
    'Timbalai 1948', 'Tokio', 'Tristan Astro 1968', 'Viti Levu 1916', 'Wake-Eniwetok 1960',
    'Astro Wake-Insel 1952', 'Yacaré', 'Zanderij', 'Amerikanisch-Samoa 1962', 'Deception Island',
    'Indisch 1960', 'Indonesisch 1974', 'Nordsahara 1959', 'Pulkowo 1942', 'S-42 (Pulkowo 1942)', 'S-JYSK',
    'Voirol 1950', 'Mittleres terrestrisches System 1977', 'Ausgleichsnetz Québec 1977',
    'Finnisch (KKJ)', 'Ordnance Survey Irland', 'Kertau überarbeitet', 'Nahrwan überarbeitet',
    'GGRS 76 (Griechenland)', 'Neue Triangulation Frankreichs', 'RT 90 (Schweden)',
    'Australisches Datum (GDA)', 'BJZ54 (Pekinger Koordinaten A954)', 'BJZ54 geändert',
    'GDZ80', 'Lokales Datum']

VALUES['CATSEA'] = [
    None, 'Durchlass', 'Bank', 'Tief', 'Bucht', 'Graben', 'Becken', 'Watt', 'Riff', 'Felsleiste', 'Schlucht',
    'Enge', 'Untiefe', 'Kuppe', 'Rücken', 'Tiefseeberg', 'Felsnadel', 'Tiefseeebene', 'Plateau', 'Sporn',
    'Festlandsockel', 'Trog', 'Sattel', 'Tiefseehügel', 'Schürze', 'Schürze eines Archipels', 'Grenzland',
    'Kontinentalrand', 'Kontinentalfuß', 'Steilhang', 'Fächer', 'Bruchzone', 'Lücke', 'Guyot', 'Hügel',
    'Loch', 'Uferwall', 'Zentralgraben', 'Ringgraben', 'Gebirge', 'Gipfel', 'Provinz', 'Erhebung',
    'Tiefseerinne', 'Tiefseebergkette', 'Rand des Festlandsockels', 'Schwelle', 'Hang', 'Terrasse', 'Tal', 'Kanal', 'See',
    'Fluss']
VALUES['CATSPM'] = [
    'Zeichen Schießgebiet', 'Zeichen Zielgebiet', 'Zeichen Zielschiff',
    'Zeichen Magnetmessstrecke', 'Zeichen Schute', 'Zeichen Kabel', 'Zeichen Klappstelle',
    'Zeichen Auslass', 'ODAS (Ozeandaten-Erfassungssystem)', 'Zeichen Messstation',
    'Zeichen Wasserflugzeug-Ankerplatz', 'Zeichen Erholungsgebiet', 'Privates Zeichen',
    'Zeichen Liegeplatz', 'LANBY (große automatische Navigationstonne)', 'Leitzeichen',
    'Zeichen Messstrecke', 'Hinweiszeichen', 'Zeichen VTG (Verkehrstrennungsgebiet)',
    'Zeichen Ankern verboten', 'Zeichen Anlegen verboten', 'Zeichen Überholen verboten',
    'Zeichen Begegnen verboten', "Zeichen 'Sog und Wellenschlag vermeiden'",
    'Zeichen Geschwindigkeitsbegrenzung', 'Haltezeichen', 'Allgemeines Warnzeichen',
    "Zeichen 'Schallsignal geben'", 'Zeichen begrenzte Durchfahrtshöhe', 'Zeichen größter Tiefgang',
    'Zeichen begrenzte Durchfahrtsbreite', 'Warnzeichen starke Strömung', 'Zeichen Anlegen erlaubt',
    'Zeichen Freileitung', "Zeichen 'Böschung am Fahrwasserrand'", 'Zeichen Telefon', 'Zeichen Fährstelle',
    'Zeichen Lichtsignalanlage', 'Zeichen Rohrleitung', 'Zeichen Ankerplatz', 'Zeichen Freihaltelinie',
    'Kontrollzeichen', 'Zeichen Tauchgebiet', 'Rettungsbake', 'Zeichen unreiner Grund',
    'Zeichen Sportschifffahrt', 'Zeichen Hubschrauberlandeplatz', 'GPS-Zeichen',
    'Zeichen Wasserflugzeug-Landeplatz', 'Zeichen Einfahrt verboten', 'Zeichen Bauarbeiten',
    'Zeichen unbekannter Zweck']

VALUES.update({
    'VERDAT': ['Mittleres Springniedrigwasser', 'Mittleres unteres Springniedrigwasser',
               'Mittlerer Meeresspiegel', 'Niedrigstes Niedrigwasser', 'Mittleres Niedrigwasser',
               'Niedrigstes Springniedrigwasser', 'Mittleres Springniedrigwasser, angenähert',
               'Indisches Springniedrigwasser', 'Springniedrigwasser',
               'Ungefähr niedrigstes astronomisches Niedrigwasser', 'Nahezu niedrigstes Niedrigwasser',
               'Mittleres unteres Niedrigwasser', 'Niedrigwasser', 'Mittleres Niedrigwasser, angenähert',
               'Mittleres unteres Niedrigwasser, angenähert', 'Mittleres Hochwasser',
               'Mittleres Springhochwasser', 'Hochwasser', 'Mittlerer Meeresspiegel, angenähert',
               'Springhochwasser', 'Mittleres oberes Hochwasser', 'Springniedrigwasser zur Tagundnachtgleiche',
               'Niedrigstes astronomisches Niedrigwasser', 'Lokales Datum', 'International Great Lakes Datum 1985',
               'Mittlerer Wasserstand', 'Unteres Niedrigwasser großer Gezeiten',
               'Oberes Hochwasser großer Gezeiten', 'Nahezu höchstes Hochwasser'],
    'PRODCT': ['Öl', 'Gas', 'Wasser', 'Stein', 'Kohle', 'Erz', 'Chemikalien', 'Trinkwasser', 'Milch',
               'Bauxit', 'Koks', 'Eisenbarren', 'Salz', 'Sand', 'Holz', 'Sägemehl/Holzspäne', 'Schrott',
               'Flüssigerdgas (LNG)', 'Flüssiggas (LPG)', 'Wein', 'Zement', 'Getreide'],
    'CATROS': ['Rundum strahlendes See- oder Flugfunkfeuer', 'Richtfunkfeuer', 'Drehfunkfeuer',
               'Funkfeuer Consol', 'Funkpeilstelle', 'Küstenfunkstelle mit Dienst QTG', 'Flugfunkfeuer',
               'Decca', 'Loran C', 'Differential-GPS', 'Toran', 'Omega', 'Syledis', 'Chaika (Tschaika)'],
    'TECSOU': ['Mit Echolot gefunden', 'Mit seitwärts schauendem Echolot gefunden', 'Mit Fächerecholot gefunden',
               'Von Taucher gefunden', 'Mit Handlot gefunden', 'Mit Drahtsuchgerät abgesucht',
               'Mit Laser gefunden', 'Mit vertikalem Akustiksystem abgesucht',
               'Mit elektromagnetischem Sensor gefunden', 'Luftbildmessung', 'Satellitenbilder',
               'Durch Höhenmessung gefunden', 'Mit seitwärts schauendem Echolot abgesucht', 'Vom Rechner erzeugt'],
    'CATOFP': ['Bohrturm/Bohrinsel', 'Förderplattform', 'Beobachtungs-/Forschungsplattform',
               'Gelenkige Ladeplattform (ALP)', 'Einpunkt-Ankerbeinverankerung (SALM)', 'Turm zum Festmachen',
               'Künstliche Insel', 'Schwimmende Förder- und Lagereinheit', 'Wohnplattform',
               'Navigations-, Kommunikations- und Kontrolltonne'],
    'CATAIR': ['Militärflughafen', 'Zivilflughafen', 'Militärischer Hubschrauberlandeplatz',
               'Ziviler Hubschrauberlandeplatz', 'Segelfluggelände', 'Flugplatz für Kleinflugzeuge',
               'Hubschrauberplattform', 'Notlandeplatz'],
    'CATCTR': ['Trigonometrischer Punkt', 'Beobachtungspunkt', 'Festpunkt', 'Höhenfestpunkt', 'Grenzstein',
               'Horizontaler Festpunkt, Hauptstation',
               'Horizontaler Festpunkt, Nebenstation'],
    'CATSLO': ['Einschnitt', 'Damm', 'Düne', 'Hügel', 'Eishügel', 'Felswand', 'Geröllhalde'],
    'CATBUA': ['Stadtgebiet', 'Siedlung', 'Dorf', 'Kleinstadt', 'Großstadt', 'Feriendorf'],
    'CATQUA': ['Datenqualität A', 'Datenqualität B', 'Datenqualität C', 'Datenqualität D',
               'Datenqualität E', 'Qualität nicht bewertet'],
    'CATZOC': ['Vertrauensbereich A1', 'Vertrauensbereich A2', 'Vertrauensbereich B', 'Vertrauensbereich C',
               'Vertrauensbereich D', 'Daten nicht bewertet'],
    'CATDPG': [None, 'Verklappungsgebiet für Chemieabfälle', 'Verklappungsgebiet für Atommüll',
               'Verklappungsgebiet für Munition', 'Baggergut-Klappstelle', 'Gebiet zum Versenken von Schiffen'],
    'CATFOR': ['Burg', 'Fort', 'Batterie', 'Blockhaus', 'Turm Martello'],
    'CATHLK': ['Schwimmendes Restaurant', 'Historisches Schiff', 'Museum', 'Unterkunft',
               'Schwimmender Wellenbrecher'],
    'CATPYL': ['Hochspannungsmast', 'Telefon-/Telegrafenmast', 'Seilbahnstütze', 'Brückenpylon/-turm',
               'Brückenpfeiler'],
    'CATWAT': ['Brandung', 'Wirbel', 'Stromwirbel', 'Brandungswirbel', 'Brecher über Riff'],
    'CATCRN': [None, 'Containerbrücke', 'Bockkran', 'Laufkran', 'A-Rahmen'],
    'CATDIS': ['Entfernungsmarke nicht aufgestellt', 'Sichtbare Marke, Pfahl', 'Sichtbare Marke, Tafel',
               'Sichtbare Marke, Form unbekannt'],
    'CATFIF': ['Fischpfahl', 'Fischfalle', 'Fischzaun', 'Netz für Thunfisch'],
    'CATGAT': [None, 'Sperrwerkstor', 'Schwimmtor', 'Schleusentor', 'Deichtor'],
    'CATMFA': ['Krebstiere', 'Austern/Muscheln', 'Fische', 'Seetang'],
    'CATSIL': ['Silo allgemein', 'Tank allgemein', 'Getreidesilo', 'Wasserturm'],
    'CATWED': ['Braunalgen', 'Seetang', 'Seegras', 'Schwimmender Tang'],
    'PUNITS': ['Meter', 'Bogengrad', 'Millimeter', 'Fuß'],
    'SIGGEN': ['Automatisch', 'Durch Wellenbewegung', 'Von Hand', 'Durch Wind'],
    'CATCAN': ['Verkehr', 'Entwässerung', 'Bewässerung'],
    'CATDAM': ['Wehr', 'Staudamm', 'Sperrwerk'],
    'CATFNC': ['Zaun', None, 'Hecke', 'Mauer'],
    'CATFRY': ['Freifahrende Fähre', 'Seilfähre', 'Eisfähre'],
    'CATICE': ['Festeis', None, None, None, 'Gletscher', None, None, 'Polareis'],
    'CATNAV': ['Freihaltelinie', 'Deckpeilung', 'Leitlinie für einen empfohlenen Kurs'],
    'CATPLE': ['Pfahl', None, 'Pfosten', 'Dreibein'],
    'CATRTB': ['Ramark, dauernd sendende Radarbake', 'Racon, Radarantwortbake', 'Racon als Leitmarke'],
    'JRSDTN': ['International', 'National', 'Nationale Untergliederung'],
    'CATTSS': ['Von der IMO angenommen', 'Nicht von der IMO angenommen'],
    'CATCON': ['Seilschwebebahn', 'Förderband'],
    'CATCOV': ['Abdeckung vorhanden', 'Keine Abdeckung vorhanden'],
    'CATDOC': ['Mit Gezeiten', 'Ohne Gezeiten (geschlossenes Becken)'],
    'CATINB': ['Tonne mit Kettenverankerung (CALM)', 'Einzelne Festmachetonne (SBM oder SPM)'],
    'CATOLB': ['Ölsperre (Hochdruckrohr)', 'Schwimmende Ölsperre'],
    'CATRAS': ['Radarüberwachungsstation', 'Küstenradarstation'],
    'CATRUN': ['Flugzeug', 'Hubschrauberlandeplatz'],
    'CATTRK': ['Auf festen Marken beruhend', 'Nicht auf festen Marken beruhend'],
    'CATCHP': ['Zoll'],
})

# The chart's own attributes: buildings, roads, places and services.
_VEHICLES = ['Personenwagen', 'Wohnmobil', 'Lastwagen', 'Linienbus', 'Taxi']
_ADDRESSES = ['Keine Hausnummer', 'Gerade (2-4-6-8-10-12)', 'Ungerade (1-3-7-9-11)', 'Gemischt (1-2-3-7-8)',
              'Unregelmäßig (2-20-4-7-9)', 'Andere']
VALUES.update({
    'admtyp': ['Staat', 'Bundesland', 'Grafschaft', 'Region', 'Provinz / Departement', 'Kirchspiel',
               'Stadtbezirk', 'Arrondissement', 'Kreis', 'Gemeinde', 'Ortsteil', 'Stadtviertel', 'Andere'],
    'catbld': ['Hotel', 'Restaurant', 'Telegraf, Telefon', 'Postamt', 'Regierungssitz', 'Gericht',
               'Rathaus', 'Krankenhaus', 'Polizeiwache', 'Militäranlage', 'Mehrfamilienhaus', 'Yachthafen',
               'Campingplatz', 'Religiöse Einrichtung', 'Kloster', 'Friedhof', 'Kathedrale', 'Kirche',
               'Kapelle', 'Tempel', 'Pagode', 'Shinto-Schrein', 'Buddhistischer Tempel', 'Moschee, Minarett',
               'Marabut', 'Bildungseinrichtung', 'Sternwarte', 'Arbeitsamt', 'Fabrik', 'Magazin',
               'Vergnügungszentrum', 'Denkmal', 'Ruine', 'Burg, Fort', 'Turm', 'Park oder Wald',
               'Hafenamt', 'Zollamt', 'Gesundheitsamt', 'Bahnbehörde', 'Wasserschutzpolizei', 'Lotsenstation',
               'Lotsenausguck', 'Bankfiliale', 'Bezirksleitstelle', 'Umschlagschuppen / Lagerhaus',
               'Kraftwerk', 'Ausguck', 'Kommunikation', 'Fernsehen', 'Rundfunk', 'Radar', 'Feuerträger',
               'Richtfunk', 'Kühlung', 'Zeitball', 'Uhr', 'Luftschiffmast', 'Stadion', 'Busbahnhof'],
    'catman': ['Vorgeschrieben', 'Verboten', 'Vorfahrt', 'Implizit', 'Gabelung'],
    'catroa': ['Autobahn', 'Hauptstraße', 'Andere Hauptstraße', 'Nebenstraße', 'Verbindungsstraße',
               'Wichtige Ortsstraße', 'Ortsstraße', 'Andere', 'Kleine Ortsstraße', 'Reserviert'],
    'catrwy': ['Personen / Güter', 'Güter', 'Personen'],
    'catstt': ['Landeshauptstadt', 'Regionalhauptstadt', 'Hauptstadt einer Provinz oder eines Departements',
               'Arrondissement', 'Kreis', 'Gemeinde', 'Ortsteil', 'Andere', 'Reserviert'],
    'cattrn': ['Tankstelle', 'Parkplatz', 'Rastplatz', 'Bahnhof', 'Hauptbahnhof', 'Kleiner Bahnhof',
               'U-Bahnhof', 'Flughafen/Flugplatz', 'Busbahnhof'],
    'cldend': _VEHICLES,
    'cldstr': _VEHICLES,
    'fertyp': ['Fähre mit Schiff oder Luftkissenboot', 'Eisenbahnfähre'],
    'frclas': ['Autobahn', 'Hauptstraße', 'Andere Hauptstraße', 'Nebenstraße', 'Verbindungsstraße',
               'Wichtige Ortsstraße', 'Ortsstraße', 'Kleine Ortsstraße', 'Andere Straße', 'Reserviert'],
    'istoll': ['Straße ohne Maut', 'Mautstraße'],
    'lfttpe': _ADDRESSES,
    'negrst': _VEHICLES,
    'netcls': ['Klasse 1 (höchste Netzklasse)', 'Klasse 2', 'Klasse 3', 'Klasse 4 (niedrigste Netzklasse)'],
    'posrst': _VEHICLES,
    'rdunit': ['Meilen', 'Kilometer', 'Meter'],
    'rghtpe': _ADDRESSES,
    'spcrst': ['Keine besondere Beschränkung', 'Nicht öffentlich zugänglich'],
    'wayfrm': ['Schnellstraße', 'Straße mit getrennten Fahrbahnen', 'Straße mit einer Fahrbahn',
               'Kreisverkehr', 'Große Auffahrt', 'Parallelstraße', 'Zufahrtsstraße', 'Einfahrt / Ausfahrt',
               'Kleine Auffahrt (Rampe)', 'Teil eines geschlossenen Verkehrsbereichs', 'Schlechter Zustand',
               'Unbefestigt', 'Fußgängerzone', 'Vorrangspur', 'Anliegerstraße'],
    'navpur': ['In engen Gewässern verwendbar', 'Zum Anlaufen eines Hafens verwendbar',
               'Für die Küstennavigation verwendbar', 'Nicht mit einem stetigen System verwenden'],
    'catser': ['Schiffbau und Reparatur', 'Bootsbau und Reparatur', 'Navigationsausrüstung',
               'Nahverkehr', 'Örtlicher Personenverkehr', 'Taxis', 'Postdienst der USA', 'Fähren',
               'Personenbeförderung zu Wasser', 'Seegüterumschlag', 'Schleppdienst',
               'Sportboothäfen', 'Beförderung zu Wasser', 'Flughäfen, Flugplätze und Dienste', 'Reisebüros',
               'Reiseveranstalter', 'Verkehrsdienste', 'Telegrafie und Fernschreiben', 'Kaufhäuser',
               'Lebensmittelgeschäfte', 'Tankstellen', 'Bootshändler', 'Gaststätten', 'Kneipen und Bars',
               'Angelausrüstung', 'Wassersportausrüstung', 'Zentralbanken', 'Nationale Geschäftsbanken',
               'Staatliche Geschäftsbanken', 'Geschäftsbanken', 'Hotels und Motels',
               'Wohnwagen- und Campingplätze', 'Wäschereien und Reinigungen', 'Schönheitssalons',
               'Friseure', 'Haushalts- und Kinderbetreuung', 'Autovermietung', 'Autoleasing', 'Parkplätze',
               'Elektroreparaturen', 'Bootsreparaturen', 'Fitnessstudios', 'Öffentliche Golfplätze',
               'Boots- und Schwimmvereine', 'Arztpraxen und Kliniken', 'Zahnarztpraxen und Kliniken',
               'Allgemeine und chirurgische Krankenhäuser', 'Museen und Kunstgalerien', 'Wetterdienste',
               'Polizei', 'Feuerwehr', 'Öffentliche Ordnung und Sicherheit', 'Hafen- und Schifffahrtsbehörden',
               'UNBEKANNT'],
    'catsub': ['Nicht festgelegt', 'Unbekannt', 'Auf der Pier', 'Nicht auf der Pier', 'In der Nähe', 'Andere',
               'Militär', 'Fahrwasser', 'Sportschifffahrt', 'Handelsschifffahrt', 'Fischerei', 'Diesel',
               'Benzin', '*', '**', '***', '****', '*****', 'Griechisch', 'Italienisch', 'Kontinental',
               'Chinesisch', 'Japanisch', 'Französisch', 'Indisch', 'Mexikanisch', 'Meeresfrüchte'],
})
