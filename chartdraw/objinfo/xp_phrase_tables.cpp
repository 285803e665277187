// Constructor tables of the five description languages, one constructor per
// phrase slot; the slots mean the same phrase kind in every table.
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"
#include "chartdraw/objinfo/xp_phrase_builder.h"

#define XP_CONSTRUCTOR_TABLE(p)                                                                                     \
  {                                                                                                                 \
    p##00, p##01, p##02, p##03, p##04, p##05, p##06, p##07, p##08, p##09, p##10, p##11, p##12, p##13, p##14, p##15, \
        p##16, p##17, p##18, p##19, p##20, p##21                                                                    \
  }

const XP_PhraseConstructor Eng_PhraseConstr[XP_PHRASE_SLOTS] = XP_CONSTRUCTOR_TABLE(eng);
const XP_PhraseConstructor Fre_PhraseConstr[XP_PHRASE_SLOTS] = XP_CONSTRUCTOR_TABLE(fre);
const XP_PhraseConstructor Spa_PhraseConstr[XP_PHRASE_SLOTS] = XP_CONSTRUCTOR_TABLE(spa);
const XP_PhraseConstructor Ger_PhraseConstr[XP_PHRASE_SLOTS] = XP_CONSTRUCTOR_TABLE(ger);
const XP_PhraseConstructor Ita_PhraseConstr[XP_PHRASE_SLOTS] = XP_CONSTRUCTOR_TABLE(ita);
