// Texts of the marks: the month names of the mark list's dates, its
// empty-list message, sort-bar labels and counts, and the titles of the
// marker editor, by language-string id.
#pragma once

// Provides the wording for marks as {id, text} pairs, with the same ids in the same order for each
// of the five languages. The months run without a gap from 16 to 27, so a month counted from 1 has
// the id 15 plus its number: August, 8, gives 23, "Aug". That makes the values of these twelve ids
// matter, not just their being unique. Each month name is three bytes long in all five languages,
// which keeps dates equally long.
#define WTK_MARKS_EN                                                                                                   \
  {16, "Jan"}, {17, "Feb"}, {18, "Mar"}, {19, "Apr"}, {20, "May"}, {21, "Jun"}, {22, "Jul"}, {23, "Aug"}, {24, "Sep"}, \
      {25, "Oct"}, {26, "Nov"}, {27, "Dec"}, {107, "No Marker present !"}, {837, "INSERT MARKER"},                     \
      {838, "EDIT MARKER"}, {825, "NAME"}, {826, "DATE"}, {827, "LATITUDE"}, {828, "LONGITUDE"}, {829, "DEPTH"},       \
      {830, "TEMP."}, {831, "Markers:"},                                                                               \
  {                                                                                                                    \
    832, "Free:"                                                                                                       \
  }
// June and July are "Jun" and "Jul" because the first three letters of both French names are the
// same. December is split because the c after \xE9 is a hex digit and would make the escape 0xE9C;
// joined, it is still three bytes. The counts 831 and 832 carry the space before the colon in the
// text itself.
#define WTK_MARKS_FR                                                                                             \
  {16, "Jan"}, {17, "F\xE9v"}, {18, "Mar"}, {19, "Avr"}, {20, "Mai"}, {21, "Jun"}, {22, "Jul"}, {23, "Ao\xFB"},  \
      {24, "Sep"}, {25, "Oct"}, {26, "Nov"},                                                                     \
      {27,                                                                                                       \
       "D\xE9"                                                                                                   \
       "c"},                                                                                                     \
      {107, "Aucune marque !"}, {837, "NOUVELLE MARQUE"}, {838, "MODIFIER MARQUE"}, {825, "NOM"}, {826, "DATE"}, \
      {827, "LATITUDE"}, {828, "LONGITUDE"}, {829, "PROF."}, {830, "TEMP."}, {831, "Marques :"},                 \
  {                                                                                                              \
    832, "Libres :"                                                                                              \
  }
// Every text here is plain ASCII. The months that differ from English are 16, 19, 23 and 27, so a
// date printed in one language cannot be read back with another language's names.
#define WTK_MARKS_ES                                                                                                   \
  {16, "Ene"}, {17, "Feb"}, {18, "Mar"}, {19, "Abr"}, {20, "May"}, {21, "Jun"}, {22, "Jul"}, {23, "Ago"}, {24, "Sep"}, \
      {25, "Oct"}, {26, "Nov"}, {27, "Dic"}, {107, "Ninguna marca !"}, {837, "NUEVA MARCA"}, {838, "EDITAR MARCA"},    \
      {825, "NOMBRE"}, {826, "FECHA"}, {827, "LATITUD"}, {828, "LONGITUD"}, {829, "PROF."}, {830, "TEMP."},            \
      {831, "Marcas:"},                                                                                                \
  {                                                                                                                    \
    832, "Libres:"                                                                                                     \
  }
// Both \xC4 in the headings 838 and 828 stand before N, and the \xE4 of March before r, so no
// escape runs on into the next letter. March takes three bytes only as long as its umlaut is a
// single byte; in UTF-8 it would take four.
#define WTK_MARKS_DE                                                                                               \
  {16, "Jan"}, {17, "Feb"}, {18, "M\xE4r"}, {19, "Apr"}, {20, "Mai"}, {21, "Jun"}, {22, "Jul"}, {23, "Aug"},       \
      {24, "Sep"}, {25, "Okt"}, {26, "Nov"}, {27, "Dez"}, {107, "Keine Marke vorhanden !"}, {837, "MARKE SETZEN"}, \
      {838, "MARKE \xC4NDERN"}, {825, "NAME"}, {826, "DATUM"}, {827, "BREITE"}, {828, "L\xC4NGE"}, {829, "TIEFE"}, \
      {830, "TEMP."}, {831, "Marken:"},                                                                            \
  {                                                                                                                \
    832, "Frei:"                                                                                                   \
  }
// Eight of the month names differ from the English ones, so month texts have to come from the list
// of the chosen language. The colons of 831 and 832 are part of the texts, and the number that
// follows needs none.
#define WTK_MARKS_IT                                                                                                   \
  {16, "Gen"}, {17, "Feb"}, {18, "Mar"}, {19, "Apr"}, {20, "Mag"}, {21, "Giu"}, {22, "Lug"}, {23, "Ago"}, {24, "Set"}, \
      {25, "Ott"}, {26, "Nov"}, {27, "Dic"}, {107, "Nessuna marca !"}, {837, "INSERISCI MARCA"},                       \
      {838, "MODIFICA MARCA"}, {825, "NOME"}, {826, "DATA"}, {827, "LATITUDINE"}, {828, "LONGITUDINE"},                \
      {829, "PROF."}, {830, "TEMP."}, {831, "Marche:"},                                                                \
  {                                                                                                                    \
    832, "Libere:"                                                                                                     \
  }
