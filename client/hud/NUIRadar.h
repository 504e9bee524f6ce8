#pragma once
// CNUIRadar: the radar. Its own window is still to come: it keeps the operations asked of it,
// its current scene and the markers appended to its list.

#include <cstdint>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/hud/NUIPushpinList.h"

class CNUIRadar : public TDlgSingleton<CNUIRadar>
{
public:
    void SetFlashMark(uint32_t object, int x, int z) { Record("SetFlashMark", object, x, z); }
    void RefreshVipMarks(int redraw) { Record("RefreshVipMarks", redraw); }
    uint32_t GetCurSceneID() const { return m_dwSceneID; }
    void SetCurSceneID(uint32_t scene) { m_dwSceneID = scene; }
    void AddPushpin(const SPushpinRecord& record) { m_Pushpins.push_back(record); }
    const std::vector<SPushpinRecord>& GetPushpins() const { return m_Pushpins; }

private:
    uint32_t m_dwSceneID = 0xFFFFFFFF;
    std::vector<SPushpinRecord> m_Pushpins;
};
