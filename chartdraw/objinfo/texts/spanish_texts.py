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

# System texts by their English meaning: the fixed texts by id, the class
# names by class code, the layer names by id.
FIXED = {2: 'Datos no disponibles', 3: 'Desconocido', 1377: 'ILEGAL'}

CLASSES = {
    0: 'Objeto no válido', 1: 'Zona de fondeo', 2: 'Fondeadero', 3: 'Zona administrativa (con nombre)',
    4: 'Aeropuerto/aeródromo', 5: 'Baliza cardinal', 6: 'Baliza de peligro aislado',
    7: 'Baliza lateral', 8: 'Baliza de aguas navegables', 9: 'Baliza especial o general',
    10: 'Atracadero', 11: 'Boya cardinal', 12: 'Boya de instalación', 13: 'Boya de peligro aislado',
    14: 'Boya lateral', 15: 'Boya de aguas navegables', 16: 'Boya especial o general', 17: 'Puente',
    18: 'Zona edificada', 19: 'Edificio aislado', 20: 'Asociación', 21: 'Agregación', 22: 'Canal',
    23: 'Calzada elevada', 24: 'Zona de cables', 25: 'Cable aéreo', 26: 'Cable submarino',
    27: 'Estación de guardacostas', 28: 'Puesto de control', 29: 'Línea de costa',
    30: 'Transportador', 31: 'Zona contigua', 32: 'Plataforma continental', 33: 'Grúa',
    34: 'Zona de precaución', 35: 'Punto de control', 36: 'Zona de transbordo de carga',
    37: 'Corriente no gravitacional', 38: 'Zona aduanera', 39: 'Presa', 40: 'Marca de día',
    41: 'Zona de profundidad', 42: 'Veril', 43: 'Marca de distancia', 44: 'Zona de vertidos',
    45: 'Dársena', 46: 'Zona dragada', 47: 'Dique seco', 48: 'Eje de ruta de aguas profundas',
    49: 'Parte de una ruta de aguas profundas', 50: 'Dique', 51: 'Zona económica exclusiva',
    52: 'Canal navegable', 53: 'Ruta de transbordador', 54: 'Dique flotante', 55: 'Valla',
    56: 'Señal de niebla', 57: 'Estructura fortificada', 58: 'Zona franca portuaria',
    59: 'Instalación de pesca', 60: 'Caladero', 61: 'Zona pesquera', 62: 'Compuerta',
    63: 'Varadero', 64: 'Zona portuaria', 65: 'Instalación portuaria', 66: 'Pontón',
    67: 'Zona de hielo', 68: 'Zona de incineración', 69: 'Zona de navegación costera', 70: 'Lago',
    71: 'Luz', 72: 'Boya luminosa', 73: 'Buque faro', 74: 'Zona terrestre', 75: 'Cota',
    76: 'Punto notable', 77: 'Región terrestre', 78: 'Anomalía magnética local',
    79: 'Estanque de troncos', 80: 'Dársena de esclusa', 81: 'Precisión de los datos',
    82: 'Cobertura', 83: 'Escala de compilación de los datos', 84: 'Datum horizontal de los datos',
    85: 'Parámetros de cambio de datum', 86: 'Sistema de balizamiento', 87: 'Calidad de los datos',
    88: 'Datum de sondas', 89: 'Unidades', 90: 'Datum vertical de los datos',
    91: 'Declinación magnética', 92: 'Acuicultura', 93: 'Zona de ejercicios militares',
    94: 'Instalación de amarre', 95: 'Línea de enfilación', 96: 'Obstrucción',
    97: 'Plataforma costa afuera', 98: 'Barrera anticontaminación',
    99: 'Zona de producción costa afuera', 100: 'Punto de embarque de prácticos', 101: 'Pilote',
    102: 'Zona de tuberías', 103: 'Tubería aérea', 104: 'Tubería submarina o terrestre',
    105: 'Pontón', 106: 'Zona de precaución', 107: 'Zona de producción/almacenamiento',
    108: 'Torre o pila de puente', 109: 'Línea radar', 110: 'Reflector radar', 111: 'Alcance radar',
    112: 'Estación radar', 113: 'Ferrocarril', 114: 'Rápidos', 115: 'Eje de una ruta recomendada',
    116: 'Parte de una ruta recomendada', 117: 'Punto de notificación radio',
    118: 'Estación de radio', 119: 'Derrota recomendada', 120: 'Zona restringida',
    121: 'Retrorreflector', 122: 'Río', 123: 'Estación de salvamento',
    124: 'Baliza respondedora radar', 125: 'Pista de aterrizaje', 126: 'Naturaleza del fondo',
    127: 'Zona marítima con nombre', 128: 'Silo/tanque', 129: 'Estación de señales de tráfico',
    130: 'Estación de señales de aviso', 131: 'Construcción costera', 132: 'Terreno en pendiente',
    133: 'Borde de talud', 134: 'Instalación para embarcaciones menores', 135: 'Ondas de arena',
    136: 'Sonda', 137: 'Zona de amerizaje de hidroaviones', 138: 'Manantial',
    139: 'Línea de base recta', 140: 'Pasillo de tránsito submarino', 141: 'Zona rastreada',
    142: 'Mar territorial', 143: 'Marca de tope', 144: 'Corriente de marea',
    145: 'Línea de separación del tráfico', 146: 'Zona de separación del tráfico',
    147: 'Límite de un dispositivo de separación', 148: 'Cruce de dispositivos de separación',
    149: 'Vía de un dispositivo de separación', 150: 'Glorieta de separación del tráfico',
    151: 'Túnel', 152: 'Ruta de doble sentido', 153: 'Zona no levantada',
    154: 'Roca sumergida/a flor de agua', 155: 'Vegetación', 156: 'Cascada', 157: 'Remolinos',
    158: 'Algas marinas', 159: 'Naufragio', 200: 'Direcciones', 201: 'Anotación', 202: 'Edificios',
    203: 'Relación maestro-esclavo', 204: 'Zona de tráfico', 205: 'Ayuda a la navegación',
    206: 'Maniobra', 207: 'Línea', 208: 'Carretera', 209: 'Población', 210: 'Línea',
    211: 'Terminal de transporte', 212: 'Uso náutico adecuado', 213: 'Punto de interés - naufragio',
    214: 'Guía de servicios portuarios', 215: 'Foto panorámica', 216: 'Código desconocido',
}

