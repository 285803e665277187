// Texts of the man-overboard window: its caption and the range label, by
// language-string id.
#pragma once

#define WTK_MOB_EN \
  {738, "MAN OVERBOARD"}, { 739, "RANGE" }
#define WTK_MOB_FR \
  {738, "HOMME \xC0 LA MER"}, { 739, "DISTANCE" }
#define WTK_MOB_ES \
  {738, "HOMBRE AL AGUA"}, { 739, "DISTANCIA" }
#define WTK_MOB_DE    \
  {738,               \
   "MANN \xDC"        \
   "BER BORD"},       \
  {                   \
    739, "ENTFERNUNG" \
  }
#define WTK_MOB_IT \
  {738, "UOMO IN MARE"}, { 739, "DISTANZA" }
