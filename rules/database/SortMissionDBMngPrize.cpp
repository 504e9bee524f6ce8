// Mission prizes of the ranking-mission manager.

#include "rules/database/SortMissionDBMng.h"

void CSortMissionDBMng::AddPrizeFromWeekTable() {}
