# Italian phrase words of the object descriptions, ids 1-15 and 94-198.
# Read by make_xp_tables.py.

JOINING = [
    '.',  # 1
    'Descrizione abbreviata:',  # 2
    'luce',  # 3
    'periodo',  # 4
    'secondi',  # 5
    'portata',  # 6
    'miglia',  # 7
    'luce fissa',  # 8
    'segnale da nebbia',  # 9
    'segnalamento diurno',  # 10
    'Miraglio',  # 11
    '-',  # 12
    'con',  # 13
    'e',  # 14
    'di',  # 15
]

WORDS = [
    'lampeggiante',  # 94
    'a lampi lunghi',  # 95
    'scintillante',  # 96
    'scintillante rapida',  # 97
    'scintillante ultrarapida',  # 98
    'isofase',  # 99
    'intermittente',  # 100
    'scintillante intermittente',  # 101
    'scintillante rapida intermittente',  # 102
    'scintillante ultrarapida intermittente',  # 103
    'a segnali Morse',  # 104
    'fissa/lampeggiante',  # 105
    'lampeggiante/a lampi lunghi',  # 106
    'intermittente/lampeggiante',  # 107
    'fissa/a lampi lunghi',  # 108
    'intermittente alternata',  # 109
    'a lampi lunghi alternata',  # 110
    'lampeggiante alternata',  # 111
    'alternata a gruppi',  # 112
    'scintillante e a lampi lunghi',  # 113
    'scintillante rapida e a lampi lunghi',  # 114
    'scintillante ultrarapida e a lampi lunghi',  # 115
    'alternata',  # 116
    'fissa e lampeggiante alternata',  # 117
    'esplosivo',  # 118
    'a diafono',  # 119
    'a sirena',  # 120
    'a nautofono',  # 121
    'a canna',  # 122
    'a sifone',  # 123
    'a campana',  # 124
    'afischio',  # 125
    'a gong',  # 126
    'a corno',  # 127
    'boa cardinale',  # 128
    "boa d'installazione",  # 129
    'boa di precauzione',  # 130
    'boa laterale',  # 131
    'boa di acque sicure',  # 132
    'boa di uso speciale',  # 133
    'meda cardinale',  # 134
    'meda di precauzione',  # 135
    'meda laterale',  # 136
    'meda di acque sicure',  # 137
    'meda ad uso speciale',  # 138
    'nord',  # 139
    'est',  # 140
    'sud',  # 141
    'ovest',  # 142
    "Briccola (attrezzatura d'ormeggio/di tonneggio)",  # 143
    "Briccola di deviazione (d'ormeggio/di tonneggio)",  # 144
    "Colonna d'ormeggio",  # 145
    "Muro d'attracco (attez. d'ormeggio/di tonneggio)",  # 146
    "Pilastrino o pilone (d'ormeggio/di tonneggio)",  # 147
    "Catena/cavo (attrezzat. d'ormeggio/di tonneggio)",  # 148
    'Boa da ormeggio',  # 149
    '(forma conica)',  # 150
    '(forma cilindrica)',  # 151
    '(forma sferica)',  # 152
    '(forma a fuso)',  # 153
    '(forma ad asta)',  # 154
    '(forma a barile)',  # 155
    '(super boa)',  # 156
    '(da ghiaccio)',  # 157
    '(tronco, palo, pertica o pilastro)',  # 158
    '(vimini)',  # 159
    '(con forma a dromo)',  # 160
    '(con forma a traliccio)',  # 161
    '(con forma ad asta)',  # 162
    '(con forma a tumulo)',  # 163
    '(galleggiante)',  # 164
    "; forma: cono con punta verso l'alto",  # 165
    '; forma: cono con punta verso il basso',  # 166
    '; forma: sfera',  # 167
    '; forma: due sfere',  # 168
    '; forma: cilindrica',  # 169
    '; forma: pannello',  # 170
    "; forma: a X (Croce di Sant'Andrea)",  # 171
    '; forma: croce rovesciata (Croce di San Giorgio)',  # 172
    "; forma: cubo, punta verso l'alto",  # 173
    '; forma: dueconi, punta contro punta',  # 174
    '; forma: a due coni, base contro base',  # 175
    '; forma: rombo',  # 176
    "; forma: due coni, punte verso l'alto",  # 177
    '; forma: due coni, punte verso il basso',  # 178
    "; forma: besom, punta verso l'alto",  # 179
    '; forma: besom, punta verso il basso',  # 180
    '; forma: a bandiera',  # 181
    '; forma: sfera su rombo',  # 182
    '; forma: quadrata',  # 183
    '; forma: rettangolo orizzontale',  # 184
    '; forma: rettangolo verticale',  # 185
    "; forma: trapezio, verso l'alto",  # 186
    '; forma: trapezio, verso il basso',  # 187
    "; forma: triangolo, punta verso l'alto",  # 188
    '; forma: triangolo, punta verso il basso',  # 189
    '; forma: cerchio',  # 190
    "; forma: due croci rovesciate (una sull'altra)",  # 191
    '; forma: a T',  # 192
    "; triangolo con punta verso l'alto, su un cerchio",  # 193
    '; forma: croce rovesciata sopra un cerchio',  # 194
    '; forma: rombo su un cerchio',  # 195
    "; cerchio su un triangolo con punta verso l'alto",  # 196
    'Other Info',  # 197
    'Vertical Soundings',  # 198
]

# Colour blocks 1-6 (fixed lights, lights, buoys, beacons, topmarks,
# daymarks), words for COLOUR values 1-13.
_FEM = ['bianca', 'nera', 'rossa', 'verde', 'blu', 'gialla', 'grigia', 'marrone', 'ambra', 'viola',
        'arancione', 'magenta', 'rosa']
_MASC = ['bianco', 'nero', 'rosso', 'verde', 'blu', 'giallo', 'grigio', 'marrone', 'ambrata', 'viola',
         'arancione', 'magenta', 'rosa']
COLOUR_BLOCKS = [_FEM, _FEM, _FEM, _FEM, _MASC, _MASC]
ERROR_TEXT = 'ERRORE NEL TESTO (ITALIANO)'

# System texts by their English meaning: the fixed texts by id, the class
# names by class code, the layer names by id.
FIXED = {2: 'Dati non disponibili', 3: 'Sconosciuto', 1377: 'ILLEGALE'}

