#include "vantor/SubTexInfo.h"

#include <algorithm>

void SSubTexInfo::Set(DWORD texID, int a, int b, int kind)
{
    dwTexID = texID;
    nValueA = a;
    nValueB = b;
    nKind = kind;
}

void SSubTexInfo::CalcTexCoordinate(int corner, float& u, float& v) const
{
    const int cells = std::max(nKind, 1);
    const int col = std::clamp(nValueA, 0, cells - 1), row = std::clamp(nValueB, 0, cells - 1);
    const float step = 1.0f / static_cast<float>(cells);
    const float left = static_cast<float>(col) * step, top = static_cast<float>(row) * step;
    const bool right = corner == 1 || corner == 2, upper = corner == 2 || corner == 3;
    u = right ? left + step : left;
    v = upper ? top : top + step;
}
