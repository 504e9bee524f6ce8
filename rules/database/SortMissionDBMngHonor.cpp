// Honour records of the ranking-mission manager.

#include "rules/database/SortMissionDBMng.h"

int CSortMissionDBMng::DoGetHonorInfoResult(unsigned, unsigned)
{
    return 0;
}
