// Texts of the card catalogue: the titles of the recall and delete lists
// and the caption of the name window, by language-string id.
#pragma once

#define WTK_CATALOGUE_EN \
  {590, "Name:"}, {592, "Recall from card"}, { 593, "Delete from card" }
#define WTK_CATALOGUE_FR \
  {590, "Nom :"}, {592, "Rappel de carte"}, { 593, "Effacer de carte" }
#define WTK_CATALOGUE_ES \
  {590, "Nombre:"}, {592, "Cargar de tarjeta"}, { 593, "Borrar de tarjeta" }
#define WTK_CATALOGUE_DE \
  {590, "Name:"}, {592, "Von Karte laden"}, { 593, "Von Karte l\xF6schen" }
#define WTK_CATALOGUE_IT \
  {590, "Nome:"}, {592, "Richiama da scheda"}, { 593, "Cancella da scheda" }
