// The port names of the go-to-port tests and tools: about 30 names of one
// card, many sharing their beginnings, with a blank, a hyphen, a comma, a
// full stop and digits among them.
#pragma once

#include <array>

namespace pgports {

inline constexpr std::array<const char *, 30> kNames = {"PORTO ERCOLE",     "PORTO SANTO STEFANO",
                                                        "PORTOFINO",        "PORTO VENERE",
                                                        "PORT GRIMAUD",     "PORT-CROS",
                                                        "PORTICCIO",        "SAN REMO",
                                                        "SANTA MARGHERITA", "SAN FELICE",
                                                        "SANARY-SUR-MER",   "SAINT-TROPEZ",
                                                        "ST. JEAN",         "CALA, DI VOLPE",
                                                        "MARINA 2000",      "MARINA DI PISA",
                                                        "MARINA GRANDE",    "GENOVA",
                                                        "GENOVA PRA",       "LA SPEZIA",
                                                        "LAVAGNA",          "LERICI",
                                                        "LIVORNO",          "IMPERIA",
                                                        "ALASSIO",          "ANDORA",
                                                        "ARENZANO",         "BORDIGHERA",
                                                        "CAMOGLI",          "CAPRAIA"};

}  // namespace pgports
