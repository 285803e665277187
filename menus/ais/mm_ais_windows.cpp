// The AIS windows' descriptions.
#include "menus/ais/mm_ais_windows.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x000E;

constexpr AiswItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id, uint16_t bg = kWhite,
                     uint16_t fg = kBlack)
{
  return AiswItem{x, y, w, h, font, id, bg, fg};
}
constexpr AiswItem A(int32_t x, int32_t y, int32_t w, int32_t h) { return AiswItem{x, y, w, h, 0, 0}; }
// A text field: place, font, kind, length, decimals.
constexpr AiswItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, uint8_t kind, int32_t length,
                     int32_t decimals)
{
  return AiswItem{x, y, w, h, font, length, static_cast<uint16_t>(decimals), kind};
}

}  // namespace

// ---- The windows ---------------------------------------------------------------------------------

// The list: a title bar, the column heads, the rows' draw area and a line
// under the heads.
AisWindow ListTarWinWD({0,
                        0,
                        480,
                        234,
                        0,
                        4,
                        {L(0, 214, 480, 20, 4, 798, kBlue, kWhite), L(2, 194, 110, 20, 13, 611),
                         L(111, 194, 70, 20, 13, 790), L(182, 194, 70, 20, 13, 791), L(254, 194, 110, 20, 13, 800),
                         L(364, 194, 90, 20, 13, 801)},
                        {},
                        {A(0, 0, 480, 186)},
                        {A(0, 189, 480, 0)},
                        {}});

// The details: two columns of labels with the values' draw areas beside
// them, the MMSI in the header. The window takes the whole screen: 25
// pixels up, it left the chart's foot (the cursor's hint, a strip of chart,
// the foot of the data column) showing under its last rows. The right
// values' column is 140 pixels wide, as a destination of 20 characters
// needs, and ends at the screen's edge: the label columns (14 characters)
// and the left values' column (a status of 22 small characters) are as
// narrow as their texts allow.
AisWindow TargetWinWD({0,
                       0,
                       480,
                       234,
                       0,
                       4,
                       {L(2, 200, 96, 14, 3, 792),   L(2, 186, 96, 14, 3, 793),
                        L(2, 172, 96, 14, 3, 802),   L(2, 158, 96, 14, 3, 95),
                        L(2, 144, 96, 14, 3, 96),    L(2, 130, 96, 14, 3, 794),
                        L(2, 116, 96, 14, 3, 791),   L(2, 102, 96, 14, 3, 611),
                        L(2, 88, 96, 14, 3, 803),    L(2, 74, 96, 14, 3, 790),
                        L(2, 60, 96, 14, 3, 804),    L(2, 46, 96, 14, 3, 800),
                        L(2, 32, 96, 14, 3, 805),    L(240, 200, 98, 14, 3, 806),
                        L(240, 186, 98, 14, 3, 807), L(240, 172, 98, 14, 3, 808),
                        L(240, 158, 98, 14, 3, 809), L(240, 144, 98, 14, 3, 788),
                        L(240, 130, 98, 14, 3, 789), L(240, 116, 98, 14, 3, 810),
                        L(240, 102, 98, 14, 3, 811), L(2, 214, 180, 20, 4, 799, kBlue, kWhite)},
                       {},
                       {A(98, 27, 138, 187), A(340, 27, 140, 187), A(182, 214, 298, 20)},
                       {A(237, 0, 0, 233)},
                       {}});

// The limit dialogs: a title, the value field(s) and their unit marks.
AisWindow AISCpaWinWD({130,
                       92,
                       220,
                       50,
                       786,
                       4,
                       {},
                       {L(137, 10, 20, 20, 13, 16)},
                       {},
                       {},
                       {F(80, 8, 55, 20, 4, TextFieldKind::Decimal, 4, 2)}});
AisWindow AISTCpaWinWD({130,
                        92,
                        220,
                        50,
                        787,
                        4,
                        {},
                        {L(105, 8, 8, 20, 13, 14), L(138, 8, 8, 20, 13, 36)},
                        {},
                        {},
                        {F(80, 8, 25, 20, 4, TextFieldKind::Integer, 2, 0),
                         F(113, 8, 25, 20, 4, TextFieldKind::Integer, 2, 0)}});