LAYERS = {
    1378: 'Zona de direcciones', 1379: 'Zona administrativa', 1380: 'Zona de fondeo',
    1381: 'Anotación', 1382: 'Edificios', 1383: 'Cables', 1384: 'Punto de control',
    1385: 'Elemento cultural', 1386: 'Profundidad', 1387: 'Tráfico', 1388: 'Línea de transbordador',
    1389: 'Zona de pesca', 1390: 'Grupo', 1391: 'Lago', 1392: 'Tierra', 1393: 'Punto notable',
    1394: 'Anomalías magnéticas', 1395: 'Maniobra', 1396: 'Metadatos', 1397: 'Zonas militares',
    1398: 'Naturaleza del fondo', 1399: 'Ayudas a la navegación', 1400: 'Obstrucción',
    1401: 'Estructuras costa afuera', 1402: 'Tubería', 1403: 'Puerto', 1404: 'Ferrocarril',
    1405: 'Relieve', 1406: 'Zona restringida', 1407: 'Carretera', 1408: 'Rocas', 1409: 'Servicios',
    1410: 'Población', 1411: 'Construcciones costeras', 1412: 'Sonda', 1413: 'Mareas y corrientes',
    1414: 'Rutas', 1415: 'Transportes', 1416: 'Zonas no levantadas', 1417: 'Varios',
    1418: 'Vegetación', 1419: 'Zona de residuos', 1420: 'Líneas de agua', 1421: 'Naufragios',
    1422: 'Zona rastreada',
}

# Attribute names by attribute code.
ATTRIBUTES = {
    1: 'Forma de baliza', 2: 'Forma de boya', 3: 'Forma de edificio', 4: 'Profundidad de enterramiento',
    5: 'Indicativo de llamada', 6: 'Categoría de corriente de marea', 7: 'Categoría de fondeadero',
    8: 'Categoría de aeropuerto/aeródromo', 9: 'Categoría de puente',
    10: 'Categoría de zona edificada', 11: 'Categoría de marca cardinal', 12: 'Categoría de canal',
    13: 'Categoría de cable', 14: 'Categoría de puesto de control', 15: 'Categoría de costa',
    16: 'Categoría de transportador', 17: 'Categoría de cobertura', 18: 'Categoría de grúa',
    19: 'Categoría de punto de control', 20: 'Categoría de presa',
    21: 'Categoría de marca de distancia', 22: 'Categoría de dársena',
    23: 'Categoría de zona de vertidos', 24: 'Categoría de instalación de pesca',
    25: 'Categoría de valla/muro', 26: 'Categoría de señal de niebla',
    27: 'Categoría de estructura fortificada', 28: 'Categoría de transbordador',
    29: 'Categoría de compuerta', 30: 'Categoría de instalación portuaria',
    31: 'Categoría de pontón', 32: 'Categoría de hielo', 33: 'Categoría de boya de instalación',
    34: 'Categoría de marca lateral', 35: 'Categoría de luz', 36: 'Categoría de punto notable',
    37: 'Categoría de región terrestre', 38: 'Categoría de acuicultura',
    39: 'Categoría de instalación de amarre', 40: 'Categoría de zona de ejercicios militares',
    41: 'Categoría de línea de enfilación', 42: 'Categoría de obstrucción',
    43: 'Categoría de plataforma costa afuera', 44: 'Categoría de barrera anticontaminación',
    45: 'Categoría de punto de embarque de prácticos', 46: 'Categoría de tubería',
    47: 'Categoría de pilote', 48: 'Categoría de zona de producción', 49: 'Categoría de torre',
    50: 'Categoría de calidad de los datos', 51: 'Categoría de estación radar',
    52: 'Categoría de zona restringida', 53: 'Categoría de estación de radio',
    54: 'Categoría de estación de salvamento', 55: 'Categoría de baliza respondedora radar',
    56: 'Categoría de pista', 57: 'Categoría de instalación para embarcaciones',
    58: 'Categoría de zona marítima', 59: 'Categoría de silo/tanque',
    60: 'Categoría de estación de señales, tráfico', 61: 'Categoría de estación de señales, aviso',
    62: 'Categoría de construcción costera', 63: 'Categoría de pendiente',
    64: 'Categoría de marca especial', 65: 'Categoría de derrota recomendada',
    66: 'Categoría de dispositivo de separación del tráfico', 67: 'Categoría de vegetación',
    68: 'Categoría de remolinos', 69: 'Categoría de algas marinas', 70: 'Categoría de naufragio',
    71: 'Categoría de zona de confianza de los datos', 72: 'Color', 73: 'Disposición de colores',
    74: 'Canal de comunicación', 75: 'Condición', 76: 'Conspicuo al radar', 77: 'Conspicuo a la vista',
    78: 'Escala de compilación', 79: 'Velocidad de la corriente', 80: 'Fecha de fin',
    81: 'Fecha de inicio', 82: 'Profundidad mínima', 83: 'Profundidad máxima',
    84: 'Unidad de profundidad', 85: 'Elevación', 86: 'Alcance estimado de transmisión',
    87: 'Condición de exhibición de la luz', 88: 'Exposición de la sonda', 89: 'Función',
    90: 'Altura', 91: 'Precisión horizontal', 92: 'Espacio libre horizontal', 93: 'Datum horizontal',
    94: 'Longitud horizontal', 95: 'Anchura horizontal', 96: 'Unidades de altura/longitud',
    97: 'Factor de hielo', 98: 'Información', 99: 'Jurisdicción', 100: 'Capacidad de elevación',
    101: 'Característica de la luz', 102: 'Visibilidad de la luz', 103: 'Sistema de balizamiento',
    104: 'Número de luces agrupadas idénticas', 105: 'Naturaleza de la construcción',
    106: 'Nacionalidad', 107: 'Calificativo de la naturaleza del fondo',
    108: 'Naturaleza del fondo', 109: 'Nombre del objeto', 110: 'Orientación',
    111: 'Fecha de fin periódica', 112: 'Fecha de inicio periódica', 113: 'Distrito de practicaje',
    114: 'Precisión de la posición', 115: 'Producto', 116: 'Unidades de posición',
    117: 'Calidad de la medición de sonda', 118: 'Radio', 119: 'Longitud de onda radar',
    120: 'Restricción', 121: 'Año de referencia de la declinación', 122: 'Inicio del sector',
    123: 'Fin del sector', 124: 'Parámetros de cambio', 125: 'Frecuencia de la señal',
    126: 'Generación de la señal', 127: 'Grupo de la señal', 128: 'Periodo de la señal',
    129: 'Secuencia de la señal', 130: 'Precisión de la sonda', 131: 'Estado',
    132: 'Fecha de inicio del levantamiento', 133: 'Fecha de fin del levantamiento',
    134: 'Técnica de medición de sonda', 135: 'Forma de la marca de tope',
    136: 'Sentido del tráfico', 137: 'Variación anual de la declinación',
    138: 'Valor del veril', 139: 'Valor de la anomalía magnética local',
    140: 'Valor de la declinación magnética', 141: 'Alcance máximo', 142: 'Alcance nominal',
    143: 'Valor de la sonda', 144: 'Precisión vertical', 145: 'Gálibo vertical, cerrado',
    146: 'Gálibo vertical', 147: 'Gálibo vertical, abierto', 148: 'Gálibo vertical de seguridad',
    149: 'Datum vertical', 150: 'Longitud vertical', 151: 'Efecto del nivel del agua',
    152: 'Característica abreviada de la ayuda', 153: 'Nombre de la zona administrativa',
    154: 'Tipo de zona administrativa', 155: 'Velocidad media', 156: 'Tipo de edificio',
    157: 'Tipo de maniobra', 158: 'Tipo de carretera', 159: 'Tipo de ferrocarril',
    160: 'Tipo de población', 161: 'Tipo de lugar', 162: 'Cerrado en el nodo final',
    163: 'Cerrado en el nodo inicial', 164: 'Modo de mostrar el texto', 165: 'Tipo de transbordador',
    166: 'Clase de transbordador', 167: 'Periodo de apertura', 168: 'Nivel del suelo al final',
    169: 'Nivel del suelo principal', 170: 'Nivel del suelo al inicio', 171: 'Peaje',
    172: 'Primer número a la izquierda', 173: 'Último número a la izquierda',
    174: 'Tipo de rango de direcciones a la izquierda', 175: 'Código postal',
    176: 'Código postal ampliado', 177: 'Restricción negativa', 178: 'Clase de red',
    179: 'Restricción positiva', 180: 'Periodo de apertura', 181: 'Unidad de medida',
    182: 'Longitud real', 183: 'Primer número a la derecha', 184: 'Último número a la derecha',
    185: 'Tipo de rango de direcciones a la derecha', 186: 'Código postal',
    187: 'Código postal ampliado', 188: 'Identificador local del registro de origen',
    189: 'Restricción especial', 190: 'Límite de velocidad', 191: 'Identificador único del objeto',
    192: 'Forma de la vía', 193: 'Atributos adicionales', 194: 'Atributos adicionales',
    195: 'Precisión de la posición', 196: 'Calidad de la posición', 197: 'Fuente de la posición',
    198: 'Uso náutico adecuado', 199: 'Subcategoría', 200: 'Año del hundimiento',
    201: 'Nombre de la fuente', 202: 'Código postal', 203: 'Marcas',
    204: 'Descripción del servicio', 205: 'Subservicio', 206: 'Teléfono móvil',
    207: 'Día de cierre', 208: 'Cierre de la mañana', 209: 'Cierre de la tarde',
    210: 'Correo electrónico', 211: 'Fax', 212: 'Número gratuito',
    213: 'Nombre del archivo de imagen', 214: 'Ruta del archivo de imagen',
    215: 'Desplazamiento del icono en x', 216: 'Desplazamiento del icono en y',
    217: 'Apertura de la mañana', 218: 'Apertura de la tarde', 219: 'Lista de precios',
    220: 'Nombre de referencia', 221: 'Teléfono', 222: 'Sitio web', 223: 'Nombre completo de la calle',
    224: 'Ciudad', 225: 'Condado', 226: 'Estado',
}