CLASSES = {
    0: 'Oggetto non valido', 1: 'Zona di ancoraggio', 2: 'Posto di ancoraggio',
    3: 'Zona amministrativa (con nome)', 4: 'Aeroporto/aerodromo', 5: 'Meda cardinale',
    6: 'Meda di pericolo isolato', 7: 'Meda laterale', 8: 'Meda di acque sicure',
    9: 'Meda speciale o generica', 10: 'Ormeggio', 11: 'Boa cardinale',
    12: "Boa d'installazione", 13: 'Boa di pericolo isolato', 14: 'Boa laterale',
    15: 'Boa di acque sicure', 16: 'Boa speciale o generica', 17: 'Ponte', 18: 'Zona edificata',
    19: 'Edificio isolato', 20: 'Associazione', 21: 'Aggregazione', 22: 'Canale',
    23: 'Strada rialzata', 24: 'Zona di cavi', 25: 'Cavo aereo', 26: 'Cavo sottomarino',
    27: 'Stazione della guardia costiera', 28: 'Posto di controllo', 29: 'Linea di costa',
    30: 'Trasportatore', 31: 'Zona contigua', 32: 'Piattaforma continentale', 33: 'Gru',
    34: 'Zona di attenzione', 35: 'Punto di controllo', 36: 'Zona di trasbordo merci',
    37: 'Corrente non gravitazionale', 38: 'Zona doganale', 39: 'Diga', 40: 'Segnale diurno',
    41: 'Zona di profondità', 42: 'Isobata', 43: 'Segnale di distanza', 44: 'Zona di scarico',
    45: 'Darsena', 46: 'Zona dragata', 47: 'Bacino di carenaggio',
    48: 'Asse di una rotta per acque profonde', 49: 'Tratto di una rotta per acque profonde',
    50: 'Argine', 51: 'Zona economica esclusiva', 52: 'Canale navigabile', 53: 'Rotta dei traghetti',
    54: 'Bacino galleggiante', 55: 'Recinzione', 56: 'Segnale da nebbia',
    57: 'Struttura fortificata', 58: 'Zona franca portuale', 59: 'Impianto di pesca',
    60: 'Zona di pesca', 61: 'Zona di pesca riservata', 62: 'Porta', 63: 'Scalo di alaggio',
    64: 'Zona portuale', 65: 'Struttura portuale', 66: 'Pontone', 67: 'Zona di ghiaccio',
    68: 'Zona di incenerimento', 69: 'Zona di traffico costiero', 70: 'Lago', 71: 'Luce',
    72: 'Boa luminosa', 73: 'Battello faro', 74: 'Zona terrestre', 75: 'Quota',
    76: 'Punto cospicuo', 77: 'Regione terrestre', 78: 'Anomalia magnetica locale',
    79: 'Bacino per legname', 80: 'Conca di chiusa', 81: 'Precisione dei dati', 82: 'Copertura',
    83: 'Scala di compilazione dei dati', 84: 'Datum orizzontale dei dati',
    85: 'Parametri di cambio del datum', 86: 'Sistema di segnalamento', 87: 'Qualità dei dati',
    88: 'Livello di riferimento degli scandagli', 89: 'Unità', 90: 'Datum verticale dei dati',
    91: 'Declinazione magnetica', 92: 'Acquacoltura', 93: 'Zona di esercitazioni militari',
    94: 'Attrezzatura di ormeggio', 95: 'Allineamento', 96: 'Ostruzione',
    97: 'Piattaforma in mare aperto', 98: 'Barriera antinquinamento',
    99: 'Zona di produzione in mare aperto', 100: 'Punto di imbarco del pilota', 101: 'Palo',
    102: 'Zona di condotte', 103: 'Condotta aerea', 104: 'Condotta sottomarina o terrestre',
    105: 'Pontile galleggiante', 106: 'Zona di precauzione',
    107: 'Zona di produzione/stoccaggio', 108: 'Traliccio o pila di ponte', 109: 'Linea radar',
    110: 'Riflettore radar', 111: 'Portata radar', 112: 'Stazione radar', 113: 'Ferrovia',
    114: 'Rapide', 115: 'Asse di una rotta raccomandata', 116: 'Tratto di una rotta raccomandata',
    117: 'Punto di chiamata radio', 118: 'Stazione radio', 119: 'Rotta raccomandata',
    120: 'Zona regolamentata', 121: 'Catarifrangente', 122: 'Fiume', 123: 'Stazione di soccorso',
    124: 'Risponditore radar', 125: 'Pista', 126: 'Natura del fondo',
    127: 'Zona di mare con nome', 128: 'Silo/serbatoio', 129: 'Stazione di segnali del traffico',
    130: 'Stazione di segnali di avviso', 131: 'Opera costiera', 132: 'Terreno in pendio',
    133: 'Ciglio di scarpata', 134: 'Servizi per piccole imbarcazioni', 135: 'Onde di sabbia',
    136: 'Scandaglio', 137: 'Zona di ammaraggio di idrovolanti', 138: 'Sorgente',
    139: 'Linea di base retta', 140: 'Corridoio di transito sottomarino', 141: 'Zona rastrellata',
    142: 'Mare territoriale', 143: 'Miraglio', 144: 'Corrente di marea',
    145: 'Linea di separazione del traffico', 146: 'Zona di separazione del traffico',
    147: 'Limite di uno schema di separazione', 148: 'Incrocio di schemi di separazione',
    149: 'Corsia di uno schema di separazione', 150: 'Rotatoria di uno schema di separazione',
    151: 'Galleria', 152: 'Rotta a doppio senso', 153: 'Zona non rilevata',
    154: 'Scoglio sommerso/affiorante', 155: 'Vegetazione', 156: 'Cascata', 157: 'Vortici',
    158: 'Alghe/laminarie', 159: 'Relitto', 200: 'Indirizzi', 201: 'Annotazione', 202: 'Edifici',
    203: 'Relazione principale-secondario', 204: 'Zona di traffico',
    205: 'Ausilio alla navigazione', 206: 'Manovra', 207: 'Linea', 208: 'Strada',
    209: 'Centro abitato', 210: 'Linea', 211: 'Terminal di trasporto',
    212: 'Uso nautico adatto', 213: 'Punto di interesse - relitto',
    214: 'Guida ai servizi portuali', 215: 'Foto panoramica', 216: 'Codice sconosciuto',
}

LAYERS = {
    1378: 'Zona indirizzi', 1379: 'Zona amministrativa', 1380: 'Zona di ancoraggio',
    1381: 'Annotazione', 1382: 'Edifici', 1383: 'Cavi', 1384: 'Punto di controllo',
    1385: 'Elemento culturale', 1386: 'Profondità', 1387: 'Traffico', 1388: 'Linea dei traghetti',
    1389: 'Zona di pesca', 1390: 'Gruppo', 1391: 'Lago', 1392: 'Terra', 1393: 'Punto cospicuo',
    1394: 'Anomalie magnetiche', 1395: 'Manovra', 1396: 'Metadati', 1397: 'Zone militari',
    1398: 'Natura del fondo', 1399: 'Ausili alla navigazione', 1400: 'Ostruzione',
    1401: 'Strutture in mare aperto', 1402: 'Condotta', 1403: 'Porto', 1404: 'Ferrovia',
    1405: 'Rilievo', 1406: 'Zona regolamentata', 1407: 'Strada', 1408: 'Scogli',
    1409: 'Servizi', 1410: 'Centro abitato', 1411: 'Opere costiere', 1412: 'Scandaglio',
    1413: 'Maree e correnti', 1414: 'Rotte', 1415: 'Trasporti', 1416: 'Zone non rilevate',
    1417: 'Varie', 1418: 'Vegetazione', 1419: 'Zona di rifiuti', 1420: "Linee d'acqua",
    1421: 'Relitti', 1422: 'Zona rastrellata',
}

