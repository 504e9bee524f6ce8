#pragma once
// Bounded copies and appends of 8-bit and UTF-16 texts.
//
// The capacity is the destination's size in units (bytes for the 8-bit forms, char16_t units
// for the wide forms). At most capacity - 1 units are stored and the result is always
// terminated; a capacity of 0 writes nothing. A null source counts as an empty text.
// Each function returns the length of the destination text afterwards (0 for capacity 0).

#include <cstdint>

uint32_t BX_SafeStrCpy(char* dest, uint32_t capacity, const char* src);
uint32_t BX_SafeStrCpyW(char16_t* dest, uint32_t capacity, const char16_t* src);

// Appends behind the destination's text. A destination without a terminator inside its
// capacity is cut to capacity - 1 units and gets nothing appended.
uint32_t BX_SafeStrCat(char* dest, uint32_t capacity, const char* src);
uint32_t BX_SafeStrCatW(char16_t* dest, uint32_t capacity, const char16_t* src);