# Value names of enumerated and list attributes, value 1 first (None: the
# value has no name). Attributes not listed keep their English names.
VALUES = {
    'BCNSHP': ['Estaca, pértiga, percha, poste', 'Rama', 'Torre baliza', 'Baliza de celosía',
               'Baliza sobre pilote', 'Montón de piedras', 'Baliza flotante'],
    'BOYSHP': ['Cónica', 'Cilíndrica', 'Esférica', 'De castillete', 'De espeque', 'De barril',
               'Superboya', 'Boya de hielo'],
    'CATCAM': ['Marca cardinal norte', 'Marca cardinal este', 'Marca cardinal sur',
               'Marca cardinal oeste'],
    'CATLAM': ['Marca lateral de babor', 'Marca lateral de estribor', 'Canal preferido a estribor',
               'Canal preferido a babor'],
    'COLOUR': ['Blanco', 'Negro', 'Rojo', 'Verde', 'Azul', 'Amarillo', 'Gris', 'Marrón', 'Ámbar',
               'Violeta', 'Naranja', 'Magenta', 'Rosa'],
    'COLPAT': ['Franjas horizontales', 'Franjas verticales', 'Franjas diagonales', 'Ajedrezado',
               'Franjas (dirección desconocida)', 'Franja de borde'],
    'LITCHR': ['Fija', 'De destellos', 'De destellos largos', 'Centelleante', 'Centelleante rápida',
               'Centelleante ultrarrápida', 'Isofase', 'De ocultaciones',
               'Centelleante interrumpida', 'Centelleante rápida interrumpida',
               'Centelleante ultrarrápida interrumpida', 'Morse', 'Fija y de destellos',
               'De destellos y destellos largos', 'De ocultaciones y destellos',
               'Fija y de destellos largos', 'De ocultaciones alternativa',
               'De destellos largos alternativa', 'De destellos alternativa',
               'Alternativa de grupos', None, None, None, None,
               'Centelleante y de destellos largos', 'Centelleante rápida y destellos largos',
               'Centelleante ultrarrápida y destellos largos', 'Alternativa',
               'Fija y de destellos alternativa'],
    'CATFOG': ['Explosiva', 'Diáfono', 'Sirena', 'Nautófono', 'Bocina de lengüeta', 'Tifón',
               'Campana', 'Silbato', 'Gong', 'Bocina'],
    'CATOBS': ['Tocón', 'Cabeza de pozo', 'Difusor', 'Cajón', 'Arrecife artificial',
               'Zona sucia', 'Fondo sucio', 'Barrera de hielo', 'Muerto de fondeo'],
    'CATWRK': ['Naufragio no peligroso', 'Naufragio peligroso', 'Restos dispersos de naufragio',
               'Naufragio con mástiles visibles', 'Naufragio con parte del casco visible'],
    'WATLEV': ['Parcialmente sumergido en pleamar', 'Siempre seco', 'Siempre sumergido',
               'Cubre y descubre', 'A flor de agua', 'Sujeto a inundaciones'],
    'RESTRN': ['Fondeo prohibido', 'Fondeo restringido', 'Pesca prohibida', 'Pesca restringida',
               'Arrastre prohibido', 'Arrastre restringido', 'Entrada prohibida',
               'Entrada restringida', 'Dragado prohibido', 'Dragado restringido',
               'Buceo prohibido', 'Buceo restringido', 'Prohibido hacer estela', 'Zona a evitar',
               'Construcción prohibida'],
    'CATACH': ['Fondeadero sin restricciones', 'Fondeadero de aguas profundas',
               'Fondeadero de petroleros', 'Fondeadero de explosivos', 'Fondeadero de cuarentena',
               'Fondeadero de hidroaviones', 'Fondeadero de embarcaciones menores',
               'Zona de amarre de embarcaciones menores', 'Fondeadero hasta 24 horas'],
    'CONVIS': ['Conspicuo a la vista', 'No conspicuo a la vista'],
    'CONRAD': ['Conspicuo al radar', 'No conspicuo al radar', 'Conspicuo al radar (con reflector)'],
    'cloday': ['Domingo', 'Lunes', 'Martes', 'Miércoles', 'Jueves', 'Viernes', 'Sábado'],
}
VALUES.update({
    'BUISHP': [None, None, None, None, 'Edificio de gran altura', 'Pirámide', 'Cilíndrica',
               'Esférica', 'Cúbica'],
    'CAT_TS': ['Corriente de flujo', 'Corriente de reflujo', 'Otra corriente de marea'],
    'TOPSHP': ['Cono, punta hacia arriba', 'Cono, punta hacia abajo', 'Esfera', '2 esferas',
               'Cilindro', 'Tablilla', 'Cruz de San Andrés', 'Cruz recta (San Jorge)',
               'Cubo, punta hacia arriba', '2 conos, punta contra punta',
               '2 conos, base contra base', 'Rombo', '2 conos (puntas hacia arriba)',
               '2 conos (puntas hacia abajo)', 'Escoba, punta hacia arriba',
               'Escoba, punta hacia abajo', 'Bandera', 'Esfera sobre rombo', 'Cuadrado',
               'Rectángulo horizontal', 'Rectángulo vertical', 'Trapecio, hacia arriba',
               'Trapecio, hacia abajo', 'Triángulo, punta hacia arriba',
               'Triángulo, punta hacia abajo', 'Círculo', 'Dos cruces rectas una sobre otra',
               'En forma de T', 'Triángulo hacia arriba sobre un círculo',
               'Cruz recta sobre un círculo', 'Rombo sobre un círculo',
               'Círculo sobre un triángulo hacia arriba', 'Otra forma (ver INFORM)'],
    'CATLMK': ['Montón de piedras', 'Cementerio', 'Chimenea', 'Antena parabólica', 'Asta de bandera',
               'Antorcha', 'Mástil', 'Manga de viento', 'Monumento', 'Columna', 'Placa conmemorativa',
               'Obelisco', 'Estatua', 'Cruz', 'Cúpula', 'Antena de radar', 'Torre', 'Molino de viento',
               'Aerogenerador', 'Aguja/alminar'],
    'CATLIT': ['Luz direccional', 'Luz posterior', 'Luz anterior', 'Luz de enfilación',
               'Luz aeronáutica', 'Luz de obstáculo aéreo', 'Luz de detección de niebla', 'Proyector',
               'Franja luminosa', 'Luz auxiliar', 'Foco', 'Anterior', 'Posterior', 'Inferior',
               'Superior', 'Efecto de muaré', 'Emergencia', 'Luz de marcación',
               'Dispuestas horizontalmente', 'Dispuestas verticalmente'],
    'STATUS': ['Permanente', 'Ocasional', 'Recomendado', 'Fuera de servicio',
               'Periódico/intermitente', 'Reservado', 'Temporal', 'Privado', 'Obligatorio', None,
               'Apagado', 'Iluminado', 'Histórico', 'Público', 'Sincronizado', 'Vigilado',
               'No vigilado', 'Existencia dudosa'],
    'NATSUR': ['Fango', 'Arcilla', 'Limo', 'Arena', 'Piedra', 'Grava', 'Guijarros', 'Cantos',
               'Roca', None, 'Lava', None, None, 'Coral', None, None, 'Conchas', 'Bloques'],
    'NATQUA': ['Fino', 'Medio', 'Grueso', 'Quebrado', 'Pegajoso', 'Blando', 'Duro', 'Volcánico',
               'Calcáreo', 'Compacto'],
    'EXCLIT': ['Luz sin cambio de característica', 'Luz diurna', 'Luz de niebla', 'Luz nocturna'],
    'MARSYS': ['AISM A', 'AISM B', None, None, None, None, None, None, 'Ningún sistema',
               'Otro sistema'],
    'CATMOR': ['Duque de alba', 'Duque de alba de compensación', 'Bolardo', 'Muro de amarre',
               'Poste o pilote', 'Cadena/cable', 'Boya de amarre'],
})
VALUES.update({
    'CATBRG': ['Puente fijo', 'Puente móvil', 'Puente giratorio', 'Puente de elevación',
               'Puente basculante', 'Puente de pontones', 'Puente levadizo', 'Puente transbordador',
               'Pasarela', 'Viaducto', 'Acueducto', 'Puente colgante'],
    'CATSLC': ['Rompeolas', 'Espigón', 'Muelle', 'Embarcadero', 'Muelle de paseo', 'Muelle de carga',
               'Muro de encauzamiento', 'Escollera', 'Revestimiento', 'Malecón',
               'Escalera de desembarco', 'Rampa', 'Grada', 'Defensa', 'Muelle macizo',
               'Muelle sobre pilotes'],
    'CONDTN': ['En construcción', 'En ruinas', 'En recuperación', 'Sin aspas',
               'Construcción prevista'],
    'DUNITS': ['Metros', 'Brazas y pies', 'Pies', 'Brazas y fracciones de braza'],
    'HUNITS': ['Metros', 'Pies'],
    'TRAFIC': ['Entrante', 'Saliente', 'Sentido único', 'Doble sentido'],
    'CATPRA': ['Cantera', 'Mina', 'Depósito', 'Zona de central eléctrica', 'Zona de refinería',
               'Almacén de madera', 'Zona industrial', 'Parque de tanques', 'Parque eólico'],
})
VALUES.update({
    'FUNCTN': [None, 'Capitanía de puerto', 'Aduana', 'Sanidad', 'Hospital', 'Correos', 'Hotel',
               'Estación de ferrocarril', 'Comisaría', 'Policía marítima', 'Oficina de prácticos',
               'Vigía de prácticos', 'Banco', 'Centro de control regional', 'Tinglado/almacén',
               'Fábrica', 'Central eléctrica', 'Administración', 'Centro educativo', 'Iglesia',
               'Capilla', 'Templo', 'Pagoda', 'Santuario sintoísta', 'Templo budista', 'Mezquita',
               'Morabito', 'Vigía', 'Comunicaciones', 'Televisión', 'Radio', 'Radar', 'Soporte de luz',
               'Microondas', 'Refrigeración', 'Observación', 'Bola horaria', 'Reloj', 'Control',
               'Amarre de dirigibles', 'Estadio', 'Estación de autobuses'],
    'LITVIS': ['Alta intensidad', 'Baja intensidad', 'Débil', 'Intensificada', 'No intensificada',
               'Visibilidad restringida a propósito', 'Oculta', 'Parcialmente oculta'],
    'NATCON': ['Mampostería', 'Hormigón', 'Bloques sueltos', 'Superficie dura', 'Sin pavimentar',
               'Madera', 'Metal', 'Plástico reforzado con vidrio', 'Pintado'],
    'EXPSOU': ['Dentro del rango de la zona circundante', 'Menos profunda que la zona circundante',
               'Más profunda que la zona circundante'],
    'QUASOU': ['Profundidad conocida', 'Profundidad desconocida', 'Sonda dudosa',
               'Sonda poco fiable', 'Sin fondo al valor indicado', 'Profundidad mínima conocida',
               'Profundidad mínima desconocida, segura al valor', 'Valor notificado (sin levantar)',
               'Valor notificado (sin confirmar)', 'Profundidad mantenida', 'Sin mantenimiento regular'],
    'CATREA': ['Zona de seguridad costa afuera', None, None, 'Reserva natural', 'Reserva de aves',
               'Reserva de caza', 'Reserva de focas', 'Zona de desmagnetización', 'Zona militar',
               'Zona de naufragio histórico', None, 'Zona de seguridad de ayuda a la navegación',
               None, 'Campo de minas', None, None, None, 'Zona de baño', 'Zona de espera',
               'Zona de investigación', 'Zona de dragado', 'Reserva de pesca', 'Reserva ecológica',
               'Zona sin estela', 'Zona de borneo'],
})
VALUES.update({
    'CATHAF': ['Terminal de carga rodada', None, 'Terminal de transbordadores', 'Puerto pesquero',
               'Puerto deportivo', 'Base naval', 'Terminal de petroleros', 'Terminal de pasajeros',
               'Astillero', 'Terminal de contenedores', 'Terminal de graneles'],
    'CATSCF': ['Atraque para visitantes', 'Club náutico', 'Elevador de barcos', 'Velería',
               'Taller de barcos', 'Posada', 'Restaurante', 'Efectos navales', 'Provisiones',
               'Médico', 'Farmacia', 'Grifo de agua', 'Gasolinera', 'Electricidad', 'Gas embotellado',
               'Duchas', 'Lavandería', 'Aseos públicos', 'Buzón', 'Teléfono público',
               'Cubo de basura', 'Aparcamiento', 'Aparcamiento de barcos y remolques',
               'Zona de caravanas', 'Camping', 'Estación de bombeo de aguas residuales',
               'Teléfono de emergencia', 'Rampa de botadura', 'Amarre para visitantes',
               'Varadero de limpieza', 'Zona de meriendas'],
    'CATCBL': ['Línea eléctrica', None, 'Línea de transmisión', 'Teléfono', 'Telégrafo',
               'Cable/cadena de amarre'],
    'CATCOA': ['Costa escarpada', 'Costa baja', 'Playa de arena', 'Orilla pedregosa',
               'Orilla de guijarros', 'Glaciar (frente marítimo)', 'Manglar', 'Orilla pantanosa',
               'Arrecife de coral', 'Costa de hielo'],
    'CATSIW': ['Peligro', 'Obstrucción marítima', 'Cable', 'Ejercicios militares', 'Socorro',
               'Tiempo', 'Temporal', 'Hielo', 'Hora', 'Marea', 'Corriente de marea', 'Mareógrafo',
               'Escala de marea', 'Buceo'],
    'CATSIT': ['Control del puerto', 'Entrada y salida del puerto', 'Tráfico portuario internacional',
               'Atraque', 'Dársena', 'Esclusa', 'Barrera contra inundaciones', 'Paso de puente',
               'Dragado'],
})
VALUES.update({
    'CATLND': ['Turbera baja', 'Marisma', 'Páramo/turbera', 'Brezal', 'Cordillera', 'Tierras bajas',
               'Cañones', 'Arrozal', 'Tierra agrícola', 'Sabana/pradera', 'Parque', 'Pantano',
               'Desprendimiento de tierras', 'Colada de lava', 'Salina', 'Morrena', 'Cráter',
               'Cueva', 'Columna de roca o aguja'],
    'CATVEG': ['Hierba', 'Arrozal', 'Matorral', 'Bosque caducifolio', 'Bosque de coníferas',
               'Bosque en general', 'Manglares', 'Parque', 'Zona arbolada', 'Cultivos mixtos',
               'Juncos', 'Musgo', 'Árbol en general', 'Árbol de hoja perenne', 'Conífera',
               'Palmera', 'Palmera nipa', 'Casuarina', 'Eucalipto', 'Árbol de hoja caduca',
               'Mangle', 'Filao'],
    'CATRSC': ['Estación de salvamento con bote', 'Estación de salvamento con cohete',
               'Estación de salvamento con bote y cohete', 'Refugio para náufragos',
               'Refugio para caminantes de la zona intermareal', 'Bote salvavidas amarrado'],
    'CATMPA': [None, 'Zona de ejercicios de torpedos', 'Zona de ejercicios de submarinos',
               'Zona peligrosa de tiro', 'Zona de ejercicios de fondeo de minas',
               'Campo de tiro de armas ligeras'],
    'CATPIP': [None, 'Tubería de descarga', 'Tubería de toma', 'Alcantarilla',
               'Sistema de cortina de burbujas', 'Tubería de suministro'],
    'CATPIL': ['Embarque desde embarcación de prácticos', 'Embarque por helicóptero',
               'El práctico sale desde tierra'],
})

