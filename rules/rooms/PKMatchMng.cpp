#include "rules/rooms/PKMatchMng.h"

#include <cstdlib>

#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/RoomChildren.h"

CPKMatch::CPKMatch(DWORD sceneID, int itemA, int itemB) : m_nItemA(itemA), m_nItemB(itemB), m_dwSceneID(sceneID) {}

int CPKMatch::GetTeamKillNum(int team) const
{
    if (team == 0) return m_nScoreA;
    if (team == 1) return m_nScoreB;
    return -1;
}

void CPKMatch::SetTeamKillNum(int team, int value)
{
    int change = 0;
    if (team == 0)
    {
        change = value - m_nScoreA;
        m_nScoreA = value;
    }
    else if (team == 1)
    {
        change = value - m_nScoreB;
        m_nScoreB = value;
    }
    if (CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(m_dwSceneID))
        for (CKVPlayer* player : RoomPlayerChildren(*room)) SendScores(player);
    if (m_nState != 3) return;
    if (team == 0) m_nOvertimeA += change;
    if (team == 1) m_nOvertimeB += change;
    if (std::abs(m_nOvertimeA - m_nOvertimeB) >= m_nWinLead) Finish();
}

void CPKMatch::AddTeamPlayerNum(int team, int delta)
{
    if (team == 0) m_nMembersA += delta;
    if (team == 1) m_nMembersB += delta;
}

void CPKMatch::SendScores(const CKVPlayer* player) const
{
    if (!player) return;
    const int32_t scores[2] = {m_nScoreA, m_nScoreB};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), PACK_PK_MATCH, 2, 0xFFFF, 0xFFFF, scores,
                                       sizeof(scores));
}
