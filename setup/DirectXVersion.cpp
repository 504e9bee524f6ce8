#include "setup/DirectXVersion.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "setup/SystemProbe.h"

namespace
{
constexpr const char* kSystemFolder = "C:\\Windows\\system32\\";

struct SDirectXStep
{
    const char* file;
    uint64_t atLeast4;  // the threshold for a first part of 4 (or for any version)
    uint64_t atLeast5;  // for a first part of 5; 0: one threshold for every version
    int major;
    int minor;
    char letter;
};

constexpr uint64_t V(uint64_t a, uint64_t b, uint64_t c, uint64_t d)
{
    return PackFileVersion(a, b, c, d);
}

constexpr SDirectXStep kDirectXSteps[] = {
    {"ddraw.dll", V(4, 2, 0, 95), 0, 1, 0, 0},
    {"ddraw.dll", V(4, 3, 0, 1096), 0, 2, 0, 0},
    {"ddraw.dll", V(4, 4, 0, 68), 0, 3, 0, 0},
    {"d3drg8x.dll", V(4, 4, 0, 70), 0, 3, 0, 'a'},
    {"ddraw.dll", V(4, 5, 0, 155), 0, 5, 0, 0},
    {"ddraw.dll", V(4, 6, 0, 318), 0, 6, 0, 0},
    {"ddraw.dll", V(4, 6, 0, 436), 0, 6, 1, 0},
    {"dplayx.dll", V(4, 6, 3, 518), 0, 6, 1, 'a'},
    {"ddraw.dll", V(4, 7, 0, 700), 0, 7, 0, 0},
    {"dinput.dll", V(4, 7, 0, 716), 0, 7, 0, 'a'},
    {"ddraw.dll", V(4, 8, 0, 400), V(5, 1, 2258, 400), 8, 0, 0},
    {"d3d8.dll", V(4, 8, 1, 881), V(5, 1, 2600, 881), 8, 1, 0},
    {"d3d8.dll", V(4, 8, 1, 901), V(5, 1, 2600, 901), 8, 1, 'a'},
    {"mpg2splt.ax", V(6, 3, 1, 885), 0, 8, 1, 'b'},
    {"dpnet.dll", V(4, 9, 0, 134), V(5, 2, 3677, 134), 8, 2, 0},
};

bool DirectXStepMatches(const SDirectXStep& step, uint64_t version)
{
    if (step.atLeast5 == 0) return version >= step.atLeast4;
    const uint64_t first = version >> 48;
    if (first == 4) return version >= step.atLeast4;
    if (first == 5) return version >= step.atLeast5;
    return false;
}
}  // namespace

EFileVersionStatus ReadFileVersion(ISystemProbe& probe, const char* path, uint64_t& version)
{
    version = 0;
    if (!path || !*path) return EFileVersionStatus::InvalidArgument;
    const std::string_view full(path);
    const size_t cut = full.find_last_of("\\/");
    const std::string name(cut == std::string_view::npos ? full : full.substr(cut + 1));
    return probe.FileVersion(name, version) ? EFileVersionStatus::Success : EFileVersionStatus::Failure;
}

void DetectDirectXVersion(ISystemProbe& probe, DWORD& packed, char* text, int textSize)
{
    int major = 0, minor = 0;
    char letter = 0;
    for (const SDirectXStep& step : kDirectXSteps)
    {
        uint64_t version = 0;
        if (ReadFileVersion(probe, (std::string(kSystemFolder) + step.file).c_str(), version) !=
                EFileVersionStatus::Success ||
            !DirectXStepMatches(step, version))
            continue;
        major = step.major;
        minor = step.minor;
        letter = step.letter;
    }
    uint64_t version = 0;
    if (ReadFileVersion(probe, (std::string(kSystemFolder) + "d3d9.dll").c_str(), version) ==
        EFileVersionStatus::Success)
    {
        major = 9;
        minor = 0;
        letter = 0;
    }
    packed = static_cast<DWORD>(major * 65536 + minor * 256 + (letter ? letter - 'a' + 1 : 0));
    if (text && textSize > 0)
    {
        if (letter)
            std::snprintf(text, static_cast<size_t>(textSize), "%d.%d%c", major, minor, letter);
        else
            std::snprintf(text, static_cast<size_t>(textSize), "%d.%d", major, minor);
    }
}

std::string GetDirectXText(ISystemProbe& probe, double required, int& valid)
{
    DWORD packed = 0;
    char version[10] = {};
    DetectDirectXVersion(probe, packed, version, sizeof version);
    if (packed == 0) return "DirectX not installed";
    // The major version against the requirement's integer part (a value outside 0..2^32
    // asks for none or for more than any).
    const double whole = std::trunc(required);
    bool enough = true;
    if (whole > 4294967295.0)
        enough = false;
    else if (whole >= 1)
        enough = (packed >> 16) >= static_cast<DWORD>(whole);
    if (enough) valid = 1;
    return std::string("DirectX ") + version + " ";
}
