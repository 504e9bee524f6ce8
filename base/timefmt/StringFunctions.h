#pragma once
// Digit test and a bounded string copy.
// Kept as part of the base library's interface: nothing in the program calls it; only its tests
// reach it.

// 1 when every character is a digit 0-9 and the text is not empty; 0 otherwise; 1 for null.
int isNumber(const char* text);

// Copies the source when it fits in size - 1 characters, else its first size - 1 characters,
// with a NUL at size - 1; returns the destination. Writes nothing for a size below 1 or a null
// destination; a null source copies as an empty text.
char* strcpy_safe_p1(char* destination, unsigned size, const char* source);
