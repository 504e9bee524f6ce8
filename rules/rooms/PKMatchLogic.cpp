// The PK match's weekly window, start, finish and the rules for players who enter or leave.

#include <cstdio>
#include <string>

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/functions/KVFunc_PKMatch.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/items/KVFunc_ItemDelete.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/PKMatchMng.h"
#include "rules/rooms/RoomChildren.h"
#include "rules/services/LockMonitor.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kPKErrorCode = 0xE0010000u;
constexpr const char* kPKSource = "PKMatchMng";
constexpr int kPKSideLimit = 5;

int PKItemCount(int excelID, CKVPlayer* player)
{
    return GetItemNumByExcelID(excelID, player, 0);
}

void PKSendPack(const CKVPlayer* player, WORD p1, WORD p2, WORD p3, const void* data, int length)
{
    if (!player) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), CPKMatch::PACK_PK_MATCH, p1, p2, p3, data,
                                       length);
}

// Sends the holder of a marker item back to scene 19 with the mission completed.
void PKSendHome(CKVPlayer* player)
{
    ChangeRoomEx(player, 19, 64.0f, 26.0f, 4.0f, 0, -1);
    SetDirectResurrectPoint(player, 19, 64.0f, 26.0f);
}
}  // namespace

int PKMatchWeekMinute()
{
    const time_t now = plat::Time();
    struct tm local = {};
    plat::LocalTime(now, &local);
    return local.tm_wday * 1440 + local.tm_hour * 60 + local.tm_min;
}

void CPKMatch::SetState(int begin)
{
    if (m_nState == 1 && begin != m_nBegin) m_nState = 0;
    m_nBegin = begin;
}

bool CPKMatch::IsInWindow(int m) const
{
    if (m_nBegin + m_nDuration <= WEEK_MINUTES - 1 || m_nBegin < 0) return m_nBegin <= m && m < m_nBegin + m_nDuration;
    // A window over the end of the week is measured from its opening, across the week's end.
    const int since = ((m - m_nBegin) % WEEK_MINUTES + WEEK_MINUTES) % WEEK_MINUTES;
    return since < m_nDuration;
}

bool CPKMatch::IsPastWindow(int m) const
{
    if (m_nBegin + m_nDuration <= WEEK_MINUTES - 1 || m_nBegin < 0) return m > m_nBegin + m_nDuration;
    const int since = ((m - m_nBegin) % WEEK_MINUTES + WEEK_MINUTES) % WEEK_MINUTES;
    return since > m_nDuration;
}

void CPKMatch::Logic()
{
    WriteLogMonitor(1000800u);
    const int m = PKMatchWeekMinute();
    switch (m_nState)
    {
        case 0:
            if (IsInWindow(m)) Start();
            break;
        case 1:
            if (IsPastWindow(m)) m_nState = 0;
            break;
        case 2:
        {
            char numbersA[64];
            char numbersB[64];
            std::snprintf(numbersA, sizeof(numbersA), "(%d, %d)][", m_nMembersA, m_nScoreA);
            std::snprintf(numbersB, sizeof(numbersB), "(%d, %d)]", m_nMembersB, m_nScoreB);
            const std::string text = std::string("PK争霸赛(队伍人数，得分)[") + quillet::Utf16ToGbk(m_strNameA) +
                                     numbersA + quillet::Utf16ToGbk(m_strNameB) + numbersB;
            OutputError(kPKErrorCode, text.c_str(), kPKSource, __LINE__);
            if (!IsPastWindow(m)) break;
            if (m_nScoreA != m_nScoreB)
            {
                Finish();
                break;
            }
            m_nState = 3;
            if (CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(m_dwSceneID))
                for (CKVPlayer* player : RoomPlayerChildren(*room))
                    PKSendPack(player, 4, static_cast<WORD>(m_nWinLead), 0xFFFF, nullptr, 0);
            break;
        }
        default:
            break;
    }
}

void CPKMatch::Start()
{
    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(m_dwSceneID);
    if (!room) return;
    room->SetLockPKType(ROOM_LOCK_PK_1);
    m_strNameA = u"白队";
    m_strNameB = u"黑队";
    m_nScoreA = m_nScoreB = 0;
    m_nOvertimeA = m_nOvertimeB = 0;
    m_nMembersA = m_nMembersB = 0;
    m_nState = 2;

    bool nameASet = false;
    bool nameBSet = false;
    const std::vector<CKVPlayer*> players = RoomPlayerChildren(*room);
    for (CKVPlayer* player : players)
    {
        if (!IsHaveMission(player, PK_MISSION)) continue;
        const bool holdsA = PKItemCount(m_nItemA, player) > 0;
        const bool holdsB = !holdsA && PKItemCount(m_nItemB, player) > 0;
        if (!holdsA && !holdsB)
        {
            DelMission(player, PK_MISSION, 0, 1, 0);
            continue;
        }
        bool& nameSet = holdsA ? nameASet : nameBSet;
        std::u16string& name = holdsA ? m_strNameA : m_strNameB;
        int& members = holdsA ? m_nMembersA : m_nMembersB;
        if (!nameSet && CTeamMng::m_pTeamMng)
        {
            if (const CTeam* team = CTeamMng::m_pTeamMng->GetTeamByID(static_cast<DWORD>(player->GetInt(168))))
            {
                name = team->GetInfo().GetName();
                nameSet = true;
            }
        }
        if (members >= kPKSideLimit) continue;
        const float x = holdsA ? 116.0f : 135.0f;
        const float y = holdsA ? 112.0f : 146.0f;
        EditMissionValue(player, PK_MISSION, 1, 37866, 1);
        player->ChangePKSwitch(1, 1);
        SetPosForPerson(player, x, y);
        SetDirectResurrectPoint(player, m_dwSceneID, x, y);
        ++members;
    }
    for (CKVPlayer* player : players) SendTeamNames(player);

    if (m_nMembersA == 0) m_nScoreA = -1;
    if (m_nMembersB == 0) m_nScoreB = -1;
    if (m_nScoreA + m_nScoreB < 0) Finish();
}

