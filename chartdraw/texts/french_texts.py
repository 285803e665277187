# French phrase words of the object descriptions, ids 1-15 and 94-198.
# Read by make_xp_tables.py.

JOINING = [
    '.',  # 1
    'Caractéristiques abrégées:',  # 2
    'feu',  # 3
    'une période de',  # 4
    'secondes',  # 5
    'une portée de',  # 6
    'milles',  # 7
    'feu fixe',  # 8
    'un signal de brume',  # 9
    'marque de jour',  # 10
    'Voyant',  # 11
    'ayant',  # 12
    'avec',  # 13
    'et',  # 14
    'un',  # 15
]

WORDS = [
    'à éclats',  # 94
    'à éclats longs',  # 95
    'scintillant',  # 96
    'scintillant rapide',  # 97
    'scintillant ultra-rapide',  # 98
    'isophase',  # 99
    'à occultations',  # 100
    'scintillant interrompu',  # 101
    'scintillant rapide interrompu',  # 102
    'scintillant ultra-rapide interrompu',  # 103
    'à signe Morse',  # 104
    'fixe/à éclats',  # 105
    'à éclats/à éclats longs',  # 106
    'à occultations/à éclats',  # 107
    'fixe/à éclats longs',  # 108
    'à occultations alternatif',  # 109
    'à éclats longs alternatif',  # 110
    'à éclats alternatif',  # 111
    'alternatif groupé',  # 112
    'scintillant et à éclats longs',  # 113
    'scintillant rapide et à éclats longs',  # 114
    'scintillant ultra-rapide et à éclats longs',  # 115
    'alternatif',  # 116
    'fixe et à éclats alternatif',  # 117
    'explosif',  # 118
    'à diaphone',  # 119
    'à sirène',  # 120
    'à nautophone',  # 121
    'à trompette',  # 122
    'à corne',  # 123
    'à cloche',  # 124
    'à sifflet',  # 125
    'à gong',  # 126
    'à corne',  # 127
    'bouée cardinale',  # 128
    "bouée d'installation",  # 129
    'bouée de prudence',  # 130
    'bouée latérale',  # 131
    "bouée d'eaux saines",  # 132
    'bouée spéciale',  # 133
    'balise cardinale',  # 134
    'balise de prudence',  # 135
    'balise latérale',  # 136
    "balise d'eaux saines",  # 137
    'balise spéciale',  # 138
    'Nord',  # 139
    'Est',  # 140
    'Sud',  # 141
    'Ouest',  # 142
    "Duc d'Albe (équipement d'amarrage/de touage)",  # 143
    "Duc d'Albe pour la régulation des compas",  # 144
    "Poteau d'amarrage",  # 145
    "Mur d'amarrage (équipement d'amarrage/de touage)",  # 146
    "Poteau ou pilier (équip. d'amarrage/de touage)",  # 147
    "Chaîne/câble (équipement d'amarrage/de touage)",  # 148
    "Bouée d'amarrage",  # 149
    '(forme: conique)',  # 150
    '(forme: cylindrique)',  # 151
    '(forme: sphérique)',  # 152
    '(forme: charpente)',  # 153
    '(forme: espar)',  # 154
    '(forme: tonne)',  # 155
    '(géante)',  # 156
    '(de glace)',  # 157
    '(ieu, poteau ou perche)',  # 158
    '(branche)',  # 159
    '(forme: tourelle)',  # 160
    '(forme: treillis)',  # 161
    '(forme: espar)',  # 162
    '(forme: cairn)',  # 163
    '(à flotteurs)',  # 164
    '; forme: cône, pointe en haut',  # 165
    '; forme: cône, pointe en bas',  # 166
    '; forme: sphère',  # 167
    '; forme: deux sphères',  # 168
    '; forme: cylindrique',  # 169
    '; forme: panneau',  # 170
    '; forme: en X (Croix de Saint André)',  # 171
    '; forme: croix tournée (Croix de Saint Georges)',  # 172
    '; forme: cube, pointe en haut',  # 173
    '; forme: deux cônes, pointe contre pointe',  # 174
    '; forme: deux cônes, base contre base',  # 175
    '; forme: rhombe',  # 176
    '; forme: deux cônes (pointes en haut)',  # 177
    '; forme: deux cônes (pointes en bas)',  # 178
    '; forme: besom, pointe en haut (broom ou perche)',  # 179
    '; forme: besom, pointe en bas (broom ou perche)',  # 180
    '; forme: pavillon',  # 181
    '; forme: sphère sur rhombe',  # 182
    '; forme: carré',  # 183
    '; forme: rectangle horizontal',  # 184
    '; forme: rectangle vertical',  # 185
    '; forme: trapèze, en haut',  # 186
    '; forme: trapèze, en bas',  # 187
    '; forme: triangle, pointe en haut',  # 188
    '; forme: triangle, pointe en bas',  # 189
    '; forme: cercle',  # 190
    "; forme: deux croix tournées (une sur l'autre)",  # 191
    '; forme: en forme de T',  # 192
    '; forme: triang. avec pointe en haut, sur un cer.',  # 193
    '; forme: croix tournée sur un cercle',  # 194
    '; forme: rhombe sur un cercle',  # 195
    '; forme: cerc. sur un triang. avec pointe en haut',  # 196
    'Other Info',  # 197
    'Vertical Soundings',  # 198
]

