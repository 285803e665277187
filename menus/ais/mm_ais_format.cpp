// The texts of an AIS target: the country of its MMSI from the MID table,
// its navigation state and ship type, and its values in the user's units.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "backend/engine/be_answer.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/format/fe_format.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"
#include "menus/ais/mm_ais.h"

namespace {

// One row of the MID table: MID, three-letter code, country.
struct RegInfo {
  // The key GetRegInfoFromMMSI looks for, compared with the leading three digits of an MMSI. A
  // number may stand in the table twice, as 208 to 210 do. The search takes the first match in
  // table order, so a changed country has to go into the earlier row to be seen.
  int32_t mid;
  // Marks shorter than three letters are filled up with blanks, as "D  " for Germany, so a
  // comparison or a printout has to reckon with the trailing blanks.
  char code[10];
  // GetRegInfoFromMMSI returns a pointer to this array, so it must stay zero-terminated: a name
  // has at most 29 characters. The target list prints the first 17 of them, the details window the
  // whole name.
  char country[30];
};

// In a fixed order; the last row matches no three-digit MID.
const RegInfo regTable[] = {{201, "ALB", "Albania"},
                            {202, "AND", "Andorra"},
                            {203, "AUT", "Austria"},
                            {204, "AZR", "Azores"},
                            {205, "BEL", "Belgium"},
                            {206, "BLR", "Belarus"},
                            {207, "BGR", "Bulgaria"},
                            {208, "VAT", "Vatican"},
                            {209, "CYP", "Cyprus"},
                            {210, "CYP", "Cyprus"},
                            {208, "VAT", "Vatican"},
                            {209, "CYP", "Cyprus"},
                            {210, "CYP", "Cyprus"},
                            {211, "D  ", "Germany"},
                            {212, "CYP", "Cyprus"},
                            {213, "GEO", "Georgia"},
                            {214, "MDA", "Moldova"},
                            {215, "MLT", "Malta"},
                            {218, "D  ", "Germany"},
                            {219, "DNK", "Denmark"},
                            {220, "DNK", "Denmark"},
                            {224, "E  ", "Spain"},
                            {225, "E  ", "Spain"},
                            {226, "F  ", "France"},
                            {227, "F  ", "France"},
                            {228, "F  ", "France"},
                            {230, "FIN", "Finland"},
                            {231, "FRO", "Faroe Is"},
                            {232, "G  ", "United Kingdom"},
                            {233, "G  ", "United Kingdom"},
                            {234, "G  ", "United Kingdom"},
                            {235, "G  ", "United Kingdom"},
                            {236, "GIB", "Gibraltar"},
                            {237, "GRC", "Greece"},
                            {238, "HRV", "Croatia"},
                            {239, "GRC", "Greece"},
                            {240, "GRC", "Greece"},
                            {242, "MAR", "Morocco"},
                            {243, "HNG", "Hungary"},
                            {244, "HOL", "Netherlands"},
                            {245, "HOL", "Netherlands"},
                            {246, "HOL", "Netherlands"},
                            {247, "I  ", "Italy"},
                            {248, "MLT", "Malta"},
                            {249, "MLT", "Malta"},
                            {250, "IRL", "Ireland"},
                            {251, "ISL", "Iceland"},
                            {252, "LIE", "Liechtenstein"},
                            {253, "LUX", "Luxembourg"},
                            {254, "MC0", "Monaco"},
                            {255, "MDR", "Madeira"},
                            {256, "MLT", "Malta"},
                            {257, "NOR", "Norway"},
                            {258, "NOR", "Norway"},
                            {259, "NOR", "Norway"},
                            {261, "POL", "Poland"},
                            {263, "POR", "Portugal"},
                            {264, "ROU", "Romania"},
                            {265, "S  ", "Sweden"},
                            {266, "S  ", "Sweden"},
                            {267, "SVK", "Slovakia"},
                            {268, "SMR", "San Marino"},
                            {269, "SUI", "Switzerland"},
                            {270, "CZE", "Czech Rep"},
                            {271, "TUR", "Turkey"},
                            {272, "UKR", "Ukraine"},
                            {273, "RUS", "Russia"},
                            {274, "MKD", "FYR Macedonia"},
                            {275, "LVA", "Latvia"},
                            {276, "EST", "Estonia"},
                            {277, "LTU", "Lithuania"},
                            {278, "SVN", "Slovenia"},
                            {279, "YUG", "Serbia Montenegro"},
                            {301, "AIA", "Anguilla"},
                            {303, "USA", "Alaska"},
                            {304, "ATG", "Antigua Barbuda"},
                            {306, "ATN", "Neth.Antilles"},
                            {307, "ABW", "Aruba"},
                            {308, "BHS", "Bahamas"},
                            {309, "BHS", "Bahamas"},
                            {310, "BER", "Bermuda"},
                            {311, "BHS", "Bahamas"},
                            {312, "BLZ", "Belize"},
                            {314, "BRB", "Barbados"},
                            {316, "CAN", "Canada"},
                            {319, "CYM", "Cayman Is"},
                            {321, "CTR", "Costa Rica"},
                            {323, "CUB", "Cuba"},
                            {325, "DMA", "Dominica"},
                            {327, "DOM", "Dominican Rep"},
                            {329, "GDL", "Guadeloupe"},
                            {330, "GRD", "Grenada"},
                            {331, "GRL", "Greenland"},
                            {332, "GTM", "Guatemala"},
                            {334, "HND", "Honduras"},
                            {336, "HTI", "Haiti"},
                            {338, "USA", "USA"},
                            {339, "JMC", "Jamaica"},
                            {341, "KNA", "St Kitts Nevis"},
                            {343, "LCA", "St Lucia"},
                            {345, "MEX", "Mexico"},
                            {347, "MRT", "Martinique"},
                            {348, "MSR", "Montserrat"},
                            {350, "NCG", "Nicaragua"},
                            {351, "PNR", "Panama"},
                            {352, "PNR", "Panama"},
                            {353, "PNR", "Panama"},
                            {354, "PNR", "Panama"},
                            {355, "PNR", "Panama"},
                            {356, "PNR", "Panama"},
                            {357, "PNR", "Panama"},
                            {358, "PTR", "Puerto Rico"},
                            {359, "SLV", "El Salvador"},
                            {361, "SPM", "St Pierre Miquelon"},
                            {362, "TRD", "Trinidad Tobago"},
                            {364, "TCA", "Turks Caicos Is"},
                            {366, "USA", "USA"},
                            {367, "USA", "USA"},
                            {368, "USA", "USA"},
                            {369, "USA", "USA"},
                            {375, "VCT", "St Vincent Grenadines"},
                            {376, "VCT", "St Vincent Grenadines"},
                            {377, "VCT", "St Vincent Grenadines"},
                            {378, "VRG", "British Virgin Is"},
                            {379, "VIR", "US Virgin Is"},
                            {401, "AFG", "Afghanistan"},
                            {403, "ARS", "Saudi Arabia"},
                            {405, "BGD", "Bangladesh"},
                            {408, "BHR", "Bahrain"},
                            {410, "BTN", "Bhutan"},
                            {412, "CHN", "China"},
                            {413, "CHN", "China"},
                            {416, "TWN", "Taiwan"},
                            {417, "CLN", "Sri Lanka"},
                            {419, "IND", "India"},
                            {422, "IRN", "Iran"},
                            {423, "AZE", "Azerbaijan"},
                            {425, "IRQ", "Iraq"},
                            {428, "ISR", "Israel"},
                            {431, "J  ", "Japan"},
                            {432, "J  ", "Japan"},
                            {434, "TKM", "Turkmenistan"},
                            {436, "KAZ", "Kazakhstan"},
                            {437, "UZB", "Uzbekistan"},
                            {438, "JOR", "Jordan"},
                            {440, "KOR", "Korea"},
                            {441, "KOR", "Korea"},
                            {443, "PAL", "Palestine"},
                            {445, "KRE", "DPR Korea"},
                            {447, "KWT", "Kuwait"},
                            {450, "LBN", "Lebanon"},
                            {455, "MLD", "Maldives"},
                            {457, "MNG", "Mongolia"},
                            {459, "NPL", "Nepal"},
                            {461, "OMN", "Oman"},
                            {463, "PAK", "Pakistan"},
                            {466, "QAT", "Qatar"},
                            {468, "SYR", "Syria"},
                            {470, "UAE", "UAE"},
                            {473, "YEM", "Yemen"},
                            {475, "YEM", "Yemen"},
                            {477, "HKG", "Hongkong"},
                            {501, "ADL", "Adelie Land"},
                            {503, "AUS", "Australia"},
                            {506, "MMR", "Myanmar"},
                            {508, "BRU", "Brunei"},
                            {510, "FSM", "Micronesia"},
                            {511, "PLW", "Palau"},
                            {512, "NZL", "New Zealand"},
                            {514, "CBG", "Cambodia"},
                            {515, "CBG", "Cambodia"},
                            {516, "CHR", "Christmas Is"},
                            {518, "CKH", "Cook Is"},
                            {520, "FJI", "Fiji"},
                            {523, "ICO", "Cocos Is"},
                            {525, "INS", "Indonesia"},
                            {529, "KIR", "Kiribati"},
                            {531, "LAO", "Laos"},
                            {533, "MLA", "Malaysia"},
                            {536, "MRA", "N Mariana Is"},
                            {538, "MHL", "Marshall Is"},
                            {540, "NCL", "New Caledonia"},
                            {542, "NIU", "Niue"},
                            {544, "NRU", "Nauru"},
                            {546, "OCE", "French Polynesia"},
                            {548, "PHL", "Philippines"},
                            {553, "PNG", "Papua New Guinea"},
                            {555, "PTC", "Pitcairn Is"},
                            {557, "SLM", "Solomon Is"},
                            {559, "SMA", "American Samoa"},
                            {561, "SMO", "Samoa"},
                            {563, "SNG", "Singapore"},
                            {564, "SNG", "Singapore"},
                            {567, "THA", "Thailand"},
                            {570, "TON", "Tonga"},
                            {572, "TUV", "Tuvalu"},
                            {574, "VTN", "Viet Nam"},
                            {576, "VUT", "Vanuatu"},
                            {578, "WAL", "Wallis Futuna Is"},
                            {601, "AFS", "South Africa"},
                            {603, "AGL", "Angola"},
                            {605, "ALG", "Algeria"},
                            {607, "XXX", "St Paul Amsterdam Is"},
                            {608, "ASC", "Ascension Is"},
                            {609, "BDI", "Burundi"},
                            {610, "BEN", "Benin"},
                            {611, "BOT", "Botswana"},
                            {612, "CAF", "Cen Afr Rep"},
                            {613, "CME", "Cameroon"},
                            {615, "COG", "Congo"},
                            {616, "COM", "Comoros"},
                            {617, "CPV", "Cape Verde"},
                            {618, "CRZ", "Crozet Arch"},
                            {619, "CTI", "Ivory Coast"},
                            {621, "DJI", "Djibouti"},
                            {622, "EGY", "Egypt"},
                            {624, "ETH", "Ethiopia"},
                            {625, "ERI", "Eritrea"},
                            {626, "GAB", "Gabon"},
                            {627, "GHA", "Ghana"},
                            {629, "GMB", "Gambia"},
                            {630, "GNB", "Guinea-Bissau"},
                            {631, "GNE", "Equ. Guinea"},
                            {632, "GUI", "Guinea"},
                            {633, "BFA", "Burkina Faso"},
                            {634, "KEN", "Kenya"},
                            {635, "KER", "Kerguelen Is"},
                            {636, "LBR", "Liberia"},
                            {637, "LBR", "Liberia"},
                            {642, "LBY", "Libya"},
                            {644, "LSO", "Lesotho"},
                            {645, "MAU", "Mauritius"},
                            {647, "MDG", "Madagascar"},
                            {649, "MLI", "Mali"},
                            {650, "MOZ", "Mozambique"},
                            {654, "MTN", "Mauritania"},
                            {655, "MWI", "Malawi"},
                            {656, "NGR", "Niger"},
                            {657, "NIG", "Nigeria"},
                            {659, "NMB", "Namibia"},
                            {660, "REU", "Reunion"},
                            {661, "RRW", "Rwanda"},
                            {662, "SDN", "Sudan"},
                            {663, "SEN", "Senegal"},
                            {664, "SEY", "Seychelles"},
                            {665, "SHN", "St Helena"},
                            {666, "SOM", "Somalia"},
                            {667, "SRL", "Sierra Leone"},
                            {668, "STP", "Sao Tome Principe"},
                            {669, "SWZ", "Swaziland"},
                            {670, "TCD", "Chad"},
                            {671, "TGO", "Togo"},
                            {672, "TUN", "Tunisia"},
                            {674, "TZA", "Tanzania"},
                            {675, "UGA", "Uganda"},
                            {676, "COD", "DR Congo"},
                            {677, "TZA", "Tanzania"},
                            {678, "ZMB", "Zambia"},
                            {679, "ZWE", "Zimbabwe"},
                            {701, "ARG", "Argentina"},
                            {710, "BRA", "Brazil"},
                            {720, "BOL", "Bolivia"},
                            {725, "CHL", "Chile"},
                            {730, "CLM", "Colombia"},
                            {735, "EQA", "Ecuador"},
                            {740, "FLK", "Falkland Is"},
                            {745, "GUF", "Guiana"},
                            {750, "GUY", "Guyana"},
                            {755, "PRY", "Paraguay"},
                            {760, "PRU", "Peru"},
                            {765, "SUR", "Suriname"},
                            {770, "URY", "Uruguay"},
                            {775, "VEN", "Venezuela"},
                            {1000, "UKN", "UnKnown"}};
// Stops the build when a row gets lost or slips in by accident. After an intended change of the
// table the number here must follow; the closing row with 1000 counts as one of the 274.
static_assert(sizeof regTable / sizeof regTable[0] == 274);

// One byte that the angle texts and the temperature unit print as the degree sign. The rate of
// turn in the details window writes the same byte out as \x7F, so a change here has to be made
// there too.
constexpr char kDegree = '\x7F';

// A language string as a C text (empty when missing).
void LangText(int32_t id, char *text, int32_t n)
{
  // Writes the closing zero before anything else, so n must be at least 1 and text must not be
  // null.
  text[0] = 0;
  // A copy that fails part way could leave some characters behind, so the text is emptied again on
  // failure. Callers therefore print the result without a check: a missing string shows as
  // nothing.
  if (fe_NullEndedString(cl_GetLangString(id), text, n) != QMX_SUCCESS) text[0] = 0;
}

// A code-table mark ("H", "'", the double quote, units).
void CodeText(int32_t id, char *text, int32_t n)
{
  // Emptied before the two early returns, so that a missing mark or one that does not fit still
  // leaves a valid text for the "%s" in FormatTCPA.
  text[0] = 0;
  const uint8_t *s = cl_GetCodeString(id);
  if (s == nullptr) return;
  const int32_t len = cl_CodeStringLen(s);
  // The closing zero needs a byte of its own, so a length equal to n is already too long. Such a
  // mark is dropped whole and not cut: in the 8-byte buffers of FormatTCPA seven bytes fit, and
  // eight leave the text empty.
  if (len >= n) return;
  // The characters begin after the first byte of the code string, hence s + 1. They are copied
  // without a terminator, which the next line adds.
  std::memcpy(text, s + 1, static_cast<size_t>(len));
  text[len] = 0;
}

// Selects the unit for distances, speeds and ship lengths alike. The functions below take 3 as
// statute miles, 4 as kilometres and other values as nautical miles, while feet are chosen for 1
// and 3. A new unit value would need a look at each of these tests.
uint32_t DistUnit(const FrontEndDB *ctx) { return fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB); }

