#pragma once
// The installed DirectX version, from the versions of its files in the system folder.

#include <cstdint>
#include <string>

#include "win32/types.h"

class ISystemProbe;

enum class EFileVersionStatus
{
    Success,
    InvalidArgument,  // no path
    Failure,          // the file is missing or has no version
    OutOfMemory,
};

// The version of the file at `path` (its name after the last separator is looked up), four
// 16-bit parts from the most significant.
EFileVersionStatus ReadFileVersion(ISystemProbe& probe, const char* path, uint64_t& version);

// Packs four version parts as one number.
constexpr uint64_t PackFileVersion(uint64_t a, uint64_t b, uint64_t c, uint64_t d)
{
    return (a << 48) | (b << 32) | (c << 16) | d;
}

// The packed version (major x 65536 + minor x 256 + letter, 'a' = 1) and its text ("8.1",
// "8.1a"; at most `textSize` - 1 characters) of the DirectX the system folder's files show;
// 0 and "0.0" when none.
void DetectDirectXVersion(ISystemProbe& probe, DWORD& packed, char* text, int textSize);

// "DirectX <text> " (or "DirectX not installed" for 0); `valid` becomes 1 when a version is
// installed and its major version is at least the integer part of `required`.
std::string GetDirectXText(ISystemProbe& probe, double required, int& valid);
