// Received skill and shortcut messages.

#include <cfloat>
#include <cstring>

#include "base/time/GameClock.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/records/SkillRows.h"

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

constexpr int kRecvSkillType = 41;
constexpr int kRecvSkillPairs = 23;

// The skill level of a level index: 0 to 24 give 1 to 25, any other 0.
int RecvSkillLevel(int32_t index)
{
    return index >= 0 && index <= 24 ? index + 1 : 0;
}

// A skill record made afresh from the server's record at the given level.
void InitRecvSkill(SPDItem& item, const SSvrItem& record, int level)
{
    item.Cleanup();
    item.SetSkillLevel(level);
    item.Init(record);
    item.SetType(kRecvSkillType);
}

float RecvSkillNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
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

long CPlayerData::ReceiveSkillLevelUp(int p1, int p2, int p3, const void* body, int length)
{
    if (p1 != 4) return 1;
    if (!body || length < 12) return E_FAIL;
    const auto slot = static_cast<uint32_t>(RecvSkillI32(body, 0));
    if (slot >= SKILL_RECORDS || !m_SkillItems[slot].IsValid()) return 1;
    SetSkillPoint(static_cast<uint32_t>(p3));
    SetSkillPointWash(static_cast<uint32_t>(RecvSkillI32(body, 8)));

    SPDItem& item = m_SkillItems[slot];
    const int32_t state = item.GetState();
    const int32_t active = item.IsActive();
    SSvrItem record;
    record.dwExcelID = item.GetExcelID();
    record.dwKVID = static_cast<DWORD>(item.GetKVID());
    record.nPanel = item.GetConstCurPos().nPanel;
    record.byX = item.GetConstCurPos().byX;
    record.byY = item.GetConstCurPos().byY;
    record.nWear = item.GetWear();
    record.nContain = item.GetContain();
    InitRecvSkill(item, record, p2 > 24 ? 0 : p2 + 1);
    if (state == 1) item.SetState(1, FLT_MAX);
    if (active) item.SetActiveState(1);
    RefreshPanel(4, static_cast<BYTE>(slot), 0);

    for (int panel = 5; panel <= 8; ++panel)
    {
        SPDItem* shortcut = GetPDItemByExcelID(panel, item.GetExcelID());
        if (!shortcut) continue;
        const SPDItemPos cur = shortcut->GetConstCurPos();
        SPDItem fresh;
        fresh.CreateShortcut(&item);
        *shortcut = fresh;
        shortcut->GetCurPos() = cur;
    }
    return S_OK;
}

long CPlayerData::ReceiveUpdateSkillListMsg(int p1, const void* body, int length)
{
    if (p1 > 24) return 1;
    if (!body || length < kRecvSkillPairs * 8) return E_FAIL;
    const auto tableID = [this](int column)
    {
        int id = -1;
        GetExcelTableFloatByID(static_cast<ENUM_EXCELTEXTTABLETYPE>(9), static_cast<DWORD>(GetPro()), column, &id);
        return static_cast<DWORD>(id);
    };
    const auto pairRecord = [&](int pair, int column, int panel, int x)
    {
        SSvrItem record;
        record.dwKVID = static_cast<DWORD>(RecvSkillI32(body, pair * 8));
        record.dwExcelID = tableID(column);
        record.nPanel = panel;
        record.byX = static_cast<uint8_t>(x);
        return record;
    };
    const auto levelIndex = [body](int pair) { return RecvSkillI32(body, pair * 8 + 4); };

    for (int j = 0; j < 20; ++j)
    {
        if (SPDItem* old = GetPDItem(4, j, 0)) DeleteItem(old);
        SPDItem skill;
        InitRecvSkill(skill, pairRecord(j, 39 + j, 4, j), RecvSkillLevel(levelIndex(j)));
        InsertItem(&skill);
    }

    // The default skill, then its cell at level 1.
    InitRecvSkill(*GetDefaultSkillPDItem(), pairRecord(20, 60, -1, 0), levelIndex(20));
    SPDItem defaultSkill;
    InitRecvSkill(defaultSkill, pairRecord(20, 60, 4, 20), 1);
    InsertItem(&defaultSkill);

    // The right-button skill: a quick-bar shortcut standing for it keeps its place.
    SPDItem* right = GetRightSkillPDItem();
    const SPDItemPos rightCur = right->GetConstCurPos();
    const SPDItemPos rightServer = right->GetConstServerPos();
    const int32_t rightType = right->GetType();
    InitRecvSkill(*right, pairRecord(21, 61, -1, 0), levelIndex(21));
    if (right != GetSkillRecord(21))
    {
        right->GetCurPos() = rightCur;
        right->GetServerPos() = rightServer;
        right->SetType(rightType);
    }
    SPDItem rightSkill;
    InitRecvSkill(rightSkill, pairRecord(21, 61, 4, 21), 0);
    rightSkill.SetSkillLevel(1);
    InsertItem(&rightSkill);

    InitRecvSkill(*GetOnHorseRunAttackSkillPDItem(), pairRecord(22, 59, -1, 0), levelIndex(22));
    return S_OK;
}

long CPlayerData::ReceiveCooldownItem()
{
    if (!CKVSkillNewMng::m_DebugFlag.byCooldown) return S_OK;
    const float now = RecvSkillNow();
    for (SPDItem& item : m_SkillItems)
    {
        if (!item.IsValid() || item.GetSkillCoolDownTime() < 5) continue;
        item.SetState(2, static_cast<float>(item.GetSkillCoolDownTime()));
        item.SetBeginStateTime(now);
    }
    RefreshPanelAll(4);
    for (SPDItemSingleUseState& state : m_DrugUseStates) state.fBeginTime = now;
    return S_OK;
}
