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
    205: 'Aide à la navigation', 206: 'Manœuvre', 207: 'Ligne', 208: 'Route', 209: 'Localité',
    210: 'Ligne', 211: 'Terminal de transport', 212: 'Usage de navigation adapté',
    213: "Point d'intérêt - épave", 214: 'Guide des services portuaires', 215: 'Photo panoramique',
    216: 'Code inconnu',
}

LAYERS = {
    1378: "Zone d'adresses", 1379: 'Zone administrative', 1380: 'Zone de mouillage',
    1381: 'Annotation', 1382: 'Bâtiments', 1383: 'Câbles', 1384: 'Point géodésique',
    1385: 'Élément culturel', 1386: 'Profondeur', 1387: 'Trafic', 1388: 'Ligne de bac',
    1389: 'Zone de pêche', 1390: 'Groupe', 1391: 'Lac', 1392: 'Terre', 1393: 'Amer',
    1394: 'Anomalies magnétiques', 1395: 'Manœuvre', 1396: 'Métadonnées',
    1397: 'Zones militaires', 1398: 'Nature du fond', 1399: 'Aides à la navigation',
    1400: 'Obstruction', 1401: 'Structures au large', 1402: 'Conduite', 1403: 'Port',
    1404: 'Voie ferrée', 1405: 'Relief', 1406: 'Zone réglementée', 1407: 'Route',
    1408: 'Roches', 1409: 'Services', 1410: 'Localité', 1411: 'Ouvrages côtiers',
    1412: 'Sonde', 1413: 'Marées et courants', 1414: 'Routes', 1415: 'Transports',
    1416: 'Zones non hydrographiées', 1417: 'Divers', 1418: 'Végétation', 1419: 'Zone de déchets',
    1420: "Lignes d'eau", 1421: 'Épaves', 1422: 'Zone draguée au râteau',
}

