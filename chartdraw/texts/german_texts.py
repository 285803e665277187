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