# Horizontal datums: proper names kept, common words translated.
VALUES['HORDAT'] = [
    'WGS 72', 'WGS 84', 'Europeo 1950', 'Datum de Potsdam', 'Adindan', 'Afgooye', 'Ain el Abd 1970',
    'Anna 1 Astro 1965', 'Astro isla Antigua 1943', 'Arc 1950', 'Arc 1960', 'Isla Ascensión 1958',
    'Baliza Astro "E" 1945', 'Astro DOS 71/4', 'Astro isla Tern (FRIG) 1961', 'Estación astronómica 1952',
    'Geodésico australiano 1966', 'Geodésico australiano 1984', 'Faro de Ayabelle', 'Bellevue (IGN)',
    'Bermudas 1957', 'Bisáu', 'Observatorio de Bogotá', 'Bukit Rimpah', 'Camp Area Astro',
    'Campo Inchauspe 1969', 'Canton Astro 1966', 'Cabo', 'Cabo Cañaveral', 'Cartago',
    'Astro isla Chatham 1971', 'Chua Astro', 'Córrego Alegre', 'Dabola', 'Yakarta (Batavia)', 'DOS 1968',
    'Isla de Pascua 1967', 'Europeo 1979', 'Fort Thomas 1955', 'Gan 1970', 'Datum geodésico 1949',
    'Graciosa Base SW 1948', 'Guam 1963', 'Gunung Segara', 'GUX 1 Astro', 'Herat Norte', 'Hjorsey 1955',
    'Hong Kong 1963', 'Hu-Tzu-Shan', 'Indio', 'Indio 1954', 'Indio 1975', 'Irlanda 1965',
    'ISTS 061 Astro 1968', 'ISTS 073 Astro 1969', 'Isla Johnston 1961', 'Kandawala', 'Isla Kerguelen 1949',
    'Kertau 1948', 'Kusaie Astro 1951', 'L. C. 5 Astro 1961', 'Leigon', 'Liberia 1964', 'Luzón',
    'Mahé 1971', 'Massawa', 'Merchich', 'Midway Astro 1961', 'Minna', 'Astro isla Montserrat 1958',
    "M'Poraloko", 'Nahrwan', 'Naparima, BWI', 'Norteamericano 1927', 'Norteamericano 1983',
    'Observatorio Meteorológico 1939', 'Egipcio antiguo 1907', 'Hawaiano antiguo', 'Omán',
    'Ordnance Survey de Gran Bretaña 1936', 'Pico de las Nieves', 'Pitcairn Astro 1967', 'Punto 58',
    'Pointe-Noire 1948', 'Porto Santo 1936', 'Sudamericano provisional 1956',
    'Sur de Chile provisional 1963 (Hito XVIII 1963)', 'Puerto Rico', 'Nacional de Catar', 'Qornoq',
    'Reunión', 'Roma 1940', 'Santo (DOS) 1965', 'São Brás', 'Sapper Hill 1943', 'Schwarzeck',
    'Salvaje Grande 1938', 'Sudamericano 1969', 'Asia del Sur', 'Observatorio de Tananarive 1925',
    'Timbalai 1948', 'Tokio', 'Tristan Astro 1968', 'Viti Levu 1916', 'Wake-Eniwetok 1960',
    'Astro isla Wake 1952', 'Yacaré', 'Zanderij', 'Samoa Americana 1962', 'Isla Decepción',
    'Indio 1960', 'Indonesio 1974', 'Sahara Norte 1959', 'Pulkovo 1942', 'S-42 (Pulkovo 1942)', 'S-JYSK',
    'Voirol 1950', 'Sistema terrestre medio 1977', 'Compensación geodésica de Quebec 1977',
    'Finlandés (KKJ)', 'Ordnance Survey de Irlanda', 'Kertau revisado', 'Nahrwan revisado',
    'GGRS 76 (Grecia)', 'Nueva triangulación de Francia', 'RT 90 (Suecia)',
    'Datum geocéntrico de Australia (GDA)', 'BJZ54 (coordenadas de Pekín A954)', 'BJZ54 modificado',
    'GDZ80', 'Datum local']