// A true angle in the user's mode: the value and its letter.
double UserAngle(const FrontEndDB *ctx, double angle, char *letter)
{
  // The letter and the returned value belong together, because the letter alone tells whether the
  // variation was applied. It is set on each path, so a caller can print both without a check of
  // its own.
  const FeCtxNav *nav = fe_CtxNav(ctx);
  if (fe_PCONST_GetAngleMode(fe_CtxHeader(ctx)->constDB) != 1) {
    *letter = 'T';
    // A mode other than 1 hands the angle back untouched, without a look at the fix.
    return angle;
  }
  // Without a known variation the angle stays true and says so.
  const FixBody *f = nav->nav.lastValid[BE_KIND_FIX] ? &nav->nav.last[BE_KIND_FIX].fix : nullptr;
  // lastValid decides whether there is a fix to look at, and f is null without one, so the null
  // test must come before the flag is read. The variation counts only with its flag at 1;
  // otherwise a magVar left at some value would turn the angle unnoticed.
  if (f == nullptr || f->magVarFlag != 1) {
    *letter = 'T';
    return angle;
  }
  *letter = 'M';
  // The one path that changes the angle, and so the one that reports 'M'. The formatters test
  // their special values on the angle they were given and not on this result.
  return nv_MagHead(angle, static_cast<double>(f->magVar));
}

}  // namespace

