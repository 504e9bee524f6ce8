// least form until its rules land
#include "rules/database/SortMissionDBMng.h"
#include "rules/rooms/HonorMission.h"

void CHonorMission::FillHonorMission(SMissionInfoForHornorReturn[10]) {}

std::vector<SMissionInfoForHornorReturn> CHonorMission::GetHonorVC() const
{
    return {};
}
