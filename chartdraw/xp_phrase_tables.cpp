// Constructor tables of the five description languages, one constructor per
// phrase slot. Slots without a constructor yet are null; the sentence code
// leaves a null slot's phrase out.
#include "chartdraw/xp_lang_tables.h"

const XP_PhraseConstructor Eng_PhraseConstr[XP_PHRASE_SLOTS] = {};
const XP_PhraseConstructor Fre_PhraseConstr[XP_PHRASE_SLOTS] = {};
const XP_PhraseConstructor Spa_PhraseConstr[XP_PHRASE_SLOTS] = {};
const XP_PhraseConstructor Ger_PhraseConstr[XP_PHRASE_SLOTS] = {};
const XP_PhraseConstructor Ita_PhraseConstr[XP_PHRASE_SLOTS] = {};