void ComposeDateTimeString(double time, double date, char *text)
{
  // Both values carry their parts as decimal digit pairs: date as ddmmyy and time as hhmmss. The
  // casts drop fractions of a second and make the divisions below whole-number ones.
  const int32_t d = static_cast<int32_t>(date), t = static_cast<int32_t>(time);
  // Division and remainder cut out the pairs. A date of 250612 gives 25/06, its last pair is not
  // shown, and a time of 93005 gives 09:30:05 because %02d restores the leading zero lost in the
  // number. The caller's buffer must hold 64 bytes.
  std::snprintf(text, 64, "%02d/%02d %02d:%02d:%02d", (d / 10000) % 100, (d % 10000) / 100, (t / 10000) % 100,
                (t % 10000) / 100, t % 100);
}

const char *GetStatus(int32_t navStatus)
{
  // The result lives in this one static buffer and is overwritten by the next call, so a caller
  // must print or copy it before asking for another status. It must not be freed.
  static char text[64];
  // The fallback for values below 0 or above 14. Values 0 to 8 have a text each, so status 5 leads
  // to 625, and 9 to 14 share 629. The texts 620 to 628 must therefore stay consecutive and in
  // status order in the language table.
  int32_t id = 630;
  if (navStatus >= 0 && navStatus <= 8)
    id = 620 + navStatus;
  else if (navStatus >= 9 && navStatus <= 14)
    id = 629;
  // The text is fetched again at each call, so a changed language shows at the next one.
  LangText(id, text, sizeof text);
  return text;
}