# Attribute names by attribute code.
ATTRIBUTES = {
    1: 'Forme de balise', 2: 'Forme de bouée', 3: 'Forme de bâtiment', 4: "Profondeur d'enfouissement",
    5: "Indicatif d'appel", 6: 'Catégorie de courant de marée', 7: 'Catégorie de mouillage',
    8: "Catégorie d'aéroport/aérodrome", 9: 'Catégorie de pont', 10: 'Catégorie de zone bâtie',
    11: 'Catégorie de marque cardinale', 12: 'Catégorie de canal', 13: 'Catégorie de câble',
    14: 'Catégorie de point de contrôle', 15: 'Catégorie de côte', 16: 'Catégorie de convoyeur',
    17: 'Catégorie de couverture', 18: 'Catégorie de grue', 19: 'Catégorie de point géodésique',
    20: 'Catégorie de barrage', 21: 'Catégorie de marque de distance', 22: 'Catégorie de darse',
    23: 'Catégorie de zone de dépôt', 24: "Catégorie d'installation de pêche",
    25: 'Catégorie de clôture/mur', 26: 'Catégorie de signal de brume',
    27: "Catégorie d'ouvrage fortifié", 28: 'Catégorie de transbordeur', 29: 'Catégorie de porte',
    30: "Catégorie d'installation portuaire", 31: 'Catégorie de ponton-épave',
    32: 'Catégorie de glace', 33: "Catégorie de bouée d'installation",
    34: 'Catégorie de marque latérale', 35: 'Catégorie de feu', 36: "Catégorie d'amer",
    37: 'Catégorie de région terrestre', 38: 'Catégorie de culture marine',
    39: "Catégorie d'installation d'amarrage/de touage",
    40: "Catégorie de zone d'exercices militaires", 41: "Catégorie de ligne d'alignement",
    42: "Catégorie d'obstruction", 43: 'Catégorie de plate-forme au large',
    44: 'Catégorie de barrage antipollution', 45: "Catégorie de lieu d'embarquement du pilote",
    46: 'Catégorie de conduite', 47: 'Catégorie de pieu', 48: 'Catégorie de zone de production',
    49: 'Catégorie de pylône', 50: 'Catégorie de qualité des données',
    51: 'Catégorie de station radar', 52: 'Catégorie de zone réglementée',
    53: 'Catégorie de station radio', 54: 'Catégorie de station de sauvetage',
    55: 'Catégorie de balise répondeuse radar', 56: 'Catégorie de piste',
    57: "Catégorie d'installation pour petites embarcations", 58: 'Catégorie de zone maritime',
    59: 'Catégorie de silo/réservoir', 60: 'Catégorie de station de signaux, trafic',
    61: 'Catégorie de station de signaux, avertissement', 62: "Catégorie d'ouvrage côtier",
    63: 'Catégorie de pente', 64: 'Catégorie de marque spéciale',
    65: 'Catégorie de route recommandée', 66: 'Catégorie de dispositif de séparation du trafic',
    67: 'Catégorie de végétation', 68: 'Catégorie de remous', 69: "Catégorie d'algues/varech",
    70: "Catégorie d'épave", 71: 'Catégorie de zone de confiance des données', 72: 'Couleur',
    73: 'Disposition des couleurs', 74: 'Canal de communication', 75: 'État',
    76: 'Remarquable au radar', 77: 'Remarquable à la vue', 78: 'Échelle de compilation',
    79: 'Vitesse du courant', 80: 'Date de fin', 81: 'Date de début',
    82: 'Profondeur minimale', 83: 'Profondeur maximale', 84: 'Unité de profondeur',
    85: 'Altitude', 86: 'Portée estimée de transmission', 87: "Conditions d'allumage du feu",
    88: 'Exposition de la sonde', 89: 'Fonction', 90: 'Hauteur', 91: 'Précision horizontale',
    92: 'Largeur libre', 93: 'Système géodésique horizontal', 94: 'Longueur horizontale',
    95: 'Largeur horizontale', 96: 'Unités de hauteur/longueur', 97: 'Facteur de glace',
    98: 'Information', 99: 'Juridiction', 100: 'Capacité de levage', 101: 'Caractère du feu',
    102: 'Visibilité du feu', 103: 'Système de balisage', 104: 'Nombre de feux groupés identiques',
    105: 'Nature de la construction', 106: 'Nationalité', 107: 'Qualificatif de la nature du fond',
    108: 'Nature du fond', 109: "Nom de l'objet", 110: 'Orientation', 111: 'Date de fin périodique',
    112: 'Date de début périodique', 113: 'District de pilotage', 114: 'Précision de position',
    115: 'Produit', 116: 'Unités de position', 117: 'Qualité de la mesure de sonde',
    118: 'Rayon', 119: "Longueur d'onde radar", 120: 'Restriction',
    121: 'Année de référence de la déclinaison', 122: 'Début du secteur', 123: 'Fin du secteur',
    124: 'Paramètres de décalage', 125: 'Fréquence du signal', 126: 'Génération du signal',
    127: 'Groupe du signal', 128: 'Période du signal', 129: 'Séquence du signal',
    130: 'Précision de la sonde', 131: 'Statut', 132: 'Date de début du levé',
    133: 'Date de fin du levé', 134: 'Technique de mesure de sonde', 135: 'Forme du voyant',
    136: 'Sens du trafic', 137: 'Variation annuelle de la déclinaison',
    138: "Valeur de l'isobathe", 139: "Valeur de l'anomalie magnétique locale",
    140: 'Valeur de la déclinaison magnétique', 141: 'Portée maximale', 142: 'Portée nominale',
    143: 'Valeur de la sonde', 144: 'Précision verticale', 145: 'Tirant d\'air, fermé',
    146: "Tirant d'air", 147: "Tirant d'air, ouvert", 148: "Tirant d'air de sécurité",
    149: 'Référence verticale', 150: 'Longueur verticale', 151: "Effet du niveau d'eau",
    152: 'Caractéristique abrégée de l\'aide à la navigation', 153: 'Nom de la zone administrative',
    154: 'Type de zone administrative', 155: 'Vitesse moyenne', 156: 'Type de bâtiment',
    157: 'Type de manœuvre', 158: 'Type de route', 159: 'Type de voie ferrée',
    160: 'Type de localité', 161: 'Type de lieu', 162: 'Fermé au nœud final',
    163: 'Fermé au nœud initial', 164: "Mode d'affichage du texte", 165: 'Type de bac',
    166: 'Classe de bac', 167: "Période d'ouverture", 168: 'Niveau du sol à la fin',
    169: 'Niveau du sol principal', 170: 'Niveau du sol au début', 171: 'Péage',
    172: 'Premier numéro à gauche', 173: 'Dernier numéro à gauche',
    174: "Type de plage d'adresses à gauche", 175: 'Code postal', 176: 'Code postal étendu',
    177: 'Restriction négative', 178: 'Classe de réseau', 179: 'Restriction positive',
    180: "Période d'ouverture", 181: 'Unité de mesure', 182: 'Longueur réelle',
    183: 'Premier numéro à droite', 184: 'Dernier numéro à droite',
    185: "Type de plage d'adresses à droite", 186: 'Code postal', 187: 'Code postal étendu',
    188: "Identifiant local de l'enregistrement source", 189: 'Restriction spéciale',
    190: 'Limite de vitesse', 191: "Identifiant unique de l'objet", 192: 'Forme de la voie',
    193: 'Attributs supplémentaires', 194: 'Attributs supplémentaires',
    195: 'Précision de la position', 196: 'Qualité de la position', 197: 'Source de la position',
    198: 'Usage de navigation adapté', 199: 'Sous-catégorie', 200: "Année du naufrage",
    201: 'Nom de la source', 202: 'Code postal', 203: 'Marques', 204: 'Description du service',
    205: 'Sous-service', 206: 'Téléphone portable', 207: 'Jour de fermeture',
    208: 'Fermeture du matin', 209: "Fermeture de l'après-midi", 210: 'Courriel', 211: 'Fax',
    212: 'Numéro gratuit', 213: "Nom du fichier d'image", 214: "Chemin du fichier d'image",
    215: "Décalage de l'icône en x", 216: "Décalage de l'icône en y",
    217: 'Ouverture du matin', 218: "Ouverture de l'après-midi", 219: 'Liste des prix',
    220: 'Nom de référence', 221: 'Téléphone', 222: 'Site web', 223: 'Nom complet de la rue',
    224: 'Ville', 225: 'Comté', 226: 'État',
}