VALUES['CATSEA'] = [
    None, 'Canalizo', 'Banco', 'Sima', 'Bahía', 'Fosa', 'Cuenca', 'Planicie de marea', 'Arrecife', 'Repisa',
    'Cañón', 'Estrecho', 'Bajo', 'Montículo', 'Dorsal', 'Monte submarino', 'Pináculo', 'Llanura abisal',
    'Meseta', 'Espolón', 'Plataforma', 'Depresión', 'Collado', 'Colinas abisales', 'Falda',
    'Falda de archipiélago', 'Zona fronteriza', 'Margen continental', 'Elevación continental', 'Escarpe',
    'Abanico', 'Zona de fractura', 'Brecha', 'Guyot', 'Colina', 'Hoyo', 'Dique natural', 'Valle mediano',
    'Foso', 'Montañas', 'Pico', 'Provincia', 'Elevación', 'Canal marino', 'Cadena de montes submarinos',
    'Borde de la plataforma', 'Umbral', 'Talud', 'Terraza', 'Valle', 'Canal', 'Lago', 'Río']
VALUES['CATSPM'] = [
    'Marca de zona de tiro', 'Marca de blanco', 'Marca de buque baliza', 'Marca de zona de desmagnetización',
    'Marca de gabarra', 'Marca de cable', 'Marca de vertedero', 'Marca de emisario',
    'ODAS (adquisición de datos oceánicos)', 'Marca de registro', 'Marca de fondeadero de hidroaviones',
    'Marca de zona de recreo', 'Marca privada', 'Marca de amarre', 'LANBY (gran boya automática)',
    'Marca de enfilación', 'Marca de distancia medida', 'Marca de aviso',
    'Marca de DST (separación del tráfico)', 'Marca de fondeo prohibido', 'Marca de atraque prohibido',
    'Marca de adelantamiento prohibido', 'Marca de tráfico en dos sentidos prohibido',
    "Marca 'estela reducida'", 'Marca de límite de velocidad', 'Marca de parada',
    'Marca de advertencia general', "Marca 'hacer sonar la sirena'", 'Marca de altura libre limitada',
    'Marca de calado máximo', 'Marca de anchura libre limitada', 'Marca de corriente fuerte',
    'Marca de atraque permitido', 'Marca de cable eléctrico aéreo', "Marca 'pendiente del borde del canal'",
    'Marca de teléfono', 'Marca de paso de transbordador', 'Marca de semáforos marítimos',
    'Marca de tubería', 'Marca de fondeadero', 'Marca de despeje', 'Marca de control', 'Marca de buceo',
    'Baliza refugio', 'Marca de fondo sucio', 'Marca de navegación deportiva', 'Marca de zona de helicópteros',
    'Marca GPS', 'Marca de amerizaje de hidroaviones', 'Marca de entrada prohibida',
    'Marca de obras en curso', 'Marca de finalidad desconocida']

