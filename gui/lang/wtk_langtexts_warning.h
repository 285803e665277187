// The navigation disclaimer of the warning window (strings 3-10; 11 and 12
// are blank lines) and the title of the backlight window (747), by
// language. Languages without a translation show the English text.
#pragma once

// Supplies eleven id and text pairs per language: a disclaimer cut by hand into display lines, two
// spacer lines and one unrelated window title. Strings 3 to 10 form one running text, with
// sentences that cross from one id to the next, so they make sense only in ascending order and all
// from the same language. A longer wording has to be spread again over the same eight ids. The
// longest lines here, 4 and 7, have 54 characters, and no line in the other languages is longer.
// No comma follows the last pair, so the place of use adds its own.
#define WTK_WARNING_EN                                                                                             \
  {3, "The electronic chart is an aid to navigation designed"},                                                    \
      {4, "to facilitate the use of authorised government charts,"},                                               \
      {5, "not to replace them. Only official government charts"},                                                 \
      {6, "and notices to mariners contain all the information"},                                                  \
      {7, "needed for safe navigation. The captain is responsible"},                                               \
      {8, "for their prudent use. This plotter, its charts and"},                                                  \
      {9, "its data are no substitute for official charts and"}, {10, "for the good judgement of the navigator."}, \
      {11, " "}, {12, " "},                                                                                        \
  {                                                                                                                \
    747, "Backlight"                                                                                               \
  }

// The breaks fall at other points than in English: the sentence on the captain starts in 8 here,
// but in 7 in the other four languages. Single lines therefore cannot be swapped between
// languages. 7 and 747 are split after \xE9 because the next letter, "c", is a hex digit. The
// first \xE9 of 747 needs no split, as "t" follows it. The longest line is 9, with 52 characters.
#define WTK_WARNING_FR                                                                                                \
  {3, "La carte \xE9lectronique est une aide \xE0 la navigation"},                                                    \
      {4, "qui facilite l'usage des cartes officielles, sans"},                                                       \
      {5, "les remplacer. Seules les cartes officielles et les"}, {6, "avis aux navigateurs contiennent toutes les"}, \
      {7,                                                                                                             \
       "informations n\xE9"                                                                                           \
       "cessaires \xE0 une navigation s\xFBre."},                                                                     \
      {8, "Le capitaine est responsable de leur usage prudent."},                                                     \
      {9, "Ce traceur et ses cartes ne remplacent ni les cartes"},                                                    \
      {10, "officielles ni le bon jugement du navigateur."}, {11, " "}, {12, " "},                                    \
  {                                                                                                                   \
    747, "R\xE9tro\xE9"                                                                                               \
         "clairage"                                                                                                   \
  }

// 7 ends in the verb "es" and 8 goes on with "responsable", so an edit to either must keep the
// sentence whole across the two. 11 and 12 hold one space each, not an empty string, as in the
// other languages. The longest line is 5, with 52 characters; each escape counts as one, since it
// yields a single byte.
#define WTK_WARNING_ES                                                                                         \
  {3, "La carta electr\xF3nica es una ayuda a la navegaci\xF3n"},                                              \
      {4, "que facilita el uso de las cartas oficiales, sin"},                                                 \
      {5, "sustituirlas. Solo las cartas oficiales y los avisos"},                                             \
      {6, "a los navegantes contienen toda la informaci\xF3n"},                                                \
      {7, "necesaria para una navegaci\xF3n segura. El capit\xE1n es"},                                        \
      {8, "responsable de su uso prudente. Este plotter y sus"},                                               \
      {9, "cartas no sustituyen a las cartas oficiales ni al"}, {10, "buen juicio del navegante."}, {11, " "}, \
      {12, " "},                                                                                               \
  {                                                                                                            \
    747, "Retroiluminaci\xF3n"                                                                                 \
  }

#define WTK_WARNING_DE                                                                \
  {3, "Die elektronische Seekarte ist eine Navigationshilfe,"},                       \
      {4, "die den Gebrauch amtlicher Seekarten erleichtert, sie"},                   \
      {5, "aber nicht ersetzt. Nur amtliche Seekarten und"},                          \
      {6, "Nachrichten f\xFCr Seefahrer enthalten alle f\xFCr eine"},                 \
      {7, "sichere Navigation n\xF6tigen Angaben. Der Kapit\xE4n ist"},               \
      {8, "f\xFCr ihren umsichtigen Gebrauch verantwortlich."},                       \
      {9, "Dieses Ger\xE4t und seine Karten ersetzen weder amtliche"},                \
      {10, "Seekarten noch das Urteil des Schiffsf\xFChrers."}, {11, " "}, {12, " "}, \
  {                                                                                   \
    747, "Beleuchtung"                                                                \
  }

// 7 ends in \xE8 and 9 in \xE9, each closed by the quote. Joining either literal to the line after
// it would need a space first; without one, the "b" of "buon" in 10 would be drawn into the escape
// of 9. The longest line is 6, with 53 characters, so a word added there has to push text down
// into 7.
#define WTK_WARNING_IT                                                                                                \
  {3, "La carta elettronica \xE8 un aiuto alla navigazione"}, {4, "che facilita l'uso delle carte ufficiali, senza"}, \
      {5, "sostituirle. Solo le carte ufficiali e gli avvisi ai"},                                                    \
      {6, "naviganti contengono tutte le informazioni necessarie"},                                                   \
      {7, "per una navigazione sicura. Il comandante \xE8"},                                                          \
      {8, "responsabile del loro uso prudente. Questo plotter e"},                                                    \
      {9, "le sue carte non sostituiscono le carte ufficiali n\xE9"}, {10, "il buon giudizio del navigatore."},       \
      {11, " "}, {12, " "},                                                                                           \
  {                                                                                                                   \
    747, "Retroilluminazione"                                                                                         \
  }