# Value names of enumerated and list attributes, value 1 first (None: the
# value has no name). Attributes not listed keep their English names.
VALUES = {
    'BCNSHP': ['Perche, poteau, pieu', 'Branche', 'Tourelle', 'Balise en treillis', 'Balise sur pieu',
               'Cairn', 'Balise flottante'],
    'BOYSHP': ['Conique', 'Cylindrique', 'Sphérique', 'Charpente', 'Espar', 'Tonne', 'Bouée géante',
               'Bouée de glace'],
    'CATCAM': ['Marque cardinale nord', 'Marque cardinale est', 'Marque cardinale sud',
               'Marque cardinale ouest'],
    'CATLAM': ['Marque latérale bâbord', 'Marque latérale tribord', 'Chenal préféré à tribord',
               'Chenal préféré à bâbord'],
    'COLOUR': ['Blanc', 'Noir', 'Rouge', 'Vert', 'Bleu', 'Jaune', 'Gris', 'Marron', 'Ambre', 'Violet',
               'Orange', 'Magenta', 'Rose'],
    'COLPAT': ['Bandes horizontales', 'Bandes verticales', 'Bandes diagonales', 'Damier',
               'Bandes (direction inconnue)', 'Bande de bordure'],
    'LITCHR': ['Fixe', 'À éclats', 'À éclats longs', 'Scintillant', 'Scintillant rapide',
               'Scintillant ultra-rapide', 'Isophase', 'À occultations', 'Scintillant interrompu',
               'Scintillant rapide interrompu', 'Scintillant ultra-rapide interrompu', 'Morse',
               'Fixe et à éclats', 'À éclats et à éclats longs', 'À occultations et à éclats',
               'Fixe et à éclats longs', 'À occultations alternatif', 'À éclats longs alternatif',
               'À éclats alternatif', 'Alternatif groupé', None, None, None, None,
               'Scintillant et à éclats longs', 'Scintillant rapide et à éclats longs',
               'Scintillant ultra-rapide et à éclats longs', 'Alternatif',
               'Fixe et à éclats alternatif'],
    'CATFOG': ['Explosif', 'Diaphone', 'Sirène', 'Nautophone', 'Trompette', 'Corne à air', 'Cloche',
               'Sifflet', 'Gong', 'Corne'],
    'CATOBS': ['Souche', 'Tête de puits', 'Diffuseur', 'Caisson', 'Récif artificiel', 'Zone malsaine',
               'Fond malsain', 'Estacade de glace', 'Corps-mort'],
    'CATWRK': ['Épave non dangereuse', 'Épave dangereuse', "Débris d'épave dispersés",
               'Épave montrant ses mâts', 'Épave montrant une partie de la coque'],
    'WATLEV': ['Partiellement submergé à marée haute', 'Toujours émergé', 'Toujours submergé',
               'Couvrant et découvrant', "À fleur d'eau", 'Sujet aux inondations'],
    'RESTRN': ['Mouillage interdit', 'Mouillage réglementé', 'Pêche interdite', 'Pêche réglementée',
               'Chalutage interdit', 'Chalutage réglementé', 'Entrée interdite', 'Entrée réglementée',
               'Dragage interdit', 'Dragage réglementé', 'Plongée interdite', 'Plongée réglementée',
               'Sillage interdit', 'Zone à éviter', 'Construction interdite'],
    'CATACH': ['Mouillage sans restriction', 'Mouillage en eau profonde', 'Mouillage pour pétroliers',
               "Mouillage pour navires d'explosifs", 'Mouillage de quarantaine',
               "Mouillage d'hydravions", 'Mouillage pour petites embarcations',
               "Zone d'amarrage pour petites embarcations", "Mouillage pour 24 heures au plus"],
    'CONVIS': ['Remarquable à la vue', 'Non remarquable à la vue'],
    'CONRAD': ['Remarquable au radar', 'Non remarquable au radar',
               'Remarquable au radar (réflecteur radar)'],
    'cloday': ['Dimanche', 'Lundi', 'Mardi', 'Mercredi', 'Jeudi', 'Vendredi', 'Samedi'],
}
VALUES.update({
    'BUISHP': [None, None, None, None, 'Immeuble de grande hauteur', 'Pyramide', 'Cylindrique',
               'Sphérique', 'Cubique'],
    'CAT_TS': ['Courant de flot', 'Courant de jusant', 'Autre courant de marée'],
    'TOPSHP': ['Cône, pointe en haut', 'Cône, pointe en bas', 'Sphère', '2 sphères',
               'Cylindre', 'Panneau', 'Croix de Saint André', 'Croix droite (Saint Georges)',
               'Cube, pointe en haut', '2 cônes, pointe contre pointe', '2 cônes, base contre base',
               'Losange', '2 cônes (pointes en haut)', '2 cônes (pointes en bas)',
               'Balai, pointe en haut', 'Balai, pointe en bas', 'Pavillon', 'Sphère sur losange',
               'Carré', 'Rectangle horizontal', 'Rectangle vertical', 'Trapèze, en haut',
               'Trapèze, en bas', 'Triangle, pointe en haut', 'Triangle, pointe en bas', 'Cercle',
               "Deux croix droites l'une sur l'autre", 'En forme de T',
               'Triangle pointe en haut sur un cercle', 'Croix droite sur un cercle',
               'Losange sur un cercle', 'Cercle sur un triangle pointe en haut',
               'Autre forme (voir INFORM)'],
    'CATLMK': ['Cairn', 'Cimetière', 'Cheminée', 'Antenne parabolique', 'Mât de pavillon',
               'Torchère', 'Mât', 'Manche à air', 'Monument', 'Colonne', 'Plaque commémorative',
               'Obélisque', 'Statue', 'Croix', 'Dôme', 'Antenne radar', 'Tour', 'Moulin à vent',
               'Éolienne', 'Flèche/minaret'],
    'CATLIT': ['Feu directionnel', 'Feu postérieur', 'Feu antérieur', "Feu d'alignement",
               'Feu aéronautique', "Feu d'obstacle aérien", 'Feu de détection de brume',
               'Projecteur', 'Rampe lumineuse', 'Feu auxiliaire', 'Feu de projecteur', 'Antérieur',
               'Postérieur', 'Inférieur', 'Supérieur', 'Effet de moiré', 'Secours',
               'Feu de relèvement', 'Disposés horizontalement', 'Disposés verticalement'],
    'STATUS': ['Permanent', 'Occasionnel', 'Recommandé', 'Hors service', 'Périodique/intermittent',
               'Réservé', 'Temporaire', 'Privé', 'Obligatoire', None, 'Éteint', 'Éclairé',
               'Historique', 'Public', 'Synchronisé', 'Gardé', 'Non gardé', 'Existence douteuse'],
    'NATSUR': ['Vase', 'Argile', 'Limon', 'Sable', 'Pierre', 'Gravier', 'Galets', 'Cailloux',
               'Roche', None, 'Lave', None, None, 'Corail', None, None, 'Coquillages', 'Blocs'],
    'NATQUA': ['Fin', 'Moyen', 'Grossier', 'Brisé', 'Collant', 'Mou', 'Dur', 'Volcanique',
               'Calcaire', 'Durci'],
    'EXCLIT': ['Feu allumé sans changement de caractère', 'Feu de jour', 'Feu de brume',
               'Feu de nuit'],
    'MARSYS': ['AISM A', 'AISM B', None, None, None, None, None, None, 'Aucun système',
               'Autre système'],
    'CATMOR': ["Duc d'Albe", "Duc d'Albe de régulation", "Bollard", "Mur d'amarrage",
               'Poteau ou pieu', 'Chaîne/câble', "Bouée d'amarrage"],
})
VALUES.update({
    'CATBRG': ['Pont fixe', 'Pont mobile', 'Pont tournant', 'Pont levant', 'Pont basculant',
               'Pont flottant', 'Pont-levis', 'Pont transbordeur', 'Passerelle', 'Viaduc', 'Aqueduc',
               'Pont suspendu'],
    'CATSLC': ['Brise-lames', 'Épi', 'Môle', 'Jetée', 'Jetée promenade', 'Quai', 'Digue de guidage',
               'Enrochement', 'Perré', 'Mur de mer', "Escalier d'accostage", 'Rampe', 'Cale de halage',
               'Défense', 'Quai plein', 'Quai sur pilotis'],
    'CONDTN': ['En construction', 'En ruine', 'En cours de remblaiement', 'Sans ailes',
               'Construction prévue'],
    'DUNITS': ['Mètres', 'Brasses et pieds', 'Pieds', 'Brasses et fractions de brasse'],
    'HUNITS': ['Mètres', 'Pieds'],
    'TRAFIC': ['Entrant', 'Sortant', 'Sens unique', 'Double sens'],
    'CATPRA': ['Carrière', 'Mine', 'Dépôt', 'Zone de centrale électrique', 'Zone de raffinerie',
               'Chantier de bois', 'Zone industrielle', 'Dépôt de réservoirs', 'Parc éolien'],
})
VALUES.update({
    'FUNCTN': [None, 'Capitainerie', 'Bureau de douane', 'Bureau de santé', 'Hôpital', 'Poste',
               'Hôtel', 'Gare', 'Poste de police', 'Police maritime', 'Station de pilotage',
               'Vigie de pilotage', 'Banque', 'Centre de contrôle régional', 'Hangar/entrepôt',
               'Usine', 'Centrale électrique', 'Administration', "Établissement d'enseignement",
               'Église', 'Chapelle', 'Temple', 'Pagode', 'Sanctuaire shinto', 'Temple bouddhiste',
               'Mosquée', 'Marabout', 'Vigie', 'Communications', 'Télévision', 'Radio', 'Radar',
               'Support de feu', 'Micro-ondes', 'Refroidissement', 'Observation', 'Boule horaire',
               'Horloge', 'Contrôle', 'Amarrage de dirigeables', 'Stade', 'Gare routière'],
    'LITVIS': ['Haute intensité', 'Basse intensité', 'Faible', 'Intensifié', 'Non intensifié',
               'Visibilité volontairement restreinte', 'Masqué', 'Partiellement masqué'],
    'NATCON': ['Maçonnerie', 'Béton', 'Blocs en vrac', 'Revêtement dur', 'Sans revêtement', 'Bois',
               'Métal', 'Plastique renforcé de verre', 'Peint'],
    'EXPSOU': ['Dans les limites de la zone environnante', 'Moins profond que la zone environnante',
               'Plus profond que la zone environnante'],
    'QUASOU': ['Profondeur connue', 'Profondeur inconnue', 'Sonde douteuse', 'Sonde peu fiable',
               'Fond non atteint à la valeur indiquée', 'Profondeur minimale connue',
               'Profondeur minimale inconnue, sûre à la valeur', 'Valeur signalée (non levée)',
               'Valeur signalée (non confirmée)', 'Profondeur entretenue', 'Non entretenue'],
    'CATREA': ['Zone de sécurité au large', None, None, 'Réserve naturelle', 'Réserve ornithologique',
               'Réserve de chasse', 'Réserve de phoques', 'Zone de démagnétisation', 'Zone militaire',
               "Zone d'épave historique", None, "Zone de sécurité d'aide à la navigation", None,
               'Champ de mines', None, None, None, 'Zone de baignade', "Zone d'attente",
               'Zone de recherche', 'Zone de dragage', 'Réserve de pêche', 'Réserve écologique',
               'Zone sans sillage', "Zone d'évitage"],
})
VALUES.update({
    'CATHAF': ['Terminal roulier', None, 'Gare maritime de transbordeurs', 'Port de pêche',
               'Port de plaisance', 'Base navale', 'Terminal pétrolier', 'Terminal passagers',
               'Chantier naval', 'Terminal à conteneurs', 'Terminal vraquier'],
    'CATSCF': ['Poste visiteurs', 'Club nautique', 'Élévateur à bateaux', 'Voilier (atelier)',
               'Chantier de bateaux', 'Auberge', 'Restaurant', 'Shipchandler', 'Ravitaillement',
               'Médecin', 'Pharmacie', "Point d'eau", 'Station de carburant', 'Électricité',
               'Gaz en bouteille', 'Douches', 'Laverie', 'Toilettes publiques', 'Boîte aux lettres',
               'Téléphone public', 'Poubelle', 'Parking', 'Parking pour bateaux et remorques',
               'Terrain de caravanes', 'Camping', 'Station de pompage des eaux usées',
               "Téléphone d'urgence", 'Cale de mise à l\'eau', 'Mouillage visiteurs',
               'Poste de carénage', 'Aire de pique-nique'],
    'CATCBL': ['Ligne électrique', None, 'Ligne de transport', 'Téléphone', 'Télégraphe',
               "Câble/chaîne d'amarrage"],
    'CATCOA': ['Côte escarpée', 'Côte basse', 'Plage de sable', 'Rivage pierreux', 'Rivage de galets',
               'Glacier (front maritime)', 'Mangrove', 'Rivage marécageux', 'Récif corallien',
               'Côte de glace'],
    'CATSIW': ['Danger', 'Obstruction maritime', 'Câble', 'Exercices militaires', 'Détresse',
               'Météo', 'Tempête', 'Glace', 'Heure', 'Marée', 'Courant de marée', 'Marégraphe',
               'Échelle de marée', 'Plongée'],
    'CATSIT': ['Contrôle du port', 'Entrée et sortie du port', 'Trafic portuaire international',
               'Accostage', 'Bassin', 'Écluse', 'Barrage anti-crue', 'Passage de pont', 'Dragage'],
})
VALUES.update({
    'CATLND': ['Marais tourbeux', 'Marais', 'Lande/tourbière', 'Lande', 'Chaîne de montagnes',
               'Plaines', 'Canyons', 'Rizière', 'Terres agricoles', 'Savane/prairie', 'Parc',
               'Marécage', 'Glissement de terrain', 'Coulée de lave', 'Marais salant', 'Moraine',
               'Cratère', 'Grotte', 'Colonne rocheuse ou aiguille'],
    'CATVEG': ['Herbe', 'Rizière', 'Buisson', 'Bois de feuillus', 'Bois de conifères',
               'Bois en général', 'Mangroves', 'Parc', 'Espace boisé', 'Cultures mixtes', 'Roseaux',
               'Mousse', 'Arbre en général', 'Arbre à feuilles persistantes', 'Conifère', 'Palmier',
               'Palmier nipa', 'Casuarina', 'Eucalyptus', 'Arbre à feuilles caduques', 'Palétuvier',
               'Filao'],
    'CATRSC': ['Station de sauvetage avec canot', 'Station de sauvetage avec fusée',
               'Station de sauvetage avec canot et fusée', 'Refuge pour naufragés',
               "Refuge pour piétons de l'estran", 'Canot de sauvetage au mouillage'],
    'CATMPA': [None, "Zone d'exercices de torpillage", "Zone d'exercices sous-marins",
               'Zone dangereuse de tir', "Zone d'exercices de mouillage de mines",
               "Champ de tir d'armes légères"],
    'CATPIP': [None, 'Conduite de rejet', "Conduite d'aspiration", 'Égout',
               'Système à rideau de bulles', "Conduite d'alimentation"],
    'CATPIL': ['Embarquement par bateau-pilote', 'Embarquement par hélicoptère',
               'Le pilote vient de terre'],
})