# Attribute names by attribute code.
ATTRIBUTES = {
    1: 'Forma della meda', 2: 'Forma della boa', 3: "Forma dell'edificio",
    4: 'Profondità di interramento', 5: 'Nominativo di chiamata',
    6: 'Categoria di corrente di marea', 7: 'Categoria di ancoraggio',
    8: 'Categoria di aeroporto/aerodromo', 9: 'Categoria di ponte',
    10: 'Categoria di zona edificata', 11: 'Categoria di segnale cardinale',
    12: 'Categoria di canale', 13: 'Categoria di cavo', 14: 'Categoria di posto di controllo',
    15: 'Categoria di costa', 16: 'Categoria di trasportatore', 17: 'Categoria di copertura',
    18: 'Categoria di gru', 19: 'Categoria di punto di controllo', 20: 'Categoria di diga',
    21: 'Categoria di segnale di distanza', 22: 'Categoria di darsena',
    23: 'Categoria di zona di scarico', 24: 'Categoria di impianto di pesca',
    25: 'Categoria di recinzione/muro', 26: 'Categoria di segnale da nebbia',
    27: 'Categoria di struttura fortificata', 28: 'Categoria di traghetto',
    29: 'Categoria di porta', 30: 'Categoria di struttura portuale', 31: 'Categoria di pontone',
    32: 'Categoria di ghiaccio', 33: "Categoria di boa d'installazione",
    34: 'Categoria di segnale laterale', 35: 'Categoria di luce', 36: 'Categoria di punto cospicuo',
    37: 'Categoria di regione terrestre', 38: 'Categoria di acquacoltura',
    39: 'Categoria di attrezzatura di ormeggio', 40: 'Categoria di zona di esercitazioni',
    41: 'Categoria di allineamento', 42: 'Categoria di ostruzione',
    43: 'Categoria di piattaforma in mare aperto', 44: 'Categoria di barriera antinquinamento',
    45: 'Categoria di punto di imbarco del pilota', 46: 'Categoria di condotta',
    47: 'Categoria di palo', 48: 'Categoria di zona di produzione', 49: 'Categoria di traliccio',
    50: 'Categoria di qualità dei dati', 51: 'Categoria di stazione radar',
    52: 'Categoria di zona regolamentata', 53: 'Categoria di stazione radio',
    54: 'Categoria di stazione di soccorso', 55: 'Categoria di risponditore radar',
    56: 'Categoria di pista', 57: 'Categoria di servizi per piccole imbarcazioni',
    58: 'Categoria di zona di mare', 59: 'Categoria di silo/serbatoio',
    60: 'Categoria di stazione di segnali, traffico', 61: 'Categoria di stazione di segnali, avviso',
    62: 'Categoria di opera costiera', 63: 'Categoria di pendio',
    64: 'Categoria di segnale speciale', 65: 'Categoria di rotta raccomandata',
    66: 'Categoria di schema di separazione del traffico', 67: 'Categoria di vegetazione',
    68: 'Categoria di vortici', 69: 'Categoria di alghe/laminarie', 70: 'Categoria di relitto',
    71: 'Categoria di zona di affidabilità dei dati', 72: 'Colore', 73: 'Disposizione dei colori',
    74: 'Canale di comunicazione', 75: 'Condizione', 76: 'Cospicuo al radar',
    77: 'Cospicuo alla vista', 78: 'Scala di compilazione', 79: 'Velocità della corrente',
    80: 'Data di fine', 81: 'Data di inizio', 82: 'Profondità minima', 83: 'Profondità massima',
    84: 'Unità di profondità', 85: 'Elevazione', 86: 'Portata stimata di trasmissione',
    87: 'Condizione di accensione della luce', 88: 'Esposizione dello scandaglio', 89: 'Funzione',
    90: 'Altezza', 91: 'Precisione orizzontale', 92: 'Luce orizzontale', 93: 'Datum orizzontale',
    94: 'Lunghezza orizzontale', 95: 'Larghezza orizzontale', 96: 'Unità di altezza/lunghezza',
    97: 'Fattore di ghiaccio', 98: 'Informazione', 99: 'Giurisdizione', 100: 'Capacità di sollevamento',
    101: 'Caratteristica della luce', 102: 'Visibilità della luce', 103: 'Sistema di segnalamento',
    104: 'Numero di luci raggruppate identiche', 105: 'Natura della costruzione',
    106: 'Nazionalità', 107: 'Qualificativo della natura del fondo', 108: 'Natura del fondo',
    109: "Nome dell'oggetto", 110: 'Orientamento', 111: 'Data di fine periodica',
    112: 'Data di inizio periodica', 113: 'Distretto di pilotaggio',
    114: 'Precisione della posizione', 115: 'Prodotto', 116: 'Unità di posizione',
    117: 'Qualità della misura dello scandaglio', 118: 'Raggio', 119: "Lunghezza d'onda radar",
    120: 'Restrizione', 121: 'Anno di riferimento della declinazione', 122: 'Inizio del settore',
    123: 'Fine del settore', 124: 'Parametri di spostamento', 125: 'Frequenza del segnale',
    126: 'Generazione del segnale', 127: 'Gruppo del segnale', 128: 'Periodo del segnale',
    129: 'Sequenza del segnale', 130: 'Precisione dello scandaglio', 131: 'Stato',
    132: 'Data di inizio del rilievo', 133: 'Data di fine del rilievo',
    134: 'Tecnica di misura dello scandaglio', 135: 'Forma del miraglio',
    136: 'Senso del traffico', 137: 'Variazione annua della declinazione',
    138: "Valore dell'isobata", 139: "Valore dell'anomalia magnetica locale",
    140: 'Valore della declinazione magnetica', 141: 'Portata massima', 142: 'Portata nominale',
    143: 'Valore dello scandaglio', 144: 'Precisione verticale', 145: 'Altezza libera, chiuso',
    146: 'Altezza libera', 147: 'Altezza libera, aperto', 148: 'Altezza libera di sicurezza',
    149: 'Datum verticale', 150: 'Lunghezza verticale', 151: "Effetto del livello dell'acqua",
    152: "Caratteristica abbreviata dell'ausilio", 153: 'Nome della zona amministrativa',
    154: 'Tipo di zona amministrativa', 155: 'Velocità media', 156: 'Tipo di edificio',
    157: 'Tipo di manovra', 158: 'Tipo di strada', 159: 'Tipo di ferrovia',
    160: 'Tipo di centro abitato', 161: 'Tipo di luogo', 162: 'Chiuso al nodo finale',
    163: 'Chiuso al nodo iniziale', 164: 'Modo di visualizzare il testo', 165: 'Tipo di traghetto',
    166: 'Classe di traghetto', 167: 'Periodo di apertura', 168: 'Livello del suolo alla fine',
    169: 'Livello del suolo principale', 170: "Livello del suolo all'inizio", 171: 'Pedaggio',
    172: 'Primo numero civico a sinistra', 173: 'Ultimo numero civico a sinistra',
    174: 'Tipo di numerazione a sinistra', 175: 'Codice postale', 176: 'Codice postale esteso',
    177: 'Restrizione negativa', 178: 'Classe di rete', 179: 'Restrizione positiva',
    180: 'Periodo di apertura', 181: 'Unità di misura', 182: 'Lunghezza reale',
    183: 'Primo numero civico a destra', 184: 'Ultimo numero civico a destra',
    185: 'Tipo di numerazione a destra', 186: 'Codice postale', 187: 'Codice postale esteso',
    188: 'Identificativo locale del record di origine', 189: 'Restrizione speciale',
    190: 'Limite di velocità', 191: "Identificativo unico dell'oggetto", 192: 'Forma della via',
    193: 'Attributi aggiuntivi', 194: 'Attributi aggiuntivi', 195: 'Precisione della posizione',
    196: 'Qualità della posizione', 197: 'Fonte della posizione', 198: 'Uso nautico adatto',
    199: 'Sottocategoria', 200: "Anno dell'affondamento", 201: 'Nome della fonte',
    202: 'Codice postale', 203: 'Marchi', 204: 'Descrizione del servizio', 205: 'Sottoservizio',
    206: 'Telefono cellulare', 207: 'Giorno di chiusura', 208: 'Chiusura del mattino',
    209: 'Chiusura del pomeriggio', 210: 'Posta elettronica', 211: 'Fax', 212: 'Numero verde',
    213: 'Nome del file immagine', 214: 'Percorso del file immagine',
    215: "Spostamento dell'icona in x", 216: "Spostamento dell'icona in y",
    217: 'Apertura del mattino', 218: 'Apertura del pomeriggio', 219: 'Listino prezzi',
    220: 'Nome di riferimento', 221: 'Telefono', 222: 'Sito web', 223: 'Nome completo della via',
    224: 'Città', 225: 'Contea', 226: 'Stato federato',
}

