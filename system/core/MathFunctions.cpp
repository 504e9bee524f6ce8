#include "system/core/MathFunctions.h"

#include <cfloat>
#include <cmath>

#include "base/math/TruncToInt.h"
#include "base/time/GameClock.h"

const float MAX_HEIGHT_DIFFERENCE = 10.0f;
const float MAX_HEIGHT_DIFFERENCE_INCREF = 0.3f;
const float MAP_GRID_SCALE = 1.0f;

namespace
{
constexpr double kTwoPiDouble = 6.2831854820251465;
constexpr float kPiFloat = 3.1415927f;
}  // namespace

int FloorToInt(float value)
{
    const int32_t truncated = TruncToInt32(value);
    if (truncated == INT32_MIN) return truncated;
    if (value < 0.0f && static_cast<float>(truncated) > value) return truncated - 1;
    return truncated;
}

int WorldToGridScaled(float distance)
{
    return FloorToInt(distance * MAP_GRID_SCALE);
}

float NormalizeAngle(float radians)
{
    double rest = std::fmod(static_cast<double>(radians), kTwoPiDouble);
    if (rest < 0.0) rest += kTwoPiDouble;
    return static_cast<float>(rest);
}

float NormalizeAngleSigned(float radians)
{
    float angle = NormalizeAngle(radians);
    if (angle > kPiFloat) angle = static_cast<float>(angle - kTwoPiDouble);
    return angle;
}

void BuildOrthoMatrixLH(D3DXMATRIX* out, float width, float height, float zNear, float zFar)
{
    float* cells = *out;
    for (int i = 0; i < 16; ++i) cells[i] = 0.0f;
    out->_11 = 2.0f / width;
    out->_22 = 2.0f / height;
    out->_33 = 1.0f / (zFar - zNear);
    out->_43 = -zNear / (zFar - zNear);
    out->_44 = 1.0f;
}

float CalcIncRefByHeightDifference(float heightDifference)
{
    float d = heightDifference;
    if (d > MAX_HEIGHT_DIFFERENCE) d = MAX_HEIGHT_DIFFERENCE;
    if (d < -MAX_HEIGHT_DIFFERENCE) d = -MAX_HEIGHT_DIFFERENCE;
    return d * (MAX_HEIGHT_DIFFERENCE_INCREF / MAX_HEIGHT_DIFFERENCE);
}

float GetClockDisplayElapsedTime()
{
    const CGameClock* clock = CGameClock::m_pClock;
    return clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
}

float GetClockLogicElapsedTime()
{
    const CGameClock* clock = CGameClock::m_pClock;
    return clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX;
}

CMeshBrush::~CMeshBrush() = default;