# Horizontal datums: proper names kept, common words translated.
VALUES['HORDAT'] = [
    'WGS 72', 'WGS 84', 'Européen 1950', 'Système de Potsdam', 'Adindan', 'Afgooye', 'Ain el Abd 1970',
    'Anna 1 Astro 1965', "Astro île d'Antigua 1943", 'Arc 1950', 'Arc 1960', "Île de l'Ascension 1958",
    'Balise Astro "E" 1945', 'Astro DOS 71/4', 'Astro île Tern (FRIG) 1961', 'Station astronomique 1952',
    'Géodésique australien 1966', 'Géodésique australien 1984', "Phare d'Ayabelle", 'Bellevue (IGN)',
    'Bermudes 1957', 'Bissau', 'Observatoire de Bogota', 'Bukit Rimpah', 'Camp Area Astro',
    'Campo Inchauspe 1969', 'Canton Astro 1966', 'Cap', 'Cap Canaveral', 'Carthage',
    'Astro île Chatham 1971', 'Chua Astro', 'Corrego Alegre', 'Dabola', 'Djakarta (Batavia)', 'DOS 1968',
    'Île de Pâques 1967', 'Européen 1979', 'Fort Thomas 1955', 'Gan 1970', 'Système géodésique 1949',
    'Graciosa Base SW 1948', 'Guam 1963', 'Gunung Segara', 'GUX 1 Astro', 'Herat Nord', 'Hjorsey 1955',
    'Hong Kong 1963', 'Hu-Tzu-Shan', 'Indien', 'Indien 1954', 'Indien 1975', 'Irlande 1965',
    'ISTS 061 Astro 1968', 'ISTS 073 Astro 1969', 'Île Johnston 1961', 'Kandawala', 'Îles Kerguelen 1949',
    'Kertau 1948', 'Kusaie Astro 1951', 'L. C. 5 Astro 1961', 'Leigon', 'Liberia 1964', 'Luçon',
    'Mahé 1971', 'Massaoua', 'Merchich', 'Midway Astro 1961', 'Minna', 'Astro île de Montserrat 1958',
    "M'Poraloko", 'Nahrwan', 'Naparima, BWI', 'Nord-américain 1927', 'Nord-américain 1983',
    'Observatoire météorologique 1939', 'Ancien égyptien 1907', 'Ancien hawaïen', 'Oman',
    'Ordnance Survey de Grande-Bretagne 1936', 'Pico de las Nieves', 'Pitcairn Astro 1967', 'Point 58',
    'Pointe-Noire 1948', 'Porto Santo 1936', 'Sud-américain provisoire 1956',
    'Sud-chilien provisoire 1963 (Hito XVIII 1963)', 'Porto Rico', 'National du Qatar', 'Qornoq',
    'Réunion', 'Rome 1940', 'Santo (DOS) 1965', 'São Brás', 'Sapper Hill 1943', 'Schwarzeck',
    'Selvagem Grande 1938', 'Sud-américain 1969', 'Asie du Sud', 'Observatoire de Tananarive 1925',
    'Timbalai 1948', 'Tokyo', 'Tristan Astro 1968', 'Viti Levu 1916', 'Wake-Eniwetok 1960',
    'Astro île de Wake 1952', 'Yacare', 'Zanderij', 'Samoa américaines 1962', 'Île de la Déception',
    'Indien 1960', 'Indonésien 1974', 'Sahara Nord 1959', 'Pulkovo 1942', 'S-42 (Pulkovo 1942)', 'S-JYSK',
    'Voirol 1950', 'Système terrestre moyen 1977', 'Compensation géodésique du Québec 1977',
    'Finlandais (KKJ)', "Ordnance Survey d'Irlande", 'Kertau révisé', 'Nahrwan révisé', 'GGRS 76 (Grèce)',
    'Nouvelle triangulation de la France', 'RT 90 (Suède)', "Référentiel géocentrique d'Australie (GDA)",
    'BJZ54 (coordonnées de Pékin A954)', 'BJZ54 modifié', 'GDZ80', 'Système géodésique local']