void CPKMatch::Finish()
{
    int result = 1;
    if (m_nScoreA > m_nScoreB) result = 2;
    if (m_nScoreB > m_nScoreA) result = 3;
    const int flags = (m_nScoreA < 0 ? 1 : 0) | (m_nScoreB < 0 ? 2 : 0);

    char head[96];
    std::snprintf(head, sizeof(head), "PK争霸赛结果(%d:%d)：", m_nScoreA, m_nScoreB);
    std::string text = head;
    if (result == 1)
        text += "未分胜负";
    else
        text += quillet::Utf16ToGbk(result == 2 ? m_strNameA : m_strNameB) + "获胜";
    OutputError(kPKErrorCode, text.c_str(), kPKSource, __LINE__);

    if (CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(m_dwSceneID))
    {
        room->SetLockPKType(ROOM_LOCK_PK_NONE);
        for (CKVPlayer* player : RoomPlayerChildren(*room))
        {
            PKSendPack(player, 1, static_cast<WORD>(result), static_cast<WORD>(flags), nullptr, 0);
            const int countA = PKItemCount(m_nItemA, player);
            const int countB = PKItemCount(m_nItemB, player);
            if (countA > 0) DeleteItemFromPerson(m_nItemA, countA, player, 1);
            if (countB > 0) DeleteItemFromPerson(m_nItemB, countB, player, 1);
            if (countA + countB <= 0) continue;
            player->ChangePKSwitch(0, 1);
            CompleteMission(player, PK_MISSION, 6855, 1);
            DelMission(player, PK_MISSION, 0, 1, 0);
            PKSendHome(player);
        }
    }
    m_nState = flags != 0 ? 1 : 0;
}

std::vector<uint8_t> CPKMatch::TeamNamesRecord() const
{
    std::vector<uint8_t> bytes;
    for (const std::u16string* name : {&m_strNameA, &m_strNameB})
    {
        const uint32_t count = static_cast<uint32_t>(name->size());
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(count >> (8 * i)));
        for (char16_t c : *name)
        {
            bytes.push_back(static_cast<uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
        }
    }
    return bytes;
}

void CPKMatch::SendTeamNames(const CKVPlayer* player) const
{
    const std::vector<uint8_t> record = TeamNamesRecord();
    PKSendPack(player, 0, static_cast<WORD>(m_nState), 0xFFFF, record.data(), static_cast<int>(record.size()));
}

void CPKMatch::OnPlayerEnter(CKVPlayer* player, bool& hadMission)
{
    if (m_nState == 0 || m_nState == 1)
    {
        if (!IsHaveMission(player, PK_MISSION) || player->GetMissionValue(PK_MISSION, 0) != 1) return;
        int item = m_nItemA;
        int count = PKItemCount(m_nItemA, player);
        if (count <= 0)
        {
            item = m_nItemB;
            count = PKItemCount(m_nItemB, player);
        }
        if (count <= 0) return;
        CompleteMission(player, PK_MISSION, 6855, 1);
        DeleteItemFromPerson(item, count, player, 1);
        PKSendHome(player);
        return;
    }
    if (m_nState != 2 && m_nState != 3) return;
    hadMission = false;
    if (static_cast<DWORD>(player->GetInt(1)) != m_dwSceneID) return;
    SendTeamNames(player);
    SendScores(player);
    if (!IsHaveMission(player, PK_MISSION) || player->GetMissionValue(PK_MISSION, 0) != 1) return;
    if (PKItemCount(m_nItemA, player) > 0)
        ++m_nMembersA;
    else if (PKItemCount(m_nItemB, player) > 0)
        ++m_nMembersB;
}

void CPKMatch::OnPlayerLeave(CKVPlayer* player)
{
    if (m_nState != 2 && m_nState != 3) return;
    if (IsHaveMission(player, PK_MISSION) && player->GetMissionValue(PK_MISSION, 0) == 1)
    {
        if (PKItemCount(m_nItemA, player) > 0)
            --m_nMembersA;
        else if (PKItemCount(m_nItemB, player) > 0)
            --m_nMembersB;
    }
    PKSendPack(player, 3, 0xFFFF, 0xFFFF, nullptr, 0);
}

void PKMatchOnEnterRoom(CKVPlayer* player)
{
    if (!player) return;
    bool hadMission = IsHaveMission(player, CPKMatch::PK_MISSION) != 0;
    for (DWORD scene : {249u, 253u})
        if (CPKMatch* match = GetPKMatchBySceneID(scene)) match->OnPlayerEnter(player, hadMission);
    if (hadMission) DelMission(player, CPKMatch::PK_MISSION, 0, 1, 0);
}

void PKMatchOnLeaveRoom(const CKVRoom* room, CKVPlayer* player)
{
    if (!room || !player) return;
    if (CPKMatch* match = GetPKMatchBySceneID(static_cast<DWORD>(room->GetInt(1)))) match->OnPlayerLeave(player);
}
