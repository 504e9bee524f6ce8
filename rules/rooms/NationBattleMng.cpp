#include "rules/rooms/NationBattleMng.h"

CNationBattleMng* CNationBattleMng::gm_pNationBattleMng = nullptr;

CNationBattleMng::CNationBattleMng()
{
    gm_pNationBattleMng = this;
}

CNationBattleMng* CNationBattleMng::SetNewNationBattleMng(CNationBattleMng* mng)
{
    CNationBattleMng* previous = gm_pNationBattleMng;
    gm_pNationBattleMng = mng;
    return previous;
}