VALUES['CATSEA'] = [
    None, 'Passe', 'Banc', 'Grand fond', 'Baie', 'Fosse', 'Bassin', 'Estran', 'Récif', 'Corniche', 'Canyon',
    'Goulet', 'Haut-fond', 'Butte', 'Dorsale', 'Mont sous-marin', 'Aiguille', 'Plaine abyssale', 'Plateau',
    'Éperon', 'Plateau continental', 'Auge', 'Col', 'Collines abyssales', 'Tablier', "Glacis d'archipel",
    'Zone frontière', 'Marge continentale', 'Glacis continental', 'Escarpement', 'Cône', 'Zone de fracture',
    'Brèche', 'Guyot', 'Colline', 'Trou', 'Levée', 'Vallée médiane', 'Fossé', 'Montagnes', 'Pic', 'Province',
    'Élévation', 'Chenal sous-marin', 'Chaîne de monts sous-marins', 'Rebord du plateau continental',
    'Seuil', 'Pente', 'Terrasse', 'Vallée', 'Canal', 'Lac', 'Rivière']
VALUES['CATSPM'] = [
    'Marque de zone de tir', 'Marque de cible', 'Marque de navire-balise',
    'Marque de zone de démagnétisation', 'Marque de barge', 'Marque de câble', 'Marque de zone de dépôt',
    'Marque de rejet en mer', "ODAS (acquisition de données océaniques)", "Marque d'enregistrement",
    "Marque de mouillage d'hydravions", 'Marque de zone de loisirs', 'Marque privée',
    "Marque d'amarrage", 'LANBY (grande bouée automatique)', "Marque d'alignement",
    'Marque de base de vitesse', "Marque d'avis", 'Marque de DST (séparation du trafic)',
    'Marque de mouillage interdit', "Marque d'accostage interdit", 'Marque de dépassement interdit',
    'Marque de trafic à double sens interdit', "Marque 'sillage réduit'", 'Marque de limitation de vitesse',
    "Marque d'arrêt", "Marque d'avertissement général", "Marque 'faire retentir la sirène'",
    'Marque de hauteur libre limitée', "Marque de tirant d'eau maximal", 'Marque de largeur libre limitée',
    'Marque de courant fort', "Marque d'accostage autorisé", 'Marque de ligne électrique aérienne',
    "Marque 'pente du bord du chenal'", 'Marque de téléphone', 'Marque de passage de bac',
    'Marque de feux de circulation', 'Marque de canalisation', 'Marque de zone de mouillage',
    'Marque de dégagement', 'Marque de contrôle', 'Marque de plongée', 'Balise refuge',
    'Marque de fond malsain', 'Marque de plaisance', "Marque d'héliport", 'Marque GPS',
    "Marque d'amerrissage d'hydravions", "Marque d'entrée interdite", 'Marque de travaux en cours',
    'Marque à usage inconnu']