void GetShipType(int32_t type, char *text)
{
  // The text for types that no branch below matches, among them 0 to 19 and 90 upwards, so that an
  // unknown or negative type still gets a text.
  int32_t id = 820;
  // Types in the twenties, forties and sixties to eighties are judged by their tens digit alone:
  // 70 and 79 both give 821. Between 30 and 39 and between 50 and 59 the single values matter. The
  // ranges do not overlap, so the order of the tests has no effect on the result.
  if (type >= 20 && type <= 29)
    id = 819;
  else if (type == 30)
    id = 614;
  else if (type == 31 || type == 32)
    id = 612;
  else if (type == 33)
    id = 812;
  else if (type == 34)
    id = 813;
  else if (type == 35)
    id = 618;
  else if (type == 36)
    id = 617;
  else if (type == 37 || (type >= 60 && type <= 69))
    id = 613;
  else if (type == 38 || type == 39)
    id = 818;
  else if (type >= 40 && type <= 49)
    id = 823;
  else if (type == 50)
    id = 616;
  else if (type == 52)
    id = 615;
  else if (type == 53)
    id = 824;
  else if (type == 54)
    id = 814;
  else if (type == 55)
    id = 619;
  else if (type == 56 || type == 57)
    id = 815;
  else if (type == 58)
    id = 816;
  else if (type == 59)
    id = 817;
  else if (type >= 70 && type <= 79)
    id = 821;
  else if (type >= 80 && type <= 89)
    id = 822;
  // Writes up to 51 bytes with the closing zero, so text must have at least that many; the size is
  // not passed in and cannot be checked here.
  LangText(id, text, 51);
}

