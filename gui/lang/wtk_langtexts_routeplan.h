// Texts of the route-planning window (the point the band starts from, its
// leg, the route with it and the time to go), by language-string id.
#pragma once

#define WTK_ROUTEPLAN_EN \
  {594, "FROM"}, {595, "LEG"}, {596, "ROUTE"}, { 597, "TIME TO GO" }
#define WTK_ROUTEPLAN_FR \
  {594, "DEPUIS"}, {595, "BRANCHE"}, {596, "ROUTE"}, { 597, "DUREE" }
#define WTK_ROUTEPLAN_ES \
  {594, "DESDE"}, {595, "TRAMO"}, {596, "RUTA"}, { 597, "DURACION" }
#define WTK_ROUTEPLAN_DE \
  {594, "VON"}, {595, "ETAPPE"}, {596, "ROUTE"}, { 597, "RESTZEIT" }
#define WTK_ROUTEPLAN_IT \
  {594, "DA"}, {595, "TRATTA"}, {596, "ROTTA"}, { 597, "DURATA" }
