// least form until its rules land
#include "rules/rooms/PKMatchMng.h"

void CPKMatch::SetState(int) {}
void CPKMatch::SetTeamA(int) {}
void CPKMatch::SetTeamB(int) {}