VALUES.update({
    'VERDAT': ['Bajamar media de mareas vivas', 'Bajamar inferior media de mareas vivas', 'Nivel medio del mar',
               'Bajamar mínima', 'Bajamar media', 'Bajamar mínima de mareas vivas',
               'Bajamar media de mareas vivas aproximada', 'Bajamar de mareas vivas de la India',
               'Bajamar de mareas vivas', 'Marea astronómica más baja aproximada', 'Bajamar casi mínima',
               'Bajamar inferior media', 'Bajamar', 'Bajamar media aproximada',
               'Bajamar inferior media aproximada', 'Pleamar media', 'Pleamar media de mareas vivas', 'Pleamar',
               'Nivel medio del mar aproximado', 'Pleamar de mareas vivas', 'Pleamar superior media',
               'Bajamar de mareas vivas equinoccial', 'Marea astronómica más baja', 'Datum local',
               'International Great Lakes Datum 1985', 'Nivel medio del agua',
               'Bajamar inferior de marea grande', 'Pleamar superior de marea grande', 'Pleamar casi máxima'],
    'PRODCT': ['Petróleo', 'Gas', 'Agua', 'Piedra', 'Carbón', 'Mineral', 'Productos químicos', 'Agua potable',
               'Leche', 'Bauxita', 'Coque', 'Lingotes de hierro', 'Sal', 'Arena', 'Madera',
               'Serrín/virutas de madera', 'Chatarra', 'Gas natural licuado (GNL)',
               'Gas licuado de petróleo (GLP)', 'Vino', 'Cemento', 'Grano'],
    'CATROS': ['Baliza radioeléctrica circular marítima o aérea',
               'Baliza radioeléctrica direccional', 'Baliza radioeléctrica giratoria', 'Baliza Consol',
               'Estación de marcación radioeléctrica', 'Estación radio costera con servicio QTG',
               'Baliza radioeléctrica aeronáutica', 'Decca', 'Loran C', 'GPS diferencial', 'Toran', 'Omega', 'Syledis',
               'Chaika (Chayka)'],
    'TECSOU': ['Hallado con ecosonda', 'Hallado con sonar de barrido lateral', 'Hallado con sonda de haz múltiple',
               'Hallado por buzo', 'Hallado con escandallo', 'Barrido con rastra de cable',
               'Hallado con láser', 'Barrido con sistema acústico vertical',
               'Hallado con sensor electromagnético', 'Levantamiento por fotografía', 'Imágenes de satélite',
               'Hallado por nivelación', 'Barrido con sonar de barrido lateral', 'Generado por ordenador'],
    'CATOFP': ['Torre/plataforma de perforación', 'Plataforma de producción',
               'Plataforma de observación/investigación', 'Plataforma de carga articulada (ALP)',
               'Amarre de una sola línea de ancla (SALM)', 'Torre de amarre', 'Isla artificial',
               'Buque de producción y almacenamiento flotante', 'Plataforma de alojamiento',
               'Boya de navegación, comunicación y control'],
    'CATAIR': ['Aeropuerto militar', 'Aeropuerto civil', 'Base militar de helicópteros', 'Base civil de helicópteros',
               'Aeródromo de planeadores', 'Aeródromo de avionetas', 'Plataforma para helicópteros',
               'Aeródromo de emergencia'],
    'CATCTR': ['Vértice de triangulación', 'Punto de observación', 'Punto fijo', 'Señal de nivelación',
               'Mojón de límite', 'Control horizontal, estación principal',
               'Control horizontal, estación secundaria'],
    'CATSLO': ['Desmonte', 'Terraplén', 'Duna', 'Colina', 'Montículo de hielo', 'Acantilado', 'Pedregal'],
    'CATBUA': ['Zona urbana', 'Asentamiento', 'Aldea', 'Pueblo', 'Ciudad', 'Ciudad de vacaciones'],
    'CATQUA': ['Calidad de datos A', 'Calidad de datos B', 'Calidad de datos C', 'Calidad de datos D',
               'Calidad de datos E', 'Calidad no evaluada'],
    'CATZOC': ['Zona de confianza A1', 'Zona de confianza A2', 'Zona de confianza B', 'Zona de confianza C',
               'Zona de confianza D', 'Datos no evaluados'],
    'CATDPG': [None, 'Vertedero de residuos químicos', 'Vertedero de residuos nucleares',
               'Vertedero de explosivos', 'Vertedero de dragados', 'Vertedero de buques'],
    'CATFOR': ['Castillo', 'Fuerte', 'Batería', 'Blocao', 'Torre Martello'],
    'CATHLK': ['Restaurante flotante', 'Buque histórico', 'Museo', 'Alojamiento', 'Rompeolas flotante'],
    'CATPYL': ['Torre/poste de línea eléctrica', 'Torre/poste telefónico/telegráfico',
               'Torre de teleférico', 'Torre/pilón de puente', 'Pila de puente'],
    'CATWAT': ['Rompientes', 'Remolinos', 'Aguas revueltas', 'Hileros de marea', 'Rompientes mar adentro'],
    'CATCRN': [None, 'Grúa pórtico de contenedores', 'Cabria', 'Grúa móvil', 'Pórtico en A'],
    'CATDIS': ['Marca de distancia no instalada', 'Marca visible, poste', 'Marca visible, tablero',
               'Marca visible, forma desconocida'],
    'CATFIF': ['Estaca de pesca', 'Trampa para peces', 'Corral de pesca', 'Almadraba'],
    'CATGAT': [None, 'Compuerta de barrera contra crecidas', 'Barco puerta', 'Compuerta de esclusa',
               'Compuerta de dique'],
    'CATMFA': ['Crustáceos', 'Ostras/mejillones', 'Peces', 'Algas'],
    'CATSIL': ['Silo en general', 'Tanque en general', 'Elevador de grano', 'Torre de agua'],
    'CATWED': ['Algas pardas', 'Algas marinas', 'Hierbas marinas', 'Sargazo'],
    'PUNITS': ['Metros', 'Grados de arco', 'Milímetros', 'Pies'],
    'SIGGEN': ['Automáticamente', 'Por acción de las olas', 'A mano', 'Por el viento'],
    'CATCAN': ['Transporte', 'Drenaje', 'Riego'],
    'CATDAM': ['Vertedero', 'Presa', 'Barrera contra crecidas'],
    'CATFNC': ['Cerca', None, 'Seto', 'Muro'],
    'CATFRY': ['Transbordador libre', 'Transbordador de cable', 'Transbordador sobre hielo'],
    'CATICE': ['Hielo fijo', None, None, None, 'Glaciar', None, None, 'Hielo polar'],
    'CATNAV': ['Línea de resguardo', 'Línea de enfilación', 'Alineación de una derrota recomendada'],
    'CATPLE': ['Estaca', None, 'Poste', 'Trípode'],
    'CATRTB': ['Ramark, baliza radar de emisión continua', 'Racon, baliza respondedora de radar',
               'Racon de enfilación'],
    'JRSDTN': ['Internacional', 'Nacional', 'Subdivisión nacional'],
    'CATTSS': ['Adoptado por la OMI', 'No adoptado por la OMI'],
    'CATCON': ['Teleférico', 'Cinta transportadora'],
    'CATCOV': ['Cobertura disponible', 'Sin cobertura disponible'],
    'CATDOC': ['De marea', 'Sin marea (dársena)'],
    'CATINB': ['Boya de amarre con cadenas (CALM)', 'Boya de amarre único (SBM o SPM)'],
    'CATOLB': ['Retención de petróleo (tubo de alta presión)', 'Barrera flotante contra petróleo'],
    'CATRAS': ['Estación radar de vigilancia', 'Estación radar costera'],
    'CATRUN': ['Avión', 'Plataforma de aterrizaje de helicópteros'],
    'CATTRK': ['Basada en un sistema de marcas fijas', 'No basada en un sistema de marcas fijas'],
    'CATCHP': ['Aduana'],
})

