// Texts of the notices that the simulator refused its script, by
// language-string id.
#pragma once

#define WTK_SIMULATOR_EN \
  {371, "Simulator script refused:"}, {372, "file cannot be read"}, { 375, "nothing to play" }
#define WTK_SIMULATOR_FR \
  {371, "Script du simulateur refus\xE9 :"}, {372, "fichier illisible"}, { 375, "rien \xE0 jouer" }
#define WTK_SIMULATOR_ES \
  {371, "Guion del simulador rechazado:"}, {372, "archivo ilegible"}, { 375, "nada que reproducir" }
#define WTK_SIMULATOR_DE \
  {371, "Simulator-Skript abgelehnt:"}, {372, "Datei nicht lesbar"}, { 375, "nichts abzuspielen" }
#define WTK_SIMULATOR_IT \
  {371, "Script simulatore rifiutato:"}, {372, "file illeggibile"}, { 375, "niente da riprodurre" }