# Value names of enumerated and list attributes, value 1 first (None: the
# value has no name). Attributes not listed keep their English names.
VALUES = {
    'BCNSHP': ['Palo, pertica, asta, paletto', 'Frasca', 'Torretta', 'Meda a traliccio',
               'Meda su palo', 'Tumulo di pietre', 'Meda galleggiante'],
    'BOYSHP': ['Conica', 'Cilindrica', 'Sferica', 'A fuso', 'Ad asta', 'A barile', 'Super boa',
               'Boa da ghiaccio'],
    'CATCAM': ['Segnale cardinale nord', 'Segnale cardinale est', 'Segnale cardinale sud',
               'Segnale cardinale ovest'],
    'CATLAM': ['Segnale laterale di sinistra', 'Segnale laterale di dritta',
               'Canale preferito a dritta', 'Canale preferito a sinistra'],
    'COLOUR': ['Bianco', 'Nero', 'Rosso', 'Verde', 'Blu', 'Giallo', 'Grigio', 'Marrone', 'Ambra',
               'Viola', 'Arancione', 'Magenta', 'Rosa'],
    'COLPAT': ['Strisce orizzontali', 'Strisce verticali', 'Strisce diagonali', 'A scacchi',
               'Strisce (direzione sconosciuta)', 'Striscia di bordo'],
    'LITCHR': ['Fissa', 'Lampeggiante', 'A lampi lunghi', 'Scintillante', 'Scintillante rapida',
               'Scintillante ultrarapida', 'Isofase', 'Intermittente',
               'Scintillante interrotta', 'Scintillante rapida interrotta',
               'Scintillante ultrarapida interrotta', 'Morse', 'Fissa e lampeggiante',
               'Lampeggiante e a lampi lunghi', 'Intermittente e lampeggiante',
               'Fissa e a lampi lunghi', 'Intermittente alternata', 'A lampi lunghi alternata',
               'Lampeggiante alternata', 'Alternata a gruppi', None, None, None, None,
               'Scintillante e a lampi lunghi', 'Scintillante rapida e a lampi lunghi',
               'Scintillante ultrarapida e a lampi lunghi', 'Alternata',
               'Fissa e lampeggiante alternata'],
    'CATFOG': ['Esplosivo', 'Diafono', 'Sirena', 'Nautofono', 'Canna', 'Sifone', 'Campana',
               'Fischio', 'Gong', 'Corno'],
    'CATOBS': ['Ceppo', 'Testa di pozzo', 'Diffusore', 'Cassone', 'Barriera artificiale',
               'Zona ingombra', 'Fondale ingombro', 'Sbarramento di ghiaccio', 'Corpo morto'],
    'CATWRK': ['Relitto non pericoloso', 'Relitto pericoloso', 'Resti sparsi di relitto',
               'Relitto con alberi visibili', 'Relitto con parte dello scafo visibile'],
    'WATLEV': ["Parzialmente sommerso con l'alta marea", 'Sempre asciutto', 'Sempre sommerso',
               'Copre e scopre', "A fior d'acqua", 'Soggetto ad allagamenti'],
    'RESTRN': ['Ancoraggio vietato', 'Ancoraggio limitato', 'Pesca vietata', 'Pesca limitata',
               'Pesca a strascico vietata', 'Pesca a strascico limitata', 'Ingresso vietato',
               'Ingresso limitato', 'Dragaggio vietato', 'Dragaggio limitato',
               'Immersioni vietate', 'Immersioni limitate', 'Divieto di fare onda',
               'Zona da evitare', 'Costruzione vietata'],
    'CATACH': ['Ancoraggio senza restrizioni', 'Ancoraggio per acque profonde',
               'Ancoraggio per petroliere', 'Ancoraggio per esplosivi', 'Ancoraggio di quarantena',
               'Ancoraggio per idrovolanti', 'Ancoraggio per piccole imbarcazioni',
               'Zona di ormeggio per piccole imbarcazioni', 'Ancoraggio fino a 24 ore'],
    'CONVIS': ['Cospicuo alla vista', 'Non cospicuo alla vista'],
    'CONRAD': ['Cospicuo al radar', 'Non cospicuo al radar', 'Cospicuo al radar (con riflettore)'],
    'cloday': ['Domenica', 'Lunedì', 'Martedì', 'Mercoledì', 'Giovedì', 'Venerdì', 'Sabato'],
}
VALUES.update({
    'BUISHP': [None, None, None, None, 'Edificio alto', 'Piramide', 'Cilindrico', 'Sferico',
               'Cubico'],
    'CAT_TS': ['Corrente di flusso', 'Corrente di riflusso', 'Altra corrente di marea'],
    'TOPSHP': ["Cono, punta verso l'alto", 'Cono, punta verso il basso', 'Sfera', '2 sfere',
               'Cilindro', 'Pannello', "Croce di Sant'Andrea", 'Croce diritta (San Giorgio)',
               "Cubo, punta verso l'alto", '2 coni, punta contro punta', '2 coni, base contro base',
               'Rombo', "2 coni (punte verso l'alto)", '2 coni (punte verso il basso)',
               "Scopa, punta verso l'alto", 'Scopa, punta verso il basso', 'Bandiera',
               'Sfera sopra rombo', 'Quadrato', 'Rettangolo orizzontale', 'Rettangolo verticale',
               "Trapezio, verso l'alto", 'Trapezio, verso il basso', "Triangolo, punta in alto",
               'Triangolo, punta in basso', 'Cerchio', "Due croci diritte una sull'altra",
               'A forma di T', 'Triangolo verso alto sopra un cerchio',
               'Croce diritta sopra un cerchio', 'Rombo sopra un cerchio',
               'Cerchio sopra un triangolo verso alto', 'Altra forma (vedi INFORM)'],
    'CATLMK': ['Tumulo di pietre', 'Cimitero', 'Ciminiera', 'Antenna parabolica', 'Pennone',
               'Torcia', 'Albero', 'Manica a vento', 'Monumento', 'Colonna', 'Lapide',
               'Obelisco', 'Statua', 'Croce', 'Cupola', 'Antenna radar', 'Torre',
               'Mulino a vento', 'Aerogeneratore', 'Guglia/minareto'],
    'CATLIT': ['Luce direzionale', 'Luce posteriore', 'Luce anteriore', 'Luce di allineamento',
               'Luce aeronautica', 'Luce di ostacolo aereo', 'Luce di rilevamento nebbia',
               'Proiettore', 'Striscia luminosa', 'Luce sussidiaria', 'Faro orientabile',
               'Anteriore', 'Posteriore', 'Inferiore', 'Superiore', 'Effetto moiré',
               'Emergenza', 'Luce di rilevamento', 'Disposte orizzontalmente',
               'Disposte verticalmente'],
    'STATUS': ['Permanente', 'Occasionale', 'Raccomandato', 'Non in uso',
               'Periodico/intermittente', 'Riservato', 'Temporaneo', 'Privato', 'Obbligatorio',
               None, 'Spento', 'Illuminato', 'Storico', 'Pubblico', 'Sincronizzato',
               'Sorvegliato', 'Non sorvegliato', 'Esistenza dubbia'],
    'NATSUR': ['Fango', 'Argilla', 'Limo', 'Sabbia', 'Pietra', 'Ghiaia', 'Ciottoli',
               'Ciottoli grossi', 'Roccia', None, 'Lava', None, None, 'Corallo', None, None,
               'Conchiglie', 'Massi'],
    'NATQUA': ['Fine', 'Medio', 'Grossolano', 'Frantumato', 'Appiccicoso', 'Morbido', 'Rigido',
               'Vulcanico', 'Calcareo', 'Duro'],
    'EXCLIT': ['Luce senza cambio di caratteristica', 'Luce diurna', 'Luce da nebbia',
               'Luce notturna'],
    'MARSYS': ['IALA A', 'IALA B', None, None, None, None, None, None, 'Nessun sistema',
               'Altro sistema'],
    'CATMOR': ['Briccola', 'Briccola di deviazione', 'Bitta', "Muro d'attracco", 'Palo o pilone',
               'Catena/cavo', 'Boa da ormeggio'],
})
VALUES.update({
    'CATBRG': ['Ponte fisso', 'Ponte mobile', 'Ponte girevole', 'Ponte sollevabile',
               'Ponte basculante', 'Ponte di barche', 'Ponte levatoio', 'Ponte trasbordatore',
               'Passerella', 'Viadotto', 'Acquedotto', 'Ponte sospeso'],
    'CATSLC': ['Frangiflutti', 'Pennello', 'Molo', 'Pontile', 'Pontile da passeggio', 'Banchina',
               'Muro di guida', 'Scogliera', 'Rivestimento', 'Muro di sponda', "Scala d'approdo",
               'Rampa', 'Scalo di alaggio', 'Parabordo', 'Banchina piena', 'Banchina su pali'],
    'CONDTN': ['In costruzione', 'In rovina', 'In bonifica', 'Senza pale', 'Costruzione prevista'],
    'DUNITS': ['Metri', 'Braccia e piedi', 'Piedi', 'Braccia e frazioni di braccio'],
    'HUNITS': ['Metri', 'Piedi'],
    'TRAFIC': ['In entrata', 'In uscita', 'Senso unico', 'Doppio senso'],
    'CATPRA': ['Cava', 'Miniera', 'Deposito', 'Zona di centrale elettrica', 'Zona di raffineria',
               'Deposito di legname', 'Zona industriale', 'Parco serbatoi', 'Parco eolico'],
})
VALUES.update({
    'FUNCTN': [None, 'Capitaneria di porto', 'Dogana', 'Ufficio sanitario', 'Ospedale',
               'Ufficio postale', 'Albergo', 'Stazione ferroviaria', 'Posto di polizia',
               'Polizia marittima', 'Ufficio piloti', 'Vedetta piloti', 'Banca',
               'Centro di controllo regionale', 'Capannone/magazzino', 'Fabbrica', 'Centrale elettrica',
               'Amministrazione', 'Istituto scolastico', 'Chiesa', 'Cappella', 'Tempio', 'Pagoda',
               'Santuario shintoista', 'Tempio buddista', 'Moschea', 'Marabutto', 'Vedetta',
               'Comunicazioni', 'Televisione', 'Radio', 'Radar', 'Sostegno di luce', 'Microonde',
               'Raffreddamento', 'Osservazione', 'Palla del tempo', 'Orologio', 'Controllo',
               'Ormeggio per dirigibili', 'Stadio', 'Stazione degli autobus'],
    'LITVIS': ['Alta intensità', 'Bassa intensità', 'Debole', 'Intensificata', 'Non intensificata',
               'Visibilità ridotta di proposito', 'Oscurata', 'Parzialmente oscurata'],
    'NATCON': ['Muratura', 'Calcestruzzo', 'Massi sciolti', 'Superficie dura', 'Non pavimentato',
               'Legno', 'Metallo', 'Vetroresina', 'Verniciato'],
    'EXPSOU': ["Entro l'intervallo della zona circostante", 'Meno profondo della zona circostante',
               'Più profondo della zona circostante'],
    'QUASOU': ['Profondità nota', 'Profondità sconosciuta', 'Scandaglio dubbio',
               'Scandaglio inaffidabile', 'Fondo non trovato al valore indicato',
               'Profondità minima nota', 'Profondità minima ignota, sicura al valore',
               'Valore segnalato (non rilevato)', 'Valore segnalato (non confermato)',
               'Profondità mantenuta', 'Non mantenuta regolarmente'],
    'CATREA': ['Zona di sicurezza in mare aperto', None, None, 'Riserva naturale', 'Oasi per uccelli',
               'Riserva di caccia', 'Riserva per foche', 'Zona di smagnetizzazione', 'Zona militare',
               'Zona di relitto storico', None, 'Zona di sicurezza di un ausilio', None,
               'Campo minato', None, None, None, 'Zona di balneazione', 'Zona di attesa',
               'Zona di ricerca', 'Zona di dragaggio', 'Riserva di pesca', 'Riserva ecologica',
               'Zona senza onda', 'Zona di evoluzione'],
})
VALUES.update({
    'CATHAF': ['Terminal ro-ro', None, 'Terminal traghetti', 'Porto peschereccio',
               'Porto turistico', 'Base navale', 'Terminal petrolifero', 'Terminal passeggeri',
               'Cantiere navale', 'Terminal container', 'Terminal rinfuse'],
    'CATSCF': ['Posto per visitatori', 'Circolo nautico', 'Gru per barche', 'Veleria',
               'Cantiere per barche', 'Locanda', 'Ristorante', 'Forniture navali', 'Provviste',
               'Medico', 'Farmacia', "Rubinetto dell'acqua", 'Distributore di carburante',
               'Elettricità', 'Gas in bombole', 'Docce', 'Lavanderia', 'Bagni pubblici',
               'Cassetta postale', 'Telefono pubblico', 'Cestino dei rifiuti', 'Parcheggio',
               'Parcheggio per barche e rimorchi', 'Area per roulotte', 'Campeggio',
               'Stazione di svuotamento acque nere', 'Telefono di emergenza', 'Scivolo per barche',
               'Gavitello per visitatori', 'Posto di carenaggio', 'Area picnic'],
    'CATCBL': ['Linea elettrica', None, 'Linea di trasmissione', 'Telefono', 'Telegrafo',
               "Cavo/catena d'ormeggio"],
    'CATCOA': ['Costa ripida', 'Costa bassa', 'Spiaggia di sabbia', 'Riva sassosa',
               'Riva di ciottoli', 'Ghiacciaio (fronte a mare)', 'Mangrovie', 'Riva paludosa',
               'Barriera corallina', 'Costa di ghiaccio'],
    'CATSIW': ['Pericolo', 'Ostruzione marittima', 'Cavo', 'Esercitazioni militari', 'Soccorso',
               'Meteo', 'Tempesta', 'Ghiaccio', 'Ora', 'Marea', 'Corrente di marea', 'Mareografo',
               'Scala di marea', 'Immersioni'],
    'CATSIT': ['Controllo del porto', 'Entrata e uscita dal porto', 'Traffico portuale internazionale',
               'Ormeggio', 'Bacino', 'Chiusa', 'Sbarramento contro le piene', 'Passaggio del ponte',
               'Dragaggio'],
})
VALUES.update({
    'CATLND': ['Torbiera bassa', 'Palude', 'Brughiera/torbiera', 'Landa', 'Catena montuosa',
               'Pianura', 'Canyon', 'Risaia', 'Terreno agricolo', 'Savana/prateria', 'Parco',
               'Acquitrino', 'Frana', 'Colata di lava', 'Salina', 'Morena', 'Cratere', 'Grotta',
               'Colonna di roccia o pinnacolo'],
    'CATVEG': ['Erba', 'Risaia', 'Cespuglio', 'Bosco di latifoglie', 'Bosco di conifere',
               'Bosco in genere', 'Mangrovie', 'Parco', 'Zona alberata', 'Colture miste', 'Canne',
               'Muschio', 'Albero in genere', 'Albero sempreverde', 'Conifera', 'Palma',
               'Palma nipa', 'Casuarina', 'Eucalipto', 'Albero a foglie caduche', 'Mangrovia',
               'Filao'],
    'CATRSC': ['Stazione di soccorso con lancia', 'Stazione di soccorso con razzo',
               'Stazione di soccorso con lancia e razzo', 'Rifugio per naufraghi',
               'Rifugio per chi cammina nella zona di marea', 'Lancia di salvataggio ormeggiata'],
    'CATMPA': [None, 'Zona di esercitazioni con siluri', 'Zona di esercitazioni per sommergibili',
               'Zona pericolosa per tiri', 'Zona di esercitazioni di posa mine',
               'Poligono per armi leggere'],
    'CATPIP': [None, 'Condotta di scarico', 'Condotta di presa', 'Fognatura',
               'Sistema a cortina di bolle', 'Condotta di alimentazione'],
    'CATPIL': ['Imbarco da pilotina', 'Imbarco da elicottero', 'Il pilota viene da terra'],
})

