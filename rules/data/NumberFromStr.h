#pragma once
// Number parsers of the formula parameters: numbers scanned out of free text, for array
// values such as "5,-3 x7".
//
// A scan starts at the position (a negative one counts as 0) and skips every character
// that cannot belong to a number; bytes above 127 never do. An integer is a run of decimal
// digits, negative when the character before its first digit is '-'; a real number is a
// run of digits and '.', starting one character earlier when that character is '-', and is
// converted from its start as a C-locale decimal number (so an exponent right after the run
// is taken too). The position is left on the first character after the run. Without a
// number the default is returned and *missing, when given, set to 1 (it is never cleared).
// The text ends at `length` or at its first zero byte, whichever comes first. An integer
// outside the 32-bit range is clamped to it.

int KV_GetIntFromStr(const char* text, int length, int& position, int def, int* missing = nullptr);
double KV_GetFloatFromStr(const char* text, int length, int& position, float def, int* missing = nullptr);

// Reads n numbers one after the other from the start of the zero-terminated text into out
// (missing ones take the default). 1 when none was missing, also for n < 1; else 0.
int KV_GetIntArrayFromStr(const char* text, int* out, int n, int def);
// As above; a value outside the float range is clamped to it.
int KV_GetFloatArrayFromStr(const char* text, float* out, int n, float def);
