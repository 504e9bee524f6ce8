#pragma once
// CRadarVipInfoList: a room's radar markers, the objects announced to every client of the
// scene (one SRadarVipInfo each, its first field the object ID).

#include <list>

#include "base/records/TeamRecords.h"

class CRadarVipInfoList
{
public:
    void AddTail(const SRadarVipInfo& info) { m_Infos.push_back(info); }
    // Removes every marker of the object; the number removed.
    int RemoveByID(int objectID);
    int GetCount() const { return static_cast<int>(m_Infos.size()); }
    const std::list<SRadarVipInfo>& GetInfos() const { return m_Infos; }

private:
    std::list<SRadarVipInfo> m_Infos;
};