# Colour blocks 1-6 (fixed lights, lights, buoys, beacons, topmarks,
# daymarks), words for COLOUR values 1-13.
_MASC = ['blanc', 'noir', 'rouge', 'vert', 'bleu', 'jaune', 'gris', 'marron', 'ambre', 'violet', 'orange',
         'magenta', 'rose']
_FEM = ['blanche', 'noire', 'rouge', 'verte', 'bleue', 'jaune', 'grise', 'marron', 'ambre', 'violette',
        'orange', 'magenta', 'rose']
COLOUR_BLOCKS = [_MASC, _MASC, _FEM, _FEM, _MASC, _FEM]
ERROR_TEXT = 'ERREUR DANS LE TEXTE (FRANÇAIS)'

# System texts by their English meaning: the fixed texts by id, the class
# names by class code, the layer names by id.
FIXED = {2: 'Données non disponibles', 3: 'Inconnu', 1377: 'ILLÉGAL'}

CLASSES = {
    0: 'Objet non valide', 1: 'Zone de mouillage', 2: 'Poste de mouillage',
    3: 'Zone administrative (nommée)', 4: 'Aéroport/aérodrome', 5: 'Balise cardinale',
    6: 'Balise de danger isolé', 7: 'Balise latérale', 8: "Balise d'eaux saines",
    9: 'Balise spéciale ou générale', 10: 'Poste à quai', 11: 'Bouée cardinale',
    12: "Bouée d'installation", 13: 'Bouée de danger isolé', 14: 'Bouée latérale',
    15: "Bouée d'eaux saines", 16: 'Bouée spéciale ou générale', 17: 'Pont',
    18: 'Zone bâtie', 19: 'Bâtiment isolé', 20: 'Association', 21: 'Agrégation', 22: 'Canal',
    23: 'Chaussée', 24: 'Zone de câbles', 25: 'Câble aérien', 26: 'Câble sous-marin',
    27: 'Station de garde-côtes', 28: 'Point de contrôle', 29: 'Trait de côte', 30: 'Convoyeur',
    31: 'Zone contiguë', 32: 'Plateau continental', 33: 'Grue', 34: 'Zone de prudence',
    35: 'Point géodésique', 36: 'Zone de transbordement', 37: 'Courant non gravitationnel',
    38: 'Zone douanière', 39: 'Barrage', 40: 'Marque de jour', 41: 'Zone de profondeur',
    42: 'Isobathe', 43: 'Marque de distance', 44: 'Zone de dépôt', 45: 'Darse',
    46: 'Zone draguée', 47: 'Cale sèche', 48: "Axe d'une route en eau profonde",
    49: "Partie d'une route en eau profonde", 50: 'Digue', 51: 'Zone économique exclusive',
    52: 'Chenal', 53: 'Route de transbordeur', 54: 'Dock flottant', 55: 'Clôture',
    56: 'Signal de brume', 57: 'Ouvrage fortifié', 58: 'Zone franche portuaire',
    59: 'Installation de pêche', 60: 'Zone de pêche', 61: 'Zone de pêche réservée', 62: 'Porte',
    63: 'Gril de carénage', 64: 'Zone portuaire', 65: 'Installation portuaire', 66: 'Ponton-épave',
    67: 'Zone de glace', 68: "Zone d'incinération", 69: 'Zone de navigation côtière', 70: 'Lac',
    71: 'Feu', 72: 'Bouée-phare', 73: 'Bateau-feu', 74: 'Zone terrestre', 75: 'Altitude',
    76: 'Amer', 77: 'Région terrestre', 78: 'Anomalie magnétique locale', 79: 'Bassin à bois',
    80: "Bassin d'écluse", 81: 'Précision des données', 82: 'Couverture',
    83: 'Échelle de compilation des données', 84: 'Système géodésique des données',
    85: 'Paramètres de décalage géodésique', 86: 'Système de balisage', 87: 'Qualité des données',
    88: 'Zéro des sondes', 89: 'Unités', 90: 'Référence verticale des données',
    91: 'Déclinaison magnétique', 92: 'Culture marine', 93: "Zone d'exercices militaires",
    94: "Installation d'amarrage/de touage", 95: "Ligne d'alignement", 96: 'Obstruction',
    97: 'Plate-forme au large', 98: 'Barrage antipollution', 99: 'Zone de production au large',
    100: 'Lieu d\'embarquement du pilote', 101: 'Pieu', 102: 'Zone de conduites',
    103: 'Conduite aérienne', 104: 'Conduite sous-marine ou terrestre', 105: 'Ponton',
    106: 'Zone de prudence', 107: 'Zone de production/stockage', 108: 'Pylône ou pile de pont',
    109: 'Ligne radar', 110: 'Réflecteur radar', 111: 'Portée radar', 112: 'Station radar',
    113: 'Voie ferrée', 114: 'Rapides', 115: "Axe d'une route recommandée",
    116: "Partie d'une route recommandée", 117: "Point d'appel radio", 118: 'Station radio',
    119: 'Route recommandée', 120: 'Zone réglementée', 121: 'Rétroréflecteur', 122: 'Rivière',
    123: 'Station de sauvetage', 124: 'Balise répondeuse radar', 125: "Piste d'atterrissage",
    126: 'Nature du fond', 127: 'Zone maritime nommée', 128: 'Silo/réservoir',
    129: 'Station de signaux de trafic', 130: "Station de signaux d'avertissement",
    131: 'Ouvrage côtier', 132: 'Terrain en pente', 133: 'Crête de talus',
    134: 'Installation pour petites embarcations', 135: 'Dunes hydrauliques', 136: 'Sonde',
    137: "Zone d'amerrissage d'hydravions", 138: 'Source', 139: 'Ligne de base droite',
    140: 'Couloir de transit sous-marin', 141: 'Zone draguée au râteau', 142: 'Mer territoriale',
    143: 'Voyant', 144: 'Courant de marée', 145: 'Ligne de séparation du trafic',
    146: 'Zone de séparation du trafic', 147: "Limite d'un dispositif de séparation",
    148: 'Croisement de dispositifs de séparation', 149: "Voie d'un dispositif de séparation",
    150: 'Giratoire de séparation du trafic', 151: 'Tunnel', 152: 'Route à double sens',
    153: 'Zone non hydrographiée', 154: 'Roche sous-marine/à fleur d\'eau', 155: 'Végétation',
    156: 'Chute d\'eau', 157: 'Remous', 158: 'Algues/varech', 159: 'Épave', 200: 'Adresses',
    201: 'Annotation', 202: 'Bâtiments', 203: 'Relation maître-esclave', 204: 'Zone de trafic',
    205: 'Aide à la navigation', 206: 'Manoeuvre', 207: 'Ligne', 208: 'Route', 209: 'Localité',
    210: 'Ligne', 211: 'Terminal de transport', 212: 'Usage de navigation adapté',
    213: "Point d'intérêt - épave", 214: 'Guide des services portuaires', 215: 'Photo panoramique',
    216: 'Code inconnu',
}