# Horizontal datums: proper names kept, common words translated.
VALUES['HORDAT'] = [
    'WGS 72', 'WGS 84', 'Europeo 1950', 'Datum di Potsdam', 'Adindan', 'Afgooye', 'Ain el Abd 1970',
    'Anna 1 Astro 1965', 'Astro isola di Antigua 1943', 'Arc 1950', 'Arc 1960', "Isola dell'Ascensione 1958",
    'Mira Astro "E" 1945', 'Astro DOS 71/4', 'Astro isola Tern (FRIG) 1961', 'Stazione astronomica 1952',
    'Geodetico australiano 1966', 'Geodetico australiano 1984', 'Faro di Ayabelle', 'Bellevue (IGN)',
    'Bermuda 1957', 'Bissau', 'Osservatorio di Bogotà', 'Bukit Rimpah', 'Camp Area Astro',
    'Campo Inchauspe 1969', 'Canton Astro 1966', 'Capo', 'Capo Canaveral', 'Cartagine',
    'Astro isole Chatham 1971', 'Chua Astro', 'Córrego Alegre', 'Dabola', 'Giacarta (Batavia)', 'DOS 1968',
    'Isola di Pasqua 1967', 'Europeo 1979', 'Fort Thomas 1955', 'Gan 1970', 'Datum geodetico 1949',
    'Graciosa Base SW 1948', 'Guam 1963', 'Gunung Segara', 'GUX 1 Astro', 'Herat Nord', 'Hjorsey 1955',
    'Hong Kong 1963', 'Hu-Tzu-Shan', 'Indiano', 'Indiano 1954', 'Indiano 1975', 'Irlanda 1965',
    'ISTS 061 Astro 1968', 'ISTS 073 Astro 1969', 'Isola Johnston 1961', 'Kandawala', 'Isole Kerguelen 1949',
    'Kertau 1948', 'Kusaie Astro 1951', 'L. C. 5 Astro 1961', 'Leigon', 'Liberia 1964', 'Luzon',
    'Mahé 1971', 'Massaua', 'Merchich', 'Midway Astro 1961', 'Minna', 'Astro isola di Montserrat 1958',
    "M'Poraloko", 'Nahrwan', 'Naparima, BWI', 'Nordamericano 1927', 'Nordamericano 1983',
    'Osservatorio meteorologico 1939', 'Antico egiziano 1907', 'Antico hawaiano', 'Oman',
    'Ordnance Survey della Gran Bretagna 1936', 'Pico de las Nieves', 'Pitcairn Astro 1967', 'Punto 58',
    'Pointe-Noire 1948', 'Porto Santo 1936', 'Sudamericano provvisorio 1956',
    'Sud Cile provvisorio 1963 (Hito XVIII 1963)', 'Porto Rico', 'Nazionale del Qatar', 'Qornoq',
    'Riunione', 'Roma 1940', 'Santo (DOS) 1965', 'São Brás', 'Sapper Hill 1943', 'Schwarzeck',
    'Selvagem Grande 1938', 'Sudamericano 1969', 'Asia meridionale', 'Osservatorio di Tananarive 1925',
    'Timbalai 1948', 'Tokyo', 'Tristan Astro 1968', 'Viti Levu 1916', 'Wake-Eniwetok 1960',
    'Astro isola di Wake 1952', 'Yacaré', 'Zanderij', 'Samoa Americane 1962', 'Isola Deception',
    'Indiano 1960', 'Indonesiano 1974', 'Sahara settentrionale 1959', 'Pulkovo 1942', 'S-42 (Pulkovo 1942)',
    'S-JYSK', 'Voirol 1950', 'Sistema terrestre medio 1977', 'Compensazione geodetica del Québec 1977',
    'Finlandese (KKJ)', "Ordnance Survey d'Irlanda", 'Kertau rivisto', 'Nahrwan rivisto',
    'GGRS 76 (Grecia)', 'Nuova triangolazione della Francia', 'RT 90 (Svezia)',
    "Datum geocentrico dell'Australia (GDA)", 'BJZ54 (coordinate di Pechino A954)', 'BJZ54 modificato',
    'GDZ80', 'Datum locale']