const char *GetRegInfoFromMMSI(uint32_t mmsi)
{
  // An unsigned 32-bit number has at most ten digits, so 16 bytes hold it with its closing zero.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%u", mmsi);
  // Cuts the number after its third digit: 211234560 becomes "211" and finds Germany. The number
  // is printed without leading zeros, so one that starts with zeros is judged by its first three
  // digits after them: 002111234 is held as 2111234 and gives "211" as well. A shorter number
  // keeps the digits it has and matches no row.
  digits[3] = 0;
  const int32_t mid = static_cast<int32_t>(std::strtol(digits, nullptr, 10));
  // A plain search from the top, which needs no sorted table. The closing row cannot be reached,
  // since three digits make at most 999, so an unknown number falls through to the language text
  // below.
  for (const RegInfo &r : regTable)
    if (r.mid == mid) return r.country;
  // Static because its address is returned. Callers get either this buffer or a table row and must
  // neither change nor free it; the next unknown MMSI writes the buffer again.
  static char unknown[32];
  LangText(632, unknown, sizeof unknown);
  return unknown;
}

void FormatCog(const FrontEndDB *ctx, double cog, char *text)
{
  // UserAngle sets the letter before it is printed. It is called before the test for a missing
  // course, because the dashes carry the letter too.
  char letter = 'T';
  const double value = UserAngle(ctx, cog, &letter);
  // AIS sends 360 degrees for a course that is not available. The test is on cog and not on value,
  // because the conversion to magnetic would move the mark away from 360 and a made-up course
  // would be printed.
  if (cog == 360.0)
    std::snprintf(text, 64, "---.-%c%c", kDegree, letter);
  else
    std::snprintf(text, 64, "%0.1f%c%c", value, kDegree, letter);
}

