#include "rules/database/SortMissionDBMng.h"

CSortMissionDBMng::CSortMissionDBMng(CVirtualDB* pDB, DWORD dwFlag, int updateDay)
    : CDataBaseContainer(pDB, dwFlag), m_nDayForUpdate(updateDay)
{
}

CSortMissionDBMng::~CSortMissionDBMng()
{
    ClearSellItemPackages();
}

void CSortMissionDBMng::DoSortMissionLogic(int) {}

int CSortMissionDBMng::DoAchieveActivityMission(int, int, int, int, int, int, int, const char16_t* name, int, bool,
                                                bool)
{
    if (!name || !name[0]) return -1;
    return 1;
}

int CSortMissionDBMng::DoUpdateActivityMission(int)
{
    return 1;
}
