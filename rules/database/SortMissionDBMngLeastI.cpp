#include "rules/database/SortMissionDBMng.h"

// least form until its rules land
int CSortMissionDBMng::DoOptRandActivity(int, int, int)
{
    return 0;
}