void FormatHeading(const FrontEndDB *ctx, uint32_t heading, char *text)
{
  char letter = 'T';
  // The heading comes as whole degrees and is printed with one decimal like the course, so 87 in
  // true mode reads 87.0 with the degree sign and T.
  const double value = UserAngle(ctx, static_cast<double>(heading), &letter);
  std::snprintf(text, 64, "%0.1f%c%c", value, kDegree, letter);
}

void FormatSog(const FrontEndDB *ctx, double sog, char *text)
{
  // A negative speed stands for one that is not known. It is caught before the conversion, which
  // would only turn it into another negative number.
  if (sog < 0.0) {
    std::strcpy(text, "---.-");
    return;
  }
  const uint32_t unit = DistUnit(ctx);
  // The speed is in knots, so the mile conversions serve for it too: 10 knots give 11.5 miles per
  // hour or 18.5 kilometres per hour. The unit is not part of the text; the caller fetches it with
  // GetUnitsStringLiteral kind 2, which tests the same setting.
  const double v = unit == 3 ? nv_NMilesTMiles(sog, 0) : unit == 4 ? nv_NMilesKilometers(sog, 0) : sog;
  std::snprintf(text, 64, "%0.1f", v);
}

void FormatCPA(const FrontEndDB *ctx, double cpa, char *text)
{
  // The distance comes in nautical miles and, unlike the speed, gets its unit within the text: 2
  // reads "2.00 NM", "2.30 MI" or "3.70 Km". No value is taken as missing here, so the details
  // window tests for that before the call.
  const uint32_t unit = DistUnit(ctx);
  if (unit == 3)
    std::snprintf(text, 64, "%0.2f MI", nv_NMilesTMiles(cpa, 0));
  else if (unit == 4)
    std::snprintf(text, 64, "%0.2f Km", nv_NMilesKilometers(cpa, 0));
  else
    std::snprintf(text, 64, "%0.2f NM", cpa);
}

// Whole hours and whole minutes print "00"; only the first number has no
// leading zero.
void FormatTCPA(double minutes, char *text)
{
  char hour[8], minute[8], second[8];
  CodeText(13, hour, sizeof hour);
  CodeText(14, minute, sizeof minute);
  CodeText(36, second, sizeof second);
  // The casts cut towards zero, so the parts never round up and 59.9 minutes still have no hour.
  // The time must not be negative, which the caller checks.
  const int32_t h = static_cast<int32_t>(minutes / 60.0);
  double rest = minutes - h * 60.0;
  const int32_t m = static_cast<int32_t>(rest);
  rest = (rest - m) * 60.0;
  // The small addition repairs what the binary fraction loses: 4.1 minutes leave 5.99999999999998
  // seconds, which the cast alone would cut to 5 instead of 6.
  const int32_t s = static_cast<int32_t>(rest + 1e-6);
  // Two parts are shown, the larger ones: 75.5 minutes print 1 hour and 15 minutes without the
  // seconds, and 4.1 minutes print 4 minutes and 06 seconds. The limit of 59 catches the case
  // where the small addition lifts the seconds to 60, which would read as an impossible time.
  if (h != 0)
    std::snprintf(text, 64, "%d%s%02d%s", h, hour, m, minute);
  else
    std::snprintf(text, 64, "%d%s%02d%s", m, minute, s >= 60 ? 59 : s, second);
}

