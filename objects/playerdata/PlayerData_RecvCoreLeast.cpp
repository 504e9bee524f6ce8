// Item use, sounds, counts and drug effects that the received messages call, in their least
// form; the item-use code completes them in place.

#include "objects/playerdata/PlayerData.h"

long CPlayerData::UsePDItem(SPDItem*)
{
    return 0;
}
void CPlayerData::PlayItemSound(const SPDItem*) {}
void CPlayerData::EatPoison(const SPDItem*) {}
void CPlayerData::RefreshPoisonColor() {}
void CPlayerData::RefreshShortCutDrugPos(DWORD) {}
int CPlayerData::IsCanActiveSkill(const SPDItem* item)
{
    return item ? 1 : 0;
}
void CPlayerData::ActivePDItem(SPDItem* item, int active)
{
    if (item) item->SetActiveState(active);
}
