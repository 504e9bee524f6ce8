#pragma once
// Character helpers over UTF-16 texts used beside the UI strings.
// Kept as part of the interface library's interface: nothing in the program calls it; only its
// tests reach it.

// Positions from max(from, 0) to `to` (inclusive) holding ch; 0 for a null text. The count
// does not stop at the terminator: the caller keeps `to` within the text.
int wccountChar(const char16_t* text, char16_t ch, int from, int to);

// Removes in place every character of code 128 or less; returns the new length.
int wcDelANSI_Char(char16_t* text);

// 1 when a and b are equal or the same ASCII letter in the other case.
int wcIsSafeNoCase(char16_t a, char16_t b);
