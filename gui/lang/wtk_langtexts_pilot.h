// Texts of the port guide's pilot-book window and port photos, by language.
#pragma once

#define WTK_PILOT_EN \
  {442, "Index"}, {443, "Next"}, {444, "Previous"}, {451, "No Photo present!"}, \
  {452, "No Pilot books present!"}, {474, "Photo"}

#define WTK_PILOT_FR \
  {442, "Index"}, {443, "Suivant"}, {444, "Pr\xE9" "c\xE9" "dent"}, {451, "Pas de photo !"}, \
  {452, "Pas d'instructions nautiques !"}, {474, "Photo"}

#define WTK_PILOT_ES \
  {442, "Indice"}, {443, "Siguiente"}, {444, "Anterior"}, {451, "\xA1No hay fotos!"}, \
  {452, "\xA1No hay derroteros!"}, {474, "Foto"}

#define WTK_PILOT_DE \
  {442, "Index"}, {443, "Weiter"}, {444, "Zur\xFC" "ck"}, {451, "Kein Foto vorhanden!"}, \
  {452, "Kein Hafenhandbuch!"}, {474, "Foto"}

#define WTK_PILOT_IT \
  {442, "Indice"}, {443, "Avanti"}, {444, "Indietro"}, {451, "Nessuna foto!"}, \
  {452, "Nessun portolano!"}, {474, "Foto"}
