// The city-battle state saved through the ranking-mission manager's worker.

#include "rules/database/SortMissionDBMng.h"

void CSortMissionDBMng::SaveCityBattleInfo() {}
