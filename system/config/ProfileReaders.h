#pragma once
// The profile readers of every configuration loader. Each reads the key's text (at most
// 1,023 characters); a missing key or an empty value leaves the target unchanged and gives
// 0, else the target takes the value and the result is 1.

#include "win32/types.h"

inline constexpr int kProfileTextSize = 1024;

// The text's decimal value with the run-time's text-to-number conversion (0 when no
// number starts it; an integer out of range saturates).
BOOL ReadProfileFloat(float* target, const char* section, const char* key, const char* file);
BOOL ReadProfileInt(int32_t* target, const char* section, const char* key, const char* file);
// 1 when the text's decimal value is non-zero, else 0.
BOOL ReadProfileBool(BOOL* target, const char* section, const char* key, const char* file);

// The key's text into `buffer` (kProfileTextSize bytes), empty when the key is missing.
void ReadProfileText(char* buffer, const char* section, const char* key, const char* file);

// While it lives, the readers take the keys of `file` from one reading of it instead of
// reading the file for each key (a loader that writes nothing meanwhile). One at a time.
class CProfileReadScope
{
public:
    explicit CProfileReadScope(const char* file);
    ~CProfileReadScope();
    CProfileReadScope(const CProfileReadScope&) = delete;
    CProfileReadScope& operator=(const CProfileReadScope&) = delete;

    struct Impl;

private:
    Impl* m_pImpl;
};