VALUES['CATSEA'] = [
    None, 'Passo', 'Banco', 'Fondale profondo', 'Baia', 'Fossa', 'Bacino', 'Piana di marea', 'Scogliera',
    'Cengia', 'Canyon', 'Stretto', 'Secca', 'Collinetta', 'Dorsale', 'Montagna sottomarina', 'Pinnacolo',
    'Piana abissale', 'Altopiano', 'Sperone', 'Piattaforma', 'Depressione', 'Sella', 'Colline abissali',
    'Falda', 'Falda di arcipelago', 'Zona di confine', 'Margine continentale', 'Rialzo continentale',
    'Scarpata', 'Conoide', 'Zona di frattura', 'Varco', 'Guyot', 'Collina', 'Buca', 'Argine',
    'Valle mediana', 'Fossato', 'Montagne', 'Picco', 'Provincia', 'Rialzo', 'Canale marino',
    'Catena di montagne sottomarine', 'Ciglio della piattaforma', 'Soglia', 'Pendio', 'Terrazza', 'Valle',
    'Canale', 'Lago', 'Fiume']
VALUES['CATSPM'] = [
    'Segnale di zona di tiro', 'Segnale di bersaglio', 'Segnale di nave segnalatrice',
    'Segnale di zona di smagnetizzazione', 'Segnale di chiatta', 'Segnale di cavo',
    'Segnale di zona di scarico', 'Segnale di scarico a mare', 'ODAS (acquisizione dati oceanici)',
    'Segnale di registrazione', 'Segnale di ancoraggio idrovolanti', 'Segnale di zona ricreativa',
    'Segnale privato', 'Segnale di ormeggio', 'LANBY (grande boa automatica)', 'Segnale di allineamento',
    'Segnale di base misurata', 'Segnale di avviso', 'Segnale di TSS (separazione del traffico)',
    'Segnale di ancoraggio vietato', 'Segnale di accosto vietato', 'Segnale di sorpasso vietato',
    'Segnale di doppio senso vietato', "Segnale 'ridurre il moto ondoso'", 'Segnale di limite di velocità',
    'Segnale di arresto', 'Segnale di pericolo generico', "Segnale 'suonare la sirena'",
    'Segnale di altezza libera limitata', 'Segnale di pescaggio massimo',
    'Segnale di larghezza libera limitata', 'Segnale di corrente forte', 'Segnale di accosto consentito',
    'Segnale di linea elettrica aerea', "Segnale 'pendenza del bordo del canale'", 'Segnale di telefono',
    'Segnale di attraversamento traghetto', 'Segnale di semafori marittimi', 'Segnale di condotta',
    'Segnale di zona di ancoraggio', 'Segnale di linea di sicurezza', 'Segnale di controllo',
    'Segnale di immersione', 'Meda di rifugio', 'Segnale di fondale sporco', 'Segnale di diporto',
    'Segnale di eliporto', 'Segnale GPS', 'Segnale di ammaraggio idrovolanti', 'Segnale di ingresso vietato',
    'Segnale di lavori in corso', 'Segnale di scopo sconosciuto']

