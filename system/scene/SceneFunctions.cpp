#include "system/scene/SceneFunctions.h"

#include <cmath>

float GetVecAngle(float x, float z)
{
    constexpr float kHalfPi = 1.5707964f;
    constexpr float kPi = 3.1415927f;
    if (x > 0.0f) return std::atan(z / x);
    if (x == 0.0f) return z < 0.0f ? -kHalfPi : kHalfPi;
    if (x < 0.0f) return z < 0.0f ? std::atan(z / x) - kPi : std::atan(z / x) + kPi;
    return 0.0f;  // x is not a number
}

void SetStringLengthW(char16_t* text, int width)
{
    if (!text) return;
    int columns = 0;
    int i = 0;
    for (; text[i] != 0; ++i)
    {
        const int w = text[i] < 256 ? 1 : 2;
        if (columns + w > width)
        {
            text[i] = 0;
            return;
        }
        columns += w;
    }
    for (; columns < width; ++columns) text[i++] = u' ';
    text[i] = 0;
}
