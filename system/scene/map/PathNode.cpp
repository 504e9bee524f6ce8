#include "system/scene/map/PathNode.h"

#include <numbers>

#include "brelix/BXArchive.h"

int SPathNode::CalcDirction(float& angle) const
{
    const SPathNode* next = GetNextNode();
    if (!next) return 0;
    constexpr float pi = std::numbers::pi_v<float>;
    const int64_t dx = static_cast<int64_t>(next->m_nX) - m_nX;
    const int64_t dy = static_cast<int64_t>(next->m_nY) - m_nY;
    if (dx > 0)
        angle = dy > 0 ? pi / 4 : (dy == 0 ? pi / 2 : 3 * pi / 4);
    else if (dx < 0)
        angle = dy > 0 ? 7 * pi / 4 : (dy == 0 ? 3 * pi / 2 : 5 * pi / 4);
    else if (dy > 0)
        angle = 0.0f;
    else if (dy < 0)
        angle = pi;
    return 1;
}

void SPathNode::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << uint32_t{1} << static_cast<int32_t>(m_nX) << static_cast<int32_t>(m_nY);
        return;
    }
    uint32_t version = 0;
    int32_t x = 0, y = 0;
    ar >> version >> x >> y;
    m_nX = x;
    m_nY = y;
}