LAYERS = {
    1378: "Zone d'adresses", 1379: 'Zone administrative', 1380: 'Zone de mouillage',
    1381: 'Annotation', 1382: 'Bâtiments', 1383: 'Câbles', 1384: 'Point géodésique',
    1385: 'Élément culturel', 1386: 'Profondeur', 1387: 'Trafic', 1388: 'Ligne de bac',
    1389: 'Zone de pêche', 1390: 'Groupe', 1391: 'Lac', 1392: 'Terre', 1393: 'Amer',
    1394: 'Anomalies magnétiques', 1395: 'Manoeuvre', 1396: 'Métadonnées',
    1397: 'Zones militaires', 1398: 'Nature du fond', 1399: 'Aides à la navigation',
    1400: 'Obstruction', 1401: 'Structures au large', 1402: 'Conduite', 1403: 'Port',
    1404: 'Voie ferrée', 1405: 'Relief', 1406: 'Zone réglementée', 1407: 'Route',
    1408: 'Roches', 1409: 'Services', 1410: 'Localité', 1411: 'Ouvrages côtiers',
    1412: 'Sonde', 1413: 'Marées et courants', 1414: 'Routes', 1415: 'Transports',
    1416: 'Zones non hydrographiées', 1417: 'Divers', 1418: 'Végétation', 1419: 'Zone de déchets',
    1420: "Lignes d'eau", 1421: 'Épaves', 1422: 'Zone draguée au râteau',
}
