// String and number utilities used by every part of the plotter in place of
// the C library's string and conversion calls.
//
// Strings are NUL-terminated arrays of 8-bit characters. Comparisons take the
// characters as signed 8-bit values, so bytes from 0x80 up order before the
// ASCII characters; case folding knows only the letters A-Z. Integers are
// 32-bit. Output buffers belong to the caller and are not size-checked: the
// room each routine needs is given with it.
//
// The routines keep no state, allocate nothing and may be called from any
// task at once. They return their results directly, not status words.
#pragma once

#include <cstdint>

// ---- Copying, joining, comparing, searching --------------------------------

// Copies `source` and its terminator into `destination`; returns destination.
char *ut_strcpy(char *destination, const char *source);

// Appends `source` and a terminator to the text in `destination`.
char *ut_strcat(char *destination, const char *source);

// Number of characters before the terminator.
int ut_strlen(const char *text);

// 0 when equal, else a[i] - b[i] (signed 8-bit values) at the first position
// where they differ; the terminator takes part, so a prefix orders first.
int ut_strcmp(const char *a, const char *b);

// As ut_strcmp after mapping A-Z to a-z on both sides.
int ut_stricmp(const char *a, const char *b);

// 0 when n <= 0; else compares at most n positions, stopping at the first
// difference or a terminator. Result as ut_strcmp.
int ut_strncmp(const char *a, const char *b, int n);

// As ut_strncmp, case-folded as ut_stricmp.
int ut_strnicmp(const char *a, const char *b, int n);

// Bounded copy that always terminates: n <= 0 writes nothing at all, not even
// a terminator. Otherwise copies characters of `source` until its terminator
// or until n have been copied, then writes a terminator after them. Up to
// n + 1 bytes are written and nothing is padded, so pass the capacity of the
// destination minus one:
//
//   char name[20];
//   ut_strncpy(name, text, sizeof name - 1);
char *ut_strncpy(char *destination, const char *source, int n);

// n <= 0 changes nothing; else appends at most n characters of `source` and
// then a terminator (up to n + 1 bytes after the old end).
char *ut_strncat(char *destination, const char *source, int n);

// First occurrence of `character` in `text`, or nullptr when there is none.
// A search for the NUL character itself gives nullptr.
char *ut_strchr(const char *text, int character);

// ---- Text to number ----------------------------------------------------------

// Decimal text to a 32-bit integer. A leading "-" sets the sign, then one "+"
// may follow ("-+5" is -5). Any character other than a digit after the sign
// gives 0, as does an empty text or a sign alone ("7.0" is 0). Overflow wraps
// around. ut_atol is the same routine.
int32_t ut_atoi(const char *text);
int32_t ut_atol(const char *text);

// Decimal text to a double: sign as ut_atoi, digits, an optional "." with
// digits (possibly none on either side: "12." and ".25" are numbers), an
// optional exponent "e" or "E" with an optional sign and one or more digits.
// Anything else, or anything after the number, gives 0.0 ("1e5x", "2.5x3").
double ut_atof(const char *text);

// Number to text in base 2, 10 or 16, terminated, no prefix, no padding,
// lower-case hexadecimal digits. In base 10 a negative value gets a "-"; in
// bases 2 and 16 the value is taken as unsigned (two's-complement bits).
// Writes at most 33 bytes (12 in base 10). Returns `buffer`, or nullptr and
// writes nothing for any other base. ut_ltoa is the same routine.
char *ut_itoa(int32_t value, char *buffer, int base);
char *ut_ltoa(int32_t value, char *buffer, int base);

// 1 when the text is a plain decimal number: an optional "-", at least one
// digit, and optionally "." with any number of digits; else 0 ("12." and
// "-0.5" pass; "", "-", ".5", "+1", "1e3" and " 1" do not).
int ut_NMEAValidNum(const char *text);

// ---- One-value formatter -----------------------------------------------------

// Prints one double. The format is any literal text, then "%", a fill
// character, a width digit, "." and a precision digit; whatever follows the
// precision digit (the "f" of "% 3.1f") is ignored.
//
// The literal text is copied; the value is rounded to `precision` decimals
// with halves away from zero (2.25 with one decimal gives 2.3) and written
// with at least one digit before the point, no point when the precision is
// 0. A negative value keeps its "-" even when it rounds to zero. When the
// number's text is shorter than the width, the fill character is written in
// front of it, in front of the "-" too: "%06.2" and -1.5 give "0-1.50".
//
// Returns the number of characters in the buffer (prefix included,
// terminator excluded). A malformed format (no "%", a width that is not a
// digit, no "." after it, a precision that is not a digit) or a value that is
// not a number or too large (10^40 or more once scaled) gives 0; the buffer
// then holds the literal text, terminated. The buffer needs room for the
// literal text, the number (at most 41 digits, a "-" and a "."; at least the
// width) and the terminator.
int ut_sprintf(char *buffer, const char *format, double value);
