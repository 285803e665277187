// The scheme colours of the chart: land (brown), drying areas (green),
// shallow water (cyan) and the lightest depth band (light cyan), RGB565,
// chosen by the display mode.
#pragma once

#include <cstdint>

extern uint16_t Brown_color;
extern uint16_t Green_color;
extern uint16_t Cyan_color;
extern uint16_t LightCyan_color;

uint16_t __getbrown(void);
uint16_t __getgreen(void);
uint16_t __getcyan(void);
uint16_t __getlightcyan(void);

// Display mode 1 (with the international or the US presentation), 2 the
// dark scheme, 3 and any other value the day scheme.
void fe_SetSchemeColours(int32_t displayMode, int32_t presentationUS);