VALUES.update({
    'VERDAT': ['Bassa marea media di sizigie', 'Bassa marea inferiore media di sizigie',
               'Livello medio del mare', 'Bassa marea minima', 'Bassa marea media',
               'Bassa marea minima di sizigie', 'Bassa marea media di sizigie approssimata',
               'Bassa marea indiana di sizigie', 'Bassa marea di sizigie',
               'Marea astronomica minima approssimata', 'Bassa marea quasi minima',
               'Bassa marea inferiore media', 'Bassa marea', 'Bassa marea media approssimata',
               'Bassa marea inferiore media approssimata', 'Alta marea media', 'Alta marea media di sizigie',
               'Alta marea', 'Livello medio del mare approssimato', 'Alta marea di sizigie',
               'Alta marea superiore media', 'Bassa marea di sizigie equinoziale',
               'Marea astronomica minima', 'Datum locale', 'International Great Lakes Datum 1985',
               "Livello medio dell'acqua", 'Bassa marea inferiore di grande marea',
               'Alta marea superiore di grande marea', 'Alta marea quasi massima'],
    'PRODCT': ['Petrolio', 'Gas', 'Acqua', 'Pietra', 'Carbone', 'Minerale', 'Prodotti chimici',
               'Acqua potabile', 'Latte', 'Bauxite', 'Carbone di cokeria', 'Lingotti di ferro', 'Sale', 'Sabbia', 'Legname',
               'Segatura/trucioli di legno', 'Rottami metallici', 'Gas naturale liquefatto (GNL)',
               'Gas di petrolio liquefatto (GPL)', 'Vino', 'Cemento', 'Cereali'],
    'CATROS': ['Radiofaro circolare marittimo o aeromarittimo', 'Radiofaro direzionale',
               'Radiofaro rotante', 'Radiofaro Consol', 'Stazione di radiolocalizzazione',
               'Stazione radio costiera con servizio QTG', 'Radiofaro aeronautico', 'Decca', 'Loran C',
               'GPS differenziale', 'Toran', 'Omega', 'Syledis', 'Chaika (Chayka)'],
    'TECSOU': ['Rilevato con ecoscandaglio', 'Rilevato con sonar a scansione laterale',
               'Rilevato con ecoscandaglio a fascio multiplo', 'Rilevato da sommozzatore',
               'Rilevato con scandaglio a mano', 'Dragato con cavo', 'Rilevato con laser',
               'Dragato con sistema acustico verticale', 'Rilevato con sensore elettromagnetico',
               'Fotogrammetria', 'Immagini satellitari', 'Rilevato con livellazione',
               'Dragato con sonar a scansione laterale', 'Generato al calcolatore'],
    'CATOFP': ['Torre/piattaforma di perforazione', 'Piattaforma di produzione',
               'Piattaforma di osservazione/ricerca', 'Piattaforma di carico articolata (ALP)',
               'Ormeggio a gamba di ancoraggio singola (SALM)', 'Torre di ormeggio', 'Isola artificiale',
               'Unità galleggiante di produzione e stoccaggio', 'Piattaforma alloggi',
               'Boa di navigazione, comunicazione e controllo'],
    'CATAIR': ['Aeroporto militare', 'Aeroporto civile', 'Eliporto militare', 'Eliporto civile',
               'Campo di volo a vela', 'Campo di volo per piccoli aerei', 'Piattaforma per elicotteri',
               'Aeroporto di emergenza'],
    'CATCTR': ['Punto trigonometrico', 'Punto di osservazione', 'Punto fisso', 'Caposaldo di livellazione',
               'Cippo di confine', 'Controllo orizzontale, stazione principale',
               'Controllo orizzontale, stazione secondaria'],
    'CATSLO': ['Trincea', 'Terrapieno', 'Duna', 'Collina', 'Collinetta di ghiaccio', 'Rupe', 'Ghiaione'],
    'CATBUA': ['Area urbana', 'Insediamento', 'Villaggio', 'Cittadina', 'Città', 'Villaggio turistico'],
    'CATQUA': ['Qualità dei dati A', 'Qualità dei dati B', 'Qualità dei dati C', 'Qualità dei dati D',
               'Qualità dei dati E', 'Qualità non valutata'],
    'CATZOC': ['Zona di affidabilità A1', 'Zona di affidabilità A2', 'Zona di affidabilità B',
               'Zona di affidabilità C', 'Zona di affidabilità D', 'Dati non valutati'],
    'CATDPG': [None, 'Zona di scarico di rifiuti chimici', 'Zona di scarico di rifiuti nucleari',
               'Zona di scarico di esplosivi', 'Zona di scarico di materiale dragato',
               'Zona di affondamento di navi'],
    'CATFOR': ['Castello', 'Forte', 'Batteria', 'Fortino', 'Torre Martello'],
    'CATHLK': ['Ristorante galleggiante', 'Nave storica', 'Museo', 'Alloggio', 'Frangiflutti galleggiante'],
    'CATPYL': ['Traliccio/palo di linea elettrica', 'Palo telefonico/telegrafico', 'Pilone di teleferica',
               'Pilone/torre di ponte', 'Pila di ponte'],
    'CATWAT': ['Frangenti', 'Mulinelli', 'Ribollimenti', 'Correnti di marea', 'Frangenti al largo'],
    'CATCRN': [None, 'Gru a portale per container', 'Biga', 'Gru a ponte', 'Portale ad A'],
    'CATDIS': ['Segnale di distanza non installato', 'Segnale visibile, palo', 'Segnale visibile, tabella',
               'Segnale visibile, forma sconosciuta'],
    'CATFIF': ['Palo da pesca', 'Trappola per pesci', 'Sbarramento per pesci', 'Tonnara'],
    'CATGAT': [None, 'Porta di sbarramento contro le piene', 'Barca porta', 'Porta di chiusa', 'Porta di diga'],
    'CATMFA': ['Crostacei', 'Ostriche/cozze', 'Pesci', 'Alghe'],
    'CATSIL': ['Silo in generale', 'Serbatoio in generale', 'Silo per cereali', 'Torre idrica'],
    'CATWED': ['Alghe brune', 'Alghe marine', 'Erbe marine', 'Sargassi'],
    'PUNITS': ['Metri', "Gradi d'arco", 'Millimetri', 'Piedi'],
    'SIGGEN': ['Automaticamente', 'Dal moto ondoso', 'A mano', 'Dal vento'],
    'CATCAN': ['Trasporto', 'Drenaggio', 'Irrigazione'],
    'CATDAM': ['Stramazzo', 'Diga', 'Sbarramento contro le piene'],
    'CATFNC': ['Recinzione', None, 'Siepe', 'Muro'],
    'CATFRY': ['Traghetto libero', 'Traghetto a fune', 'Traghetto su ghiaccio'],
    'CATICE': ['Ghiaccio costiero', None, None, None, 'Ghiacciaio', None, None, 'Ghiaccio polare'],
    'CATNAV': ['Linea di sicurezza', 'Linea di allineamento', 'Allineamento di una rotta raccomandata'],
    'CATPLE': ['Paletto', None, 'Palo', 'Treppiede'],
    'CATRTB': ['Ramark, radiofaro a emissione continua', 'Racon, risponditore radar',
               'Racon di allineamento'],
    'JRSDTN': ['Internazionale', 'Nazionale', 'Suddivisione nazionale'],
    'CATTSS': ['Adottato dalla IMO', 'Non adottato dalla IMO'],
    'CATCON': ['Teleferica', 'Nastro trasportatore'],
    'CATCOV': ['Copertura disponibile', 'Copertura non disponibile'],
    'CATDOC': ['Con marea', 'Senza marea (darsena)'],
    'CATINB': ['Boa di ormeggio a catenaria (CALM)', 'Boa di ormeggio singola (SBM o SPM)'],
    'CATOLB': ['Contenimento (tubo ad alta pressione)', 'Barriera galleggiante antinquinamento'],
    'CATRAS': ['Stazione radar di sorveglianza', 'Stazione radar costiera'],
    'CATRUN': ['Aeroplano', 'Piazzola di atterraggio per elicotteri'],
    'CATTRK': ['Basata su un sistema di segnali fissi', 'Non basata su un sistema di segnali fissi'],
    'CATCHP': ['Dogana'],
})

