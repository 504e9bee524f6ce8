#pragma once
// The Windows C run-time calls the game uses, with their Windows behaviour.
//
// Random numbers: game code calls msvc_rand() and msvc_srand() where the original called
// rand() and srand(). They are the Windows run-time's generator (seed = seed * 214013 +
// 2531011, result = (seed >> 16) & 0x7FFF), with the seed kept per thread and starting at 1.
// glibc's rand() is a different sequence and range and is not used.
//
// Time: there is no _time64 or _localtime64; game code uses plat::Time() and
// plat::LocalTime() of win32/clock.h.

#include <cstdarg>
#include <cstddef>

#include "win32/types.h"

inline constexpr int MSVC_RAND_MAX = 0x7FFF;

int msvc_rand();
void msvc_srand(unsigned seed);

// Case-insensitive compares that fold ASCII letters only; the two bytes of a GBK character
// compare as they are.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t n);

// As snprintf, but as the Windows run-time does it: when the text fills `count` exactly it
// is stored without a terminator and its length returned; when it is longer, `count` bytes
// are stored without a terminator and -1 is returned.
int _snprintf(char* buffer, size_t count, const char* format, ...) __attribute__((format(printf, 3, 4)));
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args) __attribute__((format(printf, 3, 0)));

// Integer to text in radix 2 to 36 (lower-case digits); a minus sign only for a negative
// value in radix 10, other radixes show the bits as unsigned. `buffer` needs 33 bytes (65
// for the 64-bit forms). An invalid radix gives an empty text.
char* _itoa(int value, char* buffer, int radix);
char* _ultoa(ULONG value, char* buffer, int radix);
char* _i64toa(int64_t value, char* buffer, int radix);
char* _ui64toa(uint64_t value, char* buffer, int radix);

// Decimal text to a 64-bit integer: leading white space, an optional sign, digits; stops at
// the first other character; saturates at the 64-bit limits. 0 for null or no digits.
int64_t _atoi64(const char* text);

// ASCII case change in place, leaving GBK characters whole; returns the text.
char* _strlwr(char* text);
char* _strupr(char* text);
