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