# The chart's own attributes: buildings, roads, places and services.
_VEHICLES = ['Autovettura', 'Camper', 'Autocarro', 'Autobus di linea', 'Taxi']
_ADDRESSES = ['Nessun numero civico', 'Pari (2-4-6-8-10-12)', 'Dispari (1-3-7-9-11)', 'Misti (1-2-3-7-8)',
              'Irregolari (2-20-4-7-9)', 'Altro']
VALUES.update({
    'admtyp': ['Paese', 'Stato', 'Contea', 'Regione', 'Provincia / dipartimento', 'Parrocchia', 'Borgo',
               'Circondario', 'Distretto', 'Comune', 'Frazione', 'Quartiere', 'Altro'],
    'catbld': ['Albergo', 'Ristorante', 'Telegrafo, telefono', 'Ufficio postale', 'Sede del governo',
               'Tribunale', 'Municipio', 'Ospedale', 'Commissariato di polizia', 'Installazione militare',
               'Condominio', 'Porto turistico', 'Campeggio', 'Istituzione religiosa', 'Monastero, convento',
               'Cimitero', 'Cattedrale', 'Chiesa', 'Cappella', 'Tempio', 'Pagoda', 'Santuario scintoista',
               'Tempio buddista', 'Moschea, minareto', 'Marabutto', 'Istituto scolastico', 'Osservatorio',
               'Ufficio di collocamento', 'Fabbrica', 'Magazzino', 'Centro divertimenti', 'Monumento',
               'Rovine', 'Castello, forte', 'Torre', 'Parco o bosco', 'Capitaneria di porto',
               'Ufficio doganale', 'Ufficio sanitario', 'Ufficio ferroviario', 'Posto di polizia marittima',
               'Ufficio piloti', 'Vedetta dei piloti', 'Sportello bancario', 'Centro di controllo distrettuale',
               'Capannone di transito / magazzino', 'Centrale elettrica', 'Vedetta', 'Comunicazioni',
               'Televisione', 'Radio', 'Radar', 'Sostegno di fanale', 'Microonde', 'Raffreddamento',
               'Palla del tempo', 'Orologio', 'Pilone di ormeggio per dirigibili', 'Stadio',
               'Stazione degli autobus'],
    'catman': ['Obbligatorio', 'Vietato', 'Precedenza', 'Implicito', 'Biforcazione'],
    'catroa': ['Autostrada', 'Strada principale', 'Altra strada principale', 'Strada secondaria',
               'Strada di collegamento', 'Strada locale principale', 'Strada locale', 'Altro',
               'Strada locale minore', 'Riservato'],
    'catrwy': ['Passeggeri / merci', 'Merci', 'Passeggeri'],
    'catstt': ['Capitale del paese', 'Capoluogo di regione', 'Capoluogo di provincia o dipartimento',
               'Circondario', 'Distretto', 'Comune', 'Frazione', 'Altro', 'Riservato'],
    'cattrn': ['Stazione di servizio', 'Parcheggio', 'Area di sosta', 'Stazione ferroviaria',
               'Stazione ferroviaria principale', 'Stazione ferroviaria minore', 'Stazione della metropolitana',
               'Aeroporto/aerodromo', 'Capolinea degli autobus'],
    'cldend': _VEHICLES,
    'cldstr': _VEHICLES,
    'fertyp': ['Traghetto con nave o hovercraft', 'Traghetto ferroviario'],
    'frclas': ['Autostrada', 'Strada principale', 'Altra strada principale', 'Strada secondaria',
               'Strada di collegamento', 'Strada locale principale', 'Strada locale', 'Strada locale minore',
               'Altra strada', 'Riservato'],
    'istoll': ['Strada senza pedaggio', 'Strada a pedaggio'],
    'lfttpe': _ADDRESSES,
    'negrst': _VEHICLES,
    'netcls': ['Classe 1 (rete più alta)', 'Classe 2', 'Classe 3', 'Classe 4 (rete più bassa)'],
    'posrst': _VEHICLES,
    'rdunit': ['Miglia', 'Chilometri', 'Metri'],
    'rghtpe': _ADDRESSES,
    'spcrst': ['Nessuna restrizione speciale', 'Non accessibile al pubblico'],
    'wayfrm': ['Superstrada', 'Strada a carreggiate separate', 'Strada a carreggiata unica', 'Rotatoria',
               'Rampa di accesso principale', 'Strada parallela', 'Strada di servizio', 'Entrata / uscita',
               'Piccola rampa di accesso', 'Parte di area di traffico chiusa', 'Cattive condizioni',
               'Non asfaltata', 'Zona pedonale', 'Corsia preferenziale', 'Controviale'],
    'navpur': ['Utilizzabile in acque ristrette', "Utilizzabile per l'avvicinamento a un porto",
               'Utilizzabile per la navigazione costiera', 'Da non usare con un sistema continuo'],
    'catser': ['Costruzione e riparazione navale', 'Costruzione e riparazione di barche',
               'Strumenti di navigazione', 'Trasporti suburbani', 'Trasporto locale di passeggeri', 'Taxi',
               'Servizio postale statunitense', 'Traghetti', 'Trasporto passeggeri via acqua',
               'Movimentazione merci portuale', 'Rimorchio', 'Porti turistici', 'Trasporto via acqua',
               'Aeroporti, aerodromi e servizi', 'Agenzie di viaggio', 'Operatori turistici',
               'Servizi di trasporto', 'Servizi telegrafici', 'Grandi magazzini', 'Negozi di alimentari',
               'Distributori di carburante', 'Rivenditori di barche', 'Ristoranti', 'Bar',
               'Attrezzatura da pesca', 'Attrezzatura per sport acquatici', 'Banche di riserva federale',
               'Banche commerciali nazionali', 'Banche commerciali statali', 'Banche commerciali',
               'Alberghi e motel', 'Parcheggi per roulotte e campeggi', 'Lavanderie e tintorie',
               'Istituti di bellezza', 'Barbieri', 'Servizi domestici e custodia bambini', 'Noleggio auto',
               'Leasing auto', 'Parcheggi', 'Riparazioni elettriche', 'Riparazioni nautiche', 'Palestre',
               'Campi da golf pubblici', 'Circoli nautici e di nuoto', 'Studi e cliniche medici',
               'Studi e cliniche dentistici', 'Ospedali generali e chirurgici', "Musei e gallerie d'arte",
               'Servizi meteorologici', 'Polizia', 'Vigili del fuoco', 'Ordine pubblico e sicurezza',
               'Autorità portuali e di navigazione', 'SCONOSCIUTO'],
    'catsub': ['Non definito', 'Sconosciuto', 'Sul molo', 'Fuori dal molo', 'Vicino', 'Altro', 'Militare',
               'Canale', 'Diporto', 'Mercantile', 'Pesca', 'Gasolio', 'Benzina', '*', '**', '***', '****',
               '*****', 'Greca', 'Italiana', 'Continentale', 'Cinese', 'Giapponese', 'Francese', 'Indiana',
               'Messicana', 'Frutti di mare'],
})
