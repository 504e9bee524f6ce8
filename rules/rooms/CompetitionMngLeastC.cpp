#include "rules/rooms/CompetitionMng.h"

// least form until its rules land
void CCompetitionMng::DoLogicTask() {}
