#pragma once
// CNUICityBattleInfo: the city-battle information window. Its own window is still to come: it
// keeps its city list, its second list and the operations asked of it.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"

class CNUICityBattleInfo : public TDlgSingleton<CNUICityBattleInfo>
{
public:
    int Create() { return RecordStep("Create"); }
    struct SCity
    {
        uint32_t dwID;
        std::u16string strName;
    };

    void ClearCities() { m_Cities.clear(); }
    void AddCity(uint32_t id, const std::u16string& name) { m_Cities.push_back({id, name}); }
    void ClearEntries() { m_Entries.clear(); }
    void AddEntry(uint32_t first, uint32_t second) { m_Entries.push_back({first, second}); }
    void Refresh() { Record("Refresh"); }
    const std::vector<SCity>& GetCities() const { return m_Cities; }
    const std::vector<std::pair<uint32_t, uint32_t>>& GetEntries() const { return m_Entries; }

private:
    std::vector<SCity> m_Cities;
    std::vector<std::pair<uint32_t, uint32_t>> m_Entries;
};
