#pragma once
// C-string helpers over UTF-16 text (char16_t); wchar_t is 32 bits here and is never used.
// A null pointer counts as an empty text.

#include <cstdint>

// Units before the terminator.
uint32_t KV_wcslen(const char16_t* text);
// As KV_wcslen, looking at no more than `max` units.
uint32_t KV_wcsnlen(const char16_t* text, uint32_t max);
// 0 when equal; otherwise the sign of the first differing unit (compared unsigned).
int KV_wcscmp(const char16_t* a, const char16_t* b);
// As KV_wcscmp, folding the ASCII letters only.
int KV_wcsicmp(const char16_t* a, const char16_t* b);
// Copies `src` with its terminator; the destination must have room. Returns `dest`.
char16_t* KV_wcscpy(char16_t* dest, const char16_t* src);
