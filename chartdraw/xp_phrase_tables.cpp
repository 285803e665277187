// Constructor tables of the five description languages, one constructor per
// phrase slot. Slots without a constructor yet are null; the sentence rules
// use the English constructor of such a slot.
#include "chartdraw/xp_lang_tables.h"
#include "chartdraw/xp_objinfo.h"

const XP_PhraseConstructor Eng_PhraseConstr[XP_PHRASE_SLOTS] = {
    eng00, eng01, eng02, eng03, eng04, eng05, eng06, eng07, eng08, eng09, eng10,
    eng11, eng12, eng13, eng14, eng15, eng16, eng17, eng18, eng19, eng20, eng21};
const XP_PhraseConstructor Fre_PhraseConstr[XP_PHRASE_SLOTS] = {};
const XP_PhraseConstructor Spa_PhraseConstr[XP_PHRASE_SLOTS] = {};
const XP_PhraseConstructor Ger_PhraseConstr[XP_PHRASE_SLOTS] = {};
const XP_PhraseConstructor Ita_PhraseConstr[XP_PHRASE_SLOTS] = {};
