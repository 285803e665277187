// Helpers shared by the calendar sources; not for use outside them.
#pragma once

// Days in a month (1-12) with February's length chosen by `leap`; 0 for
// another month number.
int ut_MonthLength(int month, bool leap);

// Four-digit year of a two-digit year: 70-99 are 19YY, 00-69 are 20YY.
int ut_WidenYear(int yy);