int32_t ConvertMetersToDistUnits(const FrontEndDB *ctx, int32_t metres)
{
  const uint32_t unit = DistUnit(ctx);
  // Feet go with nautical and with statute miles, metres with the rest. The cast drops the
  // fraction, so 10 m give 32 ft and not 33. Kind 3 of GetUnitsStringLiteral tests the same two
  // values and must be changed together with this line.
  if (unit == 1 || unit == 3) return static_cast<int32_t>(metres * 3.280839895);
  return metres;
}

void FormatAltitude(const FrontEndDB *ctx, int32_t metres, char *text)
{
  // The number alone; the caller adds the unit of kind 3.
  std::snprintf(text, 64, "%d", ConvertMetersToDistUnits(ctx, metres));
}

void FormatShipDimension(const FrontEndDB *ctx, int32_t bow, int32_t stern, int32_t port, int32_t starboard, char *text)
{
  // The four distances run from the antenna to the sides of the ship, so the sums are its length
  // and beam. They are added before the conversion because each conversion cuts its fraction: 7 m
  // and 6 m give 42 ft as a sum, but only 22 + 19 = 41 ft one by one.
  std::snprintf(text, 64, "%dx%d", ConvertMetersToDistUnits(ctx, bow + stern),
                ConvertMetersToDistUnits(ctx, port + starboard));
}

void FormatDraught(const FrontEndDB *ctx, double metres, char *text)
{
  // AIS gives the draught in tenths of a metre: one decimal is kept.
  const uint32_t unit = fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB);
  // Unit 2 turns the draught into feet, unit 3 into fathoms, and other values leave metres. A
  // draught of 7.4 m reads 24.3 in feet. The depth unit decides here, not the distance unit, so it
  // pairs with kind 4 of GetUnitsStringLiteral.
  double v = metres;
  if (unit == 2)
    v = metres * 3.280839895;
  else if (unit == 3)
    v = metres * 0.54701999;
  std::snprintf(text, 64, "%0.1f", v);
}

void GetUnitsStringLiteral(const FrontEndDB *ctx, int32_t kind, char *text)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const uint32_t unit = DistUnit(ctx);
  // Kinds 1 to 4 are distance, speed, length and depth, and their texts begin with a blank so they
  // can follow a number directly. The longest, " Km/h", needs 6 bytes with its zero. Each choice
  // must agree with the function that converts the number, or a value would stand beside the wrong
  // unit.
  switch (kind) {
  case 1: std::strcpy(text, unit == 3 ? " MI" : unit == 4 ? " Km" : " NM"); break;
  case 2: std::strcpy(text, unit == 3 ? " mph" : unit == 4 ? " Km/h" : " kts"); break;
  case 3: std::strcpy(text, unit == 1 || unit == 3 ? " ft" : " m"); break;
  case 4: {
    const uint32_t depth = fe_PCONST_GetDepthUnit(hdr->constDB);
    std::strcpy(text, depth == 2 ? " ft" : depth == 3 ? " fa" : " m");
    break;
  }
  case 5:
    // Built byte by byte because the degree sign is a char constant and cannot be joined to a
    // string literal. Unlike the other units it has no blank in front.
    text[0] = kDegree;
    text[1] = fe_PCONST_GetTempUnit(hdr->constDB) == 1 ? 'F' : 'C';
    text[2] = 0;
    break;
  // An unknown kind still leaves a terminated text in the buffer.
  default: std::strcpy(text, "0"); break;
  }
}
