// The teammate slots, leader changes and the teammate marks on the players' units.

#include <cstring>
#include <utility>

#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "system/command/CRIDTable.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"

namespace
{
constexpr int kTeammateBillboard = 2048;
constexpr int kTeamTextLen = 128;

CSceneObj* TeamLocalPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}

// The text with placeholder 1 and 2 filled, within its 128-unit buffer.
void TeamText(char16_t (&out)[kTeamTextLen], const char16_t* text, const char16_t* first, const char16_t* second)
{
    out[0] = 0;
    if (text)
    {
        size_t n = 0;
        while (text[n] && n + 1 < kTeamTextLen)
        {
            out[n] = text[n];
            ++n;
        }
        out[n] = 0;
    }
    Quillet_CombineStringW(out, first, 1);
    Quillet_CombineStringW(out, second, 2);
}
}  // namespace

CSoldier* CPlayerData::TeamUnit(DWORD crid, DWORD globalID)
{
    if (crid == 0xFFFFFFFFu) return nullptr;
    auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
    auto* soldier = dynamic_cast<CSoldier*>(obj);
    if (!soldier || !soldier->IsPlayerObj() || soldier->GetGlobalID() != globalID) return nullptr;
    if (soldier->GetInfoBillboardIndex() == -1) return nullptr;
    return soldier;
}

void CPlayerData::MarkTeammate(const SComradeInArmsInfoEx& slot, int on)
{
    CSoldier* soldier = TeamUnit(static_cast<DWORD>(slot.nCRID), static_cast<DWORD>(slot.nGlobleID));
    if (!soldier) return;
    soldier->SetComradeInArms(on);
    if (C2DBillboardMngBase* mng = C2DBillboardMngBase::GetInstance())
    {
        if (on)
            mng->AddBillboardType(soldier->GetInfoBillboardIndex(), kTeammateBillboard);
        else
            mng->DelBillboardType(soldier->GetInfoBillboardIndex(), kTeammateBillboard);
    }
}

void CPlayerData::AddTeammate(const SComradeInArmsInfoEx* record)
{
    if (!record) return;
    for (SComradeInArmsInfoEx& slot : m_Comrades)
        if (slot.nInUse == 0)
        {
            slot = *record;
            return;
        }
}

void CPlayerData::DelTeammateSlot(int index)
{
    if (index < 0 || index >= COMRADES) return;
    MarkTeammate(m_Comrades[index], 0);
    for (int i = index; i + 1 < COMRADES; ++i) m_Comrades[i] = m_Comrades[i + 1];
    m_Comrades[COMRADES - 1].Cleanup();
}

void CPlayerData::DelTeammate(const SComradeInArmsInfoEx* record)
{
    if (record) DelTeammate(static_cast<DWORD>(record->nGlobleID));
}

void CPlayerData::DelTeammate(DWORD globalID)
{
    const int index = FindTeammateByGlobleID(globalID);
    if (index >= 0) DelTeammateSlot(index);
}

void CPlayerData::DelTeammate(int index)
{
    if (index >= 0 && index < COMRADES && m_Comrades[index].nInUse) DelTeammateSlot(index);
}

void CPlayerData::DelAllTeammate()
{
    for (SComradeInArmsInfoEx& slot : m_Comrades)
    {
        if (!slot.nInUse) continue;
        MarkTeammate(slot, 0);
        slot.Cleanup();
    }
    m_TeamInfo.Clear();
}

int CPlayerData::FindTeammateByGlobleID(DWORD globalID) const
{
    for (int i = 0; i < COMRADES; ++i)
        if (m_Comrades[i].nInUse && static_cast<DWORD>(m_Comrades[i].nGlobleID) == globalID) return i;
    return -1;
}

int CPlayerData::IsTeammate(DWORD crid) const
{
    for (const SComradeInArmsInfoEx& slot : m_Comrades)
        if (slot.nInUse && static_cast<DWORD>(slot.nCRID) == crid) return 1;
    return 0;
}

const char16_t* CPlayerData::LeaderSecondName(DWORD newLeader, int index)
{
    CSceneObj* player = TeamLocalPlayer();
    if (player && player->GetGlobalID() == newLeader) return Quillet_GetStringW(15974);
    return m_Comrades[index].szName;
}

void CPlayerData::TransferNewLeader(DWORD globalID, int)
{
    const int index = FindTeammateByGlobleID(globalID);
    if (!TeamLocalPlayer() || index < 0) return;
    char16_t text[kTeamTextLen];
    TeamText(text, u"队长&001任命&002成为新的队长了", m_Comrades[0].szName, LeaderSecondName(globalID, index));
    std::memcpy(m_szTeamText, text, sizeof(text));
    SetRollMessage(-1, m_szTeamText, 0, -1, nullptr, 0);
    m_TeamInfo.dwLeaderGlobleID = globalID;
    std::swap(m_Comrades[index], m_Comrades[0]);
}

void CPlayerData::TeamLeaderLeave(DWORD newLeader, DWORD leaving, int kind)
{
    CSceneObj* player = TeamLocalPlayer();
    if (player && player->GetGlobalID() == leaving)
    {
        DelAllTeammate();
        return;
    }
    const int index = FindTeammateByGlobleID(newLeader);
    if (index < 0) return;
    char16_t text[kTeamTextLen];
    TeamText(text, Quillet_GetStringW(kind == 6 ? 26439 : 26440), m_Comrades[0].szName,
             LeaderSecondName(newLeader, index));
    std::memcpy(m_szTeamText, text, sizeof(text));
    SetRollMessage(-1, m_szTeamText, 0, -1, nullptr, 0);
    m_TeamInfo.dwLeaderGlobleID = newLeader;
    if (index == 0) return;
    std::swap(m_Comrades[index], m_Comrades[0]);
    // The former leader left: its slot (the new leader's old one) goes.
    DelTeammateSlot(index);
}

CSoldier* CPlayerData::GetSoldierByGlobleID(DWORD globalID)
{
    CSceneObj* player = TeamLocalPlayer();
    CScene* scene = player ? player->GetScene() : nullptr;
    if (!scene) return nullptr;
    CSoldier* found = nullptr;
    scene->ForEachObj(
        [&](CSceneObj* obj)
        {
            if (found || !obj->IsPlayerObj() || obj->GetGlobalID() != globalID) return;
            found = dynamic_cast<CSoldier*>(obj);
        });
    return found;
}
