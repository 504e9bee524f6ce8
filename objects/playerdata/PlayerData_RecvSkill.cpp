// Received skill and shortcut messages.

#include <cstring>

#include "objects/playerdata/PlayerData.h"

namespace
{
constexpr DWORD kRecvSkillNone = 0xFFFFFFFFu;

int32_t RecvSkillI32(const void* data, int offset)
{
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(data) + offset, 4);
    return v;
}

bool IsBagPanel(int panel)
{
    return panel == 1 || panel == 2 || panel == 16 || panel == 17 || panel == 18 || panel == 32;
}

bool IsAuraSkillType(int type)
{
    return type == 1 || type == 7 || type == 8;
}
}  // namespace

long CPlayerData::ReceiveUpdateLeftSkillMsg(const void* body, int length)
{
    if (!body || length < 8) return E_FAIL;
    SSvrItem record;
    record.dwKVID = static_cast<DWORD>(RecvSkillI32(body, 0));
    record.dwExcelID = static_cast<DWORD>(RecvSkillI32(body, 4));
    m_SkillItems[20].Init(record);
    return S_OK;
}

long CPlayerData::ReceiveSetSkillState(const void* body, int length)
{
    if (!body || length < 12) return E_FAIL;
    float time;
    std::memcpy(&time, static_cast<const uint8_t*>(body) + 8, 4);
    SetSkillStateByKVID(RecvSkillI32(body, 0), RecvSkillI32(body, 4), time);
    return S_OK;
}

long CPlayerData::ReceiveShortCutPosMsg(int count, const void* body, int length)
{
    constexpr int kEntry = 11;
    if (count < 0 || (count > 0 && !body) || count > length / kEntry) return E_FAIL;
    const auto* bytes = static_cast<const uint8_t*>(body);
    for (int i = 0; i < count; ++i)
    {
        const uint8_t* entry = bytes + i * kEntry;
        if (entry[0] != 0) continue;
        DWORD excelID;
        std::memcpy(&excelID, entry + 7, 4);
        const SPDItem* source = GetPDItem(entry[4], entry[5], entry[6]);
        SPDItem made;
        if (!source)
        {
            if (!IsBagPanel(entry[4]) || excelID == kRecvSkillNone || !made.CreateItemShortcut(excelID)) continue;
            source = &made;
        }
        else if (excelID != kRecvSkillNone && source->GetExcelID() != excelID && made.CreateItemShortcut(excelID))
        {
            source = &made;
        }
        const int type = source->GetType();
        if (!source->IsValid() || (type != 1 && type != 7 && type != 40 && type != 41)) continue;
        SPDItem shortcut;
        shortcut.CreateShortcut(source);
        shortcut.GetCurPos().nPanel = entry[1];
        shortcut.GetCurPos().byX = entry[2];
        shortcut.GetCurPos().byY = entry[3];
        InsertItem(&shortcut);
        if (type == 1 || type == 7) RefreshShortCutDrugPos(source->GetExcelID());
    }
    const SPDItem* defaultSkill = GetPDItem(4, 20, 0);
    if (!GetPDItem(8, 0, 0) && defaultSkill)
    {
        SPDItem shortcut;
        shortcut.CreateShortcut(defaultSkill);
        shortcut.GetCurPos().nPanel = 8;
        shortcut.GetCurPos().byX = 0;
        shortcut.GetCurPos().byY = 0;
        InsertItem(&shortcut);  // inserting a shortcut announces it to the server
    }
    return S_OK;
}

long CPlayerData::ReceiveSkillSwitchActiveState(const void* body, int length)
{
    if (!body || length < 8) return E_FAIL;
    const uint32_t active = static_cast<uint32_t>(RecvSkillI32(body, 0));
    const uint32_t on = static_cast<uint32_t>(RecvSkillI32(body, 4));
    for (int i = 0; i < 20; ++i)
    {
        SPDItem& item = m_SkillItems[i];
        if (!item.IsValid()) continue;
        const uint32_t bit = 1u << i;
        if ((active & bit) && !item.IsActive() && IsCanActiveSkill(&item))
            ActivePDItem(&item, 1);
        else if (!(active & bit) && item.IsActive())
            ActivePDItem(&item, 0);
        const bool isOn = item.GetState() == 1;
        if (((on & bit) != 0) != isOn && IsAuraSkillType(item.GetSkillType())) UsePDItem(&item);
    }
    return S_OK;
}
