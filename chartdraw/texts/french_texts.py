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
