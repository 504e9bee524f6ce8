#include "setup/PlayersViewRange.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "win32/profile.h"

namespace
{
float ReadFormulaFloat(const char* key, const char* def, const char* file)
{
    char text[64] = {};
    GetPrivateProfileStringA("GLB", key, def, text, sizeof text, file);
    const double value = std::atof(text);
    return std::isfinite(value) ? static_cast<float>(std::clamp(value, -1.0e6, 1.0e6)) : 0.0f;
}
}  // namespace

SPlayersViewRanges ReadPlayersViewRanges(const char* formulaFile)
{
    SPlayersViewRanges r;
    r.fRange = std::clamp(ReadFormulaFloat("UpdateChaRange", "48", formulaFile), 8.0f, 1024.0f);
    r.fRangeMin = ReadFormulaFloat("UpdateChaRangeMin", "24", formulaFile);
    if (r.fRangeMin < 0.001f)
        r.fRangeMin = -1.0f;
    else if (r.fRangeMin > r.fRange)
        r.fRangeMin = r.fRange;
    return r;
}

float PlayersRangeSqOfLevel(const SPlayersViewRanges& ranges, int level)
{
    float d = ranges.fRangeMin;
    if (level >= 3 || ranges.fRangeMin <= 0.0f)
        d = 2.0f * ranges.fRange;
    else if (level == 2)
        d = (ranges.fRange + ranges.fRangeMin) * 0.55f;
    return d * d;
}

int PlayersLevelOfRangeSq(const SPlayersViewRanges& ranges, float rangeSq)
{
    const float d = std::sqrt(rangeSq > 0.0f ? rangeSq : 0.0f);
    if (d > ranges.fRange) return 3;
    if (d < (ranges.fRange + ranges.fRangeMin) * 0.5f) return 1;
    return 2;
}
