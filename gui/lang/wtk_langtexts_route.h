// Texts of the route on the chart and in the route-planning window, by
// language-string id.
#pragma once

#define WTK_ROUTE_EN \
  {                  \
    43, "START"      \
  }
#define WTK_ROUTE_FR \
  {                  \
    43, "DEPART"     \
  }
#define WTK_ROUTE_ES \
  {                  \
    43, "INICIO"     \
  }
#define WTK_ROUTE_DE \
  {                  \
    43, "START"      \
  }
#define WTK_ROUTE_IT \
  {                  \
    43, "INIZIO"     \
  }