VALUES.update({
    'VERDAT': ['Basse mer moyenne de vives-eaux', 'Basse mer inférieure moyenne de vives-eaux',
               'Niveau moyen de la mer', 'Plus basse mer', 'Basse mer moyenne', 'Plus basse mer de vives-eaux',
               'Basse mer moyenne de vives-eaux approchée', 'Basse mer de vives-eaux indienne',
               'Basse mer de vives-eaux', 'Plus basse mer astronomique approchée',
               'Presque la plus basse mer', 'Basse mer inférieure moyenne', 'Basse mer',
               'Basse mer moyenne approchée', 'Basse mer inférieure moyenne approchée', 'Pleine mer moyenne',
               'Pleine mer moyenne de vives-eaux', 'Pleine mer', 'Niveau moyen de la mer approché',
               'Pleine mer de vives-eaux', 'Pleine mer supérieure moyenne',
               "Basse mer de vives-eaux d'équinoxe", 'Plus basse mer astronomique', 'Référence locale',
               'International Great Lakes Datum 1985', "Niveau moyen de l'eau",
               'Basse mer inférieure de grande marée', 'Pleine mer supérieure de grande marée',
               'Presque la plus haute mer'],
    'PRODCT': ['Pétrole', 'Gaz', 'Eau', 'Pierre', 'Charbon', 'Minerai', 'Produits chimiques', 'Eau potable',
               'Lait', 'Bauxite', 'Coke', 'Lingots de fer', 'Sel', 'Sable', 'Bois', 'Sciure/copeaux de bois',
               'Ferraille', 'Gaz naturel liquéfié (GNL)', 'Gaz de pétrole liquéfié (GPL)', 'Vin', 'Ciment',
               'Céréales'],
    'CATROS': ['Radiophare circulaire maritime ou aéromaritime', 'Radiophare directionnel',
               'Radiophare tournant', 'Radiophare Consol', 'Station radiogoniométrique',
               'Station radio côtière assurant le service QTG', 'Radiophare aéronautique', 'Decca',
               'Loran C', 'GPS différentiel', 'Toran', 'Omega', 'Syledis', 'Chaïka (Tchaïka)'],
    'TECSOU': ['Trouvé au sondeur', 'Trouvé au sonar latéral', 'Trouvé au sondeur multi-faisceaux',
               'Trouvé par plongeur', 'Trouvé au plomb de sonde', 'Dragué à la drague hydrographique',
               'Trouvé au laser', 'Dragué par système acoustique vertical',
               'Trouvé par capteur électromagnétique', 'Photogrammétrie', 'Imagerie satellite',
               'Trouvé par nivellement', 'Dragué au sonar latéral', "Généré par l'ordinateur"],
    'CATOFP': ['Derrick/plate-forme de forage', 'Plate-forme de production',
               "Plate-forme d'observation/de recherche", 'Plate-forme de chargement articulée (ALP)',
               'Amarrage à une seule ligne d\'ancrage (SALM)', "Tour d'amarrage", 'Île artificielle',
               'Unité flottante de production et de stockage', "Plate-forme d'hébergement",
               'Bouée de navigation, communication et contrôle'],
    'CATAIR': ['Aéroport militaire', 'Aéroport civil', 'Héliport militaire', 'Héliport civil',
               'Terrain de vol à voile', 'Aérodrome pour petits avions', 'Plate-forme pour hélicoptères',
               'Aérodrome de secours'],
    'CATCTR': ['Point de triangulation', "Point d'observation", 'Point fixe', 'Repère de nivellement',
               'Borne frontière', 'Point de canevas principal', 'Point de canevas secondaire'],
    'CATSLO': ['Tranchée', 'Remblai', 'Dune', 'Colline', 'Butte à noyau de glace', 'Falaise', 'Éboulis'],
    'CATBUA': ['Zone urbaine', 'Établissement', 'Village', 'Ville', 'Grande ville', 'Village de vacances'],
    'CATQUA': ['Qualité des données A', 'Qualité des données B', 'Qualité des données C',
               'Qualité des données D', 'Qualité des données E', 'Qualité non évaluée'],
    'CATZOC': ['Zone de confiance A1', 'Zone de confiance A2', 'Zone de confiance B', 'Zone de confiance C',
               'Zone de confiance D', 'Données non évaluées'],
    'CATDPG': [None, 'Zone de rejet de déchets chimiques', 'Zone de rejet de déchets nucléaires',
               "Zone de rejet d'explosifs", 'Zone de dépôt de déblais', "Zone d'immersion de navires"],
    'CATFOR': ['Château', 'Fort', 'Batterie', 'Blockhaus', 'Tour Martello'],
    'CATHLK': ['Restaurant flottant', 'Navire historique', 'Musée', 'Hébergement', 'Brise-lames flottant'],
    'CATPYL': ['Pylône/poteau de ligne électrique', 'Pylône/poteau téléphonique/télégraphique',
               'Pylône de téléphérique', 'Pylône/tour de pont', 'Pile de pont'],
    'CATWAT': ['Brisants', 'Tourbillons', 'Remous', 'Clapotis de marée', 'Brisants au large'],
    'CATCRN': [None, 'Portique à conteneurs', 'Bigue', 'Pont roulant', 'Portique en A'],
    'CATDIS': ['Marque de distance non matérialisée', 'Marque visible, poteau', 'Marque visible, panneau',
               'Marque visible, forme inconnue'],
    'CATFIF': ['Pieu de pêche', 'Piège à poissons', 'Barrage à poissons', 'Madrague'],
    'CATGAT': [None, 'Porte de barrage anti-crue', 'Bateau-porte', "Porte d'écluse", 'Porte de digue'],
    'CATMFA': ['Crustacés', 'Huîtres/moules', 'Poissons', 'Algues'],
    'CATSIL': ['Silo en général', 'Réservoir en général', 'Silo à grains', "Château d'eau"],
    'CATWED': ['Varech', 'Algues marines', 'Herbes marines', 'Sargasses'],
    'PUNITS': ['Mètres', "Degrés d'arc", 'Millimètres', 'Pieds'],
    'SIGGEN': ['Automatique', 'Par action des vagues', 'À la main', 'Par le vent'],
    'CATCAN': ['Transport', 'Drainage', 'Irrigation'],
    'CATDAM': ['Déversoir', 'Barrage', 'Barrage anti-crue'],
    'CATFNC': ['Clôture', None, 'Haie', 'Mur'],
    'CATFRY': ['Bac libre', 'Bac à câble', 'Bac sur glace'],
    'CATICE': ['Banquise côtière', None, None, None, 'Glacier', None, None, 'Glace polaire'],
    'CATNAV': ['Ligne de dégagement', "Ligne d'alignement", "Alignement d'une route recommandée"],
    'CATPLE': ['Pieu', None, 'Poteau', 'Tripode'],
    'CATRTB': ['Ramark, radiophare émettant en continu', 'Racon, balise répondeuse radar',
               "Racon d'alignement"],
    'JRSDTN': ['International', 'National', 'Subdivision nationale'],
    'CATTSS': ["Adopté par l'OMI", "Non adopté par l'OMI"],
    'CATCON': ['Téléphérique', 'Convoyeur à bande'],
    'CATCOV': ['Couverture disponible', 'Pas de couverture disponible'],
    'CATDOC': ['À marée', 'Sans marée (bassin à flot)'],
    'CATINB': ['Bouée à chaînes caténaires (CALM)', "Bouée d'amarrage unique (SBM ou SPM)"],
    'CATOLB': ['Barrage de rétention (tuyau haute pression)', 'Barrage flottant antipollution'],
    'CATRAS': ['Station de surveillance radar', 'Station radar côtière'],
    'CATRUN': ['Avion', "Aire d'atterrissage pour hélicoptères"],
    'CATTRK': ['Fondée sur un système de marques fixes', 'Non fondée sur un système de marques fixes'],
    'CATCHP': ['Douane'],
})

