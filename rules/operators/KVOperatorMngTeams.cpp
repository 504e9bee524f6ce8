#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamRecords.h"

int CKVOperatorMng::TeamLogicFrame(int frequencyClass)
{
    if (CTeamMng* teams = CTeamMng::m_pTeamMng)
        for (POSITION pos = teams->GetHeadPosition(); pos;)
        {
            CTeam* team = teams->GetNext(pos);
            if (team && team->IsHaveLogic()) team->LogicFrame(frequencyClass);
        }
    return 1;
}

int CKVOperatorMng::DoChangeTeamRewardMissionByTime(CTeam*, int&)
{
    return 0;
}

int CKVOperatorMng::DoDelRewardMission(CTeam*, int&, int)
{
    return 0;
}

int CKVOperatorMng::UpdateTeamRewardMissionToPlayer(CTeam*, CKVPlayer*, int, int&)
{
    return 0;
}

int CKVOperatorMng::DoSendDismissTeamInfoToAllClient(CTeam*, int)
{
    return 0;
}

int CKVOperatorMng::DoLeaveTeam(int, int)
{
    return 0;
}

void CKVOperatorMng::GetRemnantMoney(CKVPlayer*) {}

void CKVOperatorMng::GetWorldGradeOrder(CKVPlayer*) {}

int CKVOperatorMng::DoChangeIdioRewardMissionByTime(CKVPlayer*, int&)
{
    return 0;
}

int CKVOperatorMng::DoChangeSortMissionByTime(CKVPlayer*, int&)
{
    return 0;
}
