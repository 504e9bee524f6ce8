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
#include <string>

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

// Wide text (UTF-16, char16_t) as the Windows run-time reads it.
// _wtoi: leading white space, an optional sign, decimal digits; stops at the first other
// character; saturates at the int limits; 0 for null or no digits.
int _wtoi(const char16_t* text);
// wcstod: as strtod in the C locale over the text's ASCII characters (decimal, exponent,
// hexadecimal, "inf", "nan"); `end` (may be null) receives where reading stopped, the
// text itself when no number starts it.
double wcstod(const char16_t* text, char16_t** end);

// Wide formatting with the wide printf meaning of the string conversions: "%s" and "%ls"
// take a char16_t text, "%S" and "%hs" a narrow (GBK) text; "%c" a char16_t, "%C" and "%hc"
// a narrow character. "%l" integers are 32 bits, as a Windows long; "%I64", "%ll" 64 bits;
// "%I", "%z" pointer-wide. Widths and precisions of strings count UTF-16 units. A null text
// prints "(null)". Stores and returns as _snprintf does, counting char16_t units.
int _snwprintf(char16_t* buffer, size_t count, const char16_t* format, ...);
int _vsnwprintf(char16_t* buffer, size_t count, const char16_t* format, va_list args);

namespace plat
{
// Turns GBK text into UTF-16 for "%S": the text-resource layer installs its converter when
// it is loaded. Without one, ASCII passes and any other character becomes U+FFFD.
using NarrowToWide = std::u16string (*)(const char* text, size_t length);
void SetNarrowToWide(NarrowToWide converter);
}  // namespace plat

// ASCII case change in place, leaving GBK characters whole; returns the text.
char* _strlwr(char* text);
char* _strupr(char* text);