# The chart's own attributes: buildings, roads, places and services.
_VEHICLES = ['Voiture particulière', 'Camping-car', 'Camion', 'Autobus', 'Taxi']
_ADDRESSES = ['Pas de numéro', 'Pairs (2-4-6-8-10-12)', 'Impairs (1-3-7-9-11)', 'Mixtes (1-2-3-7-8)',
              'Irréguliers (2-20-4-7-9)', 'Autre']
VALUES.update({
    'admtyp': ['Pays', 'État', 'Comté', 'Région', 'Province / département', 'Paroisse', 'Bourg',
               'Arrondissement', 'District', 'Commune', 'Sous-commune', 'Quartier', 'Autre'],
    'catbld': ['Hôtel', 'Restaurant', 'Télégraphe, téléphone', 'Bureau de poste',
               'Siège du gouvernement', 'Palais de justice', 'Hôtel de ville', 'Hôpital',
               'Commissariat de police', 'Installation militaire', 'Immeuble collectif', 'Port de plaisance',
               'Terrain de camping', 'Institution religieuse', 'Monastère, couvent', 'Cimetière',
               'Cathédrale', 'Église', 'Chapelle', 'Temple', 'Pagode', 'Sanctuaire shinto',
               'Temple bouddhiste', 'Mosquée, minaret', 'Marabout', "Établissement d'enseignement",
               'Observatoire', "Agence pour l'emploi", 'Usine', 'Magasin', "Centre d'attractions",
               'Monument', 'Ruines', 'Château, fort', 'Tour', 'Parc ou forêt', 'Capitainerie',
               'Bureau de douane', 'Bureau de santé', 'Bureau des chemins de fer', 'Poste de police fluviale',
               'Bureau de pilotage', 'Poste de vigie des pilotes', 'Agence bancaire',
               'Centre de contrôle du district', "Hangar de transit / entrepôt", 'Centrale électrique',
               'Poste de vigie', 'Communication', 'Télévision', 'Radio', 'Radar', 'Support de feu',
               'Hyperfréquences', 'Refroidissement', 'Boule horaire', 'Horloge', 'Mât pour dirigeables',
               'Stade', "Gare d'autobus"],
    'catman': ['Obligatoire', 'Interdit', 'Priorité', 'Implicite', 'Bifurcation'],
    'catroa': ['Autoroute', 'Route principale', 'Autre route principale', 'Route secondaire',
               'Route de liaison', 'Route locale principale', 'Route locale', 'Autre',
               'Route locale mineure', 'Réservé'],
    'catrwy': ['Voyageurs / fret', 'Fret', 'Voyageurs'],
    'catstt': ['Capitale du pays', 'Capitale régionale', 'Chef-lieu de province ou de département',
               'Arrondissement', 'District', 'Commune', 'Sous-commune', 'Autre', 'Réservé'],
    'cattrn': ['Station-service', 'Parc de stationnement', 'Aire de repos', 'Gare ferroviaire',
               'Grande gare ferroviaire', 'Petite gare ferroviaire', 'Station de métro', 'Aéroport/aérodrome',
               "Terminus d'autobus"],
    'cldend': _VEHICLES,
    'cldstr': _VEHICLES,
    'fertyp': ['Bac par navire ou aéroglisseur', 'Bac par train'],
    'frclas': ['Autoroute', 'Route principale', 'Autre route principale', 'Route secondaire',
               'Route de liaison', 'Route locale principale', 'Route locale', 'Route locale mineure',
               'Autre route', 'Réservé'],
    'istoll': ['Route sans péage', 'Route à péage'],
    'lfttpe': _ADDRESSES,
    'negrst': _VEHICLES,
    'netcls': ['Classe 1 (réseau le plus élevé)', 'Classe 2', 'Classe 3', 'Classe 4 (réseau le plus bas)'],
    'posrst': _VEHICLES,
    'rdunit': ['Milles', 'Kilomètres', 'Mètres'],
    'rghtpe': _ADDRESSES,
    'spcrst': ['Pas de restriction particulière', 'Non accessible au public'],
    'wayfrm': ['Voie rapide', 'Route à chaussées séparées', 'Route à chaussée unique', 'Giratoire',
               "Bretelle d'accès principale", 'Route parallèle', 'Voie de desserte', 'Entrée / sortie',
               "Petite bretelle d'accès", 'Partie de zone de circulation fermée', 'Mauvais état',
               'Non revêtu', 'Zone piétonne', 'Voie réservée', 'Contre-allée'],
    'navpur': ['Utilisable en eaux resserrées', "Utilisable pour l'approche d'un port",
               'Utilisable pour la navigation côtière', 'Ne pas utiliser avec un système continu'],
    'catser': ['Construction et réparation navales', 'Construction et réparation de bateaux',
               'Équipement de navigation', 'Transports de banlieue', 'Transports locaux de voyageurs',
               'Taxis', 'Service postal américain', 'Bacs', 'Transport de voyageurs par eau', 'Manutention portuaire',
               'Remorquage', 'Ports de plaisance', 'Transport par eau', 'Aéroports, aérodromes et services',
               'Agences de voyages', 'Voyagistes', 'Services de transport', 'Télégraphe et télex',
               'Grands magasins', 'Épiceries', 'Stations-service', 'Vendeurs de bateaux', 'Restaurants',
               'Débits de boissons', 'Matériel de pêche', 'Matériel de sports nautiques',
               'Banques de réserve fédérale', 'Banques commerciales nationales',
               "Banques commerciales d'État", 'Banques commerciales', 'Hôtels et motels',
               'Caravanings et campings', 'Blanchisseries et nettoyage', 'Salons de beauté', 'Coiffeurs',
               "Services à domicile et garde d'enfants", 'Location de voitures', 'Crédit-bail de voitures',
               'Parkings', 'Réparations électriques', 'Réparations nautiques', 'Salles de remise en forme',
               'Golfs publics', 'Clubs de nautisme et de natation', 'Cabinets et cliniques médicales',
               'Cabinets et cliniques dentaires', 'Hôpitaux de médecine et de chirurgie',
               "Musées et galeries d'art", 'Services météorologiques', 'Police', 'Pompiers',
               'Ordre public et sécurité', 'Autorités portuaires et de navigation', 'INCONNU'],
    'catsub': ['Non défini', 'Inconnu', 'Sur le quai', 'Hors du quai', 'À proximité', 'Autre', 'Militaire',
               'Chenal', 'Plaisance', 'Commerce', 'Pêche', 'Gazole', 'Essence', '*', '**', '***', '****',
               '*****', 'Grecque', 'Italienne', 'Continentale', 'Chinoise', 'Japonaise', 'Française',
               'Indienne', 'Mexicaine', 'Fruits de mer'],
})