# The chart's own attributes: buildings, roads, places and services.
_VEHICLES = ['Turismo', 'Vehículo vivienda', 'Camión', 'Autobús', 'Taxi']
_ADDRESSES = ['Sin número', 'Pares (2-4-6-8-10-12)', 'Impares (1-3-7-9-11)', 'Mixtos (1-2-3-7-8)',
              'Irregulares (2-20-4-7-9)', 'Otro']
VALUES.update({
    'admtyp': ['País', 'Estado', 'Condado', 'Región', 'Provincia / departamento', 'Parroquia', 'Distrito urbano',
               'Distrito departamental', 'Distrito', 'Municipio', 'Pedanía', 'Barrio', 'Otro'],
    'catbld': ['Hotel', 'Restaurante', 'Telégrafo, teléfono', 'Oficina de correos', 'Sede del gobierno',
               'Palacio de justicia', 'Ayuntamiento', 'Hospital', 'Comisaría de policía',
               'Instalación militar', 'Edificio de viviendas', 'Puerto deportivo', 'Camping',
               'Institución religiosa', 'Monasterio, convento', 'Cementerio', 'Catedral', 'Iglesia',
               'Capilla', 'Templo', 'Pagoda', 'Santuario sintoísta', 'Templo budista', 'Mezquita, alminar',
               'Morabito', 'Centro educativo', 'Observatorio', 'Oficina de empleo', 'Fábrica', 'Almacén',
               'Centro de ocio', 'Monumento', 'Ruinas', 'Castillo, fuerte', 'Torre', 'Parque o bosque',
               'Capitanía de puerto', 'Oficina de aduanas', 'Oficina de sanidad', 'Oficina de ferrocarril',
               'Puesto de policía marítima', 'Oficina de prácticos', 'Puesto de vigía de prácticos',
               'Oficina bancaria', 'Centro de control del distrito', 'Tinglado de tránsito / almacén',
               'Central eléctrica', 'Puesto de vigía', 'Comunicaciones', 'Televisión', 'Radio', 'Radar',
               'Soporte de luz', 'Microondas', 'Refrigeración', 'Bola horaria', 'Reloj',
               'Mástil de amarre de dirigibles', 'Estadio', 'Estación de autobuses'],
    'catman': ['Obligatorio', 'Prohibido', 'Preferencia de paso', 'Implícito', 'Bifurcación'],
    'catroa': ['Autopista', 'Carretera principal', 'Otra carretera principal', 'Carretera secundaria',
               'Carretera de enlace', 'Carretera local principal', 'Carretera local', 'Otra',
               'Carretera local menor', 'Reservado'],
    'catrwy': ['Pasajeros / mercancías', 'Mercancías', 'Pasajeros'],
    'catstt': ['Capital del país', 'Capital regional', 'Capital de provincia o departamento',
               'Distrito departamental', 'Distrito', 'Municipio', 'Pedanía', 'Otro', 'Reservado'],
    'cattrn': ['Gasolinera', 'Aparcamiento', 'Área de descanso', 'Estación de ferrocarril',
               'Estación de ferrocarril principal', 'Estación de ferrocarril menor', 'Estación de metro',
               'Aeropuerto/aeródromo', 'Terminal de autobuses'],
    'cldend': _VEHICLES,
    'cldstr': _VEHICLES,
    'fertyp': ['Transbordador marítimo', 'Transbordador ferroviario'],
    'frclas': ['Autopista', 'Carretera principal', 'Otra carretera principal', 'Carretera secundaria',
               'Carretera de enlace', 'Carretera local principal', 'Carretera local', 'Carretera local menor',
               'Otra carretera', 'Reservado'],
    'istoll': ['Carretera sin peaje', 'Carretera de peaje'],
    'lfttpe': _ADDRESSES,
    'negrst': _VEHICLES,
    'netcls': ['Clase 1 (red más alta)', 'Clase 2', 'Clase 3', 'Clase 4 (red más baja)'],
    'posrst': _VEHICLES,
    'rdunit': ['Millas', 'Kilómetros', 'Metros'],
    'rghtpe': _ADDRESSES,
    'spcrst': ['Sin restricción especial', 'Sin acceso público'],
    'wayfrm': ['Autovía', 'Carretera de calzadas separadas', 'Carretera de calzada única', 'Rotonda',
               'Ramal de acceso principal', 'Carretera paralela', 'Vía de servicio', 'Entrada / salida',
               'Ramal de acceso pequeño', 'Parte de zona de tráfico cerrada', 'Mal estado', 'Sin pavimentar',
               'Zona peatonal', 'Carril preferente', 'Calle lateral'],
    'navpur': ['Utilizable en aguas restringidas', 'Utilizable para aproximarse a un puerto',
               'Utilizable para la navegación costera', 'No usar junto con un sistema continuo'],
    'catser': ['Construcción y reparación naval', 'Construcción y reparación de barcos',
               'Equipos de navegación', 'Transporte suburbano', 'Transporte local de pasajeros', 'Taxis',
               'Servicio postal estadounidense', 'Transbordadores', 'Transporte de pasajeros por agua',
               'Manipulación de carga marítima', 'Remolque', 'Puertos deportivos', 'Transporte por agua',
               'Aeropuertos, aeródromos y servicios', 'Agencias de viajes', 'Operadores turísticos',
               'Servicios de transporte', 'Servicios telegráficos', 'Grandes almacenes', 'Tiendas de comestibles',
               'Gasolineras', 'Vendedores de barcos', 'Restaurantes', 'Bares', 'Equipos de pesca',
               'Equipos de deportes acuáticos', 'Bancos de la reserva federal', 'Bancos comerciales nacionales',
               'Bancos comerciales estatales', 'Bancos comerciales', 'Hoteles y moteles',
               'Parques de caravanas y acampada', 'Lavanderías y tintorerías', 'Salones de belleza',
               'Barberías', 'Servicios domésticos y de canguro', 'Alquiler de coches', 'Arrendamiento de coches',
               'Aparcamientos', 'Reparaciones eléctricas', 'Reparaciones náuticas', 'Gimnasios',
               'Campos de golf públicos', 'Clubes náuticos y de natación', 'Consultas y clínicas médicas',
               'Consultas y clínicas dentales', 'Hospitales generales y quirúrgicos', 'Museos y galerías de arte',
               'Servicios meteorológicos', 'Policía', 'Bomberos', 'Orden público y seguridad',
               'Autoridades portuarias y de navegación', 'DESCONOCIDO'],
    'catsub': ['No definido', 'Desconocido', 'En el muelle', 'Fuera del muelle', 'Cerca', 'Otro', 'Militar',
               'Canal', 'Recreo', 'Mercante', 'Pesca', 'Gasóleo', 'Gasolina', '*', '**', '***', '****',
               '*****', 'Griega', 'Italiana', 'Continental', 'China', 'Japonesa', 'Francesa', 'India',
               'Mexicana', 'Marisco'],
})
