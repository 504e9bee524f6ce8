#pragma once
// CNUIPushpinList: the marker list of the big map window, and the marker record it keeps. Its
// own window is still to come: it keeps the markers appended and the operations asked of it.

#include <cstdint>
#include <vector>

#include "client/common/DlgCallLog.h"

struct SPushpinRecord
{
    static constexpr int kNameUnits = 31;  // 30 characters and the terminator

    uint32_t dwIndex = 0;
    uint32_t dwSceneID = 0;
    uint16_t wX = 0;
    uint16_t wZ = 0;
    uint32_t dwKind = 0;
    char16_t szName[kNameUnits] = {};
};

class CNUIPushpinList : public TDlgSingleton<CNUIPushpinList>
{
public:
    void AddPushpin(const SPushpinRecord& record, int select)
    {
        m_Pushpins.push_back(record);
        Record("AddPushpin", record.dwIndex, select);
    }
    void ShowList() { Record("ShowList"); }
    const std::vector<SPushpinRecord>& GetPushpins() const { return m_Pushpins; }

private:
    std::vector<SPushpinRecord> m_Pushpins;
};
