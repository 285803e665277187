// Texts of the route information page: its headings, the speed and fuel
// captions and the empty-route message, by language-string id.
#pragma once

// Feeds the route page with its headings, units, captions and empty-route message, as one list of
// {id, text} pairs per language. The lists share the same 13 ids in the same order, and each has
// to be enclosed in braces by the table that uses it. 552 is also the distance label of the port
// guide's service details, so a change to it shows in both places. Each macro is one logical line:
// every line but its last ends in a backslash, and a // comment inside would swallow the pairs
// after it.
#define WTK_ROUTEINFO_EN                                                                                       \
  {87, "No Route Present !"}, {552, "Distance"}, {84, "Fuel"}, {774, "Liters"}, {750, "GAL"}, {418, "Mag"},    \
      {746, "Speed..."}, {761, "Fuel..."}, {779, "Name"}, {780, "Partial"}, {781, "Total"}, {782, "Lat/Long"}, \
  {                                                                                                            \
    783, "Position"                                                                                            \
  }
// 84 and 761 differ only in their dots here, "Carbur." and "Carbur...", but they are separate
// texts and not one built from the other.
#define WTK_ROUTEINFO_FR                                                                                          \
  {87, "Aucune route !"}, {552, "Distance"}, {84, "Carbur."}, {774, "Litres"}, {750, "GAL"}, {418, "Mag"},        \
      {746, "Vitesse..."}, {761, "Carbur..."}, {779, "Nom"}, {780, "Partiel"}, {781, "Total"}, {782, "Lat/Long"}, \
  {                                                                                                               \
    783, "Position"                                                                                               \
  }
// "Posicion" is written without its accent, unlike the Spanish network texts, which use escapes.
// This list is therefore plain ASCII.
#define WTK_ROUTEINFO_ES                                                                                     \
  {87, "Ninguna ruta !"}, {552, "Distancia"}, {84, "Combust."}, {774, "Litros"}, {750, "GAL"}, {418, "Mag"}, \
      {746, "Velocidad..."}, {761, "Combust..."}, {779, "Nombre"}, {780, "Parcial"}, {781, "Total"},         \
      {782, "Lat/Long"},                                                                                     \
  {                                                                                                          \
    783, "Posicion"                                                                                          \
  }
// 761 uses a different word from 84, "Verbrauch..." against "Kraftst.", so the caption can't be
// made by adding dots to the label. 418 and 782 are translated here, whereas the other four
// languages share "Mag" and "Lat/Long". In 782 the n ends the escape \xE4.
#define WTK_ROUTEINFO_DE                                                                                              \
  {87, "Keine Route vorhanden !"}, {552, "Distanz"}, {84, "Kraftst."}, {774, "Liter"}, {750, "GAL"}, {418, "Mw."},    \
      {746, "Fahrt..."}, {761, "Verbrauch..."}, {779, "Name"}, {780, "Teil"}, {781, "Gesamt"}, {782, "Br./L\xE4nge"}, \
  {                                                                                                                   \
    783, "Position"                                                                                                   \
  }
// As in German, 761 has its own word, "Consumo...", beside "Carbur." in 84. "Velocita" stands
// without its accent, so the list needs no escapes.
#define WTK_ROUTEINFO_IT                                                                                               \
  {87, "Nessuna rotta !"}, {552, "Distanza"}, {84, "Carbur."}, {774, "Litri"}, {750, "GAL"}, {418, "Mag"},             \
      {746, "Velocita..."}, {761, "Consumo..."}, {779, "Nome"}, {780, "Parziale"}, {781, "Totale"}, {782, "Lat/Long"}, \
  {                                                                                                                    \
    783, "Posizione"                                                                                                   \
  }
