#include "system/scene/map/MapUnit.h"

#include <cmath>

const SGroundType g_aGroundType[NUM_GROUND_TYPES] = {
    {1.0f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.7f}, {0.9f, 1.0f, 0.8f}, {0.9f, 0.8f, 0.7f}, {0.6f, 0.4f, 0.0f},
    {1.0f, 1.0f, 1.0f}, {0.6f, 0.6f, 1.0f}, {0.6f, 0.6f, 0.6f}, {1.0f, 1.0f, 1.0f}, {0.9f, 0.1f, 0.1f},
};

uint8_t CalcPassFiatByGradient(float angle)
{
    constexpr double kPi = 3.14159265358979323846;
    double a = std::fmod(static_cast<double>(angle), 2.0 * kPi);
    if (a < 0.0) a += 2.0 * kPi;
    if (a > kPi) a -= 2.0 * kPi;
    if (a < 0.0) a = -a;
    if (a > kPi / 2.0) a = kPi - a;
    if (a > static_cast<double>(0.7853982f)) return 0;
    if (a > static_cast<double>(0.6108652f)) return 3;
    return 7;
}
