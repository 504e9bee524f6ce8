// Ghosts on the player: the kill lists by kind of NPC, the ghost they bring, its minute
// count-down and its removal.
#include <list>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kMsgGhostOnMe = 13510;
constexpr WORD kMsgGhostUndo = 13514;

bool RefusedGhostNPC(DWORD npcID)
{
    return npcID == 0xFFFFFFFEu || npcID == 0xFFFFFFFFu;
}

int64_t GhostNow()
{
    return static_cast<int64_t>(plat::Time());
}
}  // namespace

int CKVPlayer::DoGhostKillNPC(DWORD npcID)
{
    if (static_cast<unsigned>(gFormulaParaSet.g_CustomVersion) < 3u || npcID == 0xFFFFFFFFu) return 0;
    int reached = 0;
    AddGhostKillNPC(npcID, reached, 0);
    if (reached)
    {
        DoGhostOnMe(npcID);
        DelGhostNPC(npcID);
    }
    return 1;
}

int CKVPlayer::AddGhostKillNPC(DWORD npcID, int& reached, int64_t time)
{
    reached = 0;
    if (RefusedGhostNPC(npcID)) return 0;
    if (time == 0) time = static_cast<int64_t>(static_cast<uint64_t>(GhostNow()) + gFormulaParaSet.GhostKillNPCTime);
    auto it = m_GhostKillNPCInfoMap.find(npcID);
    if (it == m_GhostKillNPCInfoMap.end())
    {
        m_GhostKillNPCInfoMap[npcID].push_back(SGhostKillNPCInfo{time});
        return 1;
    }
    it->second.push_back(SGhostKillNPCInfo{time});
    if (it->second.size() >= gFormulaParaSet.GhostKillNPCNumber) reached = 1;
    return 1;
}

int CKVPlayer::DelGhostNPC(DWORD npcID)
{
    if (RefusedGhostNPC(npcID)) return 0;
    return m_GhostKillNPCInfoMap.erase(npcID) ? 1 : 0;
}

void CKVPlayer::DelOutdatedNode()
{
    const int64_t now = GhostNow();
    for (auto it = m_GhostKillNPCInfoMap.begin(); it != m_GhostKillNPCInfoMap.end();)
    {
        std::list<SGhostKillNPCInfo>& kills = it->second;
        while (!kills.empty() && kills.front().n64ExpireTime <= now) kills.pop_front();
        it = kills.empty() ? m_GhostKillNPCInfoMap.erase(it) : std::next(it);
    }
}

int CKVPlayer::IsHaveGhostTheList(DWORD npcID)
{
    if (npcID == 0xFFFFFFFFu) return 0;
    auto it = m_GhostKillNPCInfoMap.find(npcID);
    return it != m_GhostKillNPCInfoMap.end() && it->second.size() >= gFormulaParaSet.GhostKillNPCNumber ? 1 : 0;
}

int CKVPlayer::IsHaveGhostAllList()
{
    for (const auto& entry : m_GhostKillNPCInfoMap)
        if (entry.second.size() >= gFormulaParaSet.GhostKillNPCNumber) return 1;
    return 0;
}

int CKVPlayer::DoGhostOnMe(DWORD npcID)
{
    const ENUM_GHOST_ON_ME_TYPE type = m_eGhostOnMeType == GHOST_ON_ME_NONE || m_eGhostOnMeType == GHOST_ON_ME_GHOST
                                           ? GHOST_ON_ME_GHOST
                                           : GHOST_ON_ME_PUNISHED;
    SetGhostOnMe(static_cast<int>(gFormulaParaSet.GhostFreeTime), npcID, type);
    SendMsgGhostOnMe();
    return 1;
}

void CKVPlayer::SetGhostOnMe(int time, DWORD npcID, ENUM_GHOST_ON_ME_TYPE type)
{
    m_nGhostOnMeTime = time;
    m_dwGhostNPCExcelID = npcID;
    m_eGhostOnMeType = type;
    CPersonStack current(this);
    OnGhostOnMe(time, npcID, type);
}

int CKVPlayer::UndoGhostOnMe(ENUM_UNDO_GHOST_TYPE kind, int n)
{
    if (n > 0) SetGhostOnMe(0, 0xFFFFFFFFu, GHOST_ON_ME_NONE);
    m_nGhostQuKey = -1;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgGhostUndo, static_cast<WORD>(n),
                                       static_cast<WORD>(kind), 0xFFFF, nullptr, 0);
    return 1;
}

int CKVPlayer::SendMsgGhostOnMe()
{
    const CKVPerson* ghost = CKVOperatorMng::GetPersonByExcelID(static_cast<int>(m_dwGhostNPCExcelID));
    const int32_t data[2] = {m_nGhostOnMeTime, ghost ? ghost->GetInt(28) : -1};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgGhostOnMe, static_cast<WORD>(m_eGhostOnMeType),
                                       0xFFFF, 0xFFFF, data, sizeof(data));
    return 1;
}

void CKVPlayer::LogicGhost()
{
    if (m_nGhostOnMeTime > 0)
    {
        m_nGhostOnMeTime = static_cast<int>(static_cast<unsigned>(m_nGhostOnMeTime) - 60u);
        if (m_nGhostOnMeTime < 1)
        {
            SetGhostOnMe(0, 0xFFFFFFFFu, GHOST_ON_ME_NONE);
            m_nGhostQuKey = -1;
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgGhostUndo, 1, 0, 0xFFFF, nullptr, 0);
        }
    }
    DelOutdatedNode();
}
