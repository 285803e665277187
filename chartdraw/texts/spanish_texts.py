# Spanish phrase words of the object descriptions, ids 1-15 and 94-198.
# Read by make_xp_tables.py.

JOINING = [
    '.',  # 1
    'Descripción abreviada:',  # 2
    'luz',  # 3
    'periodo de',  # 4
    'segundos',  # 5
    'alcance de',  # 6
    'millas',  # 7
    'luz fija',  # 8
    'tipo de señal de niebla',  # 9
    'marca de día',  # 10
    'marca de tope',  # 11
    'habiente',  # 12
    'con',  # 13
    'y',  # 14
    'una',  # 15
]

WORDS = [
    'de destellos',  # 94
    'con destellos largos',  # 95
    'centelleante',  # 96
    'centelleante rápida',  # 97
    'centelleante ultrarrápida',  # 98
    'isofase',  # 99
    'de ocultación',  # 100
    'con centelleos intermitentes',  # 101
    'centelleante rápida intermitente',  # 102
    'centelleante ultrarrápida intermitente',  # 103
    'con señal Morse',  # 104
    'fija/de destellos',  # 105
    'de destellos/con destellos largos',  # 106
    'de ocultación/de destellos',  # 107
    'fija/con destellos largos',  # 108
    'de ocultación alternativa',  # 109
    'con destellos largos alternativa',  # 110
    'de destellos alternativa',  # 111
    'alternativa con grupos',  # 112
    'centelleante y con destellos largos',  # 113
    'centelleante rápida y con destellos largos',  # 114
    'centelleante ultrarrápida y con dest. largos',  # 115
    'alternativa',  # 116
    'fija y de destellos alternativa',  # 117
    'explosivo',  # 118
    'de diáfono',  # 119
    'de sirena',  # 120
    'de nautófono',  # 121
    'de bocina',  # 122
    'de tifón',  # 123
    'de campana',  # 124
    'de silbato',  # 125
    'de gong',  # 126
    'de bocina',  # 127
    'boya cardinal',  # 128
    'boya de instalación',  # 129
    'boya de precaución',  # 130
    'boya lateral',  # 131
    'boya de aguas navegables',  # 132
    'boya especial',  # 133
    'baliza cardinal',  # 134
    'baliza de precaución',  # 135
    'baliza lateral',  # 136
    'baliza de aguas navegables',  # 137
    'baliza especial',  # 138
    'norte',  # 139
    'este',  # 140
    'sur',  # 141
    'oeste',  # 142
    'Duque de alba (con sistema de amarre/de atoaje)',  # 143
    'Duque de alba para compens. de agujas magnéticas',  # 144
    'Amarradero',  # 145
    'Muro de amarre (con sistema de amarre/de atoaje)',  # 146
    'Pilar o poste (con sistema de amarre/de atoaje)',  # 147
    'Cadena/cable (con sistema de amarre/de atoaje)',  # 148
    'Boya de amarre',  # 149
    '(forma: cónica)',  # 150
    '(forma: cilíndrica)',  # 151
    '(forma: esférica)',  # 152
    '(forma: de castillete)',  # 153
    '(forma: de espeque)',  # 154
    '(forma: de barril)',  # 155
    '(superboya)',  # 156
    '(boya de hielo)',  # 157
    '(estaca, pilote, percha o pilar)',  # 158
    '(rama)',  # 159
    '(forma: torre)',  # 160
    '(forma: enrejada)',  # 161
    '(forma: de espeque)',  # 162
    '(forma: montón de piedras)',  # 163
    '(flotante)',  # 164
    '; forma: cono con punta hacia arriba',  # 165
    '; forma: cono con punta hacia abajo',  # 166
    '; forma: esfera',  # 167
    '; forma: dos esferas',  # 168
    '; forma: cilíndrica',  # 169
    '; forma: tablilla',  # 170
    '; forma: en X (Cruz de San Andrés)',  # 171
    '; forma: cruz invertida (Cruz de San Jorge)',  # 172
    '; forma: cubo, punta hacia arriba',  # 173
    '; forma: dos conos, punta contra punta',  # 174
    '; forma: dos conos, base contra base',  # 175
    '; forma: rombo',  # 176
    '; forma: dos conos, puntas hacia arriba',  # 177
    '; forma: dos conos, puntas hacia abajo',  # 178
    '; forma: besom, punta hacia arriba (percha)',  # 179
    '; forma: besom, punta hacia abajo (percha)',  # 180
    '; forma: bandera',  # 181
    '; forma: esfera sobre rombo',  # 182
    '; forma: cuadrado',  # 183
    '; forma: rectángulo horizontal',  # 184
    '; forma: rectángulo vertical',  # 185
    '; forma: trapecio, hacia arriba',  # 186
    '; forma: trapecio, hacia abajo',  # 187
    '; forma: triángulo, punta hacia arriba',  # 188
    '; forma: triángulo, punta hacia abajo',  # 189
    '; forma: círculo',  # 190
    '; dos cruces invertidas (la una sobre la otra)',  # 191
    '; forma: en T',  # 192
    '; triángulo con punta hacia arriba, sobre un cír.',  # 193
    '; forma: cruz invertida sobre un círculo',  # 194
    '; forma: rombo sobre un círculo',  # 195
    '; círculo sobre un triáng. con punta hacia arriba',  # 196
    'Other Info',  # 197
    'Vertical Soundings',  # 198
]

# Colour blocks 1-6 (fixed lights, lights, buoys, beacons, topmarks,
# daymarks), words for COLOUR values 1-13.
_FEM = ['blanca', 'negra', 'roja', 'verde', 'azul', 'amarilla', 'gris', 'castaña', 'ámbar', 'violeta',
        'naranja', 'magenta', 'rosa']
COLOUR_BLOCKS = [_FEM] * 6
ERROR_TEXT = 'ERROR TEXTO (ESPAÑOL)'
