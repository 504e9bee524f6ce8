#include "rules/rooms/RadarVipInfoList.h"

int CRadarVipInfoList::RemoveByID(int objectID)
{
    const size_t before = m_Infos.size();
    m_Infos.remove_if([objectID](const SRadarVipInfo& info) { return info.nID == objectID; });
    return static_cast<int>(before - m_Infos.size());
}
