// least form until its rules land: the competition round trips of the ranking-mission
// database queue nothing yet.

#include "rules/database/SortMissionDBMng.h"

int CSortMissionDBMng::DoUpdatePlayerCompetitionInfo(int, const competition::SPlayerParticularInfo&)
{
    return 0;
}

int CSortMissionDBMng::DoGetPlayerCompetitionInfo(int, int)
{
    return 0;
}

int CSortMissionDBMng::DoUpdateCompetitionWeekData(const CKVPlayer*, int)
{
    return 0;
}
